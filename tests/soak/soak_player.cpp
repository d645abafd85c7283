#include "soak/soak_player.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "console/keys.h"
#include "console/layout.h"
#include "shell/program.h"
#include "shell/save_game_screen.h"
#include "state/saved_game.h"

namespace zelvorn::soak {

namespace {

namespace fs = std::filesystem;

// A screen that takes more keys than this without giving way to another is stuck; so is a
// game that takes this many between two main menus (a match week and an end of season
// need a few dozen).
constexpr int kKeysPerScreen = 300;
constexpr int kKeysBetweenMenus = 3000;
// A player waits this long at a screen that only watches for a key before pressing one.
constexpr int64_t kPatienceMs = 2000;
constexpr int kPatientPolls = 1000;
// A game that sleeps this long without reading a key never will.
constexpr int64_t kLongestWaitMs = 30 * 60 * 1000;

class StuckError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A row's text without the blanks round it and without a menu highlight.
std::string Line(const Screen& screen, int row) {
  std::string text = Row(screen, row);
  for (const int column : {layout::kMenuLeftMarkerColumn, layout::kMenuRightMarkerColumn}) {
    const auto at = static_cast<std::size_t>(column - 1);
    if (at < text.size() &&
        (text[at] == cp437::kRightGuillemet || text[at] == cp437::kLeftGuillemet)) {
      text[at] = ' ';
    }
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool Has(const Screen& screen, std::string_view text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (Row(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}
bool RowHas(const Screen& screen, int row, std::string_view text) {
  return Row(screen, row).find(text) != std::string::npos;
}
// The row of the menu highlight "»", or 0.
int MarkerRow(const Screen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (screen.At(layout::kMenuLeftMarkerColumn, row).ch ==
            static_cast<uint8_t>(cp437::kRightGuillemet) &&
        screen.At(layout::kMenuRightMarkerColumn, row).ch ==
            static_cast<uint8_t>(cp437::kLeftGuillemet)) {
      return row;
    }
  }
  return 0;
}
// The first amount in pounds on a row ("£1,500" gives 1500), or -1.
int64_t PoundsOnRow(const Screen& screen, int row) {
  const std::string text = Row(screen, row);
  const std::size_t at = text.find(cp437::kPound);
  if (at == std::string::npos) return -1;
  int64_t value = 0;
  bool digits = false;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == ',') continue;
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + (text[i] - '0');
    digits = true;
  }
  return digits ? value : -1;
}
// True when every number 1..11 stands on the screen as a word of its own: the pitch of the
// tactics screen, which has no heading.
bool ShowsElevenPlaces(const Screen& screen) {
  std::set<int> numbers;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::istringstream words(Row(screen, row));
    std::string word;
    while (words >> word) {
      if (word.size() <= 2 && std::all_of(word.begin(), word.end(), ::isdigit)) {
        numbers.insert(std::stoi(word));
      }
    }
  }
  for (int place = 1; place <= 11; ++place) {
    if (!numbers.contains(place)) return false;
  }
  return true;
}

// The screens the player knows, by their text: the first rule that matches names it.
struct ScreenRule {
  const char* name;
  bool (*matches)(const Screen&);
};

constexpr ScreenRule kScreens[] = {
    {"credits",
     [](const Screen& s) {
       const std::string row = Line(s, 12);
       return (row == "Dunmarrow" || row == "Presents" || row == "Zelvorn") && MarkerRow(s) == 0 &&
              Line(s, 9).empty();
     }},
    {"new or restore",
     [](const Screen& s) { return Line(s, 12) == "New Game" && RowHas(s, 13, "Restore Game"); }},
    {"manager's name", [](const Screen& s) { return RowHas(s, 12, "Please enter your name"); }},
    {"select club", [](const Screen& s) { return RowHas(s, 1, "Select your team"); }},
    {"main menu",
     [](const Screen& s) {
       return RowHas(s, 12, "Play Match") && RowHas(s, 20, "Exit") && MarkerRow(s) >= 12;
     }},
    {"confirm exit",
     [](const Screen& s) { return RowHas(s, 12, "Are you sure you want to exit"); }},
    {"saving game", [](const Screen& s) { return Line(s, 12) == "Saving Game"; }},
    {"restore refused",
     [](const Screen& s) {
       return RowHas(s, 21, "Press any key to continue") && Has(s, SavedGameFileName);
     }},
    {"save refused",
     [](const Screen& s) { return RowHas(s, 12, "Sorry, no more games can be saved"); }},
    {"fitness held",
     [](const Screen& s) { return RowHas(s, 12, "Players skill levels have been increased"); }},
    {"no fitness", [](const Screen& s) { return RowHas(s, 12, "No more fitness for this week"); }},
    {"fitness due", [](const Screen& s) { return RowHas(s, 12, "The team's fitness is due"); }},
    {"loan menu",
     [](const Screen& s) { return Line(s, 12) == "Obtain Loan" && Line(s, 13) == "Pay Loan"; }},
    {"loan refused", [](const Screen& s) { return Has(s, "to re-enter"); }},
    {"money after loan",
     [](const Screen& s) {
       return RowHas(s, 10, "You have") && RowHas(s, 24, "SPACEBAR to continue");
     }},
    {"obtain loan", [](const Screen& s) { return RowHas(s, 16, "Type loan amount required"); }},
    {"pay loan",
     [](const Screen& s) { return RowHas(s, 16, "Type amount you want to pay off your loan"); }},
    {"view squad",
     [](const Screen& s) { return RowHas(s, 1, "View Squad") && RowHas(s, 25, "ESCAPE to exit"); }},
    {"sell offer", [](const Screen& s) { return RowHas(s, 15, "Do you want to sell"); }},
    {"sold", [](const Screen& s) { return RowHas(s, 12, " has been sold for "); }},
    {"sale refused",
     [](const Screen& s) {
       return RowHas(s, 12, "You can't sell injured or suspended players") ||
              RowHas(s, 12, "You have to buy a player before");
     }},
    {"captain refused",
     [](const Screen& s) { return RowHas(s, 12, "The captain must be in the team"); }},
    {"fixture list", [](const Screen& s) { return Has(s, "Fixtures for ") && Has(s, " quarter"); }},
    {"help page", [](const Screen& s) { return RowHas(s, 2, "Help Page"); }},
    {"manager information",
     [](const Screen& s) { return Line(s, 6) == "Manager's" && Line(s, 7) == "Information"; }},
    {"transfer market",
     [](const Screen& s) { return RowHas(s, 4, "Transfer Market") && RowHas(s, 8, "Position"); }},
    {"change contract", [](const Screen& s) { return RowHas(s, 9, "Change contract"); }},
    {"bid", [](const Screen& s) { return RowHas(s, 19, "Type your bid"); }},
    {"bid answered",
     [](const Screen& s) {
       for (const char* answer :
            {"No more players can be bought", "Your squad is full, you'll have to sell a player",
             "You haven't got enough money", "The player is not worth that price",
             "Your bid has not been accepted", " has joined "}) {
         if (RowHas(s, 12, answer)) return true;
       }
       return false;
     }},
    {"sponsors", [](const Screen& s) { return RowHas(s, 20, "TAB to cycle through sponsors"); }},
    {"confirm sponsor",
     [](const Screen& s) {
       return RowHas(s, 12, "Are you sure you want ") && RowHas(s, 12, " to sponsor ");
     }},
    {"sponsoring", [](const Screen& s) { return RowHas(s, 12, " is sponsoring "); }},
    {"sponsorship over", [](const Screen& s) { return RowHas(s, 12, "The sponsorship with "); }},
    {"sponsor running",
     [](const Screen& s) {
       return RowHas(s, 12, "You can't select another sponsor until the current one finishes");
     }},
    {"options", [](const Screen& s) { return RowHas(s, 7, "Options Menu"); }},
    {"colours", [](const Screen& s) { return RowHas(s, 12, "Choose Colour 1"); }},
    {"new name", [](const Screen& s) { return RowHas(s, 12, "Enter new name for"); }},
    {"line-up",
     [](const Screen& s) { return RowHas(s, 25, "ESCAPE to view squad") && Has(s, "Referee"); }},
    {"match header", [](const Screen& s) { return RowHas(s, 11, "League Match - "); }},
    {"live match", [](const Screen& s) { return Has(s, " mins") || Has(s, "Half Time"); }},
    {"full time", [](const Screen& s) { return Line(s, 11) == "Full Time"; }},
    {"match report", [](const Screen& s) { return RowHas(s, 21, "Man of the Match"); }},
    {"results", [](const Screen& s) { return Line(s, 9) == "Scottish"; }},
    {"league table", [](const Screen& s) { return RowHas(s, 10, "p   w   d   l   f   a  pts"); }},
    {"offer to join", [](const Screen& s) { return RowHas(s, 16, "Do you want to buy him"); }},
    {"bank statement", [](const Screen& s) { return RowHas(s, 5, "Bank Statement"); }},
    {"title", [](const Screen& s) { return RowHas(s, 21, "You have won the cup"); }},
    {"contract renewed", [](const Screen& s) { return Has(s, "The player wants a "); }},
    {"retirement", [](const Screen& s) { return RowHas(s, 13, "He has to retire"); }},
    {"sweep", [](const Screen& s) { return RowHas(s, 24, "Press the spacebar to continue"); }},
    {"tactics", ShowsElevenPlaces},
    // The players of a club to rename, a list under the club's name with the highlight.
    {"player names",
     [](const Screen& s) {
       const auto blank = [](const std::string& text) {
         return text.find_first_not_of(' ') == std::string::npos;
       };
       // Columns left of the date box.
       return !blank(Cells(s, 2, 1, 70)) && blank(Cells(s, 3, 1, 80)) && MarkerRow(s) >= 4;
     }},
};

std::string Recognise(const Screen& screen) {
  for (const ScreenRule& rule : kScreens) {
    if (rule.matches(screen)) return rule.name;
  }
  return "";
}

std::string Picture(const Screen& screen) {
  std::string picture;
  for (int row = 1; row <= kScreenRows; ++row) picture += "  |" + Row(screen, row) + "\n";
  return picture;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The file without its save count, line 12.
std::string WithoutSaveCount(const std::string& bytes) {
  std::size_t at = 0;
  for (int line = 1; line < 12 && at != std::string::npos; ++line) {
    at = bytes.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return bytes;
  const std::size_t end = bytes.find('\n', at);
  return bytes.substr(0, at) + (end == std::string::npos ? "" : bytes.substr(end));
}

}  // namespace

fs::path PrepareSoakFolder(uint32_t seed) {
  std::string pattern =
      (fs::temp_directory_path() / ("zelvorn-soak-" + std::to_string(seed) + "-XXXXXX")).string();
  const fs::path folder = mkdtemp(pattern.data());
  fs::create_directories(folder / "zelvor");
  for (const char* name : {"details.dat", "help.txt", "tips.txt"}) {
    fs::copy_file(fs::path(ZELVORN_SOURCE_DIR) / "zelvor" / name, folder / "zelvor" / name);
  }
  return folder;
}

std::vector<std::string> ScreensNotReached(const SoakFigures& figures) {
  static constexpr const char* kToReach[] = {"credits",
                                             "new or restore",
                                             "manager's name",
                                             "select club",
                                             "main menu",
                                             "line-up",
                                             "match header",
                                             "live match",
                                             "full time",
                                             "match report",
                                             "results",
                                             "league table",
                                             "bank statement",
                                             "offer to join",
                                             "fitness due",
                                             "fitness held",
                                             "no fitness",
                                             "loan menu",
                                             "obtain loan",
                                             "pay loan",
                                             "view squad",
                                             "sell offer",
                                             "sold",
                                             "fixture list",
                                             "help page",
                                             "manager information",
                                             "tactics",
                                             "transfer market",
                                             "change contract",
                                             "bid",
                                             "bid answered",
                                             "sponsors",
                                             "confirm sponsor",
                                             "sponsoring",
                                             "sponsor running",
                                             "options",
                                             "colours",
                                             "player names",
                                             "new name",
                                             "saving game",
                                             "save refused",
                                             "restore refused",
                                             "confirm exit"};
  static constexpr const char* kWays[] = {"new game", "missing saved game refused",
                                          "damaged saved game refused", "ctrl-c at a key wait",
                                          "ctrl-c in a pause"};
  std::vector<std::string> missing;
  for (const char* screen : kToReach) {
    if (!figures.screens.contains(screen)) missing.emplace_back(screen);
  }
  for (const char* way : kWays) {
    if (!figures.events.contains(way)) missing.emplace_back(way);
  }
  return missing;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) seed, then seasons
SoakPlayer::SoakPlayer(uint32_t seed, int seasons, std::string folder)
    : seed_(seed),
      seasonsWanted_(seasons),
      folder_(std::move(folder)),
      random_(seed),
      nextDivision_(1 + static_cast<int>(seed % kDivisions)) {}

int SoakPlayer::Between(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(random_);
}

void SoakPlayer::Violation(const std::string& what) {
  // A broken rule is reported where it is first seen; it may stay broken for many weeks.
  if (!reported_.insert(what).second) {
    ++figures_.repeats;
    return;
  }
  const int week = game_ != nullptr ? game_->state.GameDate.Week : 0;
  figures_.violations.push_back("seed " + std::to_string(seed_) + ", season " +
                                std::to_string(figures_.seasons + 1) + ", week " +
                                std::to_string(week) + ": " + what);
}

void SoakPlayer::Stuck(const std::string& what) {
  Violation(what + "\n" + Picture(Shown()));
  throw StuckError(what);
}

void SoakPlayer::Play() {
  uint32_t runSeed = seed_;
  while (!finished_) {
    auto game = std::make_unique<Game>(*this, runSeed++);
    game_ = game.get();
    endedBy_.clear();
    OpenStep(0);
    try {
      RunGame(*game, GameFolders{folder_ + "/zelvor/", folder_ + "/", false});
      if (exitWanted_) endedBy_ = "exit";
    } catch (const StuckError&) {
      finished_ = true;
    } catch (const std::exception& error) {
      Violation(std::string("the game ended with: ") + error.what());
      finished_ = true;
    }
    if (!finished_ && endedBy_.empty()) {
      Violation("the game ended without a confirmed exit");
      finished_ = true;
    }
    if (stepOpen_ && !endedBy_.empty()) {
      step_.endedBy = endedBy_;
      bool blank = true;
      for (int row = 1; row <= kScreenRows; ++row) {
        step_.finalRows[static_cast<std::size_t>(row)] = Row(Shown(), row);
        for (int column = 1; column <= kScreenColumns; ++column) {
          blank = blank && Shown().At(column, row) == kEndingBlank;
        }
      }
      step_.finalBlank = blank;
      CloseStep(nullptr);
    }
    stepOpen_ = false;
    game_ = nullptr;
    // After Ctrl-C the game goes on from the saved one, or from a new game without one.
    if (endedBy_.rfind("ctrl-c", 0) == 0) {
      restoreWanted_ = !newGameWanted_ && fs::exists(SavedGamePath());
      newGameWanted_ = !restoreWanted_;
      // What was done since the save is gone, renames and sales included.
      continuity_ = Continuity{};
    }
    exitWanted_ = false;
  }
  Report(referee_.Finish());
  figures_.checks = referee_.Checks();
}

void SoakPlayer::OpenStep(int choice) {
  step_ = Step{};
  step_.choice = choice;
  step_.before = game_->state;
  stepOpen_ = true;
  lastGlimpse_ = 0;
}

void SoakPlayer::CloseStep(const Screen* menu) {
  if (!stepOpen_) return;
  step_.after = game_->state;
  if (menu != nullptr) {
    // A row the highlight is not on, and the first stroke of the date.
    const int row = MarkerRow(*menu) == 12 ? 20 : 12;
    const int column = static_cast<int>(Row(*menu, row).find_first_not_of(' ')) + 1;
    step_.menuTextColour = menu->At(std::max(column, 1), row).colour;
    const std::size_t stroke = Row(*menu, 1).find('/', 69);
    if (stroke != std::string::npos) {
      step_.menuDateColour = menu->At(static_cast<int>(stroke) + 1, 1).colour;
    }
  }
  Report(referee_.Check(step_));
  if (onStep) onStep(step_);
  stepOpen_ = false;
}

void SoakPlayer::Report(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) Violation("[" + finding.rule + "] " + finding.what);
}

void SoakPlayer::Glimpsed(const std::string& name, const Screen& screen, bool reading) {
  if (!stepOpen_ || game_ == nullptr) return;
  // A renewal and a retirement take one key each, and two in a row may name one player
  // twice (the squad can hold two of one name): each key read there is a screen of its own.
  const bool oneKey = name == "contract renewed" || name == "retirement";
  const bool fresh =
      step_.seen.empty() || step_.seen[lastGlimpse_].screen != name || (oneKey && reading);
  if (fresh) {
    Glimpse glimpse;
    glimpse.screen = name;
    for (int row = 1; row <= kScreenRows; ++row) {
      glimpse.rows[static_cast<std::size_t>(row)] = Row(screen, row);
    }
    glimpse.last = glimpse.rows;
    // The state behind the screens whose rules read more than the screen shows.
    static const std::set<std::string> kWithState = {
        "match header", "match report", "sweep",       "offer to join",   "sell offer", "tactics",
        "view squad",   "bid",          "obtain loan", "transfer market", "pay loan"};
    if (kWithState.contains(name)) glimpse.state = std::make_shared<const GameState>(game_->state);
    step_.seen.push_back(std::move(glimpse));
    lastGlimpse_ = step_.seen.size() - 1;
    return;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    step_.seen[lastGlimpse_].last[static_cast<std::size_t>(row)] = Row(screen, row);
  }
}

void SoakPlayer::Typed(const std::string& text) {
  // The line editors of amounts and bids take eight characters.
  if (stepOpen_ && !step_.seen.empty()) step_.seen[lastGlimpse_].typed = text.substr(0, 8);
}

void SoakPlayer::Sleep(int milliseconds) {
  ScriptedTerminal::Sleep(milliseconds);
  if (ctrlCInPause_) {
    // As the terminal does: Ctrl-C typed during a pause ends the game at once.
    ctrlCInPause_ = false;
    endedBy_ = "ctrl-c in a pause";
    ++figures_.events[endedBy_];
    throw ProgramEnd{0};
  }
  // The pauses that time the match, its events and the farewell; not the steps of the
  // animations that run until a key.
  if (stepOpen_ && milliseconds != 10 && milliseconds != ScrollDelay &&
      milliseconds != CupFlashDelay) {
    Glimpse pause;
    pause.screen = "pause";
    pause.pauseMs = milliseconds;
    pause.rows[10] = Row(Shown(), 10);
    pause.rows[12] = Row(Shown(), 12);
    step_.seen.push_back(std::move(pause));
  }
  if (Now() - lastKeyAt_ > kLongestWaitMs) {
    Stuck("the game waits on \"" + screenName_ + "\" without ever reading a key");
  }
}

bool SoakPlayer::KeyWaiting() {
  if (ScriptedTerminal::KeyWaiting()) return true;
  // A screen that only watches for a key gets one once the player has watched it a while.
  if (Now() - lastKeyAt_ < kPatienceMs && ++waitingCalls_ < kPatientPolls) return false;
  const std::string name = Recognise(Shown());
  if (name.empty()) Violation("a screen the player does not know\n" + Picture(Shown()));
  ++figures_.screens[name.empty() ? "(unrecognised)" : name];
  Glimpsed(name, Shown(), false);
  Press(name == "credits" && Chance(50) ? key::kEscape : key::kSpace);
  return true;
}

uint8_t SoakPlayer::ReadKey() {
  lastKeyAt_ = Now();
  waitingCalls_ = 0;
  ++figures_.keys;
  const Screen& screen = Shown();
  const std::string name = Recognise(screen);
  Glimpsed(name, screen, true);
  // A key pressed ahead, at a screen that only watched for one, is read first.
  if (KeysLeft() > 0) return ScriptedTerminal::ReadKey();
  if (name != screenName_) {
    lastScreenName_ = screenName_;
    screenName_ = name;
    keysOnScreen_ = 0;
    plan_.clear();
    ++figures_.screens[name.empty() ? "(unrecognised)" : name];
  }
  if (++keysOnScreen_ > kKeysPerScreen) Stuck("\"" + name + "\" keeps taking keys");
  if (++keysSinceMenu_ > kKeysBetweenMenus) Stuck("no main menu for too many keys");
  if (plan_.empty()) Plan(name, screen);
  if (plan_.empty()) plan_.push_back(key::kSpace);  // a screen that waits for any key
  Press(plan_.front());
  plan_.pop_front();
  return ScriptedTerminal::ReadKey();
}

void SoakPlayer::Keys(std::initializer_list<uint8_t> keys) {
  plan_.insert(plan_.end(), keys);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) a key, then times
void SoakPlayer::Repeat(uint8_t key, int times) {
  for (int i = 0; i < times; ++i) plan_.push_back(key);
}

void SoakPlayer::Type(const std::string& text) {
  for (char ch : text) plan_.push_back(static_cast<uint8_t>(ch));
}

void SoakPlayer::Sideways(int most) {
  for (int i = Between(0, most); i > 0; --i) Keys({Chance(50) ? key::kLeft : key::kRight});
}

void SoakPlayer::YesNo(bool yes) {
  // Either by letter or by arrow, as a player might.
  if (Chance(50)) {
    Keys({yes ? key::kLowerY : key::kLowerN, key::kEnter});
  } else {
    Keys({yes ? key::kLeft : key::kRight, key::kEnter});
  }
}

void SoakPlayer::MenuTo(const Screen& screen, int row) {
  // In any menu "1" switches match commentary off; Options switches it on again.
  if (Chance(3)) Keys({key::kOne});
  const int from = MarkerRow(screen);
  Repeat(row > from ? key::kDown : key::kUp, std::abs(row - from));
  Keys({key::kEnter});
}

void SoakPlayer::Plan(const std::string& name, const Screen& screen) {
  if (name.empty()) {
    Violation("a screen the player does not know\n" + Picture(screen));
    static constexpr uint8_t kTried[] = {key::kSpace, key::kEnter, key::kEscape};
    plan_.push_back(kTried[keysOnScreen_ % 3]);
    return;
  }
  if (name == "credits") {
    Keys({Chance(50) ? key::kEscape : key::kSpace});
  } else if (name == "new or restore") {
    PlanNewOrRestore(screen);
  } else if (name == "restore refused") {
    ++figures_.events[damage_ + " saved game refused"];
  } else if (name == "manager's name") {
    if (Chance(20)) {
      Type("Typo");
      Keys({key::kBackspace, key::kEscape});
    }
    if (Chance(90)) Type("Manager " + std::to_string(seed_ % 1000));
    Keys({key::kEnter});
  } else if (name == "select club") {
    if (lastScreenName_ == "options") {
      if (Chance(30)) MenuTo(screen, 3);  // the other page
      Repeat(key::kDown, Between(1, 20));
      Keys({key::kEnter});
      renaming_ = "club";
    } else {
      PlanSelectClub(screen);
    }
  } else if (name == "player names") {
    // The key first, then the count: the order of a call's arguments is the compiler's
    // choice, and a seed must play the same game whichever compiler built the soak.
    const uint8_t way = Chance(50) ? key::kDown : key::kUp;
    Repeat(way, Between(0, 25));
    Keys({key::kEnter});
    renaming_ = "player";
  } else if (name == "new name") {
    TypeName(screen);
  } else if (name == "main menu") {
    PlanMainMenu(screen);
  } else if (name == "confirm exit") {
    YesNo(exitWanted_);
  } else if (name == "saving game") {
    const std::string failure = Line(screen, 17);
    if (!failure.empty()) {
      Violation("a save failed: " + failure);
    } else {
      savePath_ = Line(screen, 14);
      saved_ = true;
    }
  } else if (name == "save refused") {
    ++figures_.savesRefused;
    limitReached_ = true;
  } else if (name == "loan menu") {
    MenuTo(screen, Chance(50) ? 12 : 13);
  } else if (name == "obtain loan") {
    const int choice = Between(1, 10);
    std::string amount;
    if (choice <= 6) amount = std::to_string(Between(1, 40) * 50000);
    if (choice == 7) amount = "99999999";  // past any limit
    Type(amount);
    Typed(amount);
    Keys({key::kEnter});
  } else if (name == "pay loan") {
    const int64_t has = PoundsOnRow(screen, 11);
    const int64_t owes = PoundsOnRow(screen, 14);
    const int64_t most = std::min(has, owes);
    std::string amount;
    if (most > 0 && Chance(70)) {
      amount = std::to_string(Chance(50) ? most : Between(0, 100) * most / 100);
    }
    if (Chance(10)) amount += std::to_string(owes + 1);  // more than is owed
    Type(amount);
    Typed(amount);
    Keys({key::kEnter});
  } else if (name == "fitness due") {
    fitnessDue_ = true;
    Keys({key::kSpace});
  } else if (name == "loan refused" || name == "money after loan" || name == "sweep" ||
             name == "sponsorship over") {
    Keys({key::kSpace});
  } else if (name == "view squad") {
    PlanViewSquad();
  } else if (name == "sold") {
    const std::string row = Line(screen, 12);
    continuity_.Forget(row.substr(0, row.find(" has been sold for ")));
  } else if (name == "sell offer") {
    YesNo(Chance(35));
  } else if (name == "transfer market") {
    if (Chance(25)) {
      Keys({key::kEscape});
    } else {
      Sideways(3);
      const uint8_t way = Chance(70) ? key::kDown : key::kUp;
      Repeat(way, Between(0, 15));
      Keys({key::kEnter});
    }
  } else if (name == "change contract") {
    if (Chance(10)) {
      Keys({key::kEscape});
      return;
    }
    static constexpr uint8_t kChanges[] = {key::kLeft,  key::kRight,     key::kCtrlLeft,
                                           key::kRight, key::kCtrlRight, key::kLeft};
    for (int line = 0; line < 3; ++line) {
      Keys({key::kUp});
      for (int i = Between(0, 4); i > 0; --i) Keys({kChanges[Between(0, 5)]});
    }
    Repeat(key::kDown, 3);
    Keys({key::kEnter});
  } else if (name == "bid") {
    const int64_t price = PoundsOnRow(screen, 12);
    // Around both ends of what the club accepts; now and then a bid just past three times
    // the price that the money would allow, which only the price rule refuses.
    static constexpr int kPercents[] = {0, 30, 49, 50, 80, 100, 100, 150, 300, 350, 400};
    const int percent = kPercents[Between(0, 10)];
    int64_t amount = price * percent / 100;
    if (price > 0 && 3 * price + 1 <= game_->state.Balance && Chance(20)) amount = 3 * price + 1;
    const std::string bid = price > 0 && amount > 0 ? std::to_string(amount) : "";
    Type(bid);
    Typed(bid);
    Keys({key::kEnter});
  } else if (name == "sponsors") {
    if (Chance(20)) {
      Keys({key::kEscape});
    } else {
      Repeat(key::kTab, Between(0, 5));
      Keys({key::kEnter});
    }
  } else if (name == "confirm sponsor") {
    YesNo(Chance(70));
  } else if (name == "options") {
    PlanOptions();
  } else if (name == "colours") {
    PlanColours();
  } else if (name == "line-up") {
    // Now and then the side is looked at once more before kick-off.
    Keys({lastScreenName_ != "view squad" && Chance(10) ? key::kEscape : key::kSpace});
  } else if (name == "offer to join") {
    YesNo(Chance(40));
  }
  // Every other screen known waits for any key: the caller presses one.
}

void SoakPlayer::TypeName(const Screen& screen) {
  const std::string row = Line(screen, 12);
  const std::string prompt = "Enter new name for ";
  const std::size_t at = row.find(prompt);
  const std::string old = at == std::string::npos ? "" : row.substr(at + prompt.size());
  const bool manager = old.rfind("the manager of ", 0) == 0;
  const std::string typed = Chance(15) ? "" : "Soak" + std::to_string(++namesTyped_);
  Type(typed);
  Keys({key::kEnter});
  if (!typed.empty() && !manager && renaming_ == "club") {
    continuity_.RenamedClub(old, typed.substr(0, 15));
  }
  if (!manager && renaming_ == "player") continuity_.Forget(old);
  renaming_.clear();
}

void SoakPlayer::PlanMainMenu(const Screen& screen) {
  // Every arrival at the menu is a fresh look at the game.
  ++figures_.menus;
  keysSinceMenu_ = 0;
  actionsSinceMenu_ = 0;
  CloseStep(&screen);
  const GameState& state = game_->state;
  const bool afterWeek = lastMenuChoice_ == 1;
  if (afterWeek) ++figures_.weeks;
  if (lastSeasonYear_ != 0 && state.SeasonYears[1] == lastSeasonYear_ + 1) ++figures_.seasons;
  lastSeasonYear_ = state.SeasonYears[1];
  for (const std::string& broken : CheckInvariants(state, afterWeek)) Violation(broken);
  for (const std::string& broken : continuity_.Check(state)) Violation(broken);
  if (!savePath_.empty()) CheckRoundTrip();

  const int choice = ChooseFromMenu();
  saved_ = false;
  fitnessDue_ = false;
  lastMenuChoice_ = choice;
  OpenStep(choice);
  if (choice == 0) {
    // Ctrl-C at the menu's key wait.
    endedBy_ = "ctrl-c at a key wait";
    ++figures_.events[endedBy_];
    Keys({key::kCtrlC});
    return;
  }
  MenuTo(screen, 11 + choice);
}

// The main menu's choice: the season's end of the soak, then the ways in and out of a game
// that the season calls for, else Play Match most and every other entry now and then.
// Choice 0 is Ctrl-C.
int SoakPlayer::ChooseFromMenu() {
  const int season = figures_.seasons;
  const int week = game_->state.GameDate.Week;
  if (season >= seasonsWanted_) {
    exitWanted_ = true;
    finished_ = true;
    return 9;
  }
  // Every fourth season starts with a new game in the next division.
  if (season % 4 == 1 && newGameSeason_ != season) {
    newGameSeason_ = season;
    newGameWanted_ = true;
    exitWanted_ = true;
    return 9;
  }
  // The season after it saves in one run after another until a save is refused.
  if (season % 4 == 2 && limitSeason_ != season) {
    if (limitReached_) {
      limitSeason_ = season;
      limitReached_ = false;
    } else if (!saved_) {
      return 8;
    } else {
      // Straight after the save, so that nothing since is lost.
      exitWanted_ = true;
      restoreWanted_ = true;
      return 9;
    }
  }
  // Ctrl-C ends a game once a season, at a key wait or in a pause by turns.
  if (week >= 20 && ctrlCSeason_ != season && fs::exists(SavedGamePath())) {
    ctrlCSeason_ = season;
    if (season % 2 == 0) return 0;
    ctrlCInPause_ = true;
    return 1;
  }
  if (fitnessDue_ && Chance(60)) return 2;
  if (saved_ && Chance(30)) {
    // Leave and come back through "Restore Game".
    exitWanted_ = true;
    restoreWanted_ = true;
    return 9;
  }
  // Play Match most, every other entry now and then, Exit (answered No) rarely.
  static constexpr int kWeights[] = {40, 6, 6, 12, 12, 5, 5, 5, 2};
  int draw = Between(1, 93);
  int choice = 1;
  for (; choice < 9 && draw > kWeights[choice - 1]; ++choice) draw -= kWeights[choice - 1];
  return choice;
}

// A new game, or the saved one; now and then the saved game is first made missing or
// damaged, which the game must refuse without harm before it is put back.
void SoakPlayer::PlanNewOrRestore(const Screen& screen) {
  if (newGameWanted_) {
    newGameWanted_ = false;
    restoreWanted_ = false;
    step_.newGame = true;
    continuity_ = Continuity{};
    ++figures_.events["new game"];
    MenuTo(screen, 12);
    return;
  }
  const std::string path = SavedGamePath();
  if (!damage_.empty()) {
    // Back from the refusal: the damaged file must be as it was left, and the good one
    // goes back.
    if (damage_ == "damaged" && ReadBytes(path) != damagedSave_) {
      Violation("a refused saved game was changed");
    }
    if (damage_ == "missing" && fs::exists(path)) Violation("a missing saved game appeared");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << goodSave_;
    damage_.clear();
  } else if (++restoresTried_ % 4 == 3) {
    damage_ = restoresTried_ % 8 == 3 ? "missing" : "damaged";
    goodSave_ = ReadBytes(path);
    if (damage_ == "missing") {
      fs::remove(path);
    } else {
      // The balance, line 4, no longer a number.
      std::size_t at = 0;
      for (int line = 1; line < 4; ++line) at = goodSave_.find('\n', at) + 1;
      damagedSave_ = goodSave_.substr(0, at) + "lots" + goodSave_.substr(goodSave_.find('\r', at));
      std::ofstream(path, std::ios::binary | std::ios::trunc) << damagedSave_;
    }
    Typed(damage_);
  }
  if (damage_.empty()) {
    ++figures_.restores;
    restoreWanted_ = false;
  }
  MenuTo(screen, 13);
}

// A new game's club: one of the next division, a different division each new game.
void SoakPlayer::PlanSelectClub(const Screen& screen) {
  const int division = nextDivision_;
  const bool secondPage = division >= 3;
  const bool onSecondPage = Line(screen, 3) == "Back";
  if (secondPage != onSecondPage) {
    MenuTo(screen, 3);
    return;
  }
  nextDivision_ = division % kDivisions + 1;
  const int row = 3 + (division % 2 == 1 ? 0 : kClubsPerDivision) + Between(1, kClubsPerDivision);
  MenuTo(screen, row);
}

void SoakPlayer::PlanViewSquad() {
  // A few looks and changes, then back: the keys of the screen and its commands.
  if (++actionsSinceMenu_ > Between(2, 12)) {
    Keys({key::kEscape});
    return;
  }
  switch (Between(1, 11)) {
    case 1: {
      const uint8_t way = Chance(50) ? key::kUp : key::kDown;
      Repeat(way, Between(1, 22));
      break;
    }
    case 2:
      Keys({Chance(50) ? key::kLeft : key::kRight});
      break;
    case 3:
    case 4: {
      Keys({key::kEnter});
      const uint8_t way = Chance(50) ? key::kUp : key::kDown;
      Repeat(way, Between(1, 20));
      Keys({key::kEnter});
      break;
    }
    case 5:
      Keys({key::kAltS});
      break;
    case 6:
      Keys({key::kAltC});
      break;
    case 7:
      Keys({key::kAltF});
      break;
    case 8:
      Keys({key::kAltH});
      break;
    case 9:
      Keys({key::kAltI});
      break;
    case 10:
      Keys({key::kAltV});
      break;
    default:
      Keys({key::kAltT});
      break;
  }
}

void SoakPlayer::PlanOptions() {
  // The menu opens on "Continue" and comes back from an editor on the row it left; Up and
  // Down stop at the ends, so each plan starts from an end.
  if (++actionsSinceMenu_ > Between(1, 4)) {
    Repeat(key::kDown, 4);
    Keys({key::kEnter});
    return;
  }
  Repeat(key::kUp, 5);  // "Match Commentary"
  Sideways(2);
  Keys({key::kDown});  // "Match Speed"
  Sideways(3);
  Keys({key::kDown});  // "Edit Names"
  if (Chance(50)) {
    Repeat(key::kLeft, 2);
    Repeat(key::kRight, Between(0, 2));
    Keys({key::kEnter});
    return;
  }
  Keys({key::kDown});  // "Change Colours"
  if (Chance(40)) {
    Keys({key::kEnter});
    return;
  }
  Keys({key::kDown, key::kEnter});
}

void SoakPlayer::PlanColours() {
  Repeat(key::kUp, 3);  // "Choose Colour 1"
  Sideways(3);
  Keys({key::kDown});  // "Choose Colour 2"
  Sideways(3);
  Keys({key::kDown});  // "Invert"
  if (Chance(30)) Keys({key::kEnter});
  Keys({key::kDown, key::kEnter});
}

// The file just saved, restored into a fresh game and saved again from there, must come
// out the same but for the save count.
void SoakPlayer::CheckRoundTrip() {
  const std::string path = savePath_;
  savePath_.clear();
  const std::string saved = ReadBytes(path);
  if (saved.empty()) {
    Violation("the save left no file at " + path);
    return;
  }
  ScriptedTerminal terminal;
  auto fresh = std::make_unique<Game>(terminal, seed_);
  fresh->state.DataDir = folder_ + "/zelvor/";
  fresh->state.SaveDir = path.substr(0, path.size() - std::string(SavedGameFileName).size());
  try {
    RestoreGame(*fresh);
  } catch (const std::exception& error) {
    Violation(std::string("the saved game does not restore: ") + error.what());
    return;
  }
  const fs::path again = fs::path(folder_) / "again";
  fs::create_directories(again);
  fresh->state.SaveDir = again.string() + "/";
  terminal.Press(key::kSpace);
  SaveGame(*fresh);
  if (RowHas(terminal.Shown(), 12, "Sorry, no more games can be saved")) return;
  const std::string resaved = ReadBytes(fresh->state.SaveDir + SavedGameFileName);
  ++figures_.savesChecked;
  if (WithoutSaveCount(resaved) != WithoutSaveCount(saved)) {
    Violation("the restored game saves differently from the game it came from");
  }
}

}  // namespace zelvorn::soak
