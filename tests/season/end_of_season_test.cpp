/*
 * Checks the close of a season step by step: finding the champions and bottoms, swapping clubs
 * between divisions, moving the manager with his club, the celebration, the swept messages and the
 * wear-off of training. The fixture gives each test a scripted terminal and a filled league on
 * random seed 5. The steps meet in the scratch champion and bottom slots, which most tests fill by
 * hand so that one step runs without the others. Division index 1 is the Premier League, and
 * indexes 2 to 4 appear on screen as divisions 1 to 3. Keys are queued before a call that waits
 * for them, since the animations run until one comes.
 */
#include "season/end_of_season.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/random.h"
#include "matchday/league_fixture.h"
#include "season/season_outcome.h"
#include "season/sweep_message.h"
#include "season/title_celebration.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

// The seed 5 matters beyond repeatability: tests that build a Random twin(5) expect it to give the
// same draws as game.random, so nothing may draw from the game before the call under test.
class EndOfSeasonTest : public ::testing::Test {
 protected:
  EndOfSeasonTest() : game(terminal, 5) { test::FillLeague(game.state); }

  // Values go to slots 1, 2, 3 and so on in list order, and slots past the end of the list keep
  // the points they had. A list must not be longer than the division has clubs.
  void SetPoints(int division, std::initializer_list<int> points) {
    int slot = 1;
    for (int value : points) {
      game.state.Teams[division][slot++].Points = static_cast<int16_t>(value);
    }
  }

  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) top, then bottom
  void SetSlots(std::initializer_list<int16_t> champions, std::initializer_list<int16_t> bottoms) {
    // Both lists start at division 1. Callers give four champions but only three bottoms, because
    // nobody goes down from index 4. With {1, 4, 6, 8} and {2, 3, 9}, slot 4 wins index 2 and slot
    // 3 comes last in it.
    int division = 1;
    for (int16_t slot : champions) state.scratch.ChampionSlot[division++] = slot;
    division = 1;
    for (int16_t slot : bottoms) state.scratch.BottomSlot[division++] = slot;
  }

  // The order of these members counts: game is built on terminal, and state refers into game, so
  // each must be declared after the one it uses.
  test::AnsweringTerminal terminal;
  Game game;
  GameState& state = game.state;
};

