#include "console/console.h"

#include "console/keys.h"
#include "state/game_state.h"

namespace zelvorn {

namespace {
constexpr int kMenuLeftMarkerColumn = 29;
constexpr int kMenuRightMarkerColumn = 51;
constexpr int kYesColumn = 36;
constexpr int kNoColumn = 42;
constexpr int kLightGray = 7;
constexpr int kDarkGray = 8;
}  // namespace

Console::Console(Terminal& terminal, Random& random, GameState& state)
    : terminal_(terminal), random_(random), state_(state) {}

int Console::MainColour() const {
  return state_.MainColour;
}
int Console::EmphasisColour() const {
  return state_.EmphasisColour;
}

void Console::GotoXY(int column, int row) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  screen_.cursorColumn = column;
  screen_.cursorRow = row;
}

void Console::Write(std::string_view text) {
  for (char ch : text) {
    if (screen_.cursorColumn <= kScreenColumns) {
      screen_.At(screen_.cursorColumn, screen_.cursorRow) = {static_cast<uint8_t>(ch),
                                                             static_cast<uint8_t>(textColour_),
                                                             static_cast<uint8_t>(background_)};
      ++screen_.cursorColumn;
    }
  }
}

void Console::Blank(int left, int top, int right, int bottom) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      screen_.At(column, row) = {' ', static_cast<uint8_t>(textColour_),
                                 static_cast<uint8_t>(background_)};
    }
  }
}

void Console::Present() {
  screen_.mainColour = MainColour();
  screen_.emphasisColour = EmphasisColour();
  terminal_.Show(screen_);
}

void Console::Delay(int milliseconds) {
  Present();
  terminal_.Sleep(milliseconds);
}

int Console::CentreColumn(std::string_view text) {
  return (81 - static_cast<int>(text.size())) / 2;
}

void Console::WriteAt(std::string_view text, int column, int row, int colour) {
  SetTextColour(colour);
  GotoXY(column, row);
  Write(text);
}

void Console::WriteCentred(std::string_view text, int row, int colour) {
  WriteAt(text, CentreColumn(text), row, colour);
  SetTextColour(0);
  GotoXY(1, kScreenRows);
}

void Console::WriteMarkupCentred(std::string_view text, int row) {
  int markers = 0;
  for (char ch : text) markers += ch == '#' ? 1 : 0;
  const int visible = static_cast<int>(text.size()) - 2 * markers;
  GotoXY(40 - visible / 2, row);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#') {
      const bool main = i + 1 < text.size() && text[i + 1] == '1';
      SetTextColour(main ? MainColour() : EmphasisColour());
      ++i;  // the character after '#' only chooses the colour
    } else {
      Write(text.substr(i, 1));
    }
  }
}

void Console::WriteColouredCentred(const std::vector<ColouredText>& pieces, int row) {
  int visible = 0;
  for (const ColouredText& piece : pieces) visible += static_cast<int>(piece.text.size());
  GotoXY(40 - visible / 2, row);
  for (const ColouredText& piece : pieces) {
    SetTextColour(piece.colour);
    Write(piece.text);
  }
}

void Console::RainbowTitle(std::string_view text, int row) {
  GotoXY(CentreColumn(text), row);
  for (char ch : text) {
    SetTextColour(RandomBetween(9, 15));
    Write(std::string_view(&ch, 1));
  }
}

void Console::DrawColourBar(int column, int row, int count) {
  GotoXY(column, row);
  for (int i = 0; i < count; ++i) {
    SetTextColour(RandomBetween(9, 15));
    Write(std::string_view(&cp437::kBar, 1));
  }
}

void Console::DrawKeyBox(int left, int top, int right, int bottom, int textColour, int backColour,
                         char ch) {
  // A background can only be 0..7, and the letter must stay readable on it.
  if (backColour >= 9 && backColour <= 15) backColour -= 8;
  if (textColour == kLightGray && backColour == kLightGray) textColour = kDarkGray;
  if (backColour == kDarkGray) {
    backColour = kLightGray;
    if (textColour == kLightGray) textColour = kDarkGray;
  }
  SetBackground(backColour);
  Blank(left, top, right, bottom);
  WriteAt(std::string_view(&ch, 1), left, top, textColour);
  SetBackground(0);
}

