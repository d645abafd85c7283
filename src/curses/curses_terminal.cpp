#include "curses/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/escaped_text.h"
#include "console/frame_writer.h"
#include "console/key_decoder.h"
#include "console/keys.h"
#include "console/palette.h"
#include "console/too_small_message.h"
#include "curses/curses_signals.h"

namespace zelvorn {

namespace {

// A lone Escape is told from the start of a key sequence by this much silence.
constexpr int kEscapeDelayMs = 50;

// The PC palette order of the game's colours 0..7 in curses' numbering.
constexpr std::array<short, 8> kCursesColours = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                 COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                 COLOR_YELLOW, COLOR_WHITE};
constexpr int kBrightColours = 8;

// curses' number of a key defined only by its terminfo name (Ctrl with an arrow), or 0.
int ExtendedKeyCode(const char* capability) {
  const char* sequence = tigetstr(capability);
  if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) return 0;
  const int code = key_defined(sequence);
  return code > 0 ? code : 0;
}

bool HasCapability(const char* name) {
  const char* sequence = tigetstr(name);
  return sequence != nullptr && sequence != reinterpret_cast<const char*>(-1);
}

// A capability without its delays ($<5>): they were for terminals that lost characters
// at speed, and a terminal that still needs them keeps up by flow control (xon).
std::string WithoutPadding(std::string_view sequence) {
  std::string kept;
  while (!sequence.empty()) {
    const std::size_t delay = sequence.find("$<");
    const std::size_t end = sequence.find('>', delay);
    if (delay == std::string_view::npos || end == std::string_view::npos) break;
    kept += sequence.substr(0, delay);
    sequence.remove_prefix(end + 1);
  }
  return kept + std::string(sequence);
}

std::string Capability(const char* name) {
  return HasCapability(name) ? WithoutPadding(tigetstr(name)) : "";
}

// The capability with its parameters filled in, or no function where the terminal lacks it.
template <typename... Numbers>
std::function<std::string(Numbers...)> Parameterised(const char* name) {
  if (!HasCapability(name)) return {};
  const std::string pattern = tigetstr(name);
  return [pattern](Numbers... numbers) {
    const char* filled = tiparm(pattern.c_str(), numbers...);
    return WithoutPadding(filled != nullptr ? filled : "");
  };
}

// The terminal's synchronized-output sequence (begin for 1, end for 2), or "" where its
// terminfo entry does not offer one: the mode is never assumed.
std::string SyncSequence(int which) {
  if (!HasCapability("Sync")) return "";
  const char* sequence = tiparm(tigetstr("Sync"), which);
  return sequence != nullptr ? sequence : "";
}

// Bytes for the terminal beside curses' own output, which curses has always sent in full
// by the end of an update.
void WriteToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal that has gone is noticed at the next wait
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool LocaleIsUtf8() {
  return std::string_view(nl_langinfo(CODESET)) == "UTF-8";
}

// What the byte shows as here: its glyph where the locale can show it as one cell.
wchar_t ShownCharacter(uint8_t byte) {
  const char32_t glyph = Cp437Glyph(byte);
  if (glyph < 0x80) return static_cast<wchar_t>(glyph);
  std::array<char, MB_LEN_MAX> bytes{};
  std::mbstate_t state{};
  const wchar_t wide = static_cast<wchar_t>(glyph);
  const bool encodable = std::wcrtomb(bytes.data(), wide, &state) != static_cast<std::size_t>(-1);
  if (encodable && wcwidth(wide) == 1) return wide;
  return static_cast<wchar_t>(Cp437StandIn(byte));
}

}  // namespace

// Everything that lives while curses runs. The members are set up in this order and
// taken down in the reverse one, so the screen is closed (and the terminal restored)
// last of all.
class CursesTerminal::Session {
 public:
  Session();
  ~Session();

  void Show(const Screen& screen);
  bool KeyWaiting();
  uint8_t ReadKey();
  void Sleep(int milliseconds);

 private:
  // Opens curses on the controlling terminal and restores the terminal when it goes.
  struct Curses {
    Curses();
    ~Curses();
    SCREEN* screen = nullptr;
  };

  bool KeyReady() const { return !keys_.empty() && (!tooSmall_ || keys_.front() == key::kCtrlC); }
  void Collect(bool wait);
  bool ReadInput(bool wait);
  void WaitForInput(int timeoutMs = -1);
  void EndOnCtrlC();
  void TakeDecodedKeys();
  std::optional<NamedKey> NamedKeyOf(int key) const;
  void Layout();
  void HandBack();
  void WriteFrame();
  Look CursesPlain() const;
  ShownScreen Shown() const;
  std::optional<std::pair<int, int>> Cursor() const;
  Look LookOf(const Cell& cell) const;
  TerminalCodes Codes() const;