TEST_F(EndOfSeasonTest, TiesAtTheTopAndTheBottomGoToTheHigherSlot) {
  // Slots 2 and 7 share the top with 60 points, and slots 4 and 9 share the bottom with 12, so the
  // higher slots 7 and 9 are expected.
  SetPoints(1, {40, 60, 30, 12, 55, 20, 60, 33, 12, 15});
  state.Teams[1][2].GoalsFor = 90;  // the better goal difference does not count
  state.Teams[1][7].GoalsAgainst = 90;
  SetPoints(2, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  // Slots 1 and 10 both have no points, so the tie at the bottom goes to 10, while 70 points make
  // slot 2 the clear champion.
  SetPoints(3, {0, 70, 1, 1, 1, 1, 1, 1, 1, 0});
  FindChampionsAndBottoms(game);
  EXPECT_EQ(state.scratch.ChampionSlot[1], 7);
  EXPECT_EQ(state.scratch.BottomSlot[1], 9);
  EXPECT_EQ(state.scratch.ChampionSlot[2], 1);
  EXPECT_EQ(state.scratch.BottomSlot[2], 10);
  EXPECT_EQ(state.scratch.ChampionSlot[3], 2);
  EXPECT_EQ(state.scratch.BottomSlot[3], 10);
  // All level: the last slot is both first and last.
  EXPECT_EQ(state.scratch.ChampionSlot[4], 10);
}

TEST_F(EndOfSeasonTest, ExchangeMovesWholeClubsBetweenNeighbouringDivisionsOnly) {
  // Three swaps follow: 1-2 with 2-4, 2-3 with 3-6, and 3-9 with 4-8. Index 2 takes part in two of
  // them, with different slots, so neither swap may undo the other.
  SetSlots({1, 4, 6, 8}, {2, 3, 9});
  // A value that marks this one record, to show that the points travel with the club as its names
  // do.
  state.Teams[2][4].Points = 77;
  ExchangeClubs(game);
  EXPECT_EQ(state.Teams[1][2].Name, test::ClubName(2, 4));
  EXPECT_EQ(state.Teams[1][2].Points, 77);
  EXPECT_EQ(state.Teams[1][2].PlayerNames[7], test::PlayerName(2, 4, 7));
  EXPECT_EQ(state.Teams[1][2].ManagerName, "Boss 2-4");
  EXPECT_EQ(state.Teams[2][4].Name, test::ClubName(1, 2));
  EXPECT_EQ(state.Teams[2][3].Name, test::ClubName(3, 6));
  EXPECT_EQ(state.Teams[3][6].Name, test::ClubName(2, 3));
  EXPECT_EQ(state.Teams[3][9].Name, test::ClubName(4, 8));
  EXPECT_EQ(state.Teams[4][8].Name, test::ClubName(3, 9));
  // The Premier League champion and the last of Division 3 stay.
  EXPECT_EQ(state.Teams[1][1].Name, test::ClubName(1, 1));
  EXPECT_EQ(state.Teams[4][10].Name, test::ClubName(4, 10));
}

// The manager's club before the move, whether it won or came last, and what follows.
struct MoveCase {
  // Division and slot before the move also make up the name of the test case, so no two cases may
  // share the pair.
  int16_t division;
  int16_t slot;
  int16_t newDivision;
  int16_t newSlot;
  bool celebrated;
  // Any other value also means that the credit limit changes, the loan is cleared and the transfer
  // list is drawn anew.
  int32_t balance;  // 0: the money stays as it was
  int32_t creditLimit;
};

// GoogleTest finds this overload by argument lookup and uses it when a case fails; without it the
// struct would be printed as raw bytes.
void PrintTo(const MoveCase& move, std::ostream* out) {
  *out << "division " << move.division << " slot " << move.slot;
}

class MoveManagersClubTest : public EndOfSeasonTest,
                             public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveManagersClubTest, FollowsTheClubWithFinancesOnlyAcrossThePremierLeagueLine) {
  const MoveCase& move = GetParam();
  // Every case runs on these slots. A bottom club takes the slot of the champion below it and the
  // reverse: 1-6 becomes 2-8, 2-2 becomes 3-5, and 3-9 becomes 4-1.
  SetSlots({4, 8, 5, 1}, {6, 2, 9});
  // Odd amounts that no move sets, so an untouched balance, limit or loan can be told from a
  // rewritten one.
  state.Balance = 7654321;
  state.CreditLimit = 1234567;
  state.LoanOwed = 999999;
  state.LeaguesWon = 2;
  state.TransferList[1].Name = "Unchanged";
  const auto squad = test::SquadText(state);
  terminal.Press('x');  // waiting during a celebration, and left for the next key wait
  state.ManagerDivision = move.division;
  state.ManagerSlot = move.slot;
  MoveManagersClub(game);
  EXPECT_EQ(state.ManagerDivision, move.newDivision);
  EXPECT_EQ(state.ManagerSlot, move.newSlot);
  EXPECT_EQ(state.LeaguesWon, move.celebrated ? 3 : 2);
  // The key is still there whether or not there was a celebration: the celebration only notices it
  // and does not read it.
  EXPECT_EQ(terminal.KeysLeft(), 1u);
  EXPECT_EQ(Trimmed(game.console.GetScreen(), 21), move.celebrated ? "You have won the cup" : "");
  if (move.balance == 0) {
    EXPECT_EQ(state.Balance, 7654321);
    EXPECT_EQ(state.CreditLimit, 1234567);
    EXPECT_EQ(state.LoanOwed, 999999);
    EXPECT_EQ(state.TransferList[1].Name, "Unchanged");
  } else {
    EXPECT_EQ(state.Balance, move.balance);
    EXPECT_EQ(state.CreditLimit, move.creditLimit);
    EXPECT_EQ(state.LoanOwed, 0);
    EXPECT_NE(state.TransferList[1].Name, "Unchanged");
    // The new list is drawn for the new division and slot: from the other Premier League
    // clubs, or from the other two lower divisions.
    for (const TransferListing& listing : state.TransferList) {
      const std::string team = listing.Team.Str();  // "Club <division>-<slot>"
      // In "Club 1-10" the division is the character at index 5, and the slot is the text from
      // index 7, which may have two digits.
      const int fromDivision = team[5] - '0';
      const int fromSlot = std::stoi(team.substr(7));
      EXPECT_NE(fromSlot, move.newSlot) << team;
      if (move.newDivision == 1) {
        EXPECT_EQ(fromDivision, 1) << team;
      } else {
        EXPECT_GE(fromDivision, 2) << team;
        EXPECT_NE(fromDivision, move.newDivision) << team;
      }
    }
  }
  // Back to the place where the first text was taken, so that the comparison shows changes to the
  // squad and not the place this case set up.
  state.ManagerDivision = 2;
  state.ManagerSlot = 3;
  EXPECT_EQ(test::SquadText(state), squad);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlace, MoveManagersClubTest,
    ::testing::Values(MoveCase{1, 4, 1, 4, true, 0, 0},                // Premier League champion
                      MoveCase{1, 6, 2, 8, false, 2500000, 2500000},   // relegated from it
                      MoveCase{2, 8, 1, 6, true, 20000000, 10000000},  // promoted into it
                      MoveCase{2, 2, 3, 5, false, 0, 0}, MoveCase{3, 5, 2, 2, true, 0, 0},
                      MoveCase{3, 9, 4, 1, false, 0, 0}, MoveCase{4, 1, 3, 9, true, 0, 0},
                      MoveCase{4, 9, 4, 9, false, 0, 0},  // last of Division 3 stays
                      MoveCase{2, 5, 2, 5, false, 0, 0}),
    [](const auto& paramInfo) {
      // Gives names such as Division1Slot4. GoogleTest accepts only letters, digits and
      // underscores here, and the names must be unique within the suite.
      return "Division" + std::to_string(paramInfo.param.division) + "Slot" +
             std::to_string(paramInfo.param.slot);
    });

