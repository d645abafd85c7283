#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/keys.h"
#include "finance/sponsors_screen.h"
#include "matchday/league_fixture.h"
#include "shell/main_menu.h"
#include "shell/new_game_screen.h"
#include "shell/save_game_screen.h"
#include "squad/sell_player.h"
#include "state/fatal_error.h"
#include "state/saved_game.h"
#include "support/scratch_folder.h"
#include "support/screen_picture.h"
#include "support/scripted_terminal.h"
#include "week/match_week.h"
#include "week/season_end.h"

namespace zelvorn {
namespace {

// Once the scripted keys are used up, every read is answered by a function of the game,
// so a test can steer whole seasons through the menus.
class SteeringTerminal : public ScriptedTerminal {
 public:
  uint8_t ReadKey() override {
    // A game that never reaches what the test waits for fails instead of running on.
    if (++reads > kMostReads) {
      throw std::runtime_error("steering terminal: too many key reads\n" +
                               test::WholeScreen(Shown()));
    }
    return KeysLeft() > 0 ? ScriptedTerminal::ReadKey() : steer();
  }
  // The steering answer is always there, so screens that run until a key waits end too.
  bool KeyWaiting() override { return KeysLeft() == 0 || ScriptedTerminal::KeyWaiting(); }
  std::function<uint8_t()> steer;

 private:
  static constexpr int kMostReads = 400000;
  int reads = 0;
};

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.DataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";
    state.MainMenuRow = 12;
    state.MenuChoice = 1;
    terminal.Type("Alex\r");
    terminal.Press({key::kDown, key::kEnter});  // the first club of the Premier League
    NewGame(*game);
    state.MatchMode = 2;
  }

  SteeringTerminal terminal;
  std::unique_ptr<Game> game = std::make_unique<Game>(terminal, 21);
  GameState& state = game->state;
};

TEST_F(MainLoopTest, PlaysASeasonThroughAndStartsTheNext) {
  // Enter plays match after match from the highlighted "Play Match" and the space bar
  // passes every other screen; once the new season's menu shows, the player goes to
  // "Exit" and says yes.
  int seasonMenus = 0;
  int statements = 0;
  terminal.steer = [&]() -> uint8_t {
    if (Trimmed(terminal.Shown(), 5) == "Bank Statement") ++statements;
    const bool menuShown = Cells(terminal.Shown(), 20, 38, 41) == "Exit";
    if (menuShown && state.SeasonYears[1] == 2001 && seasonMenus++ == 0) {
      terminal.Press({key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown,
                      key::kDown, key::kEnter, key::kLowerY, key::kEnter});
      return key::kDown;
    }
    return menuShown || test::AsksYesOrNo(terminal.Shown()) ? key::kEnter : key::kSpace;
  };
  const auto firstTable = state.Fixtures;
  MainLoop(*game);
  EXPECT_TRUE(state.ExitConfirmed);
  // Every week ends on the statement but the one of the season's 35th match.
  EXPECT_EQ(statements, 35);
  EXPECT_EQ(state.MatchCounter, 1);
  EXPECT_EQ(state.GameDate.Week, 1);
  EXPECT_EQ(state.GameDate.Month, 8);
  EXPECT_EQ(state.SeasonYears[1], 2001);
  EXPECT_EQ(state.FixtureCursor, 1);
  EXPECT_EQ(state.Quarter, 1);
  // The new season's table was drawn before its first menu.
  EXPECT_FALSE(state.Fixtures == firstTable);
  for (const auto& division : state.Teams) {
    for (const TeamRecord& club : division) EXPECT_EQ(club.Played, 0);
  }
}

TEST_F(MainLoopTest, TheMoneyEntriesOpenTheirScreens) {
  // "Loan" borrows 1,000 and leaves the highlight on its row; "Sponsors" and "Transfer
  // Market" are left with Escape; then "Exit".
  terminal.Press({key::kDown, key::kDown, key::kEnter, key::kEnter});
  terminal.Type("1000");
  terminal.Press({key::kEnter, key::kSpace});
  terminal.Press({key::kDown, key::kDown, key::kDown, key::kEnter, key::kEscape});
  terminal.Press({key::kUp, key::kEnter, key::kEscape});
  terminal.Press(
      {key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter, key::kLowerY, key::kEnter});
  terminal.steer = []() -> uint8_t { throw std::runtime_error("no more keys"); };
  MainLoop(*game);
  EXPECT_TRUE(state.ExitConfirmed);
  EXPECT_EQ(state.LoanOwed, 1000);
  EXPECT_EQ(state.Balance, 20001000);
  EXPECT_EQ(state.StatementCount, 1);
  EXPECT_FALSE(state.SponsorActive);
  EXPECT_EQ(state.MatchCounter, 1);
}

