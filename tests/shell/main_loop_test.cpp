#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "console/keys.h"
#include "shell/main_menu.h"
#include "state/new_game.h"
#include "support/screen_picture.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

// Once the scripted keys are used up, every read is answered by a function of the game,
// so a test can steer whole seasons through the menus.
class SteeringTerminal : public ScriptedTerminal {
 public:
  uint8_t ReadKey() override {
    // A game that never reaches what the test waits for fails instead of running on.
    if (++reads > kMostReads) {
      throw std::runtime_error("steering terminal: too many key reads\n" +
                               test::WholeScreen(Shown()));
    }
    return KeysLeft() > 0 ? ScriptedTerminal::ReadKey() : steer();
  }
  // The steering answer is always there, so screens that run until a key waits end too.
  bool KeyWaiting() override { return KeysLeft() == 0 || ScriptedTerminal::KeyWaiting(); }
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
  // Enter plays match after match from the highlighted "Play Match" and the space bar
  // passes every other screen; once the new season's menu shows, the player goes to
  // "Exit" and says yes.
  int seasonMenus = 0;
  terminal.steer = [&]() -> uint8_t {
    const bool menuShown = Cells(terminal.Shown(), 20, 38, 41) == "Exit";
    if (menuShown && state.SeasonYears[1] == 2001 && seasonMenus++ == 0) {
      terminal.Press({key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown,
                      key::kDown, key::kEnter, key::kLowerY, key::kEnter});
      return key::kDown;
    }
    return menuShown ? key::kEnter : key::kSpace;
  };
  const auto firstTable = state.Fixtures;
  MainLoop(*game);
  EXPECT_TRUE(state.ExitConfirmed);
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
