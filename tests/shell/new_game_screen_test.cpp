/*
 * Tests the new-game dialogue by queueing its keys beforehand: first the manager's name, then the
 * club from the two-page list. NewGame reads them from the scripted terminal and fills the game
 * state, which the tests inspect directly. Each test points DataDir at the fixture's folder before
 * the call, because the expected manager and sponsor names come from the league there. One
 * parameterised test checks the start values for several clubs and seeds; the others cover the
 * name prompt.
 */
#include "shell/new_game_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "console/keys.h"
#include "state/game.h"
#include "support/league_folder.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

class NewGameScreenTest : public test::LeagueFolderTest {};

// Keys that choose a club in the two-page list: "More" first for divisions 3 and 4.
void PressClubChoice(ScriptedTerminal& terminal, int division, int slot) {
  if (division >= 3) terminal.Press(key::kEnter);
  // Each page lists an odd division and then the even one, and the cursor starts on the row above
  // the first club. Division 2 slot 10 therefore takes 10 + 10 = 20 presses of Down, while
  // division 3 slot 4 takes Enter for the second page and then 4.
  const int downs = (division % 2 == 1 ? 0 : 10) + slot;
  for (int i = 0; i < downs; ++i) terminal.Press(key::kDown);
  terminal.Press(key::kEnter);
}

// Runs a whole new game with the given club choice and checks what a new game promises.
class NewGameInvariantsTest : public NewGameScreenTest,
                              public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(NewGameInvariantsTest, NewGameSetsUpAGameByTheRules) {
  const auto [division, slot] = GetParam();
  // The seed drives the random draws, so twenty-five of them try the ranges on different squads;
  // terminal and game are built anew so that nothing carries over.
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScriptedTerminal terminal;
    Game game(terminal, seed);
    game.state.DataDir = Prefix();
    terminal.Type("Ann Example");
    terminal.Press(key::kEnter);
    PressClubChoice(terminal, division, slot);
    NewGame(game);
    const GameState& s = game.state;
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    // These two stop the test on failure, since the checks below look up the club by division and
    // slot.
    ASSERT_EQ(s.ManagerDivision, division);
    ASSERT_EQ(s.ManagerSlot, slot);
    EXPECT_EQ(s.ManagersClub().ManagerName.View(), "Ann Example");
    // The next slot, wrapping from 10 to 1, must keep its manager from the league: for division 2
    // slot 10 that is slot 1 with "Manager 21".
    EXPECT_EQ(s.Teams[division][slot % 10 + 1].ManagerName.View(),
              "Manager " + std::to_string(division * 10 + slot % 10 + 1));

    // Start values.
    const bool premier = division == 1;
    EXPECT_EQ(s.Balance, premier ? 20000000 : 2500000);
    EXPECT_EQ(s.CreditLimit, premier ? 10000000 : 2500000);
    EXPECT_EQ(s.LoanOwed, 0);
    EXPECT_TRUE(s.FitnessAvailable);
    EXPECT_EQ(s.Formation, 1);
    EXPECT_EQ(s.MatchCounter, 1);
    EXPECT_EQ(s.FixtureCursor, 1);
    EXPECT_EQ(s.TrainingCount, 0);
    EXPECT_EQ(s.SaveCount, 0);
    EXPECT_EQ(s.LeaguesWon, 0);
    EXPECT_EQ(s.Quarter, 1);
    EXPECT_EQ(s.QuarterStartWeek, 1);
    EXPECT_GE(s.GameDate.Day, 1);
    EXPECT_LE(s.GameDate.Day, 31);
    EXPECT_EQ(s.GameDate.Month, 8);
    EXPECT_EQ(s.GameDate.Year, 2000);
    EXPECT_EQ(s.GameDate.Week, 1);
    EXPECT_EQ(s.SeasonYears[1], 2000);
    EXPECT_EQ(s.SeasonYears[2], 2001);
    EXPECT_EQ(s.MatchMode, 1);
    EXPECT_EQ(s.MatchSpeed, 2);
    EXPECT_EQ(s.scratch.EditNamesChoice, 1);
    EXPECT_EQ(s.SponsorEndWeek, 0);
    EXPECT_EQ(s.PaymentsLeft, 36);
    EXPECT_FALSE(s.SponsorActive);
    EXPECT_EQ(s.TransferMarketRow, 10);
    EXPECT_EQ(s.TransferMarketTop, 0);

    // The squad: positions by place, prices and wages by division.
    const char* byPlace[] = {"",         "Keeper",   "Defender", "Defender", "Defender",
                             "Defender", "Midfield", "Midfield", "Midfield", "Midfield",
                             "Forward",  "Forward",  "Keeper"};
    std::multiset<std::string> drawnPositions;
    int unavailable = 0;
    for (int place = 1; place <= 19; ++place) {
      SCOPED_TRACE("place " + std::to_string(place));
      const PlayerRecord& p = s.Squad[place];
      if (place <= 12) {
        EXPECT_EQ(p.Position.View(), byPlace[place]);
      } else {
        drawnPositions.insert(p.Position.Str());
        // By now places 13 to 15 have been collected and must hold one player of each outfield
        // position, in whichever order; places 16 to 19 may repeat them.
        if (place == 15) {
          EXPECT_EQ(drawnPositions,
                    (std::multiset<std::string>{"Defender", "Midfield", "Forward"}));
        }
      }
      EXPECT_GE(p.Skill, 1);
      EXPECT_LE(p.Skill, 9);
      // Skill sets both sums: a player of skill 5 costs 5,000,000 and earns 50,000 in division 1,
      // but costs 500,000 and earns 500 elsewhere.
      EXPECT_EQ(p.Price, p.Skill * (premier ? 1000000 : 100000));
      EXPECT_EQ(p.Wages, p.Skill * (premier ? 10000 : 100));
      EXPECT_GE(p.Age, 18);
      EXPECT_LE(p.Age, 40);
      EXPECT_GE(p.ContractYears, 1);
      EXPECT_LE(p.ContractYears, 7);
      EXPECT_EQ(p.GoalsScored, 0);
      EXPECT_TRUE(p.Morale == MoraleNames[1] || p.Morale == MoraleNames[2] ||
                  p.Morale == MoraleNames[3]);
      if (place < 17) {
        EXPECT_EQ(p.Status, kAvailable);
        EXPECT_EQ(p.GamesOff, 0);
        EXPECT_EQ(p.ReturnWeek, 0);
      } else if (p.Status != kAvailable) {
        ++unavailable;
        EXPECT_TRUE(p.Status == kInjured || p.Status == kSuspended);
        EXPECT_GE(p.GamesOff, 1);
        EXPECT_LE(p.GamesOff, p.Status == kInjured ? 7 : 5);
        // The game opens in week 1, so a player with 3 games off returns in week 4.
        EXPECT_EQ(p.ReturnWeek, 1 + p.GamesOff);
      }
    }
    // Seven places, 13 to 19, were collected, so seven outfield players mean no further keeper
    // besides those at 1 and 12.
    EXPECT_EQ(drawnPositions.count("Defender") + drawnPositions.count("Midfield") +
                  drawnPositions.count("Forward"),
              7u);
    EXPECT_GE(unavailable, 1);
    EXPECT_LE(unavailable, 2);

    // One captain among places 1..11.
    ASSERT_GE(s.CaptainIndex, 1);
    ASSERT_LE(s.CaptainIndex, 11);
    EXPECT_FALSE(s.CaptainLost);
    for (int place = 1; place <= 19; ++place) {
      EXPECT_EQ(s.Squad[place].IsCaptain, place == s.CaptainIndex);
    }

    // The sponsors: the same sixteen names in some order, amounts by division.
    std::set<std::string> sponsorNames;
    for (const SponsorOffer& sponsor : s.Sponsors) {
      sponsorNames.insert(sponsor.Name.Str());
      const int32_t unit = premier ? 1000000 : 100000;
      EXPECT_EQ(sponsor.Amount % unit, 0);
      EXPECT_GE(sponsor.Amount / unit, 3);
      EXPECT_LE(sponsor.Amount / unit, 10);
    }
    std::set<std::string> leagueSponsors;
    for (int i = 1; i <= 16; ++i) leagueSponsors.insert("Sponsor " + std::to_string(i));
    EXPECT_EQ(sponsorNames, leagueSponsors);
  }
}

