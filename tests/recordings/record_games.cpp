// Plays the stored games of tests/recordings through the real screens and records them
// with the game's own recording terminal. A player, not a script of keys: it looks at each
// screen as it comes, so the games can be played again after a change that moves a
// screen or a draw. Run it from the top of the repository (make record-games):
//
//     build/zelvorn_record_games tests/recordings
//
// then rewrite the dumps (make recordings) and review both diffs.

#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "recording/recording_output.h"
#include "recording/recording_start.h"
#include "recording/recording_terminal.h"
#include "shell/game_folders.h"
#include "shell/program.h"

namespace zelvorn {
namespace {

// What the player means to do next.
struct Step {
  enum class Kind {
    kKeys,       // press these keys
    kChoose,     // move a menu's highlight to this entry and choose it
    kType,       // type this and Enter
    kTypePrice,  // type the price shown on row 12 and Enter
    kPlayWeeks,  // play this many match weeks, to the main menu after the last
  };
  Kind kind;
  std::string text;
  int weeks = 0;
};

Step Keys(std::string keys) {
  return {Step::Kind::kKeys, std::move(keys)};
}
Step Choose(std::string entry) {
  return {Step::Kind::kChoose, std::move(entry)};
}
Step Type(std::string text) {
  return {Step::Kind::kType, std::move(text) + static_cast<char>(key::kEnter)};
}
Step TypePrice() {
  return {Step::Kind::kTypePrice, ""};
}
Step PlayWeeks(int weeks) {
  return {Step::Kind::kPlayWeeks, "", weeks};
}

// Thrown when every step is done: the recording ends at the key the game waits for.
struct PlayedThrough {};

std::string RowText(const Screen& screen, int row, int first = 1, int last = kScreenColumns) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text.push_back(static_cast<char>(screen.At(column, row).ch));
  }
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// The menus mark the highlighted row with "»" at column 29.
constexpr int kMarkerColumn = 29;
constexpr uint8_t kMarker = 0xaf;
// A timed screen gets a key after this long without one, as a player loses patience.
constexpr int64_t kPatienceMs = 2000;

class Player : public Terminal {
 public:
  explicit Player(std::vector<Step> steps) : steps_(std::move(steps)) {}

  void Show(const Screen& screen) override { screen_ = screen; }
  bool KeyWaiting() override { return nowMs_ - lastKeyMs_ >= kPatienceMs; }
  uint8_t ReadKey() override {
    lastKeyMs_ = nowMs_;
    return NextKey();
  }
  void Sleep(int milliseconds) override { nowMs_ += milliseconds; }

 private:
  bool MainMenuShown() const {
    return RowText(screen_, 12, 30, 50) == "Play Match" && RowText(screen_, 20, 30, 50) == "Exit";
  }
  bool AsksYesOrNo() const {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (RowText(screen_, row, 36, 38) == "Yes" && RowText(screen_, row, 42, 43) == "No") {
        return true;
      }
    }
    return false;
  }

  // Down, Up or at last Enter, to choose the entry of a menu on the screen.
  std::optional<uint8_t> TowardsEntry(const std::string& entry) const {
    int marked = 0;
    int wanted = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (screen_.At(kMarkerColumn, row).ch == kMarker) marked = row;
      if (RowText(screen_, row, kMarkerColumn + 1, 50) == entry) wanted = row;
    }
    if (marked == 0 || wanted == 0) {
      throw std::runtime_error("no menu entry \"" + entry + "\" on the screen");
    }
    if (marked < wanted) return key::kDown;
    if (marked > wanted) return key::kUp;
    return std::nullopt;
  }

  uint8_t NextKey() {
    for (;;) {
      if (next_ >= steps_.size()) throw PlayedThrough{};
      Step& step = steps_[next_];
      switch (step.kind) {
        case Step::Kind::kTypePrice:
          for (const char ch : RowText(screen_, 12)) {
            if (ch >= '0' && ch <= '9') step.text.push_back(ch);
          }
          step.text.push_back(static_cast<char>(key::kEnter));
          step.kind = Step::Kind::kKeys;
          continue;
        case Step::Kind::kKeys:
        case Step::Kind::kType:
          if (typed_ < step.text.size()) return static_cast<uint8_t>(step.text[typed_++]);
          break;
        case Step::Kind::kChoose:
          if (const auto move = TowardsEntry(step.text)) return *move;
          ++next_;
          return key::kEnter;
        case Step::Kind::kPlayWeeks:
          if (!MainMenuShown()) return AsksYesOrNo() ? key::kEnter : key::kSpace;  // No
          if (step.weeks == 0) break;
          if (const auto move = TowardsEntry("Play Match")) return *move;
          --step.weeks;
          return key::kEnter;
      }
      ++next_;
      typed_ = 0;
    }
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::size_t typed_ = 0;
  Screen screen_;
  int64_t nowMs_ = 0;
  int64_t lastKeyMs_ = 0;
};