// Whatever menu a game is saved at, the restore takes it: a saved game is checked as a
// whole, and every game the game itself plays must pass. Across two seasons' ends, with
// sponsors signed before a season's first match and late in a season, the captain sold
// twice, and the players the matches injure and suspend.
TEST_F(MainLoopTest, AGameSavedAtAnyMenuOfASeasonRestores) {
  const test::ScratchFolder scratch("zelvorn-menus");
  const std::string dir = scratch.Prefix();
  for (const char* name : {TipsFileName, LeagueFileName}) {
    std::filesystem::copy_file(std::string(ZELVORN_SOURCE_DIR) + "/zelvor/" + name, dir + name);
  }
  state.DataDir = dir;
  state.SaveDir = dir;
  terminal.steer = [this] {
    return test::AsksYesOrNo(terminal.Shown()) ? key::kEnter : key::kSpace;
  };
  // Moves the main menu's highlight to the row and chooses it.
  const auto choose = [&](int16_t row) {
    for (int16_t at = state.MainMenuRow; at != row;
         at = static_cast<int16_t>(at + (row > at ? 1 : -1))) {
      terminal.Press(row > at ? key::kDown : key::kUp);
    }
    terminal.Press(key::kEnter);
    MenuStep(*game);
    ASSERT_EQ(state.MenuChoice, row - 11);
  };
  constexpr int16_t kPlayMatchRow = 12, kSponsorsRow = 17, kSaveGameRow = 19;
  bool sawSponsor = false, sawInjured = false, sawSuspended = false;
  int captainsSold = 0;
  for (int menu = 1; menu <= 2 * kSeasonWeeks + 6; ++menu) {
    SCOPED_TRACE("menu " + std::to_string(menu));
    if (state.MatchCounter == kSeasonWeeks + 1) EndOfSeason(*game);
    const bool firstSeason = state.SeasonYears[1] == kFirstSeasonYear;
    if (!state.SponsorActive && state.MatchCounter == (firstSeason ? 1 : 30)) {
      choose(kSponsorsRow);
      terminal.Press({key::kEnter, key::kLowerY, key::kEnter, key::kSpace});  // the first offer
      SponsorsScreen(*game);
      ASSERT_TRUE(state.SponsorActive);
    }
    if (state.MatchCounter == 12 && state.CaptainIndex != 0 && state.SquadSize > kMinSquadSize) {
      terminal.Press({key::kLowerY, key::kEnter, key::kSpace});
      SellPlayer(*game, state.CaptainIndex);
      ++captainsSold;
    }
    sawSponsor |= state.SponsorActive;
    for (int place = 1; place <= state.SquadSize; ++place) {
      sawInjured |= state.Squad[place].Status == kInjured;
      sawSuspended |= state.Squad[place].Status == kSuspended;
    }
    choose(kSaveGameRow);
    SaveGame(*game);
    auto restored = std::make_unique<Game>(terminal, 1);
    restored->state.DataDir = dir;
    restored->state.SaveDir = dir;
    try {
      RestoreGame(*restored);
    } catch (const FatalFileError& error) {
      ADD_FAILURE() << error.what();
      break;
    }
    EXPECT_EQ(restored->state.FixtureCursor, state.FixtureCursor);
    EXPECT_EQ(restored->state.Quarter, state.Quarter);
    EXPECT_EQ(restored->state.PaymentsLeft, state.PaymentsLeft);
    EXPECT_EQ(restored->state.CaptainIndex, state.CaptainIndex);
    choose(kPlayMatchRow);
    PlayMatchWeek(*game);
  }
  EXPECT_EQ(state.SeasonYears[1], kFirstSeasonYear + 2);
  EXPECT_EQ(captainsSold, 2);
  EXPECT_TRUE(sawSponsor && sawInjured && sawSuspended);
}