  Curses curses_;
  SignalWatch signals_;
  KeyDecoder decoder_;
  std::deque<uint8_t> keys_;
  Screen painted_;
  bool tooSmall_ = false;
  int top_ = 0;
  int left_ = 0;
  int ctrlLeftCode_ = 0;
  int ctrlRightCode_ = 0;
  // Where the terminal can hide its cursor, the cursor is left where the last change was
  // drawn instead of being moved to the game's resting place at the end of every frame.
  bool cursorHidden_ = false;
  // Wrapped around every frame where the terminal offers them, so that it shows a frame
  // only once the whole of it has come.
  std::string syncBegin_;
  std::string syncEnd_;
  // Colours through the terminal's own codes; without them, the game's looks are told
  // apart by attributes.
  bool colours_ = false;
  std::string clearScreen_;
  std::optional<FrameWriter> writer_;
};

CursesTerminal::Session::Curses::Curses() {
  // Without a terminal on both sides there is nobody to play, and a keyboard wait on a
  // file at its end would never block.
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error("the game needs a terminal for its input and output");
  }
  std::setlocale(LC_ALL, "");
  screen = newterm(nullptr, stdout, stdin);
  // A terminal that cannot place the cursor (TERM=dumb) would show every write on its
  // last row: it is no more use than an unknown one.
  if (screen != nullptr && !HasCapability("cup")) {
    endwin();
    delscreen(screen);
    screen = nullptr;
  }
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot open the terminal (TERM=") +
                             Escaped(term != nullptr ? term : "") + ")");
  }
  // Until curses has been ended once and resumed, ncurses sends what it has at every move
  // of the cursor, a frame in dozens of writes. Ended here, before anything is drawn, and
  // resumed by the first refresh, it sends each frame as one.
  endwin();
}

CursesTerminal::Session::Curses::~Curses() {
  endwin();
  delscreen(screen);
}

CursesTerminal::Session::Session() {
  raw();  // Ctrl-C reaches the game as key 3; no signal of the keyboard interrupts it
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  decoder_ = KeyDecoder(!LocaleIsUtf8());
  // The game's cursor rests at (1, 25) and is no help to see.
  cursorHidden_ = curs_set(0) != ERR;
  syncBegin_ = SyncSequence(1);
  syncEnd_ = SyncSequence(2);

  // curses clears the window in its colour pair 0, white on black, as the game's own.
  if (has_colors()) start_color();
  colours_ = has_colors() && HasCapability("setaf") && HasCapability("setab");
  leaveok(stdscr, cursorHidden_);
  ctrlLeftCode_ = ExtendedKeyCode("kLFT5");
  ctrlRightCode_ = ExtendedKeyCode("kRIT5");
  writer_.emplace(Codes());
  clearScreen_ = Capability("clear");
  // The first update after curses was ended starts its mode on the terminal (the
  // alternate screen, the keypad's codes); curses draws nothing else of the game.
  wnoutrefresh(stdscr);
  doupdate();
  Layout();
}

CursesTerminal::Session::~Session() {
  HandBack();
}

// The game's frames go out through the writer, which knows what the terminal shows;
// curses draws only the cleared window and the message of a window too small.
TerminalCodes CursesTerminal::Session::Codes() const {
  TerminalCodes codes;
  codes.moveTo = Parameterised<int, int>("cup");
  codes.moveToColumn = Parameterised<int>("hpa");
  codes.moveRight = Parameterised<int>("cuf");
  codes.moveLeft = Parameterised<int>("cub");
  codes.leftOne = Capability("cub1");
  codes.toFirstColumn = Capability("cr");
  if (colours_) {
    codes.foreground = Parameterised<int>("setaf");
    codes.background = Parameterised<int>("setab");
  }
  codes.plain = Capability("sgr0");
  codes.bold = Capability("bold");
  codes.blink = Capability("blink");
  codes.reverse = Capability("rev");
  codes.eraseToEndOfLine = Capability("el");
  codes.erasesInColour = tigetflag("bce") > 0;
  codes.movesInAttributes = tigetflag("msgr") > 0;
  codes.scrollsAtLastCell = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  for (int byte = 0; byte < 256; ++byte) {
    std::array<char, MB_LEN_MAX> bytes{};
    std::mbstate_t state{};
    const std::size_t length =
        std::wcrtomb(bytes.data(), ShownCharacter(static_cast<uint8_t>(byte)), &state);
    codes.glyphs[static_cast<std::size_t>(byte)] =
        length != static_cast<std::size_t>(-1) ? std::string(bytes.data(), length) : "?";
  }
  return codes;
}

void CursesTerminal::Session::Show(const Screen& screen) {
  signals_.ThrowIfEnding();
  painted_ = screen;
  if (!tooSmall_) WriteFrame();
}

bool CursesTerminal::Session::KeyWaiting() {
  signals_.ThrowIfEnding();
  Collect(false);
  return KeyReady();
}

