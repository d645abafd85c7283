#include "season/ageing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "console/random.h"
#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

class AgeingTest : public ::testing::Test {
 protected:
  AgeingTest() : game(terminal, 17) {
    test::FillLeague(state);
    // Each record carries its first place, to follow it through the move.
    for (int place = 1; place <= state.SquadSize; ++place) {
      state.Squad[place].GoalsScored = static_cast<int16_t>(place);
    }
  }

  // Every club the newcomer can come from holds the same name, so the screen is known.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) club, then manager
  void NameEveryOtherClub(const char* clubName = "Far Rovers",
                          const char* playerName = "Newcomer") {
    for (int d = 2; d <= kDivisions; ++d) {
      for (int s = 1; s <= kClubsPerDivision; ++s) {
        if (s == state.ManagerSlot) continue;
        state.Teams[d][s].Name = clubName;
        for (int p = 1; p <= kLeaguePlayers; ++p) state.Teams[d][s].PlayerNames[p] = playerName;
      }
    }
  }

  int CaptainFlags() const {
    int flags = 0;
    for (int place = 1; place <= kMaxSquadSize; ++place) flags += state.Squad[place].IsCaptain;
    return flags;
  }

  test::AnsweringTerminal terminal;
  Game game;
  GameState& state = game.state;
};

TEST_F(AgeingTest, NobodyOfFortyShowsNoScreenAndEverybodyAgesAYear) {
  state.Squad[4].Age = 39;
  AgeAndRetire(game);
  EXPECT_TRUE(terminal.screensAtReads.empty());
  for (int place = 1; place <= state.SquadSize; ++place) {
    EXPECT_EQ(state.Squad[place].Age, place == 4 ? 40 : 26) << place;
    EXPECT_EQ(state.Squad[place].GoalsScored, place);
  }
}

TEST_F(AgeingTest, PlayerOfFortyAtPlaceFiveRetiresAndTheSquadMovesUp) {
  NameEveryOtherClub();
  state.Squad[5].Age = 40;
  state.Squad[5].IsCaptain = false;
  state.Squad[10].IsCaptain = true;  // the captain moves up with his record
  state.CaptainIndex = 10;
  state.Squad[6].Age = 39;  // moves into the retiree's place and is not tested again
  AgeAndRetire(game);
  const TeamRecord& club = state.Teams[2][3];
  EXPECT_EQ(state.SquadSize, 19);
  for (int place = 5; place <= 18; ++place) {
    EXPECT_EQ(club.PlayerNames[place], test::PlayerName(2, 3, place + 1)) << place;
    EXPECT_EQ(state.Squad[place].GoalsScored, place + 1) << place;
  }
  EXPECT_EQ(state.Squad[5].Age, 40);
  EXPECT_EQ(club.PlayerNames[19], "Newcomer");
  EXPECT_EQ(state.Squad[19].GoalsScored, 0);  // a record of his own
  EXPECT_GE(state.Squad[19].Age, 19);
  EXPECT_LE(state.Squad[19].Age, 41);
  EXPECT_EQ(state.Squad[19].Status, kAvailable);
  EXPECT_EQ(club.PlayerNames[20], "");
  EXPECT_EQ(state.CaptainIndex, 9);
  EXPECT_TRUE(state.Squad[9].IsCaptain);
  EXPECT_EQ(CaptainFlags(), 1);

  ASSERT_GE(terminal.screensAtReads.size(), 1u);
  const Screen& screen = terminal.screensAtReads[0];
  EXPECT_TRUE(ShowsPicture(screen, 12,
                           "                           P2-3-5 is getting to old\n"
                           "                               He has to retire\n"
                           "\n"
                           "                Newcomer of Far Rovers is going to swap places\n"));
  EXPECT_TRUE(ShowsColours(screen, 12,
                           "...........................444444.66.6666666.66.666\n"
                           "...............................66.666.66.666666\n"
                           "\n"
                           "................44444444.66.666.666666.66.66666.66.6666.666666\n"));
}

// Names typed in the Options editors may hold "#": they show as they are, never as colours.
TEST_F(AgeingTest, RetirementScreenShowsNamesHoldingAHashAsTheyAre) {
  NameEveryOtherClub("#1 Rovers", "Ka#2");
  state.Teams[2][3].PlayerNames[7] = "O#1Neil";
  state.Squad[7].Age = 40;
  AgeAndRetire(game);
  ASSERT_EQ(terminal.screensAtReads.size(), 1u);
  const Screen& screen = terminal.screensAtReads[0];
  EXPECT_TRUE(ShowsPicture(screen, 12,
                           "                           O#1Neil is getting to old\n"
                           "                               He has to retire\n"
                           "\n"
                           "                   Ka#2 of #1 Rovers is going to swap places\n"));
  EXPECT_TRUE(ShowsColours(screen, 12,
                           "...........................4444444.66.6666666.66.666\n"
                           "...............................66.666.66.666666\n"
                           "\n"
                           "...................4444.66.66.666666.66.66666.66.6666.666666\n"));
}

