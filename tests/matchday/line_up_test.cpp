/*
 * Runs the line-up screen on scripted keys and checks what stood on the display whenever a key was
 * read. The fixture holds a watched terminal and a game on it; Show queues the keys, runs
 * LineUpScreen for a home and an away slot, and AtRead then fetches the stored screens by number.
 * The tests compare rows and colours of those screens and follow a captain chosen in View Squad
 * back to the sheet. The manager's club is slot 3 of division 2, and slot 8 plays the opponent.
 */
#include "matchday/line_up.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/keys.h"
#include "console/palette.h"
#include "squad/squad_fixture.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

class LineUpTest : public ::testing::Test {
 protected:
  // The fixed seed makes the drawn referees and captains the same on every run.
  LineUpTest() : game(terminal, 23) {
    test::FillLeague(game.state);
    game.state.Formation = 1;
    // Numbered names keep the referees apart, so a changed referee can be seen on the sheet.
    for (int i = 1; i <= kRefereeCount; ++i) game.state.Referees[i] = "Ref " + std::to_string(i);
  }
  // The keys are queued before the screen starts, since it runs until they have answered it. A key
  // left over would mean that the screen ended too early, and the text colour must be back at
  // black.
  void Show(int16_t home, int16_t away, std::initializer_list<uint8_t> keys) {
    terminal.Press(keys);
    LineUpScreen(game, {home, away});
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    EXPECT_EQ(game.console.TextColour(), palette::kBlack);
  }
  // Reads count from 0, and at() throws if the screen read fewer keys than the test expects.
  const Screen& AtRead(std::size_t read) const { return terminal.screensAtReads.at(read); }
  // The places of rows 9..19 that show a captain mark.
  std::set<int> MarkedPlaces(const Screen& screen) const {
    std::set<int> places;
    for (int row = 9; row <= 19; ++row) {
      // The team fills the first 44 columns and the substitutes start at column 45, so the cut
      // keeps a mark beside a substitute out. Row 13, for example, gives place 5.
      const std::string line = Row(screen, row).substr(0, 44);
      if (line.find("(c)") != std::string::npos) places.insert(row - 8);
    }
    return places;
  }
  // The terminal must stay declared before the game, which is constructed on it.
  test::WatchedTerminal terminal;
  Game game;
};

TEST_F(LineUpTest, ManagersSheetShowsTeamSubstitutesManagerAndReferee) {
  // One name for every referee makes the picture independent of which of them is drawn.
  for (Text<10>& referee : game.state.Referees) referee = "Hardwick";
  Show(3, 8, {key::kSpace, key::kSpace});
  ASSERT_EQ(terminal.screensAtReads.size(), 2u);
  EXPECT_TRUE(ShowsPicture(AtRead(0), 6,
                           "                                   Club 2-3\n"
                           "\n"
                           "\n"
                           "                          1 P2-3-1          Manager\n"
                           "                          2 P2-3-2          Boss 2-3\n"
                           "                          3 P2-3-3\n"
                           "                          4 P2-3-4\n"
                           "                          5 P2-3-5 (c)      Substitutes\n"
                           "                          6 P2-3-6\n"
                           "                          7 P2-3-7          12 P2-3-12\n"
                           "                          8 P2-3-8          13 P2-3-13\n"
                           "                          9 P2-3-9          14 P2-3-14\n"
                           "                         10 P2-3-10         15 P2-3-15\n"
                           "                         11 P2-3-11         16 P2-3-16\n"
                           "\n"
                           "\n"
                           "                               Referee Hardwick\n"
                           "\n"
                           "\n"
                           "                          Press ESCAPE to view squad\n"));
  // One digit stands for the colour of each cell and a dot for a blank one: numbers and headings
  // are 4, names are 6.
  EXPECT_TRUE(ShowsColours(AtRead(0), 9,
                           "..........................4.666666..........4444444\n"
                           "..........................4.666666..........6666.666\n"));
  // Row 13 is place 5, where the captain mark has brackets in 6 around a "c" in 4.
  EXPECT_TRUE(
      ShowsColours(AtRead(0), 13, "..........................4.666666.646......44444444444\n"));
  EXPECT_TRUE(
      ShowsColours(AtRead(0), 15, "..........................4.666666..........44.6666666\n"));
  EXPECT_TRUE(ShowsColours(AtRead(0), 22, "...............................4444444.66666666\n"));
  EXPECT_TRUE(ShowsColours(AtRead(0), 6, "...................................4444.444\n"));
  // The opponent's sheet: his club, his players and a captain of the match's own.
  EXPECT_EQ(Trimmed(AtRead(1), 6), "Club 2-8");
  EXPECT_EQ(Trimmed(AtRead(1), 10), "2 P2-8-2          Boss 2-8");
  // His captain is drawn at random, so the test counts the marks and does not ask for a place.
  EXPECT_EQ(MarkedPlaces(AtRead(1)).size(), 1u);
}