std::string Esc() {
  return std::string(1, static_cast<char>(key::kEscape));
}
std::string Times(int count, uint8_t key) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(key));
}

struct StoredGame {
  const char* name;
  uint32_t seed;
  std::vector<Step> steps;
};

// A whole season of a Division 1 club with something of everything a manager does, and a
// save in the middle of it.
StoredGame Season() {
  const std::string up(1, static_cast<char>(key::kUp));
  const std::string down(1, static_cast<char>(key::kDown));
  const std::string right(1, static_cast<char>(key::kRight));
  const std::string enter(1, static_cast<char>(key::kEnter));
  const std::string space(1, static_cast<char>(key::kSpace));
  const std::string yes = "y" + enter;
  return {
      "season",
      2024,
      {
          Keys(Esc()),  // during the credits
          Choose("New Game"), Type("Robin Vale"),
          Keys(Times(12, key::kDown) + enter),  // the second club of Division 1
          Keys("1"),                            // commentary off
          Choose("Sponsors"),
          Keys(std::string(1, static_cast<char>(key::kTab)) + enter + yes + space), Choose("Loan"),
          Choose("Obtain Loan"), Type("500000"), Keys(space), Choose("View Squad"),
          // The last reserve, round the top of the list; sold, and View Squad left.
          Keys(up + static_cast<char>(key::kAltS) + yes + space + Esc()), Choose("Transfer Market"),
          // The first listing, on a contract a year longer at a higher wage.
          Keys(enter + right + down + right + right + down + enter), TypePrice(), Keys(space),
          PlayWeeks(4), Choose("Fitness"), Keys(space), Choose("Options"),
          // Edit Names (clubs): the first club of the Premier League.
          Keys(up + up + enter + down + enter), Type("Harbour Rovers"), Keys(down + down + enter),
          PlayWeeks(13), Choose("Save Game"), Keys(space), PlayWeeks(12), Choose("Loan"),
          Choose("Pay Loan"), Type("500000"), Keys(space),
          PlayWeeks(7),  // the last weeks and the end of the season
      }};
}

// The season's saved game restored, commentary switched on again at Fast, a player of the
// squad renamed, and two matches watched live.
StoredGame Restored() {
  const std::string up(1, static_cast<char>(key::kUp));
  const std::string down(1, static_cast<char>(key::kDown));
  const std::string left(1, static_cast<char>(key::kLeft));
  const std::string right(1, static_cast<char>(key::kRight));
  const std::string enter(1, static_cast<char>(key::kEnter));
  return {"restored",
          1,
          {
              Keys(Esc()),
              Choose("Restore Game"),
              Choose("Options"),
              // Commentary on, speed Fast, Edit Names on players, then the manager's club.
              Keys(up + up + up + up + left + down + right + right + down + right + enter +
                   Times(12, key::kDown) + enter + down + down + enter),
              Type("Ty Renamed"),
              Keys(down + down + enter),
              PlayWeeks(2),
          }};
}

void Record(const StoredGame& game, const std::string& folder, const GameFolders& folders) {
  const std::string path = folder + "/" + game.name + ".rec";
  RecordingFile out(path, true, folders);
  RecordingHeader header = NewRecordingHeader(game.seed, folders);
  // The window is the game's own, whatever the machine that plays them.
  header.columns = kScreenColumns;
  header.rows = kScreenRows;
  out.Write(RecordingHeaderText(header), "");
  {
    Player player(game.steps);
    RecordingTerminal recorder(player, out);
    try {
      RunGame(recorder, game.seed, folders);
      throw std::runtime_error(std::string(game.name) + ": the game ended before its steps did");
    } catch (const PlayedThrough&) {
    }
  }
  if (out.Failure()) throw std::runtime_error("cannot write " + path + ": " + *out.Failure());
}

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zelvorn_record_games FOLDER\n";
    return 2;
  }
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  try {
    // The games save in a scratch folder, where the second finds the first one's save.
    const zelvorn::ReplayFolder scratch(zelvorn::RecordingHeader{});
    const zelvorn::GameFolders folders =
        scratch.Folders(zelvorn::ChooseGameFolders(zelvorn::CluesOfThisProcess("", "")).dataDir);
    zelvorn::Record(zelvorn::Season(), folder, folders);
    zelvorn::Record(zelvorn::Restored(), folder, folders);
  } catch (const std::exception& error) {
    std::cerr << "zelvorn_record_games: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
