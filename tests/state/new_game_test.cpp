#include "state/new_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "state/fatal_error.h"
#include "state/game.h"
#include "state/league_file.h"
#include "state/players.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

std::string ClubName(int d, int s) {
  return "Club " + std::to_string(d) + "-" + std::to_string(s);
}
std::string PlayerName(int d, int s, int k) {
  return "P" + std::to_string(d) + "-" + std::to_string(s) + "-" + std::to_string(k);
}

// The lines of a league file with a name of its own for every club, player, manager,
// sponsor and referee; club 1/1 has a 30-character name.
std::vector<std::string> LeagueLines() {
  std::vector<std::string> lines;
  for (int d = 1; d <= 4; ++d) {
    for (int s = 1; s <= 10; ++s) {
      lines.push_back(d == 1 && s == 1 ? "Thirty characters of club name" : ClubName(d, s));
    }
  }
  lines.push_back("");
  for (int d = 1; d <= 4; ++d) {
    for (int s = 1; s <= 10; ++s) {
      for (int k = 1; k <= 19; ++k) lines.push_back(PlayerName(d, s, k));
      lines.push_back("");
    }
  }
  for (int i = 1; i <= 53; ++i) {
    for (const std::string& line :
         {"Listed " + std::to_string(i), std::to_string(i * 1000), std::string("Their club"),
          std::string("Keeper"), std::to_string(i % 9 + 1), std::string()}) {
      lines.push_back(line);
    }
  }
  for (int d = 1; d <= 4; ++d) {
    for (int s = 1; s <= 10; ++s) lines.push_back("Manager " + std::to_string(d * 10 + s));
  }
  lines.push_back("");
  for (int i = 1; i <= 16; ++i) lines.push_back("Sponsor " + std::to_string(i));
  lines.push_back("");
  for (int i = 1; i <= 13; ++i) lines.push_back("Referee " + std::to_string(i));
  return lines;
}

class NewGameTest : public ::testing::Test {
 protected:
  NewGameTest() {
    std::string pattern = (fs::temp_directory_path() / "zelvorn-league-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    WriteLeague(LeagueLines());
  }
  ~NewGameTest() override { fs::remove_all(dir_); }

  void WriteLeague(const std::vector<std::string>& lines, std::size_t count = SIZE_MAX) {
    std::ofstream out(dir_ / "details.dat", std::ios::binary);
    for (std::size_t i = 0; i < lines.size() && i < count; ++i) out << lines[i] << "\r\n";
  }
  std::string Prefix() const { return dir_.string() + "/"; }

  fs::path dir_;
};

// Keys that choose a club in the two-page list: "More" first for divisions 3 and 4.
void PressClubChoice(ScriptedTerminal& terminal, int division, int slot) {
  if (division >= 3) terminal.Press(key::kEnter);
  const int downs = (division % 2 == 1 ? 0 : 10) + slot;
  for (int i = 0; i < downs; ++i) terminal.Press(key::kDown);
  terminal.Press(key::kEnter);
}

TEST_F(NewGameTest, LeagueFileFillsEveryField) {
  ScriptedTerminal terminal;
  Game game(terminal, 1);
  game.state.DataDir = Prefix();
  LoadLeagueFile(game);
  const GameState& s = game.state;
  EXPECT_EQ(s.Teams[1][1].Name.View(), "Thirty characte");
  EXPECT_EQ(s.Teams[4][10].Name.View(), "Club 4-10");
  EXPECT_EQ(s.Teams[2][3].PlayerNames[1].View(), "P2-3-1");
  EXPECT_EQ(s.Teams[4][10].PlayerNames[19].View(), "P4-10-19");
  EXPECT_TRUE(s.Teams[4][10].PlayerNames[20].Empty());
  EXPECT_EQ(s.TransferList[53].Name.View(), "Listed 53");
  EXPECT_EQ(s.TransferList[53].Price, 53000);
  EXPECT_EQ(s.TransferList[53].Skill, 53 % 9 + 1);
  EXPECT_EQ(s.Teams[1][1].ManagerName.View(), "Manager 11");
  EXPECT_EQ(s.Teams[4][10].ManagerName.View(), "Manager 50");
  EXPECT_EQ(s.Sponsors[16].Name.View(), "Sponsor 16");
  EXPECT_EQ(s.Referees[13].View(), "Referee 13");
}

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
    EXPECT_EQ(
        message.rfind("cannot open " + Prefix() + "details.dat: No such file or directory", 0), 0u);
    EXPECT_NE(message.find("zelvor"), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

// Runs a whole new game with the given club choice and checks what a new game promises.
class NewGameInvariantsTest : public NewGameTest,
                              public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(NewGameInvariantsTest, NewGameSetsUpAGameByTheRules) {
  const auto [division, slot] = GetParam();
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
    ASSERT_EQ(s.ManagerDivision, division);
    ASSERT_EQ(s.ManagerSlot, slot);
    EXPECT_EQ(s.ManagersClub().ManagerName.View(), "Ann Example");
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
    EXPECT_EQ(s.EditNamesChoice, 1);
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
        if (place == 15) {
          EXPECT_EQ(drawnPositions,
                    (std::multiset<std::string>{"Defender", "Midfield", "Forward"}));
        }
      }
      EXPECT_GE(p.Skill, 1);
      EXPECT_LE(p.Skill, 9);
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
        EXPECT_EQ(p.ReturnWeek, 1 + p.GamesOff);
      }
    }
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

