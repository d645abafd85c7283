/*
 * Compares the manager's information page with pictures of its text and colours. The fixture gives
 * the club in Teams[2][3] a debt, a loan and a season's record; a test then sets the league table
 * and the sponsor, queues the key that closes the page and reads the screen left behind. The
 * league position is found from the table row flagged as the manager's club, so the tests steer it
 * through that flag.
 */
#include "squad/manager_information.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

// The page's items start at column 24; the pictures start there.
constexpr int kPageLeft = 24;

class ManagerInformationTest : public ::testing::Test {
 protected:
  ManagerInformationTest() : game(terminal, 5) {
    test::FillLeague(game.state);
    GameState& state = game.state;
    // A negative balance shows where the sign goes: £-1,500, after the pound sign and with the
    // thousands comma.
    state.Balance = -1500;
    state.LoanOwed = 250000;
    TeamRecord& club = state.Teams[2][3];
    // The record adds up, 5 + 3 + 2 = 10 matches and 5 * 3 + 3 = 18 points, and its seven values
    // all differ, so two columns exchanged on the page would be noticed.
    club.Played = 10;
    club.Won = 5;
    club.Drawn = 3;
    club.Lost = 2;
    club.GoalsFor = 17;
    club.GoalsAgainst = 9;
    club.Points = 18;
  }
  const Screen& Shown() const { return terminal.Shown(); }

  ScriptedTerminal terminal;
  Game game;
};

TEST_F(ManagerInformationTest, ShowsTheClubTheMoneyTheLeagueAndTheRecord) {
  GameState& state = game.state;
  // The row index is the position: the flag on row 4 is shown as League Pos 4.
  state.scratch.LeagueTable[4].IsManagersClub = true;
  state.SponsorActive = true;
  state.SponsorName = "Fizzco";
  terminal.Press(key::kEscape);  // like any key, it closes the page
  state.LeaguesWon = 2;
  ManagerInformation(game.console, game.state);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  // The club's division index 2 appears as Division 1, so index and shown name are not the same
  // number. In the bottom row a figure ends under its one-letter heading, as 10 does under p.
  EXPECT_TRUE(ShowsPicture(Shown(), 6,
                           "            Manager's\n"
                           "           Information\n"
                           "\n"
                           "\n"
                           "  Manager              Team\n"
                           "  Boss 2-3             Club 2-3\n"
                           "\n"
                           "  Balance              Loan\n"
                           "  £-1,500              £250,000\n"
                           "\n"
                           "  League Pos           League\n"
                           "  4                    Division 1\n"
                           "\n"
                           "  Leagues Won          Sponsor\n"
                           "  2                    Fizzco\n"
                           "\n"
                           "\n"
                           "   p   w   d   l   f   a  pts\n"
                           "  10   5   3   2  17   9  18\n",
                           kPageLeft));
  // The pound sign fills one screen cell although it takes two bytes in UTF-8, so £-1,500 has
  // seven colour digits.
  EXPECT_TRUE(ShowsColours(Shown(), 6,
                           "............444444444\n"
                           "...........66666666666\n"
                           "\n"
                           "\n"
                           "..6666666..............6666\n"
                           "..4444.444.............4444.444\n"
                           "\n"
                           "..6666666..............6666\n"
                           "..4444444..............44444444\n"
                           "\n"
                           "..666666.666...........666666\n"
                           "..4....................44444444.4\n"
                           "\n"
                           "..6666666.666..........6666666\n"
                           "..4....................444444\n"
                           "\n"
                           "\n"
                           "...4...4...4...4...4...4..444\n"
                           "..66...6...6...6..66...6..66\n",
                           kPageLeft));
}

TEST_F(ManagerInformationTest, WithoutSponsorOrTableShowsNoneAndPlaceZero) {
  // As before the first match of a new or restored game: the table holds no club.
  game.state.SponsorActive = false;
  // SponsorActive decides what is shown; going by the name alone would print Oldco where None is
  // expected.
  game.state.SponsorName = "Oldco";  // the last sponsor's name stays behind
  terminal.Press(' ');
  ManagerInformation(game.console, game.state);
  // With no row flagged the search finds nothing, and the position stays 0.
  EXPECT_TRUE(ShowsPicture(Shown(), 16,
                           "  League Pos           League\n"
                           "  0                    Division 1\n"
                           "\n"
                           "  Leagues Won          Sponsor\n"
                           "  0                    None\n",
                           kPageLeft));
}

TEST_F(ManagerInformationTest, LeaguePosIsTheLastRowMarkedAsTheManagersClub) {
  game.state.scratch.LeagueTable[2].IsManagersClub = true;
  // With rows 2 and 10 both flagged, a search that stopped at its first match would show 2 and not
  // 10.
  game.state.scratch.LeagueTable[10].IsManagersClub = true;
  terminal.Press(' ');
  ManagerInformation(game.console, game.state);
  EXPECT_TRUE(ShowsPicture(Shown(), 17, "  10                   Division 1\n", kPageLeft));
}

}  // namespace
}  // namespace zelvorn
