/*
 * Checks the steps that set up a new game: loading details.dat, filling the transfer list,
 * creating players, choosing who is unavailable and setting the opening money. The league file's
 * names carry division, slot and place, as in "P2-3-1", so a test can tell from a name alone where
 * a player came from. The random steps are checked in two ways: by rules that must hold over many
 * seeds, and by a second generator with the same seed that repeats the draws.
 */
#include "state/new_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "state/fatal_error.h"
#include "state/game.h"
#include "state/league_file.h"
#include "state/players.h"
#include "support/league_folder.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

using test::LeagueLines;

class NewGameTest : public test::LeagueFolderTest {};

TEST_F(NewGameTest, LeagueFileFillsEveryField) {
  ScriptedTerminal terminal;
  Game game(terminal, 1);
  // Must be set before loading. The file name is appended to it directly, so the prefix has to end
  // in a separator.
  game.state.DataDir = Prefix();
  LoadLeagueFile(game);
  const GameState& s = game.state;
  EXPECT_EQ(s.Teams[1][1].Name.View(), "Thirty characte");
  EXPECT_EQ(s.Teams[4][10].Name.View(), "Club 4-10");
  EXPECT_EQ(s.Teams[2][3].PlayerNames[1].View(), "P2-3-1");
  EXPECT_EQ(s.Teams[4][10].PlayerNames[19].View(), "P4-10-19");
  // The file gives each club 19 players; the places after them stay empty.
  EXPECT_TRUE(s.Teams[4][10].PlayerNames[20].Empty());
  EXPECT_EQ(s.TransferList[53].Name.View(), "Listed 53");
  EXPECT_EQ(s.TransferList[53].Price, 53000);
  // Listing 53 has skill 53 % 9 + 1 = 8 + 1 = 9.
  EXPECT_EQ(s.TransferList[53].Skill, 53 % 9 + 1);
  // The manager's number is division * 10 + slot: 11 for club 1-1 and 4 * 10 + 10 = 50 for club
  // 4-10.
  EXPECT_EQ(s.Teams[1][1].ManagerName.View(), "Manager 11");
  EXPECT_EQ(s.Teams[4][10].ManagerName.View(), "Manager 50");
  EXPECT_EQ(s.Sponsors[16].Name.View(), "Sponsor 16");
  EXPECT_EQ(s.Referees[13].View(), "Referee 13");
}

// Running out of lines is no error: what was read stays, and later fields keep their empty or zero
// values.
TEST_F(NewGameTest, LeagueFileThatEndsEarlyLeavesTheRestEmpty) {
  WriteLeague(LeagueLines(), 900);  // ends inside the transfer listings
  ScriptedTerminal terminal;
  Game game(terminal, 1);
  game.state.DataDir = Prefix();
  LoadLeagueFile(game);
  EXPECT_EQ(game.state.Teams[4][10].PlayerNames[19].View(), "P4-10-19");
  EXPECT_TRUE(game.state.TransferList[53].Name.Empty());
  EXPECT_EQ(game.state.TransferList[53].Price, 0);
  EXPECT_TRUE(game.state.Teams[1][1].ManagerName.Empty());
  EXPECT_TRUE(game.state.Referees[13].Empty());
}

TEST_F(NewGameTest, LeagueFileWithABadNumberIsFatal) {
  std::vector<std::string> lines = LeagueLines();
  lines[842] = "a lot";  // the first listing's price, line 843
  WriteLeague(lines);
  ScriptedTerminal terminal;
  Game game(terminal, 1);
  game.state.DataDir = Prefix();
  try {
    LoadLeagueFile(game);
    ADD_FAILURE() << "loaded";
  } catch (const FatalFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              Prefix() + "details.dat line 843: invalid numeric format \"a\"");
  }
}

