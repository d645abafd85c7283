// Golden traces: for a few seeds, a new game and a whole season played through the real
// menus, digested into text (the squad, the transfer listings, the sponsors, every result
// and the final tables) and compared with tests/golden/season_seed<N>.txt. The same seed
// must always give the same game, so a random draw taken in another order, or one more or
// one fewer, fails here even where every other test still passes.
//
// When a change is meant to alter the games (a new screen that draws, a new rule), rewrite
// the traces on purpose and review their diff:
//
//     make golden
//
// (that is: ZELVORN_UPDATE_GOLDEN=1 ./build/zelvorn_tests --gtest_filter='Seeds/GoldenSeason.*').

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "shell/main_menu.h"
#include "shell/new_game_screen.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

// Thrown by the terminal at the first main menu of the next season: the trace is complete.
struct SeasonPlayed {};

std::string Number(int value) {
  return std::to_string(value);
}

// The digest of the game as it goes, one line per fact.
class Trace {
 public:
  void Add(const std::string& line) { lines_ << line << '\n'; }
  std::string Text() const { return lines_.str(); }

  void AddNewGame(const GameState& state) {
    Add("club " + Number(state.ManagerDivision) + "/" + Number(state.ManagerSlot) + " " +
        state.ManagersClub().Name.Str() + ", date " + DateText(state.GameDate) + ", balance " +
        Number(state.Balance) + ", credit " + Number(state.CreditLimit));
    for (int place = 1; place <= state.SquadSize; ++place) {
      const PlayerRecord& p = state.Squad[place];
      Add("squad " + Number(place) + " " + state.ManagersClub().PlayerNames[place].Str() + " " +
          p.Position.Str() + " skill " + Number(p.Skill) + " age " + Number(p.Age) + " " +
          p.Morale.Str() + " contract " + Number(p.ContractYears) + " price " + Number(p.Price) +
          " wages " + Number(p.Wages) + " " + PlayerState(p));
    }
    // In the order a new game draws them.
    AddSponsors(state);
    for (int i = 1; i <= kTransferListings; ++i) {
      const TransferListing& l = state.TransferList[i];
      Add("listing " + Number(i) + " " + l.Name.Str() + " " + l.Team.Str() + " " +
          l.Position.Str() + " skill " + Number(l.Skill) + " price " + Number(l.Price));
    }
  }

  // Called at every key read: notes a round once its results are in the league records,
  // and the tables once the last round is.
  void Observe(const GameState& state) {
    const int played = state.Teams[1][1].Played;
    if (played == lastPlayed_) return;
    lastPlayed_ = played;
    if (played == 0) return;  // the records were cleared for the next season
    if (played == 1) AddFixtures(state);
    AddRound(state, played);
    if (played == kSeasonWeeks) AddTables(state);
  }

  void AddSponsors(const GameState& state) {
    std::string line = "sponsors";
    for (const SponsorOffer& s : state.Sponsors)
      line += " " + s.Name.Str() + ":" + Number(s.Amount);
    Add(line);
  }

  void AddFixtures(const GameState& state) {
    std::string line = "fixtures";
    for (int i = 1; i <= kFixtureEntries; ++i) line += " " + Number(state.Fixtures[i]);
    Add(line);
  }

 private:
  static std::string DateText(const Date& date) {
    return Number(date.Day) + "/" + Number(date.Month) + "/" + Number(date.Year) + " week " +
           Number(date.Week);
  }

  static std::string PlayerState(const PlayerRecord& p) {
    return std::string(1, p.Status) + Number(p.ReturnWeek) + (p.IsCaptain ? "c" : "");
  }

  // Every division plays the round at the fixture cursor; the manager's squad is noted
  // with it (goals, injuries, sendings-off, the captain).
  void AddRound(const GameState& state, int round) {
    Add("round " + Number(round) + " date " + DateText(state.GameDate));
    for (int d = 1; d <= kDivisions; ++d) {
      std::string line = "  division " + Number(d) + ":";
      for (int i = 0; i < kClubsPerDivision; i += 2) {
        const int home = state.Fixtures[state.FixtureCursor + i];
        const int away = state.Fixtures[state.FixtureCursor + i + 1];
        line += " " + Number(home) + "-" + Number(away) + " " +
                Number(state.Teams[d][home].MatchGoals) + ":" +
                Number(state.Teams[d][away].MatchGoals);
      }
      Add(line);
    }
    std::string squad = "  squad";
    for (int place = 1; place <= state.SquadSize; ++place) {
      const PlayerRecord& p = state.Squad[place];
      squad += " " + PlayerState(p) + "/" + Number(p.GoalsScored);
    }
    Add(squad);
    AddSponsors(state);
  }

  void AddTables(const GameState& state) {
    for (int d = 1; d <= kDivisions; ++d) {
      for (int s = 1; s <= kClubsPerDivision; ++s) {
        const TeamRecord& c = state.Teams[d][s];
        Add("table " + Number(d) + "/" + Number(s) + " " + c.Name.Str() + " P" + Number(c.Played) +
            " W" + Number(c.Won) + " D" + Number(c.Drawn) + " L" + Number(c.Lost) + " F" +
            Number(c.GoalsFor) + " A" + Number(c.GoalsAgainst) + " Pts" + Number(c.Points));
      }
    }
  }

