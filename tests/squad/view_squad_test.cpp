#include "squad/view_squad.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "console/palette.h"
#include "matchday/fixtures.h"
#include "squad/squad_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::Picture;
using test::ShowsColours;
using test::ShowsPicture;

class ViewSquadTest : public ::testing::Test {
 protected:
  ViewSquadTest() : game(terminal, 11) {
    GameState& state = game.state;
    test::FillLeague(state);
    state.Formation = 1;
    state.Squad[7].Status = kInjured;
    for (int p = 1; p <= kMaxSquadSize; ++p) state.Squad[p].Price = 100000;
    state.Balance = 1000000;
  }
  // Runs the screen on the keys given, with Escape to leave it at the end.
  void Run(std::initializer_list<uint8_t> keys) {
    terminal.Press(keys);
    terminal.Press(key::kEscape);
    ViewSquad(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    EXPECT_EQ(game.console.TextColour(), palette::kBlack);
  }
  const Screen& AtRead(std::size_t read) const { return terminal.screensAtReads.at(read); }
  const Screen& LastRead() const { return terminal.screensAtReads.back(); }
  int Colour(const Screen& screen, int column, int row) const {
    return screen.At(column, row).colour;
  }
  test::WatchedTerminal terminal;
  Game game;
};

TEST_F(ViewSquadTest, ListsTheSquadWithItsCaptainAndTheOnesWhoAreOut) {
  Run({});
  const Screen& screen = LastRead();
  EXPECT_EQ(Picture(screen, 1, 2, 30, 50), "     View Squad\n     ▬▬▬▬▬▬▬▬▬▬\n");
  EXPECT_TRUE(ShowsPicture(screen, 3,
                           "\n"
                           " 1 P2-3-1\n"
                           " 2 P2-3-2\n"
                           " 3 P2-3-3\n"
                           " 4 P2-3-4\n"
                           " 5 P2-3-5 (c)\n"
                           " 6 P2-3-6\n"
                           " 7 P2-3-7          i\n"
                           " 8 P2-3-8\n"
                           " 9 P2-3-9\n"
                           "10 P2-3-10\n"
                           "11 P2-3-11\n"
                           "12 P2-3-12\n"
                           "13 P2-3-13\n"
                           "14 P2-3-14\n"
                           "15 P2-3-15\n"
                           "16 P2-3-16\n"
                           "17 P2-3-17\n"
                           "18 P2-3-18\n"
                           "19 P2-3-19\n"
                           "\n",
                           33, 56));
  // The cursor is on place 1; the captain mark and the status box in the two colours.
  EXPECT_TRUE(ShowsColours(screen, 4,
                           ".4.444444\n"
                           ".4.666666\n"
                           ".4.666666\n"
                           ".4.666666\n"
                           ".4.666666.646\n"
                           ".4.666666\n"
                           ".4.666666..........6\n",
                           33, 56));
  EXPECT_EQ(test::BackgroundMap(screen, 10, 10, 52, 53), "4\n");
  EXPECT_TRUE(ShowsPicture(screen, 25, "                             Press ESCAPE to exit\n"));
}

TEST_F(ViewSquadTest, ListIsCentredOnRowThirteenWhateverTheSquadSize) {
  struct SizeCase {
    int16_t size;
    int top, bottom;
  };
  const SizeCase cases[] = {{17, 5, 21}, {18, 4, 21}, {19, 4, 22}, {20, 3, 22}, {21, 3, 23}};
  const GameState start = game.state;
  for (const SizeCase& c : cases) {
    game.state = start;
    test::FillSquadTo(game.state, c.size);
    EXPECT_EQ(SquadListTop(game.state), c.top) << c.size;
    terminal.screensAtReads.clear();
    Run({});
    const std::string last = std::to_string(c.size);
    EXPECT_TRUE(ShowsPicture(LastRead(), c.top, " 1 P2-3-1\n", 33, 56)) << c.size;
    EXPECT_TRUE(ShowsPicture(LastRead(), c.bottom, last + " P2-3-" + last + "\n\n", 33, 56))
        << c.size;
  }
}

TEST_F(ViewSquadTest, KeyHelpPanelNamesTheCommandsAndTheFormation) {
  game.state.Formation = 5;
  Run({});
  const Screen& screen = LastRead();
  EXPECT_TRUE(ShowsPicture(screen, 9,
                           "       Press the required\n"
                           "             Alt Key\n"
                           "\n"
                           "   Alt+S  -  Sell Player\n"
                           "   Alt+C  -  Select Captain\n"
                           "   Alt+F  -  View Fixtures\n"
                           "\n"
                           "   Alt+H  -  Display Help\n"
                           "   Alt+I  -  View Information\n"
                           "\n"
                           "   Alt+V  -  View Tactics\n"
                           "   Alt+T  -  Select Tactics\n"
                           "                 3-5-2\n",
                           1, 30));
  EXPECT_TRUE(ShowsColours(screen, 9,
                           ".......66666.666.66666666\n"
                           ".............444.666\n"
                           "\n"
                           "...44444..6..6666.666666\n",
                           1, 30));
  EXPECT_TRUE(ShowsColours(screen, 21, ".................44444\n", 1, 30));
}

TEST_F(ViewSquadTest, CursorWrapsRoundTheList) {
  // 19 players on rows 4 to 22: Up from row 4 goes to row 22 and Down from there to 4.
  Run({key::kUp, key::kDown, key::kDown});
  const int emphasis = game.state.EmphasisColour;
  const int main = game.state.MainColour;
  EXPECT_EQ(Colour(AtRead(1), 36, 22), emphasis);
  EXPECT_EQ(Colour(AtRead(1), 36, 4), main);
  EXPECT_EQ(Colour(AtRead(2), 36, 4), emphasis);
  EXPECT_EQ(Colour(AtRead(2), 36, 22), main);
  EXPECT_EQ(Colour(AtRead(3), 36, 5), emphasis);
}

TEST_F(ViewSquadTest, EnterPicksAndSwapsWithTheCaptainFollowing) {
  GameState& state = game.state;
  const int emphasis = state.EmphasisColour;
  const int main = state.MainColour;
  // Pick place 2; Enter on the injured place 7 leaves the pick; Enter on the captain at 5
  // swaps the two.
  Run({key::kDown, key::kEnter, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown,
       key::kEnter, key::kUp, key::kUp, key::kEnter});
  EXPECT_EQ(Colour(AtRead(3), 36, 5), emphasis);  // picked, cursor moved on
  EXPECT_EQ(Colour(AtRead(3), 36, 6), emphasis);  // the cursor
  EXPECT_EQ(Colour(AtRead(4), 36, 6), main);
  EXPECT_EQ(Colour(AtRead(4), 36, 5), emphasis);
  EXPECT_EQ(Colour(AtRead(8), 36, 5), emphasis);  // still picked after the injured one
  EXPECT_EQ(Colour(AtRead(11), 36, 5), main);     // the swap forgets the pick
  const auto& names = state.Teams[2][3].PlayerNames;
  EXPECT_EQ(names[2], test::PlayerName(2, 3, 5));
  EXPECT_EQ(names[5], test::PlayerName(2, 3, 2));
  EXPECT_EQ(state.CaptainIndex, 2);
  EXPECT_TRUE(state.Squad[2].IsCaptain);
  EXPECT_FALSE(state.Squad[5].IsCaptain);
  EXPECT_TRUE(
      ShowsPicture(LastRead(), 5, " 2 P2-3-5 (c)\n 3 P2-3-3\n 4 P2-3-4\n 5 P2-3-2\n", 33, 56));
}

TEST_F(ViewSquadTest, SameSwapTwiceIsNoSwap) {
  const std::string before = test::SquadText(game.state);
  Run({key::kDown, key::kEnter, key::kEnter});
  EXPECT_EQ(test::SquadText(game.state), before);
  EXPECT_EQ(Colour(LastRead(), 36, 5), game.state.EmphasisColour);  // the cursor only
  EXPECT_EQ(Colour(LastRead(), 36, 4), game.state.MainColour);
}

TEST_F(ViewSquadTest, LeftAndRightTurnThePanelsPageWithoutRemnants) {
  // The labels of the two pages differ in length: without the clear between them,
  // "Morale" would stand over the end of "Games Off" and "Scored" over "Position".
  Run({key::kRight, key::kLeft});
  const char* firstPage =
      "Name         Skill\n"
      "P2-3-1       5\n"
      "\n"
      "Position     Morale\n"
      "Keeper       Average\n"
      "\n"
      "Price        Contract\n"
      "£100,000     3 year(s)\n"
      "\n"
      "    Page 1 of 2\n";
  EXPECT_TRUE(ShowsPicture(AtRead(0), 12, firstPage, 58));
  EXPECT_TRUE(ShowsPicture(AtRead(1), 12,
                           "Wages        Age\n"
                           "£0           25\n"
                           "\n"
                           "Scored       Games Off\n"
                           "0            0 week(s)\n"
                           "\n"
                           "Bookings     Sent Off\n"
                           "0            0\n"
                           "\n"
                           "    Page 2 of 2\n",
                           58));
  EXPECT_TRUE(ShowsPicture(AtRead(2), 12, firstPage, 58));
}

TEST_F(ViewSquadTest, AnyCommandForgetsThePickButOtherKeysKeepIt) {
  struct PickCase {
    const char* what;
    std::initializer_list<uint8_t> command;  // the command and the keys that close it
    bool pickKept;
  };
  const PickCase cases[] = {
      {"an ordinary key", {'x'}, true},
      {"Alt+S answered No", {key::kAltS, key::kEnter}, false},
      {"Alt+C", {key::kAltC}, false},
      {"Alt+F", {key::kAltF, key::kSpace}, false},
      {"Alt+H", {key::kAltH, key::kSpace, key::kSpace}, false},
      {"Alt+I", {key::kAltI, key::kSpace}, false},
      {"Alt+V", {key::kAltV, key::kSpace}, false},
      {"Alt+T", {key::kAltT}, false},
  };
  game.state.DataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";
  BuildFixtures(game);
  const GameState start = game.state;
  for (const PickCase& c : cases) {
    game.state = start;
    terminal.screensAtReads.clear();
    // Pick place 2, run the command on him, then Enter on place 3: a pick still standing
    // swaps the two, a forgotten one makes place 3 the new pick.
    terminal.Press({key::kDown, key::kEnter});
    terminal.Press(c.command);
    Run({key::kDown, key::kEnter});
    const auto& names = game.state.Teams[2][3].PlayerNames;
    const bool swapped = names[2] == test::PlayerName(2, 3, 3);
    EXPECT_EQ(swapped, c.pickKept) << c.what;
    EXPECT_EQ(names[c.pickKept ? 3 : 2], test::PlayerName(2, 3, 2)) << c.what;
    // With the cursor moved on to place 3, place 2 still shows as picked, or no more.
    const Screen& beforeEnter = AtRead(terminal.screensAtReads.size() - 2);
    EXPECT_EQ(Colour(beforeEnter, 36, 5),
              c.pickKept ? game.state.EmphasisColour : game.state.MainColour)
        << c.what;
  }
}

TEST_F(ViewSquadTest, PlainKeysDoTheWorkOfTheAltKeys) {
  // For terminals that keep Alt to themselves: "!" Alt+F, "#" Alt+H, "." Alt+C, "/" Alt+V
  // and Ctrl-T Alt+T, each acting on the player under the cursor, place 2.
  constexpr uint8_t kCtrlT = 'T' - '@';
  GameState& state = game.state;
  state.DataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";
  BuildFixtures(game);
  const GameState start = state;

  Run({key::kDown, '!', key::kSpace});
  EXPECT_EQ(Trimmed(AtRead(2), 6), "Fixtures for Club 2-3 in the season 0/0");

  state = start;
  terminal.screensAtReads.clear();
  Run({key::kDown, '#', key::kSpace, key::kSpace});
  EXPECT_EQ(Trimmed(AtRead(2), 2), "Help Page");
  EXPECT_EQ(Trimmed(AtRead(2), 3), "For View Squad");

  state = start;
  terminal.screensAtReads.clear();
  Run({key::kDown, '/', key::kSpace});
  EXPECT_EQ(Trimmed(AtRead(2), 21), "1");
  EXPECT_EQ(Trimmed(AtRead(2), 22), "P2-3-1");

  state = start;
  Run({key::kDown, '.'});
  EXPECT_EQ(state.CaptainIndex, 2);
  EXPECT_TRUE(state.Squad[2].IsCaptain);
  EXPECT_FALSE(state.Squad[5].IsCaptain);

  state = start;
  terminal.screensAtReads.clear();
  Run({kCtrlT});
  EXPECT_EQ(state.Formation, 2);
  EXPECT_TRUE(ShowsPicture(LastRead(), 21, "                 4-3-3\n", 1, 30));

  // "P", "H", "M" and "K" share the codes of Down, Up, Right and Left.
  state = start;
  terminal.screensAtReads.clear();
  Run({'P', 'P', 'H', 'M', 'K'});
  EXPECT_EQ(Colour(AtRead(2), 36, 6), state.EmphasisColour);
  EXPECT_EQ(Colour(AtRead(3), 36, 5), state.EmphasisColour);
  EXPECT_EQ(Cells(AtRead(4), 21, 62, 72), "Page 2 of 2");
  EXPECT_EQ(Cells(AtRead(5), 21, 62, 72), "Page 1 of 2");
}

TEST_F(ViewSquadTest, AltTStepsTheFormationAndArrangesEachTime) {
  GameState& state = game.state;
  Run({key::kAltT});
  EXPECT_EQ(state.Formation, 2);
  EXPECT_TRUE(ShowsPicture(LastRead(), 21, "                 4-3-3\n", 1, 30));
  // 4-3-3 wants a third forward at place 9: the first available one behind the line is
  // the reserve at 17, who changes places with the midfielder there.
  EXPECT_EQ(state.Teams[2][3].PlayerNames[9], test::PlayerName(2, 3, 17));
  EXPECT_EQ(state.Teams[2][3].PlayerNames[17], test::PlayerName(2, 3, 9));

  terminal.screensAtReads.clear();
  Run({key::kAltT, key::kAltT, key::kAltT, key::kAltT});
  EXPECT_EQ(state.Formation, 1);
  for (int p = 1; p <= 11; ++p) {
    EXPECT_EQ(state.Squad[p].Position, test::PositionOfPlace(p)) << "place " << p;
  }
}

TEST_F(ViewSquadTest, AltTRedrawsOnlyTheList) {
  Console& console = game.console;
  console.WriteAt("x", 5, 24, game.state.MainColour);
  console.WriteAt("y", 60, 3, game.state.MainColour);
  // The corners of the list's rectangle, (36, 3) and (52, 23), and just outside it.
  console.WriteAt("w", 36, 3, game.state.MainColour);
  console.WriteAt("z", 52, 23, game.state.MainColour);
  console.WriteAt("v", 53, 23, game.state.MainColour);
  DrawSquadList(game.console, game.state, key::kAltT);
  EXPECT_EQ(Picture(console.GetScreen(), 24, 24, 5, 5), "x\n");
  EXPECT_EQ(Picture(console.GetScreen(), 3, 3, 60, 60), "y\n");
  EXPECT_EQ(Picture(console.GetScreen(), 3, 3, 36, 36), "\n");
  EXPECT_EQ(Picture(console.GetScreen(), 23, 23, 52, 53), " v\n");
  DrawSquadList(game.console, game.state, key::kAltS);
  EXPECT_EQ(Picture(console.GetScreen(), 24, 24, 5, 5), "\n");
}

TEST_F(ViewSquadTest, SaleMovesTheListDownAndTheCursorWraps) {
  GameState& state = game.state;
  test::FillSquadTo(state, 18);
  // The cursor on place 1 at row 4; the sale leaves 17 players from row 5, and the cursor
  // left on row 4 goes round to the last row, 21.
  Run({key::kAltS, key::kLowerY, key::kEnter, key::kSpace});
  EXPECT_EQ(state.SquadSize, 17);
  EXPECT_EQ(Colour(LastRead(), 36, 21), state.EmphasisColour);
  EXPECT_TRUE(ShowsPicture(LastRead(), 4, "\n 1 P\n", 33, 36));
  EXPECT_TRUE(ShowsPicture(LastRead(), 21, "17\n\n", 33, 35));
  EXPECT_EQ(state.Statement[state.StatementCount].Activity, "Sold");
}

TEST_F(ViewSquadTest, SellingTheCaptainLeavesOneCaptainMarkInTheTeam) {
  GameState& state = game.state;
  // Down to the captain at place 5 and sell him.
  Run({key::kDown, key::kDown, key::kDown, key::kDown, key::kAltS, key::kLowerY, key::kEnter,
       key::kSpace});
  EXPECT_EQ(state.SquadSize, 18);
  int marks = 0;
  int markedPlace = 0;
  for (int row = 4; row <= 21; ++row) {
    if (Row(LastRead(), row).find("(c)") != std::string::npos) {
      ++marks;
      markedPlace = row - 3;
    }
  }
  EXPECT_EQ(marks, 1);
  EXPECT_GE(markedPlace, 1);
  EXPECT_LE(markedPlace, 11);
  EXPECT_EQ(state.CaptainIndex, markedPlace);
}

TEST_F(ViewSquadTest, CaptainIsChosenFromTheTeamOnly) {
  GameState& state = game.state;
  // Place 12 is refused with a message; the "." twin of Alt+C then makes place 3 captain.
  // Eight places up from place 1 is place 12; ten down from there is place 3.
  for (int i = 0; i < 8; ++i) terminal.Press(key::kUp);
  terminal.Press({key::kAltC, key::kEscape});
  for (int i = 0; i < 10; ++i) terminal.Press(key::kDown);
  Run({'.'});
  EXPECT_TRUE(
      ShowsPicture(AtRead(9), 12, "                        The captain must be in the team\n"));
  EXPECT_EQ(state.CaptainIndex, 3);
  EXPECT_TRUE(ShowsPicture(LastRead(), 6, " 3 P2-3-3 (c)\n 4 P2-3-4\n 5 P2-3-5\n", 33, 56));
}

TEST_F(ViewSquadTest, EscapeOnACommandsPageOnlyClosesThePage) {
  GameState& state = game.state;
  BuildFixtures(game);
  // The tactics, the manager's information and the fixtures ("!") each close on Escape;
  // at the sale's question Escape is no answer, and Enter then answers No. The screen
  // stands again after each, list and panels, until the last Escape.
  Run({key::kAltV, key::kEscape, key::kAltI, key::kEscape, '!', key::kEscape, key::kAltS,
       key::kEscape, key::kEnter});
  ASSERT_EQ(terminal.screensAtReads.size(), 10u);
  EXPECT_TRUE(
      ShowsPicture(AtRead(1), 6, std::string(32, ' ') + "10" + std::string(13, ' ') + "11\n"));
  EXPECT_EQ(Trimmed(AtRead(3), 6), "Manager's");
  EXPECT_TRUE(ShowsPicture(AtRead(7), 15, "                              Do you want to sell\n"));
  for (std::size_t read : {0u, 2u, 4u, 6u, 9u}) {
    EXPECT_EQ(Cells(AtRead(read), 1, 35, 44), "View Squad") << read;
    EXPECT_EQ(Trimmed(AtRead(read), 9).substr(0, 18), "Press the required") << read;
  }
  EXPECT_NE(Trimmed(AtRead(5), 1), "View Squad");
  EXPECT_EQ(state.SquadSize, 19);
  EXPECT_EQ(state.Formation, 1);
}

}  // namespace
}  // namespace zelvorn