// The newcomer stands at the last place and is tested when the loop reaches it: one drawn
// at 40 retires at once; any other ends the season a year older than drawn (18..39).
TEST_F(AgeingTest, NewcomerAtTheLastPlaceIsTestedAndAgedThere) {
  bool retiredAtOnce = false;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    Game run(terminal, seed);
    test::FillLeague(run.state);
    run.state.Squad[5].Age = 40;
    terminal.screensAtReads.clear();
    AgeAndRetire(run);
    const std::size_t screens = terminal.screensAtReads.size();
    ASSERT_TRUE(screens == 1 || screens == 2) << seed;
    EXPECT_EQ(run.state.SquadSize, 19);
    EXPECT_GE(run.state.Squad[19].Age, 19) << seed;
    // A second newcomer, in the retiree's own place, is aged there without a test.
    EXPECT_LE(run.state.Squad[19].Age, screens == 1 ? 40 : 41) << seed;
    if (screens == 2) {
      retiredAtOnce = true;
      const std::string first = Trimmed(terminal.screensAtReads[0], 15);
      const std::string newcomer = first.substr(0, first.find(" of "));
      EXPECT_EQ(Trimmed(terminal.screensAtReads[1], 12), newcomer + " is getting to old");
    }
  }
  EXPECT_TRUE(retiredAtOnce);
}

TEST_F(AgeingTest, RetiringCaptainHandsTheCaptaincyToAnotherPlayer) {
  state.Squad[5].Age = 41;  // FillLeague makes place 5 the captain
  AgeAndRetire(game);
  ASSERT_GE(state.CaptainIndex, 1);
  ASSERT_LE(state.CaptainIndex, 11);
  EXPECT_TRUE(state.Squad[state.CaptainIndex].IsCaptain);
  EXPECT_EQ(CaptainFlags(), 1);
  EXPECT_FALSE(state.CaptainLost);
}

TEST_F(AgeingTest, ReplacementComesFromAnotherClubOfTheRightDivisions) {
  bool sawOwnDivision = false;
  for (int run = 0; run < 300; ++run) {
    for (const int16_t division : std::initializer_list<int16_t>{1, 3}) {
      game.state.ManagerDivision = division;
      const auto [name, club] = PickReplacement(game);
      // Names read "P<division>-<slot>-<place>".
      const int fromDivision = name[1] - '0';
      const int fromSlot = std::stoi(name.substr(3, name.find('-', 3) - 3));
      const int place = std::stoi(name.substr(name.rfind('-') + 1));
      EXPECT_EQ(club, test::ClubName(fromDivision, fromSlot));
      EXPECT_NE(fromSlot, 3) << name;
      EXPECT_GE(place, 1);
      EXPECT_LE(place, 19);
      if (division == 1) {
        EXPECT_EQ(fromDivision, 1) << name;
      } else {
        EXPECT_GE(fromDivision, 2) << name;
        sawOwnDivision |= fromDivision == division;
      }
    }
  }
  EXPECT_TRUE(sawOwnDivision);
}

// The newcomer is drawn division first, then the slot (again while it is the manager's),
// then the place: a twin of the game's random source, drawing in that order, names him.
TEST_F(AgeingTest, ReplacementDrawsDivisionThenSlotThenPlace) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Game drawn(terminal, seed);
    test::FillLeague(drawn.state);
    Random twin(seed);
    const int division = twin.Between(2, 4);
    int slot = 0;
    do {
      slot = twin.Between(1, 10);
    } while (slot == 3);
    const int place = twin.Between(1, 19);
    drawn.state.ManagerDivision = 3;
    drawn.state.ManagerSlot = 3;
    const auto [name, club] = PickReplacement(drawn);
    EXPECT_EQ(name, test::PlayerName(division, slot, place)) << seed;
    EXPECT_EQ(club, test::ClubName(division, slot)) << seed;
    EXPECT_EQ(drawn.random.Between(1, 1000000), twin.Between(1, 1000000)) << seed;
  }
}

}  // namespace
}  // namespace zelvorn