TEST_F(EndOfSeasonTest, PremierLeagueTieAtTheTopIsATitleNotARelegation) {
  // Slot 10 is both champion and bottom of the Premier League, as happens when all its clubs are
  // level. The title has to be tested before relegation, or the manager would go down to 2-1.
  SetSlots({10, 1, 1, 1}, {10, 1, 1});
  terminal.Press('x');
  state.ManagerDivision = 1;
  state.ManagerSlot = 10;
  MoveManagersClub(game);
  EXPECT_EQ(state.ManagerDivision, 1);
  EXPECT_EQ(state.ManagerSlot, 10);
  EXPECT_EQ(state.LeaguesWon, 1);
}

TEST_F(EndOfSeasonTest, CelebrationDrawsTheEmblemUntilAKeyWaitsAndLeavesTheKey) {
  state.EmphasisColour = 12;
  // The key arrives during the fourth frame, which runs from 300 to 400 ms, and is noticed when
  // that frame ends; hence the clock at 400 below.
  terminal.PressAt(350, 'q');
  state.LeaguesWon = 4;
  TitleCelebration(game);
  EXPECT_EQ(state.LeaguesWon, 5);
  EXPECT_EQ(terminal.Now(), 400);  // four frames of 100 ms
  EXPECT_EQ(terminal.KeysLeft(), 1u);
  const Screen& screen = game.console.GetScreen();
  EXPECT_TRUE(ShowsPicture(screen, 6,
                           "                                   #########\n"
                           "                                 #############\n"
                           "                              ###################\n"
                           "                           #########################\n"
                           "                           #########################\n"
                           "                              ###################\n"
                           "                                 #############\n"
                           "                                   #########\n"));
  EXPECT_TRUE(ShowsPicture(screen, 21, "                             You have won the cup\n"));
  EXPECT_TRUE(ShowsColours(screen, 21, ".............................CCC.CCCC.CCC.CCC.CCC\n"));
  // The two colours are random, so they are read back from the first cell of the top row, which is
  // dark, and of the bottom row, which is bright. The expected rows are then built from them.
  const int dark = screen.At(36, 6).colour;
  const int bright = screen.At(36, 13).colour;
  EXPECT_GE(dark, 1);
  EXPECT_LE(dark, 7);
  EXPECT_GE(bright, 8);
  EXPECT_LE(bright, 15);
  const std::string d(1, "0123456789abcdef"[dark]);
  const std::string b(1, "0123456789abcdef"[bright]);
  auto run = [](const std::string& colour, int count) {
    std::string cells;
    for (int i = 0; i < count; ++i) cells += colour;
    return cells;
  };
  // Row 9 is all dark, row 10 has five bright cells at each end of fifteen dark ones, and row 11
  // is all bright.
  EXPECT_TRUE(ShowsColours(screen, 9,
                           std::string(27, '.') + run(d, 25) + "\n" + std::string(27, '.') +
                               run(b, 5) + run(d, 15) + run(b, 5) + "\n" + std::string(30, '.') +
                               run(b, 19) + "\n"));
}