uint8_t CursesTerminal::Session::ReadKey() {
  signals_.ThrowIfEnding();
  while (!KeyReady()) Collect(true);
  const uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

// A pause watches the keyboard and the signals like a key wait: an ending signal, Ctrl-C
// or a window made too small is acted on at once. Keys typed meanwhile are kept for the
// waits to come, and the pause ends when its time is up, however often it woke.
void CursesTerminal::Session::Sleep(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    Collect(false);
    EndOnCtrlC();
    while (tooSmall_ && !KeyReady()) Collect(true);
    EndOnCtrlC();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    WaitForInput(static_cast<int>(left));
  }
}

// Ctrl-C ends the game from a pause as it does from a key wait: a blank screen, exit code 0.
void CursesTerminal::Session::EndOnCtrlC() {
  if (std::find(keys_.begin(), keys_.end(), key::kCtrlC) == keys_.end()) return;
  Screen blank;
  blank.Fill(kEndingBlank);
  Show(blank);
  throw ProgramEnd{0};
}

// Reads all input that is waiting, after waiting for the first when asked to.
void CursesTerminal::Session::Collect(bool wait) {
  for (bool came = ReadInput(wait); came; came = ReadInput(false)) {
  }
  // curses has waited out the escape delay before it handed over an Escape, so what
  // belongs to it has come by now.
  if (decoder_.Holding()) {
    decoder_.EndOfBurst();
    TakeDecodedKeys();
  }
}

// One piece of input into the decoder. False when nothing was waiting and wait is not set.
bool CursesTerminal::Session::ReadInput(bool wait) {
  for (;;) {
    signals_.ThrowIfEnding();
    // Bytes, not characters: the decoder reads UTF-8 itself, whatever the locale, and a
    // byte that is no UTF-8 costs only itself.
    const int code = wgetch(stdscr);
    if (code == KEY_RESIZE) {
      Layout();
      return true;
    }
    if (code >= KEY_MIN) {
      if (const auto named = NamedKeyOf(code)) decoder_.Feed(*named);
      TakeDecodedKeys();
      return true;
    }
    if (code != ERR) {
      decoder_.FeedByte(static_cast<uint8_t>(code));
      TakeDecodedKeys();
      return true;
    }
    if (!wait) return false;
    WaitForInput();
  }
}