void Console::WritePageIndicator(int column, int row, int page, int pages) {
  GotoXY(column, row);
  SetTextColour(MainColour());
  Write("Page ");
  SetTextColour(EmphasisColour());
  Write(IntToText(page));
  SetTextColour(MainColour());
  Write(" of ");
  SetTextColour(EmphasisColour());
  Write(IntToText(pages));
}

void Console::ClearArea(int left, int top, int right, int bottom) {
  Blank(left, top, right, bottom);
  GotoXY(1, 1);
}

void Console::ClearWorkArea() {
  // Everything but the date box: row 1 columns 71..80 and row 2 columns 74..80.
  ClearArea(1, 1, 70, 25);
  ClearArea(70, 3, 80, 25);
  ClearArea(70, 2, 73, 2);
}

uint8_t Console::GetKey() {
  Present();
  const uint8_t key = terminal_.ReadKey();
  if (key == key::kCtrlC) {
    SetTextColour(kLightGray);
    SetBackground(0);
    BlankScreen();
    Present();
    throw ProgramEnd{0};
  }
  return key;
}

std::string Console::ReadLineAt(int row, int maxLength) {
  std::string text;
  for (uint8_t key = GetKey(); key != key::kEnter; key = GetKey()) {
    if (key == key::kEscape) {
      SetTextColour(0);
      Blank(1, row, kScreenColumns, row);
      text.clear();
    } else if (key == key::kBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      SetTextColour(0);
      Blank(1, row, kScreenColumns, row);
      WriteCentred(text, row, EmphasisColour());
    } else if ((key >= 32 && key <= 127) || key == key::kPound) {
      if (static_cast<int>(text.size()) >= maxLength) continue;
      text.push_back(static_cast<char>(key));
      WriteCentred(text, row, EmphasisColour());
    }
  }
  return text;
}

void Console::MenuSelect(int top, int bottom, bool wrap, int16_t& row) {
  const std::string_view right(&cp437::kRightGuillemet, 1);
  const std::string_view left(&cp437::kLeftGuillemet, 1);
  for (;;) {
    // Kept in range before it is shown or returned: a caller may hand in any row.
    if (row < top) row = static_cast<int16_t>(wrap ? bottom : top);
    if (row > bottom) row = static_cast<int16_t>(wrap ? top : bottom);
    WriteAt(right, kMenuLeftMarkerColumn, row, EmphasisColour());
    WriteAt(left, kMenuRightMarkerColumn, row, EmphasisColour());
    const uint8_t key = GetKey();
    WriteAt(" ", kMenuLeftMarkerColumn, row, 0);
    WriteAt(" ", kMenuRightMarkerColumn, row, 0);
    if (key == key::kEnter) return;
    if (key == key::kUp) --row;
    if (key == key::kDown) ++row;
    // The "1" key is the quick way to switch match commentary off from any menu.
    if (key == key::kOne) state_.MatchMode = 2;
  }
}

bool Console::AskYesNo(int row) {
  bool yes = false;
  for (;;) {
    WriteAt("Yes", kYesColumn, row, yes ? EmphasisColour() : MainColour());
    WriteAt("No", kNoColumn, row, yes ? MainColour() : EmphasisColour());
    const uint8_t key = GetKey();
    if (key == key::kEnter) return yes;
    if (key == key::kLowerY || key == key::kLeft) yes = true;
    if (key == key::kLowerN || key == key::kRight) yes = false;
  }
}

void Console::WaitForSpace(int row) {
  WriteMarkupCentred("#1Press #2SPACEBAR#1 to continue", row);
  while (GetKey() != key::kSpace) {
  }
}

void Console::FlashUntilKey(std::string_view text, int row) {
  do {
    WriteCentred(text, row, RandomBetween(1, 15));
    Delay(FlashDelay);
  } while (!KeyWaiting());
}

std::string IntToText(int32_t value) {
  return std::to_string(value);
}

std::string FormatThousands(int32_t value) {
  const std::string digits = IntToText(value);
  const std::size_t first = value < 0 ? 1 : 0;
  std::string out = digits.substr(0, first);
  const std::size_t count = digits.size() - first;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[first + i]);
  }
  return out;
}

}  // namespace zelvorn