  std::ostringstream lines_;
  int lastPlayed_ = 0;
};

// Plays the season as a player who always takes "Play Match": at the main menu it presses
// Enter; on any other screen it answers Space, then Enter, then Escape, for as long as the
// screen's text stays the same, so it passes screens that wait for any of the three. A key
// is always waiting, so screens that run until one is (the sweeping messages, the title
// celebration) end too; a live match throws such keys away.
class SeasonTerminal : public ScriptedTerminal {
 public:
  bool KeyWaiting() override { return true; }
  uint8_t ReadKey() override {
    if (++reads_ > kMostReads) throw std::runtime_error("season terminal: too many key reads");
    trace.Observe(*state);
    if (KeysLeft() > 0) return ScriptedTerminal::ReadKey();
    if (MainMenuShown()) {
      sameScreenReads_ = 0;
      if (state->SeasonYears[1] != firstYear) {
        trace.Add("next season date " + Number(state->GameDate.Day) + "/" +
                  Number(state->GameDate.Month) + "/" + Number(state->GameDate.Year));
        trace.AddSponsors(*state);
        trace.AddFixtures(*state);
        throw SeasonPlayed{};
      }
      return key::kEnter;
    }
    sameScreenReads_ = SameText(Shown(), lastScreen_) ? sameScreenReads_ + 1 : 0;
    lastScreen_ = Shown();
    static constexpr uint8_t kAnswers[] = {key::kSpace, key::kEnter, key::kEscape};
    return kAnswers[sameScreenReads_ % 3];
  }

  const GameState* state = nullptr;
  int firstYear = 0;
  Trace trace;

 private:
  static constexpr int kMostReads = 200000;

  bool MainMenuShown() const {
    const std::string first(MainMenuEntries().front().label);
    const int column = Console::CentreColumn(first);
    return Cells(Shown(), 12, column, column + static_cast<int>(first.size()) - 1) == first &&
           Cells(Shown(), 20, 38, 41) == MainMenuEntries().back().label;
  }

  static bool SameText(const Screen& a, const Screen& b) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (Row(a, row) != Row(b, row)) return false;
    }
    return true;
  }

  int reads_ = 0;
  int sameScreenReads_ = 0;
  Screen lastScreen_;
};

struct GoldenCase {
  uint32_t seed;
  bool secondPage;    // divisions 3 and 4
  int clubRow;        // 1..20 on the club list's page
  int16_t matchMode;  // 1 live commentary, 2 quick results
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << "seed " << c.seed;
}

std::string PlaySeason(const GoldenCase& c) {
  SeasonTerminal terminal;
  auto game = std::make_unique<Game>(terminal, c.seed);
  GameState& state = game->state;
  terminal.state = &state;
  state.DataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";
  state.MainMenuRow = 12;
  state.MenuChoice = 1;
  terminal.Type("Golden\r");
  if (c.secondPage) terminal.Press(key::kEnter);
  for (int i = 0; i < c.clubRow; ++i) terminal.Press(key::kDown);
  terminal.Press(key::kEnter);
  NewGame(*game);
  state.MatchMode = c.matchMode;
  terminal.firstYear = state.SeasonYears[1];
  terminal.trace.AddNewGame(state);
  try {
    MainLoop(*game);
  } catch (const SeasonPlayed&) {
    return terminal.trace.Text();
  }
  ADD_FAILURE() << "the game ended before the next season's first menu";
  return terminal.trace.Text();
}

std::string GoldenPath(uint32_t seed) {
  return std::string(ZELVORN_SOURCE_DIR) + "/tests/golden/season_seed" + std::to_string(seed) +
         ".txt";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class GoldenSeason : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenSeason, GivesTheRecordedGame) {
  const std::string trace = PlaySeason(GetParam());
  const std::string path = GoldenPath(GetParam().seed);
  if (std::getenv("ZELVORN_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << trace;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path << " is missing; make golden writes it";
  std::stringstream saved;
  saved << in.rdbuf();
  const std::vector<std::string> want = Lines(saved.str());
  const std::vector<std::string> got = Lines(trace);
  // The first line that differs tells where the game took another turn.
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    ASSERT_EQ(want[i], got[i]) << "line " << i + 1 << " of " << path;
  }
  EXPECT_EQ(want.size(), got.size()) << "lines in " << path;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, GoldenSeason,
    ::testing::Values(GoldenCase{1, false, 1, 1},  // division 1, live commentary
                      GoldenCase{7, false, 14, 2}, GoldenCase{2024, true, 17, 2}),
    [](const ::testing::TestParamInfo<GoldenCase>& testCase) {
      return "seed" + std::to_string(testCase.param.seed);
    });

}  // namespace
}  // namespace zelvorn