// The clubs include the first row of page 1 and the last row of each page, and slot 10 makes the
// neighbour's slot wrap.
INSTANTIATE_TEST_SUITE_P(Clubs, NewGameInvariantsTest,
                         ::testing::Values(std::tuple{1, 1}, std::tuple{1, 7}, std::tuple{2, 10},
                                           std::tuple{3, 4}, std::tuple{4, 10}));

TEST_F(NewGameScreenTest, EmptyNameBecomesUnknown) {
  ScriptedTerminal terminal;
  Game game(terminal, 3);
  game.state.DataDir = Prefix();
  terminal.Press(key::kEnter);
  PressClubChoice(terminal, 2, 5);
  NewGame(game);
  EXPECT_EQ(game.state.Teams[2][5].ManagerName.View(), "Unknown");
}

TEST_F(NewGameScreenTest, NamePromptTakesAtMostTwentyCharacters) {
  ScriptedTerminal terminal;
  Game game(terminal, 3);
  game.state.DataDir = Prefix();
  terminal.Type("A name far longer than twenty");
  terminal.Press(key::kEnter);
  PressClubChoice(terminal, 1, 2);
  NewGame(game);
  EXPECT_EQ(game.state.Teams[1][2].ManagerName.View(), "A name far longer th");
}

TEST_F(NewGameScreenTest, NamePromptIsCentredOnRow12) {
  ScriptedTerminal promptOnly;
  Game atPrompt(promptOnly, 3);
  atPrompt.state.DataDir = Prefix();
  promptOnly.Type("Jo");
  // The script ends after the name without Enter, so the prompt's next read throws and leaves the
  // screen as it stood for checking.
  EXPECT_THROW(NewGame(atPrompt), std::runtime_error);  // no key left
  const Screen& screen = promptOnly.Shown();
  // The 22 characters centred on 80 columns start in column (80 - 22) / 2 = 29, after 28 blanks;
  // the two typed letters start in column 39.
  EXPECT_EQ(Row(screen, 12), std::string(28, ' ') + "Please enter your name");
  EXPECT_EQ(screen.At(29, 12).colour, atPrompt.state.MainColour);
  EXPECT_EQ(Row(screen, 13), std::string(38, ' ') + "Jo");
}

}  // namespace
}  // namespace zelvorn