// Blocks without using the processor until the keyboard or a signal has something, or
// until timeoutMs have passed (never, when it is negative).
void CursesTerminal::Session::WaitForInput(int timeoutMs) {
  std::array<pollfd, 2> sources = {pollfd{STDIN_FILENO, POLLIN, 0},
                                   pollfd{signals_.WakeFd(), POLLIN, 0}};
  // A signal (EINTR) or the timeout: looked at by the caller.
  if (poll(sources.data(), sources.size(), timeoutMs) <= 0) return;
  if (sources[1].revents != 0) signals_.Drain();
  // The terminal has gone (its window closed): nobody is left to play.
  if ((sources[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw TerminalSignal{SIGHUP};
}

void CursesTerminal::Session::TakeDecodedKeys() {
  while (const auto code = decoder_.Take()) {
    if (!tooSmall_) {
      keys_.push_back(*code);
    } else if (*code == key::kCtrlC) {
      // The player wants out now: Ctrl-C goes ahead of anything still waiting.
      keys_.clear();
      keys_.push_back(*code);
    }
  }
}

std::optional<NamedKey> CursesTerminal::Session::NamedKeyOf(int key) const {
  if (key != 0 && key == ctrlLeftCode_) return NamedKey::kCtrlLeft;
  if (key != 0 && key == ctrlRightCode_) return NamedKey::kCtrlRight;
  if (key >= KEY_F(1) && key <= KEY_F(12)) return FunctionKey(key - KEY_F(0));
  switch (key) {
    case KEY_UP:
    case KEY_SR:  // Shift with an arrow is the arrow
      return NamedKey::kUp;
    case KEY_DOWN:
    case KEY_SF:
      return NamedKey::kDown;
    case KEY_LEFT:
    case KEY_SLEFT:
      return NamedKey::kLeft;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return NamedKey::kRight;
    case KEY_HOME:
      return NamedKey::kHome;
    case KEY_END:
      return NamedKey::kEnd;
    case KEY_PPAGE:
      return NamedKey::kPageUp;
    case KEY_NPAGE:
      return NamedKey::kPageDown;
    case KEY_IC:
      return NamedKey::kInsert;
    case KEY_DC:
      return NamedKey::kDelete;
    case KEY_ENTER:
      return NamedKey::kEnter;
    case KEY_BACKSPACE:
      return NamedKey::kBackspace;
    default:
      return std::nullopt;
  }
}

// Places the game in the window as it now is, or says how large it needs to be. curses
// clears the whole window first, so that what it believes the terminal shows is so.
void CursesTerminal::Session::Layout() {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  tooSmall_ = rows < kScreenRows || columns < kScreenColumns;
  if (tooSmall_) {
    HandBack();
    werase(stdscr);
    clearok(curscr, TRUE);
    const std::vector<std::string> lines = TooSmallMessage(columns, rows);
    const int first = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && first + static_cast<int>(i) < rows; ++i) {
      const int length = static_cast<int>(lines[i].size());
      mvwaddstr(stdscr, first + static_cast<int>(i), std::max(0, (columns - length) / 2),
                lines[i].c_str());
    }
    wnoutrefresh(stdscr);
    WriteToTerminal(syncBegin_);
    doupdate();
    WriteToTerminal(syncEnd_);
    return;
  }
  // curses' window is left blank and untouched, so that reading a key does not draw it.
  werase(stdscr);
  wnoutrefresh(stdscr);
  top_ = (rows - kScreenRows) / 2;
  left_ = (columns - kScreenColumns) / 2;
  // The window cleared in the game's plain colours and the game drawn on it, in one write.
  std::string frame = writer_->PenFor(CursesPlain()) + clearScreen_;
  // Where erasing does not draw in colour, the cleared cells have the terminal's own.
  const bool clearedInColour = tigetflag("bce") > 0 || !colours_;
  writer_->Cleared(clearedInColour ? CursesPlain() : Look{}, top_, left_, columns, rows);
  frame += writer_->Frame(Shown(), Cursor());
  WriteToTerminal(syncBegin_);
  WriteToTerminal(frame);
  WriteToTerminal(syncEnd_);
}

// What curses believes the terminal's pen to be after its updates: its colour pair 0,
// white on black, without attributes.
Look CursesTerminal::Session::CursesPlain() const {
  return colours_ ? Look{COLOR_WHITE, COLOR_BLACK} : Look{};
}

// Leaves the terminal as curses last left it, in plain attributes with the cursor where
// curses believes it is, before curses writes to it again.
void CursesTerminal::Session::HandBack() {
  WriteToTerminal(writer_->PenFor(CursesPlain()));
  if (const auto cursor = writer_->Cursor()) {
    mvcur(-1, -1, cursor->first, cursor->second);
    std::fflush(stdout);
  }
}

// Only what changed, between the begin and the end of synchronized output where the
// terminal has them; a frame like the last one is not sent at all.
void CursesTerminal::Session::WriteFrame() {
  const std::string frame = writer_->Frame(Shown(), Cursor());
  if (frame.empty()) return;
  WriteToTerminal(syncBegin_);
  WriteToTerminal(frame);
  WriteToTerminal(syncEnd_);
}

ShownScreen CursesTerminal::Session::Shown() const {
  ShownScreen shown;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = painted_.At(column, row);
      CellAt(shown, row - 1, column - 1) = ShownCell{cell.ch, LookOf(cell)};
    }
  }
  return shown;
}

// Where the cursor is to be left, where the terminal cannot hide it.
std::optional<std::pair<int, int>> CursesTerminal::Session::Cursor() const {
  if (cursorHidden_) return std::nullopt;
  return std::pair{painted_.cursorRow - 1, painted_.cursorColumn - 1};
}

Look CursesTerminal::Session::LookOf(const Cell& cell) const {
  const int colour = cell.colour & 0x0f;
  const bool bright = colour >= kBrightColours;
  Look look;
  look.blink = (cell.colour & kBlink) != 0;
  if (!colours_) {
    // Without colours the emphasis colour is the one told apart, in bold: the chosen
    // answer, the menu marker, the manager's line. Text of the main colour stays plain
    // even when that colour is a bright one.
    const bool emphasis = colour == painted_.emphasisColour;
    const bool main = colour == painted_.mainColour;
    look.bold = emphasis || (bright && !main);
    look.reverse = cell.background != 0;
    return look;
  }
  look.foreground = kCursesColours[static_cast<std::size_t>(colour % kBrightColours)];
  if (bright && COLORS >= 16) {
    look.foreground += kBrightColours;
  } else if (bright) {
    look.bold = true;  // the old way to a bright colour
  }
  look.background = kCursesColours[static_cast<std::size_t>(cell.background % kBrightColours)];
  return look;
}

CursesTerminal::CursesTerminal() : session_(std::make_unique<Session>()) {}
CursesTerminal::~CursesTerminal() = default;
void CursesTerminal::Show(const Screen& screen) {
  session_->Show(screen);
}
bool CursesTerminal::KeyWaiting() {
  return session_->KeyWaiting();
}
uint8_t CursesTerminal::ReadKey() {
  return session_->ReadKey();
}
void CursesTerminal::Sleep(int milliseconds) {
  session_->Sleep(milliseconds);
}

}  // namespace zelvorn
