/*
 * Drives the main menu, date box, exit question and start menu with scripted keys, then checks the
 * screen text, colours and state they leave. Each menu test queues its keys before the call that
 * reads them, and the fixture gives it a fresh game. The data folder lookup is tested on its own,
 * against real directories.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "console/keys.h"
#include "shell/credits.h"
#include "shell/start_up.h"
#include "support/screen_picture.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

class MainMenuTest : public ::testing::Test {
 protected:
  // Declaration order matters: the game is built on the terminal, and state refers into the game.
  ScriptedTerminal terminal;
  std::unique_ptr<Game> game = std::make_unique<Game>(terminal, 11);
  GameState& state = game->state;
  // The console's screen as it stands now; Shown() in the tests below still holds the menu after
  // it has closed.
  const Screen& screen() const { return game->console.GetScreen(); }
  // The year stays 2000, so the width of the date depends on day and month alone.
  void SetDate(int day, int month, int week) {
    state.GameDate = {static_cast<int16_t>(day), static_cast<int16_t>(month), 2000,
                      static_cast<int16_t>(week)};
  }
};

TEST_F(MainMenuTest, DateBoxEndsInColumnEighty) {
  struct Case {
    int day, month, week, column;
    std::string row1, row2;
  };
  // The date ends in column 80, so its start is 81 minus its length: 5/8/2000 has 8 characters and
  // starts in 73, 25/12/2000 has 10 and starts in 71.
  for (const Case& c :
       {Case{5, 8, 9, 73, "  5/8/2000", "  Week 9"}, Case{12, 8, 10, 72, " 12/8/2000", " Week 10"},
        Case{25, 12, 37, 71, "25/12/2000", " Week 37"}}) {
    SetDate(c.day, c.month, c.week);
    ShowDateBox(game->console, game->state);
    EXPECT_EQ(DateColumn(state.GameDate), c.column);
    EXPECT_EQ(Cells(screen(), 1, 71, 80), c.row1);
    EXPECT_EQ(Cells(screen(), 2, 73, 80), c.row2);
  }
  // 25/12/2000: the numbers in the main colour, the strokes in the emphasis colour.
  EXPECT_EQ(screen().At(71, 1).colour, state.MainColour);
  EXPECT_EQ(screen().At(73, 1).colour, state.EmphasisColour);
  EXPECT_EQ(screen().At(77, 1).colour, state.MainColour);
  EXPECT_EQ(screen().At(80, 2).colour, state.MainColour);
}

TEST_F(MainMenuTest, MenuShowsTheNineEntriesAndKeepsItsRow) {
  SetDate(5, 8, 1);
  state.MainMenuRow = 14;
  // From row 14 two presses reach row 12, the first entry; the third must leave the highlight
  // there instead of wrapping to "Exit".
  terminal.Press({key::kUp, key::kUp, key::kUp, key::kEnter});
  MainMenu(*game, state.MainMenuRow);
  EXPECT_EQ(state.MainMenuRow, 12);
  EXPECT_TRUE(test::ShowsPicture(terminal.Shown(), 9, R"(                                    Zelvorn


                            »     Play Match      «
                                    Fitness
                                     Loan
                                  View Squad
                                Transfer Market
                                   Sponsors
                                    Options
                                   Save Game
                                     Exit
)"));
  EXPECT_EQ(Row(screen(), 12), "");  // the menu clears the work area behind it
  EXPECT_EQ(Cells(screen(), 1, 73, 80), "5/8/2000");
}

TEST_F(MainMenuTest, ExitAsksFirst) {
  // Enter without a "y" counts as no: the question stays on screen and no time passes on the
  // terminal's clock.
  terminal.Press(key::kEnter);
  ConfirmExit(*game);
  EXPECT_FALSE(state.ExitConfirmed);
  EXPECT_EQ(Row(screen(), 12), std::string(25, ' ') + "Are you sure you want to exit");
  EXPECT_EQ(terminal.Now(), 0);

  terminal.Press({'y', key::kEnter});
  ConfirmExit(*game);
  EXPECT_TRUE(state.ExitConfirmed);
  // The refusal used no time, so the clock holds exactly the goodbye's pause and steps.
  EXPECT_EQ(terminal.Now(), GoodbyePause + 287 * GoodbyeStepDelay);
}

TEST_F(MainMenuTest, StartMenuOffersNewAndRestore) {
  terminal.Press({key::kDown, key::kEnter});
  // True means "Restore Game", the second entry; false means a new game.
  EXPECT_TRUE(ChooseNewOrRestore(*game));
  EXPECT_EQ(Row(terminal.Shown(), 12), std::string(35, ' ') + "New Game");
  EXPECT_EQ(Cells(terminal.Shown(), 13, 34, 45), "Restore Game");
  terminal.Press({key::kUp, key::kEnter});
  EXPECT_FALSE(ChooseNewOrRestore(*game));
}

TEST(FindDataDirTest, PrefersTheZelvorSubdirectory) {
  const std::string root = ZELVORN_SOURCE_DIR;
  EXPECT_EQ(FindDataDir(root), root + "/zelvor/");
  EXPECT_EQ(FindDataDir(root + "/zelvor"), root + "/zelvor/");
  // A path that already ends in a slash gets no second one, and a folder that does not exist is
  // still returned, with its slash, not reported as an error.
  EXPECT_EQ(FindDataDir("/"), "/");
  EXPECT_EQ(FindDataDir("/no/such/place"), "/no/such/place/");
  // A current directory that cannot be named stays the current directory.
  EXPECT_EQ(FindDataDir(""), std::filesystem::is_directory("zelvor") ? "./zelvor/" : "./");
}

}  // namespace
}  // namespace zelvorn