INSTANTIATE_TEST_SUITE_P(Clubs, NewGameInvariantsTest,
                         ::testing::Values(std::tuple{1, 1}, std::tuple{1, 7}, std::tuple{2, 10},
                                           std::tuple{3, 4}, std::tuple{4, 10}));

TEST_F(NewGameTest, EmptyNameBecomesUnknown) {
  ScriptedTerminal terminal;
  Game game(terminal, 3);
  game.state.DataDir = Prefix();
  terminal.Press(key::kEnter);
  PressClubChoice(terminal, 2, 5);
  NewGame(game);
  EXPECT_EQ(game.state.Teams[2][5].ManagerName.View(), "Unknown");
}

TEST_F(NewGameTest, NamePromptTakesAtMostTwentyCharacters) {
  ScriptedTerminal terminal;
  Game game(terminal, 3);
  game.state.DataDir = Prefix();
  terminal.Type("A name far longer than twenty");
  terminal.Press(key::kEnter);
  PressClubChoice(terminal, 1, 2);
  NewGame(game);
  EXPECT_EQ(game.state.Teams[1][2].ManagerName.View(), "A name far longer th");
}

TEST_F(NewGameTest, NamePromptIsCentredOnRow12) {
  ScriptedTerminal promptOnly;
  Game atPrompt(promptOnly, 3);
  atPrompt.state.DataDir = Prefix();
  promptOnly.Type("Jo");
  EXPECT_THROW(NewGame(atPrompt), std::runtime_error);  // no key left
  const Screen& screen = promptOnly.Shown();
  EXPECT_EQ(Row(screen, 12), std::string(28, ' ') + "Please enter your name");
  EXPECT_EQ(screen.At(29, 12).colour, atPrompt.state.MainColour);
  EXPECT_EQ(Row(screen, 13), std::string(38, ' ') + "Jo");
}