TEST_F(NewGameTest, MissingLeagueFileSaysWhereTheGameLooked) {
  fs::remove(dir_ / "details.dat");
  ScriptedTerminal terminal;
  Game game(terminal, 1);
  game.state.DataDir = Prefix();
  try {
    LoadLeagueFile(game);
    ADD_FAILURE() << "loaded";
  } catch (const FatalFileError& error) {
    const std::string message = error.what();
    // rfind from position 0 can match only at the very start, so this checks how the message
    // begins and leaves its end open.
    EXPECT_EQ(
        message.rfind("cannot open " + Prefix() + "details.dat: No such file or directory", 0), 0u);
    EXPECT_NE(message.find("zelvor"), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

class FillTransferListTest : public NewGameTest {
 protected:
  // Loading happens in the constructor, so the base class must have the league file in place
  // before SetUp would run.
  FillTransferListTest() : game(terminal, 5) {
    game.state.DataDir = Prefix();
    LoadLeagueFile(game);
  }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(FillTransferListTest, TransferListComesFromOtherClubsNeverTwice) {
  for (int division = 1; division <= 4; ++division) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("division " + std::to_string(division) + ", seed " + std::to_string(seed));
      ScriptedTerminal quiet;
      Game fresh(quiet, seed);
      // Each seed gets a new game, and copying the loaded teams saves reading the file 80 times.
      fresh.state.Teams = game.state.Teams;
      // Seeds 1 to 20 give slots 2 to 10 and then 1, twice over, so every slot is tried in every
      // division.
      const int slot = static_cast<int>(seed % 10) + 1;
      fresh.state.ManagerDivision = static_cast<int16_t>(division);
      fresh.state.ManagerSlot = static_cast<int16_t>(slot);
      FillTransferList(fresh);
      std::set<std::string> names;
      for (const TransferListing& listing : fresh.state.TransferList) {
        // Player names are "P<division>-<slot>-<place>".
        int d = 0, s = 0, k = 0;
        // An assertion, because the numbers parsed here index Teams below; a listing left empty
        // fails here too.
        ASSERT_EQ(std::sscanf(listing.Name.Str().c_str(), "P%d-%d-%d", &d, &s, &k), 3);
        EXPECT_TRUE(names.insert(listing.Name.Str()).second)
            << "listed twice: " << listing.Name.Str();
        // The manager's slot is left out in every division, not just his own: for a manager at
        // 2-3, clubs 3-3 and 4-3 supply nobody either.
        EXPECT_NE(s, slot);
        // A manager in division 1 is offered players from division 1 alone. The others see neither
        // division 1 nor their own, so division 2 draws from 3 and 4.
        if (division == 1) {
          EXPECT_EQ(d, 1);
        } else {
          EXPECT_NE(d, 1);
          EXPECT_NE(d, division);
        }
        EXPECT_EQ(listing.Team, game.state.Teams[d][s].Name);
        EXPECT_GE(listing.Skill, 1);
        EXPECT_LE(listing.Skill, 9);
        // Skill 7 costs 7000000 from a division 1 club and 700000 from any other.
        EXPECT_EQ(listing.Price, listing.Skill * (d == 1 ? 1000000 : 100000));
        if (k == 1 || k == 12) {
          EXPECT_EQ(listing.Position.View(), "Keeper");
        }
        if (k >= 2 && k <= 5) {
          EXPECT_EQ(listing.Position.View(), "Defender");
        }
        if (k >= 6 && k <= 9) {
          EXPECT_EQ(listing.Position.View(), "Midfield");
        }
        if (k == 10 || k == 11) {
          EXPECT_EQ(listing.Position.View(), "Forward");
        }
        // Places 2 to 12 have fixed positions, but the later reserves may be anything except a
        // keeper.
        if (k >= 13) {
          EXPECT_NE(listing.Position.View(), "Keeper");
        }
      }
    }
  }
}

TEST(DrawBagPositionTest, EachRoundOfThreeDrawsEveryPositionOnce) {
  ScriptedTerminal terminal;
  Game game(terminal, 11);
  game.state.scratch.PositionBag[3] = true;  // carries on from where the bag stands
  // With 3 marked as drawn, the next two calls must give 2 and 4 in either order. That ends the
  // round, so the loop below starts on a full bag.
  std::set<int> firstRound = {DrawBagPosition(game), DrawBagPosition(game)};
  EXPECT_EQ(firstRound, (std::set<int>{2, 4}));
  for (int round = 0; round < 50; ++round) {
    std::set<int> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(DrawBagPosition(game));
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
  }
}

// The same seed must give the same game in every build, so the draws come in a fixed order.
TEST(DrawOrderTest, PlayerAndUnavailableReservesDrawInTheirOrder) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ScriptedTerminal terminal;
    Game game(terminal, seed);
    // Gives the same numbers as the game's own generator as long as both ask for the same ranges
    // in the same order. Reordering the draws in the game code breaks the comparisons.
    Random replay(seed);
    game.state.ManagerDivision = 2;
    CreateSquadPlayer(game, 4);
    const PlayerRecord& player = game.state.Squad[4];
    EXPECT_EQ(player.Morale, MoraleNames[replay.Between(1, 3)]);
    EXPECT_EQ(player.ContractYears, replay.Between(1, 7));
    EXPECT_EQ(player.Age, replay.Between(18, 40));
    EXPECT_EQ(player.Skill, replay.Between(1, 9));

    InitialUnavailable(game, 1);
    const int count = replay.Between(1, 2);
    std::set<int> places;
    for (int i = 0; i < count; ++i) {
      const char letter = replay.Between(1, 2) == 1 ? kSuspended : kInjured;
      int place = 0;
      // A place already taken is drawn again, and each rejected draw uses up a number, so the
      // replay has to repeat those too.
      do {
        place = replay.Between(17, 19);
      } while (!places.insert(place).second);
      // The letter is drawn first because it sets the range: up to 7 weeks for an injury, 5 for a
      // suspension.
      const int weeks = replay.Between(1, letter == kInjured ? 7 : 5);
      EXPECT_EQ(game.state.Squad[place].Status, letter);
      EXPECT_EQ(game.state.Squad[place].GamesOff, weeks);
    }
    EXPECT_EQ(game.RandomBetween(0, 1000000), replay.Between(0, 1000000));  // nothing more drawn
  }
}

TEST(InitNewGameStateTest, OtherDivisionsStartWithLessMoney) {
  ScriptedTerminal terminal;
  Game game(terminal, 11);
  GameState& s = game.state;
  for (int division : {1, 2, 3, 4}) {
    s.ManagerDivision = static_cast<int16_t>(division);
    // A leftover debt, planted on each pass so that the zero below proves it was reset. The state
    // is reused, so each division must also overwrite the money of the one before.
    s.LoanOwed = 99;
    InitNewGameState(game);
    EXPECT_EQ(s.Balance, division == 1 ? 20000000 : 2500000);
    EXPECT_EQ(s.CreditLimit, division == 1 ? 10000000 : 2500000);
    EXPECT_EQ(s.LoanOwed, 0);
  }
}

}  // namespace
}  // namespace zelvorn