TEST_F(LineUpTest, ARefereeNameHoldingAHashShowsAsItIs) {
  // The league file may name a referee "#1" and all: the name keeps its characters and the
  // main colour, and the line stays centred on what it shows.
  for (Text<10>& referee : game.state.Referees) referee = "Ng #2 Ross";
  Show(3, 8, {key::kSpace, key::kSpace});
  EXPECT_TRUE(ShowsPicture(AtRead(0), 22, test::CentredRow("Referee Ng #2 Ross")));
  EXPECT_TRUE(ShowsColours(AtRead(0), 22, test::CentredColours("4444444.66.66.6666")));
}

TEST_F(LineUpTest, HomeSheetComesFirstWhenTheManagerPlaysAway) {
  Show(8, 3, {key::kSpace, key::kSpace});
  EXPECT_EQ(Trimmed(AtRead(0), 6), "Club 2-8");
  EXPECT_EQ(Trimmed(AtRead(1), 6), "Club 2-3");
  EXPECT_EQ(MarkedPlaces(AtRead(1)), std::set<int>{5});
  EXPECT_EQ(MarkedPlaces(AtRead(0)).size(), 1u);
}

TEST_F(LineUpTest, CaptainBehindTheTeamGetsNoMark) {
  GameState& state = game.state;
  // The flag and CaptainIndex change together, so that the squad still has one captain, now at
  // place 12.
  state.Squad[5].IsCaptain = false;
  state.Squad[12].IsCaptain = true;
  state.CaptainIndex = 12;
  Show(3, 8, {key::kSpace, key::kSpace});
  EXPECT_TRUE(MarkedPlaces(AtRead(0)).empty());
  // Place 12 stands on row 15 to the right of column 44, where MarkedPlaces does not look, so the
  // whole row is searched here.
  EXPECT_EQ(Row(AtRead(0), 15).find("(c)"), std::string::npos);
}

TEST_F(LineUpTest, EscapeOnTheOpponentsSheetOpensTheManagersSquadAndComesBack) {
  // Sheet 1, sheet 2, Escape into View Squad, a new captain there (place 2 with the "."
  // key), back on sheet 2, Escape again, back on sheet 2, then the end.
  Show(8, 3,
       {key::kSpace, key::kEscape, key::kDown, '.', key::kEscape, key::kEscape, key::kEscape,
        key::kSpace});
  const auto& reads = terminal.screensAtReads;
  ASSERT_EQ(reads.size(), 8u);
  EXPECT_EQ(Trimmed(AtRead(2), 1), "View Squad");
  EXPECT_EQ(Trimmed(AtRead(2), 4), "1 P2-3-1");  // the manager's own players
  // Reads 2 to 4 and read 6 happen inside View Squad, which leaves 1, 5 and 7 as the moments when
  // the second sheet waits for a key.
  for (std::size_t read : {1u, 5u, 7u}) {
    EXPECT_EQ(Trimmed(AtRead(read), 6), "Club 2-3") << read;
  }
  EXPECT_EQ(MarkedPlaces(AtRead(1)), std::set<int>{5});
  EXPECT_EQ(MarkedPlaces(AtRead(5)), std::set<int>{2});
  EXPECT_EQ(game.state.CaptainIndex, 2);
}

TEST_F(LineUpTest, RefereeAndOpponentsCaptainStayForTheWholeMatch) {
  std::set<std::string> referees;
  std::set<int> opponentCaptains;
  // The random generator runs on from match to match without a new seed, so the draws can differ.
  // Clearing the stored screens makes read 0 the first sheet of the current match.
  for (int match = 0; match < 30; ++match) {
    terminal.screensAtReads.clear();
    // The opponent's sheet first, drawn again after each visit to View Squad.
    Show(8, 3, {key::kEscape, key::kEscape, key::kEscape, key::kEscape, key::kSpace, key::kSpace});
    const std::set<int> captain = MarkedPlaces(AtRead(0));
    ASSERT_EQ(captain.size(), 1u);
    opponentCaptains.insert(*captain.begin());
    const std::string referee = Trimmed(AtRead(0), 22);
    referees.insert(referee);
    // Reads 1 and 3 are the visits to View Squad, so reads 2 and 4 are the same sheet drawn again.
    for (std::size_t read : {2u, 4u}) {
      EXPECT_EQ(Trimmed(AtRead(read), 6), "Club 2-8");
      EXPECT_EQ(MarkedPlaces(AtRead(read)), captain);
      EXPECT_EQ(Trimmed(AtRead(read), 22), referee);
    }
  }
  // Different matches draw different referees and captains, any of the eleven.
  EXPECT_GT(referees.size(), 5u);
  EXPECT_GT(opponentCaptains.size(), 5u);
  // The set is sorted, so its first and last elements are the lowest and highest place drawn.
  EXPECT_GE(*opponentCaptains.begin(), 1);
  EXPECT_LE(*opponentCaptains.rbegin(), 11);
}

}  // namespace
}  // namespace zelvorn