class SelectClubTest : public NewGameTest {
 protected:
  SelectClubTest() : game(terminal, 5) {
    game.state.DataDir = Prefix();
    LoadLeagueFile(game);
  }
  std::pair<int, int> Choose(std::initializer_list<uint8_t> keys) {
    terminal.Press(keys);
    int16_t division = 0;
    int16_t slot = 0;
    SelectClub(game, division, slot);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    return {division, slot};
  }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(SelectClubTest, RowsChooseDivisionAndSlot) {
  using P = std::pair<int, int>;
  const uint8_t U = key::kUp, D = key::kDown, E = key::kEnter;
  EXPECT_EQ(Choose({D, E}), P(1, 1));                                // row 4
  EXPECT_EQ(Choose({D, D, D, D, D, D, D, D, D, D, E}), P(1, 10));    // row 13
  EXPECT_EQ(Choose({D, D, D, D, D, D, D, D, D, D, D, E}), P(2, 1));  // row 14
  EXPECT_EQ(Choose({U, E}), P(2, 10));                               // Up from 3 wraps to 23
  EXPECT_EQ(Choose({E, U, E}), P(4, 10));                            // page 2, row 23
  EXPECT_EQ(Choose({E, D, E}), P(3, 1));
  EXPECT_EQ(Choose({U, D, D, E}), P(1, 1));  // Down from 23 wraps to 3
}

TEST_F(SelectClubTest, BackReturnsToPageOneOnRowThree) {
  EXPECT_EQ(Choose({key::kEnter, key::kEnter, key::kDown, key::kEnter}), std::pair(1, 1));
  terminal.Press({key::kEnter, key::kEnter});
  int16_t division = 0;
  int16_t slot = 0;
  EXPECT_THROW(SelectClub(game, division, slot), std::runtime_error);  // waits on page 1
  const Screen& page1 = terminal.Shown();
  EXPECT_EQ(Row(page1, 3), std::string(28, ' ') + "\xaf        More         \xae");
  EXPECT_EQ(Cells(page1, 14, 36, 43), "Club 2-1");
}

TEST_F(SelectClubTest, PagesListTwoDivisionsEach) {
  terminal.Press({key::kEnter, key::kDown});
  int16_t division = 0;
  int16_t slot = 0;
  EXPECT_THROW(SelectClub(game, division, slot), std::runtime_error);  // stops on page 2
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
  EXPECT_THROW(SelectClub(game, division, slot), std::runtime_error);  // page 1
  const Screen& page1 = terminal.Shown();
  EXPECT_EQ(Row(page1, 3), std::string(37, ' ') + "More");
  EXPECT_EQ(Cells(page1, 4, 33, 47), "Thirty characte");
  EXPECT_EQ(Row(page1, 13).substr(35), "Club 1-10");
}

TEST_F(SelectClubTest, TransferListComesFromOtherClubsNeverTwice) {
  for (int division = 1; division <= 4; ++division) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("division " + std::to_string(division) + ", seed " + std::to_string(seed));
      ScriptedTerminal quiet;
      Game fresh(quiet, seed);
      fresh.state.Teams = game.state.Teams;
      const int slot = static_cast<int>(seed % 10) + 1;
      FillTransferList(fresh, static_cast<int16_t>(division), static_cast<int16_t>(slot));
      std::set<std::string> names;
      for (const TransferListing& listing : fresh.state.TransferList) {
        // Player names are "P<division>-<slot>-<place>".
        int d = 0, s = 0, k = 0;
        ASSERT_EQ(std::sscanf(listing.Name.Str().c_str(), "P%d-%d-%d", &d, &s, &k), 3);
        EXPECT_TRUE(names.insert(listing.Name.Str()).second)
            << "listed twice: " << listing.Name.Str();
        EXPECT_NE(s, slot);
        if (division == 1) {
          EXPECT_EQ(d, 1);
        } else {
          EXPECT_NE(d, 1);
          EXPECT_NE(d, division);
        }
        EXPECT_EQ(listing.Team, game.state.Teams[d][s].Name);
        EXPECT_GE(listing.Skill, 1);
        EXPECT_LE(listing.Skill, 9);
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
  game.state.PositionBag[3] = true;  // carries on from where the bag stands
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
    Random replay(seed);
    CreateSquadPlayer(game, 2, 4);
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
      do {
        place = replay.Between(17, 19);
      } while (!places.insert(place).second);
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
    s.LoanOwed = 99;
    InitNewGameState(game);
    EXPECT_EQ(s.Balance, division == 1 ? 20000000 : 2500000);
    EXPECT_EQ(s.CreditLimit, division == 1 ? 10000000 : 2500000);
    EXPECT_EQ(s.LoanOwed, 0);
  }
}

}  // namespace
}  // namespace zelvorn