// Each frame draws the dark colour before the bright one.
TEST_F(EndOfSeasonTest, CelebrationDrawsTheDarkColourFirst) {
  // A key waiting from the start stops the celebration after one frame, so the colours left on the
  // screen come from the first two draws. The twin has to ask for 1..7 before 8..15 to match them.
  terminal.PressAt(0, 'q');
  Random twin(5);
  TitleCelebration(game);
  const Screen& screen = game.console.GetScreen();
  EXPECT_EQ(screen.At(36, 6).colour, twin.Between(1, 7));
  EXPECT_EQ(screen.At(36, 13).colour, twin.Between(8, 15));
}

TEST_F(EndOfSeasonTest, HashRunWritesEveryColumnOfItsRangeAndNothingWhenEmpty) {
  // The arguments are the first column, the last column, the row and the colour. A first column of
  // 8 with a last column of 7 is an empty range and must leave the row alone.
  DrawHashRun(game.console, 3, 5, 2, 9);
  DrawHashRun(game.console, 8, 7, 2, 9);
  EXPECT_TRUE(ShowsPicture(game.console.GetScreen(), 2, "  ###\n"));
  EXPECT_TRUE(ShowsColours(game.console.GetScreen(), 2, "..999\n"));
}

TEST_F(EndOfSeasonTest, SweepMessageRunsItsBrightLetterToAndFroUntilTheSpaceBar) {
  // Seven frames: the letter runs from the first "I" to the last "i" and turns back; the
  // keys before the space bar do not end the message.
  for (int frame = 1; frame <= 7; ++frame) terminal.PressAt(50 * frame, frame < 7 ? 'x' : ' ');
  std::vector<int> brightColumns;
  // Looks at the screen each time the message sleeps and notes every cell of row 12 in the
  // emphasis colour. Two bright letters in one frame would add two entries, so the list also
  // proves that there is just one.
  terminal.onSleep = [&](const ScriptedTerminal& shown) {
    for (int column = 1; column <= 80; ++column) {
      if (shown.Shown().At(column, 12).colour == state.EmphasisColour) {
        brightColumns.push_back(column);
      }
    }
  };
  SweepMessage(game.console, game.state, "Iron i");
  // Text starts at column 40 less half its length, rounded down: six characters start at 37 and
  // end at 42. Column 41 is the blank before the "i", so the sweep passes over blanks too.
  EXPECT_EQ(brightColumns, (std::vector<int>{37, 38, 39, 40, 41, 42, 41}));
  // Unlike the celebration, the message reads its keys: the six others and the space bar are all
  // used up.
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  const Screen& screen = game.console.GetScreen();
  EXPECT_TRUE(ShowsPicture(screen, 12, "                                    Iron i\n"));
  EXPECT_TRUE(ShowsPicture(screen, 24, "                        Press the spacebar to continue\n"));
}

