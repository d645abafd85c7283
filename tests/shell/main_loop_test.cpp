#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/keys.h"
#include "matchday/match_week.h"
#include "season/end_of_season.h"
#include "shell/main_menu.h"
#include "state/fatal_error.h"
#include "state/new_game.h"
#include "state/saved_game.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

// Once the scripted keys are used up, every read is answered by a function of the game,
// so a test can steer whole seasons through the menus.
class SteeringTerminal : public ScriptedTerminal {
 public:
  uint8_t ReadKey() override {
    // A game that never reaches what the test waits for fails instead of running on.
    if (++reads > kMostReads) throw std::runtime_error("steering terminal: too many key reads");
    return KeysLeft() > 0 ? ScriptedTerminal::ReadKey() : steer();
  }
  std::function<uint8_t()> steer;

 private:
  static constexpr int kMostReads = 100000;
  int reads = 0;
};

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.DataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";
    state.MainMenuRow = 12;
    state.MenuChoice = 1;
    terminal.Type("Alex\r");
    terminal.Press({key::kDown, key::kEnter});  // the first club of the Premier League
    NewGame(*game);
    state.MatchMode = 2;
  }

  SteeringTerminal terminal;
  std::unique_ptr<Game> game = std::make_unique<Game>(terminal, 21);
  GameState& state = game->state;
};

TEST_F(MainLoopTest, PlaysASeasonThroughAndStartsTheNext) {
  // Enter plays match after match from the highlighted "Play Match" and passes every
  // screen; once the new season's menu shows, the player goes to "Exit" and says yes.
  int seasonMenus = 0;
  int statements = 0;
  terminal.steer = [&]() -> uint8_t {
    if (Trimmed(terminal.Shown(), 5) == "Bank Statement") ++statements;
    const bool menuShown = Cells(terminal.Shown(), 20, 38, 41) == "Exit";
    if (menuShown && state.SeasonYears[1] == 2001 && seasonMenus++ == 0) {
      terminal.Press({key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown,
                      key::kDown, key::kEnter, key::kLowerY});
      return key::kDown;
    }
    return key::kEnter;
  };
  const auto firstTable = state.Fixtures;
  MainLoop(*game);
  EXPECT_TRUE(state.ExitConfirmed);
  // Every week ends on the statement but the one of the season's 35th match.
  EXPECT_EQ(statements, 35);
  EXPECT_EQ(state.MatchCounter, 1);
  EXPECT_EQ(state.GameDate.Week, 1);
  EXPECT_EQ(state.GameDate.Month, 8);
  EXPECT_EQ(state.SeasonYears[1], 2001);
  EXPECT_EQ(state.FixtureCursor, 1);
  EXPECT_EQ(state.Quarter, 1);
  // The new season's table was drawn before its first menu.
  EXPECT_FALSE(state.Fixtures == firstTable);
  for (const auto& division : state.Teams) {
    for (const TeamRecord& club : division) EXPECT_EQ(club.Played, 0);
  }
}

TEST_F(MainLoopTest, TheMoneyEntriesOpenTheirScreens) {
  // "Loan" borrows 1,000 and leaves the highlight on its row; "Sponsors" and "Transfer
  // Market" are left with Escape; then "Exit".
  terminal.Press({key::kDown, key::kDown, key::kEnter, key::kEnter});
  terminal.Type("1000");
  terminal.Press({key::kEnter, key::kSpace});
  terminal.Press({key::kDown, key::kDown, key::kDown, key::kEnter, key::kEscape});
  terminal.Press({key::kUp, key::kEnter, key::kEscape});
  terminal.Press(
      {key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter, key::kLowerY, key::kEnter});
  terminal.steer = []() -> uint8_t { throw std::runtime_error("no more keys"); };
  MainLoop(*game);
  EXPECT_TRUE(state.ExitConfirmed);
  EXPECT_EQ(state.LoanOwed, 1000);
  EXPECT_EQ(state.Balance, 20001000);
  EXPECT_EQ(state.StatementCount, 1);
  EXPECT_TRUE(state.EscapePressed);
  EXPECT_FALSE(state.SponsorActive);
  EXPECT_EQ(state.MatchCounter, 1);
}

// Whatever menu a game is saved at, the restore takes it: a saved game is checked as a
// whole, and every game the game itself plays must pass. Across a season's end too.
TEST_F(MainLoopTest, AGameSavedAtAnyMenuOfASeasonRestores) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelvorn-menus-XXXXXX").string();
  const std::string dir = std::string(mkdtemp(pattern.data())) + "/";
  state.DataDir = dir;
  terminal.steer = [] { return key::kEnter; };
  for (int menu = 1; menu <= kSeasonWeeks + 3; ++menu) {
    if (state.MatchCounter == kSeasonWeeks + 1) EndOfSeason(*game);
    // "Save Game", seven rows below "Play Match", and back up for the next match.
    terminal.Press({key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown,
                    key::kDown, key::kEnter});
    MenuStep(*game);
    ASSERT_EQ(state.MenuChoice, 8);
    SaveGame(*game);
    auto restored = std::make_unique<Game>(terminal, 1);
    restored->state.DataDir = dir;
    try {
      RestoreGame(*restored);
    } catch (const FatalFileError& error) {
      ADD_FAILURE() << "menu " << menu << ": " << error.what();
      break;
    }
    EXPECT_EQ(restored->state.FixtureCursor, state.FixtureCursor) << "menu " << menu;
    EXPECT_EQ(restored->state.Quarter, state.Quarter) << "menu " << menu;
    terminal.Press(
        {key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kEnter});
    MenuStep(*game);
    ASSERT_EQ(state.MenuChoice, 1);
    PlayMatchWeek(*game);
  }
  EXPECT_EQ(state.SeasonYears[1], 2001);
  std::filesystem::remove_all(dir);
}

TEST_F(MainLoopTest, OtherEntriesLeaveTheCounterAndStillTurnTheQuarter) {
  state.MatchCounter = 10;
  state.GameDate.Week = 10;
  state.FixtureCursor = 91;
  state.MenuChoice = 8;
  state.MainMenuRow = 17;  // "Sponsors"
  terminal.Press(key::kEnter);
  const auto table = state.Fixtures;
  MenuStep(*game);
  EXPECT_EQ(state.MenuChoice, 6);
  EXPECT_EQ(state.MatchCounter, 10);
  EXPECT_EQ(state.FixtureCursor, 1);
  EXPECT_TRUE(state.QuarterTurned);
  EXPECT_EQ(state.Fixtures[1], table[2]);

  // A second choice in the same week does not turn the table back.
  terminal.Press(key::kEnter);
  MenuStep(*game);
  EXPECT_EQ(state.Fixtures[1], table[2]);
}

}  // namespace
}  // namespace zelvorn