// What the squad and the money were as the season ended, to compare the new season with.
struct SeasonEnd {
  int16_t division = 0;
  int16_t slot = 0;
  int32_t balance = 0;
  int32_t loanOwed = 0;
  int16_t leaguesWon = 0;
  IndexedArray<TransferListing, 1, kTransferListings> transferList;
  // Each player's name with what never changes at a season's end, and his age.
  std::map<std::string, std::string> records;
  std::map<std::string, int16_t> ages;
  std::vector<std::string> names;  // by place
};

std::string FixedPartOf(const PlayerRecord& player) {
  return player.Position.Str() + "," + std::to_string(player.Price) + "," +
         std::to_string(player.Wages);
}

std::string TransferNames(const IndexedArray<TransferListing, 1, kTransferListings>& list) {
  std::string names;
  for (const TransferListing& listing : list) names += listing.Name.Str() + ";";
  return names;
}

TEST_F(MainLoopTest, PlaysTenSeasonsThroughPromotionRelegationAndTitles) {
  // The points are prepared in each season's last week so that the manager's club, which
  // starts in the Premier League, goes down, comes back up as champion, wins the Premier
  // League, falls to the bottom of Division 3, stays there once and climbs back; the last
  // season is left to the matches.
  enum Finish { kTop, kBottom, kAsPlayed };
  const std::vector<Finish> plan = {kBottom, kTop,    kTop, kBottom, kBottom,
                                    kBottom, kBottom, kTop, kTop,    kAsPlayed};
  const std::vector<int16_t> divisionAfter = {2, 1, 1, 2, 3, 4, 4, 3, 2};
  const std::string clubName = state.ManagersClub().Name.Str();
  std::multiset<std::string> allClubs;
  ForEachClub(state, [&](TeamRecord& club) { allClubs.insert(club.Name.Str()); });

  std::size_t season = 0;  // seasons finished
  bool prepared = false;
  bool ended = false;
  SeasonEnd end;
  auto previousTable = state.Fixtures;
  bool firstMenu = true;

  const auto checkNewSeason = [&]() {
    SCOPED_TRACE("after season " + std::to_string(season));
    for (const auto& division : state.Teams) {
      for (const TeamRecord& club : division) {
        EXPECT_EQ(club.Played + club.Won + club.Drawn + club.Lost, 0) << club.Name.Str();
        EXPECT_EQ(club.GoalsFor + club.GoalsAgainst + club.Points, 0) << club.Name.Str();
      }
    }
    std::multiset<std::string> clubs;
    ForEachClub(state, [&](TeamRecord& club) { clubs.insert(club.Name.Str()); });
    EXPECT_EQ(clubs, allClubs);
    EXPECT_EQ(state.ManagersClub().Name, clubName);
    EXPECT_GE(state.SquadSize, kMinSquadSize);
    EXPECT_LE(state.SquadSize, kMaxSquadSize);
    EXPECT_EQ(state.GameDate.Week, 1);
    EXPECT_EQ(state.GameDate.Month, 8);
    EXPECT_FALSE(state.Fixtures == previousTable);
    EXPECT_TRUE(ended);

    // The manager followed his club as the final table decided.
    const bool won = end.slot == state.scratch.ChampionSlot[end.division];
    const bool last =
        !won && end.division < kDivisions && end.slot == state.scratch.BottomSlot[end.division];
    const int expectedDivision = won    ? std::max(1, end.division - 1)
                                 : last ? end.division + 1
                                        : end.division;
    EXPECT_EQ(state.ManagerDivision, expectedDivision);
    if (season <= divisionAfter.size()) {
      EXPECT_EQ(state.ManagerDivision, divisionAfter[season - 1]);
    }
    EXPECT_EQ(state.LeaguesWon, end.leaguesWon + (won ? 1 : 0));
    const bool crossed = (end.division == 1) != (state.ManagerDivision == 1);
    if (crossed) {
      EXPECT_EQ(state.Balance, state.ManagerDivision == 1 ? 20000000 : 2500000);
      EXPECT_EQ(state.LoanOwed, 0);
      EXPECT_NE(TransferNames(state.TransferList), TransferNames(end.transferList));
    } else {
      EXPECT_EQ(state.Balance, end.balance);
      EXPECT_EQ(state.LoanOwed, end.loanOwed);
      EXPECT_EQ(TransferNames(state.TransferList), TransferNames(end.transferList));
    }

    // Every name still stands with its own record, a year older. A player of 40 or more
    // retired unless he had just moved up into a retiree's place, which is not tested
    // again; the players behind moved up in order and newcomers fill the last places.
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < end.names.size(); ++i) {
      if (end.ages[end.names[i]] < 40) {
        kept.push_back(end.names[i]);
      } else if (i + 1 < end.names.size()) {
        kept.push_back(end.names[++i]);
      }
    }
    const TeamRecord& own = state.ManagersClub();
    for (int place = 1; place <= state.SquadSize; ++place) {
      const std::string name = own.PlayerNames[place].Str();
      EXPECT_FALSE(name.empty()) << place;
      if (static_cast<std::size_t>(place) > kept.size()) continue;  // a newcomer
      const std::string& expected = kept[static_cast<std::size_t>(place - 1)];
      EXPECT_EQ(name, expected) << place;
      EXPECT_EQ(FixedPartOf(state.Squad[place]), end.records[expected]) << expected;
      EXPECT_EQ(state.Squad[place].Age, end.ages[expected] + 1) << expected;
    }
    for (int place = 1; place <= state.SquadSize; ++place) {
      EXPECT_EQ(state.Squad[place].GoalsScored, 0);
    }
  };

  terminal.steer = [&]() -> uint8_t {
    const Screen& shown = terminal.Shown();
    const bool menuShown = Cells(shown, 20, 38, 41) == "Exit";
    if (state.MatchCounter == kSeasonWeeks + 1 && !prepared) {
      prepared = true;
      const Finish finish = plan[season];
      if (finish != kAsPlayed) state.ManagersClub().Points = finish == kTop ? 2000 : -2000;
    }
    // The outcome screen comes first at the end of a season, before anything changes.
    if (state.MatchCounter == kSeasonWeeks + 1 && !ended &&
        Trimmed(shown, 12).find(" won ") != std::string::npos) {
      ended = true;
      end.division = state.ManagerDivision;
      end.slot = state.ManagerSlot;
      end.balance = state.Balance;
      end.loanOwed = state.LoanOwed;
      end.leaguesWon = state.LeaguesWon;
      end.transferList = state.TransferList;
      end.records.clear();
      end.ages.clear();
      end.names.clear();
      for (int place = 1; place <= state.SquadSize; ++place) {
        const std::string name = state.ManagersClub().PlayerNames[place].Str();
        end.records[name] = FixedPartOf(state.Squad[place]);
        end.ages[name] = state.Squad[place].Age;
        end.names.push_back(name);
      }
    }
    if (menuShown && state.MatchCounter == 1) {
      if (!firstMenu) {
        ++season;
        checkNewSeason();
        prepared = false;
        ended = false;
      }
      firstMenu = false;
      previousTable = state.Fixtures;
      if (season == plan.size()) {
        terminal.Press({key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown,
                        key::kDown, key::kEnter, key::kLowerY, key::kEnter});
        return key::kDown;
      }
    }
    return menuShown || test::AsksYesOrNo(terminal.Shown()) ? key::kEnter : key::kSpace;
  };
  MainLoop(*game);
  EXPECT_TRUE(state.ExitConfirmed);
  EXPECT_EQ(season, plan.size());
  EXPECT_GE(state.LeaguesWon, 4);
}

TEST_F(MainLoopTest, OtherEntriesLeaveTheCounterAndStillTurnTheQuarter) {
  state.MatchCounter = 10;
  state.GameDate.Week = 10;
  state.FixtureCursor = 91;
  state.MenuChoice = 8;
  state.MainMenuRow = 17;  // "Sponsors"
  terminal.Press(key::kEnter);
  const auto table = state.Fixtures;
  MenuStep(*game);
  EXPECT_EQ(state.MenuChoice, 6);
  EXPECT_EQ(state.MatchCounter, 10);
  EXPECT_EQ(state.FixtureCursor, 1);
  EXPECT_TRUE(state.QuarterTurned);
  EXPECT_EQ(state.Fixtures[1], table[2]);

  // A second choice in the same week does not turn the table back.
  terminal.Press(key::kEnter);
  MenuStep(*game);
  EXPECT_EQ(state.Fixtures[1], table[2]);
}

}  // namespace
}  // namespace zelvorn