TEST_F(EndOfSeasonTest, OneLetterSweepMessageKeepsItsLetterInPlace) {
  // With a single letter both ends of the run are column 40, so turning back must not carry the
  // bright letter to 39 or 41.
  for (int frame = 1; frame <= 4; ++frame) terminal.PressAt(50 * frame, frame < 4 ? 'x' : ' ');
  std::vector<int> brightColumns;
  terminal.onSleep = [&](const ScriptedTerminal& shown) {
    for (int column = 1; column <= 80; ++column) {
      if (shown.Shown().At(column, 12).colour == state.EmphasisColour) {
        brightColumns.push_back(column);
      }
    }
  };
  SweepMessage(game.console, game.state, "X");
  EXPECT_EQ(brightColumns, (std::vector<int>{40, 40, 40, 40}));
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST_F(EndOfSeasonTest, SweepMessagePairStartsItsLettersAtOppositeEnds) {
  // The space bar is there at once, so the screen keeps the first frame: the first text has its
  // bright letter at the left end, the second at the right.
  terminal.PressAt(0, ' ');
  SweepMessagePair(game.console, game.state, "Abc", "Defgh");
  const Screen& screen = game.console.GetScreen();
  EXPECT_TRUE(ShowsPicture(screen, 12,
                           "                                      Abc\n\n"
                           "                                     Defgh\n"));
  EXPECT_TRUE(ShowsColours(screen, 12,
                           "......................................466\n\n"
                           ".....................................66664\n"));
}

TEST_F(EndOfSeasonTest, SweepMessagePairRunsEachLetterAlongItsOwnText) {
  // The space bar comes at the fifth frame. That is enough for the three letters of "Abc" to be
  // run through and back, while "Defgh" is crossed just once.
  for (int frame = 1; frame <= 5; ++frame) terminal.PressAt(50 * frame, frame < 5 ? 'x' : ' ');
  std::vector<int> firstColumns;
  std::vector<int> secondColumns;
  terminal.onSleep = [&](const ScriptedTerminal& shown) {
    for (int column = 1; column <= 80; ++column) {
      if (shown.Shown().At(column, 12).colour == state.EmphasisColour) {
        firstColumns.push_back(column);
      }
      if (shown.Shown().At(column, 14).colour == state.EmphasisColour) {
        secondColumns.push_back(column);
      }
    }
  };
  SweepMessagePair(game.console, game.state, "Abc", "Defgh");
  // "Abc" stands on columns 39..41, "Defgh" on 38..42.
  EXPECT_EQ(firstColumns, (std::vector<int>{39, 40, 41, 40, 39}));
  EXPECT_EQ(secondColumns, (std::vector<int>{42, 41, 40, 39, 38}));
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST_F(EndOfSeasonTest, OutcomeShowsTheManagersDivisionOnly) {
  SetSlots({4, 8, 5, 1}, {6, 2, 9});
  // Each call waits for the space bar and uses it up, so a new one is queued before every call.
  terminal.PressAt(0, ' ');
  state.ManagerDivision = 1;
  ShowSeasonOutcome(game.console, game.state);
  EXPECT_TRUE(ShowsPicture(game.console.GetScreen(), 12,
                           "                        Club 1-4 won the premier league\n\n"
                           "                     Club 1-6 are relegated to division 1\n"));
  terminal.PressAt(0, ' ');
  state.ManagerDivision = 3;
  ShowSeasonOutcome(game.console, game.state);
  EXPECT_TRUE(ShowsPicture(game.console.GetScreen(), 12,
                           "                            Club 3-5 won division 2\n\n"
                           "                     Club 3-9 are relegated to division 3\n"));
  // Division 3 relegates nobody.
  terminal.PressAt(0, ' ');
  state.ManagerDivision = 4;
  ShowSeasonOutcome(game.console, game.state);
  // The picture starts a row early and ends two rows late, so it also covers row 14, where the
  // relegation line of the call before stood.
  EXPECT_TRUE(ShowsPicture(game.console.GetScreen(), 11,
                           "\n                            Club 4-1 won division 3\n\n\n"));
}

// A club renamed in the Options may hold "#": the swept line shows it as it is.
TEST_F(EndOfSeasonTest, OutcomeShowsAClubNameHoldingAHashAsItIs) {
  SetSlots({4, 8, 5, 1}, {6, 2, 9});
  state.Teams[4][1].Name = "#2 Town#1";
  terminal.PressAt(0, ' ');
  state.ManagerDivision = 4;
  ShowSeasonOutcome(game.console, game.state);
  const Screen& screen = game.console.GetScreen();
  EXPECT_TRUE(ShowsPicture(screen, 12, "                           #2 Town#1 won division 3\n"));
  // The first "#" carries the emphasis colour only because the sweep starts on it; the rest, with
  // the second "#", stays in the plain colour.
  EXPECT_TRUE(ShowsColours(screen, 12, "...........................46.666666.666.66666666.6\n"));
}

TEST_F(EndOfSeasonTest, NoTrainingWearsNothingOff) {
  for (int place = 1; place <= state.SquadSize; ++place) state.Squad[place].Skill = 1;
  const auto squad = test::SquadText(state);
  state.ManagerDivision = 2;
  TrainingWearOff(game, 0);
  EXPECT_EQ(test::SquadText(state), squad);
}

// How often a player loses skill for a season's trainings, and who can lose it.
TEST_F(EndOfSeasonTest, TrainingWearsOffByTheSeasonsTrainings) {
  // Indexed by the number of trainings; entry 0 only fills the place, as the loop starts at 1.
  // Four and five trainings share the chance of one in three.
  const double chance[] = {0, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 3, 1.0 / 2};
  for (int16_t trainings = 1; trainings <= 6; ++trainings) {
    int losses = 0;
    int draws = 0;
    for (int run = 0; run < 200; ++run) {
      // Set again before each run, because a loss takes three points: a player left at 2 would be
      // counted as a loss again, or fall to a value that the check below refuses.
      for (int place = 1; place <= state.SquadSize; ++place) state.Squad[place].Skill = 5;
      state.ManagerDivision = 2;
      TrainingWearOff(game, trainings);
      for (int place = 1; place <= state.SquadSize; ++place) {
        const int16_t skill = state.Squad[place].Skill;
        ASSERT_TRUE(skill == 5 || skill == 2) << skill;
        losses += skill == 2 ? 1 : 0;
        ++draws;
      }
    }
    EXPECT_NEAR(static_cast<double>(losses) / draws, chance[trainings], 0.03) << trainings;
  }
  // In the Premier League only players of skill 5 or more lose; below it anybody does,
  // down to below zero.
  for (int run = 0; run < 20; ++run) {
    for (int place = 1; place <= state.SquadSize; ++place) state.Squad[place].Skill = 4;
    state.ManagerDivision = 1;
    TrainingWearOff(game, 6);
    for (int place = 1; place <= state.SquadSize; ++place) EXPECT_EQ(state.Squad[place].Skill, 4);
  }
  bool fellBelowZero = false;
  for (int run = 0; run < 20; ++run) {
    // From 1 a loss leads to -2, which shows that there is no floor at zero. One loss in the
    // twenty runs is enough, at a chance of one half each.
    state.Squad[1].Skill = 1;
    state.ManagerDivision = 3;
    TrainingWearOff(game, 6);
    fellBelowZero |= state.Squad[1].Skill == -2;
  }
  EXPECT_TRUE(fellBelowZero);
}

// Every player is drawn for, also one whose skill is too low to lose: the draws that follow
// do not depend on the squad's skills.
TEST_F(EndOfSeasonTest, WearOffDrawsForEveryPlayerWhateverHisSkill) {
  for (int place = 1; place <= state.SquadSize; ++place) state.Squad[place].Skill = 4;
  // Three trainings mean a chance of one in four, drawn as 1..4 for each player. After as many
  // draws from the twin, the next number from both sources agrees only if no player was passed
  // over.
  Random twin(5);
  state.ManagerDivision = 1;
  TrainingWearOff(game, 3);
  for (int place = 1; place <= state.SquadSize; ++place) twin.Between(1, 4);
  EXPECT_EQ(game.random.Between(1, 1000000), twin.Between(1, 1000000));
}

}  // namespace
}  // namespace zelvorn
