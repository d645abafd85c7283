/*
 * Checks that the club list turns cursor keys into the right division and slot, and that both
 * pages show the expected rows. The fixture loads a league for each test, and its helper queues
 * keys, runs the selection and returns the pair. Tests of the screen itself give too few keys on
 * purpose: the read that finds none throws, and the list stays on show.
 */
#include "shell/select_club.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"
#include "state/game.h"
#include "state/league_file.h"
#include "support/league_folder.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

class SelectClubTest : public test::LeagueFolderTest {
 protected:
  SelectClubTest() : game(terminal, 5) {
    // Set before the load, which takes the league from this folder.
    game.state.DataDir = Prefix();
    LoadLeagueFile(game);
  }
  std::pair<int, int> Choose(std::initializer_list<uint8_t> keys) {
    terminal.Press(keys);
    const ChosenClub club = SelectClub(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    return {club.division, club.slot};
  }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(SelectClubTest, RowsChooseDivisionAndSlot) {
  using P = std::pair<int, int>;
  const uint8_t U = key::kUp, D = key::kDown, E = key::kEnter;
  // Rows run from 3, the page switch, to 23. Rows 4 to 13 are the page's first division and 14 to
  // 23 its second, so eleven Downs reach row 14, slot 1.
  EXPECT_EQ(Choose({D, E}), P(1, 1));                                // row 4
  EXPECT_EQ(Choose({D, D, D, D, D, D, D, D, D, D, E}), P(1, 10));    // row 13
  EXPECT_EQ(Choose({D, D, D, D, D, D, D, D, D, D, D, E}), P(2, 1));  // row 14
  EXPECT_EQ(Choose({U, E}), P(2, 10));                               // Up from 3 wraps to 23
  EXPECT_EQ(Choose({E, U, E}), P(4, 10));                            // page 2, row 23
  EXPECT_EQ(Choose({E, D, E}), P(3, 1));
  EXPECT_EQ(Choose({U, D, D, E}), P(1, 1));  // Down from 23 wraps to 3
}

TEST_F(SelectClubTest, BackReturnsToPageOneOnRowThree) {
  // Two Enters go to page 2 and back; one Down then reaches slot 1 only if the cursor stands on
  // row 3 again.
  EXPECT_EQ(Choose({key::kEnter, key::kEnter, key::kDown, key::kEnter}), std::pair(1, 1));
  terminal.Press({key::kEnter, key::kEnter});
  EXPECT_THROW(SelectClub(game), std::runtime_error);  // waits on page 1
  const Screen& page1 = terminal.Shown();
  EXPECT_EQ(Row(page1, 3), std::string(28, ' ') + "\xaf        More         \xae");
  EXPECT_EQ(Cells(page1, 14, 36, 43), "Club 2-1");
}

TEST_F(SelectClubTest, PagesListTwoDivisionsEach) {
  terminal.Press({key::kEnter, key::kDown});
  EXPECT_THROW(SelectClub(game), std::runtime_error);  // stops on page 2
  const Screen& page2 = terminal.Shown();
  EXPECT_EQ(Row(page2, 1), std::string(31, ' ') + "Select your team");
  EXPECT_EQ(page2.At(33, 1).colour, game.state.EmphasisColour);
  EXPECT_EQ(Row(page2, 3), std::string(37, ' ') + "Back");
  EXPECT_EQ(page2.At(38, 3).colour, game.state.EmphasisColour);
  EXPECT_EQ(Cells(page2, 4, 36, 43), "Club 3-1");
  EXPECT_EQ(page2.At(36, 4).colour, game.state.MainColour);
  EXPECT_EQ(Row(page2, 23).substr(35), "Club 4-10");
  EXPECT_EQ(page2.At(29, 4).ch, static_cast<uint8_t>(cp437::kRightGuillemet));  // the highlight

  terminal.Press(key::kDown);
  // A new call starts on page 1 again, although the one before stopped on page 2.
  EXPECT_THROW(SelectClub(game), std::runtime_error);  // page 1
  const Screen& page1 = terminal.Shown();
  EXPECT_EQ(Row(page1, 3), std::string(37, ' ') + "More");
  EXPECT_EQ(Cells(page1, 4, 33, 47), "Thirty characte");
  EXPECT_EQ(Row(page1, 13).substr(35), "Club 1-10");
}

}  // namespace
}  // namespace zelvorn
