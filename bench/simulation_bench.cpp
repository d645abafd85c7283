// The cost of simulating the game with no terminal to wait for, each beside its floor: the
// same number of bare draws of the generator, which no simulation of these rules can
// avoid. Both replay the same draws every iteration, from the same state of the generator,
// so that the branch predictor learns them alike. Run through `make bench`, which puts the
// figures in docs/performance.md.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/keys.h"
#include "matchday/fixtures.h"
#include "matchday/league_table.h"
#include "matchday/quick_match.h"
#include "shell/main_menu.h"
#include "shell/new_game_screen.h"
#include "state/game.h"
#include "support/answering_terminal.h"

namespace zelvorn {
namespace {

constexpr uint32_t kSeed = 2024;

// Thrown at the first key wait of the next season: the season is over.
struct SeasonPlayed {};

using test::AnsweringTerminal;

constexpr int kMostAnswers = 100000;

// A player in a hurry (a key always waiting, so there is no time to wait out). Given the
// state of its game, it ends the run at the first key read of the next season; a season
// that does not end fails after kMostAnswers answers.
void HurriedPlayer(AnsweringTerminal& terminal, const GameState* state) {
  const int firstYear = state != nullptr ? state->SeasonYears[1] : 0;
  terminal.beforeAnswer = [state, firstYear, answers = 0]() mutable {
    if (state != nullptr && state->SeasonYears[1] != firstYear && state->Teams[1][1].Played == 0) {
      throw SeasonPlayed{};
    }
    if (++answers > kMostAnswers) throw std::logic_error("the season did not end");
  };
}

// A new game of the first club of the Premier League with commentary off, made once; each
// run starts from a copy of it.
struct NewGameStart {
  NewGameStart() : game(terminal, kSeed) {
    HurriedPlayer(terminal, nullptr);
    game.state.DataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";
    game.state.MainMenuRow = 12;
    game.state.MenuChoice = 1;
    terminal.Type("Bench\r");
    terminal.Type(std::string(1, static_cast<char>(key::kDown)) + "\r");
    NewGame(game);
    game.state.MatchMode = 2;
  }
  AnsweringTerminal terminal{AnsweringTerminal::Player::kHurried};
  Game game;
};

const NewGameStart& Start() {
  static const NewGameStart start;
  return start;
}

// A fresh game at the start position, on its own answering terminal.
struct Run {
  Run() : game(std::make_unique<Game>(terminal, kSeed)) {
    game->state = Start().game.state;
    game->random = Start().game.random;
    HurriedPlayer(terminal, &game->state);
  }
  AnsweringTerminal terminal{AnsweringTerminal::Player::kHurried};
  std::unique_ptr<Game> game;
};

// How many 32-bit outputs the generator gave between the two states.
int64_t OutputsBetween(Random from, const Random& to) {
  int64_t outputs = 0;
  while (!(from == to)) {
    from.Between(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    ++outputs;
  }
  return outputs;
}

[[gnu::noinline]] void PlaySeason(Game& game) {
  try {
    MainLoop(game);
  } catch (const SeasonPlayed&) {
    return;
  }
  throw std::logic_error("the game ended before the next season");
}

[[gnu::noinline]] void PlayWeekWithoutKeys(Game& game) {
  GameState& state = game.state;
  const Pairing match = FindManagerMatch(state, state.FixtureCursor);
  PlayRound(game, state.FixtureCursor);
  QuickMatch(game, match, state.ManagerDivision);
  QuickMatchStats(game, match);
  UpdateLeagueRecords(game, state.FixtureCursor);
  BuildLeagueTable(state);
}

[[gnu::noinline]] void BuildSeasonFixtures(Game& game) {
  BuildFixtures(game);
}

void Nothing(Game&) {}

// Apart, so that a profiler can count its instructions alone.
[[gnu::noinline]] int32_t DrawBare(Random& random, int64_t draws) {
  int32_t sum = 0;
  for (int64_t i = 0; i < draws; ++i) sum += random.Between(1, 10);
  return sum;
}

// Runs the step on a fresh game each iteration, once it has been prepared untimed; counts
// the draws the step took.
template <void (*Prepare)(Game&), void (*Step)(Game&)>
void Simulation(benchmark::State& bench) {
  int64_t draws = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    Run run;
    Prepare(*run.game);
    const Random before = run.game->random;
    bench.ResumeTiming();
    Step(*run.game);
    benchmark::DoNotOptimize(run.game->state);
    bench.PauseTiming();
    draws = OutputsBetween(before, run.game->random);
    bench.ResumeTiming();
  }
  bench.counters["draws"] = static_cast<double>(draws);
}

// As many draws of the game's generator as the step took, bare, one after another (a draw
// takes one output of the generator but for the rare rejected one), from the state the
// step starts at, prepared untimed the same way: the floor under the step's cost, since no
// simulation of these rules can do with fewer.
template <void (*Prepare)(Game&), void (*Step)(Game&)>
void BareDraws(benchmark::State& bench) {
  Run counted;
  Prepare(*counted.game);
  const Random before = counted.game->random;
  Step(*counted.game);
  const int64_t draws = OutputsBetween(before, counted.game->random);
  for (auto _ : bench) {
    bench.PauseTiming();
    Random random = before;
    bench.ResumeTiming();
    benchmark::DoNotOptimize(DrawBare(random, draws));
  }
  bench.counters["draws"] = static_cast<double>(draws);
}

BENCHMARK(Simulation<Nothing, PlaySeason>)->Name("season")->Unit(benchmark::kMillisecond);
BENCHMARK(BareDraws<Nothing, PlaySeason>)->Name("season_bare_draws")->Unit(benchmark::kMillisecond);
BENCHMARK(Simulation<Nothing, BuildSeasonFixtures>)
    ->Name("build_fixtures")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BareDraws<Nothing, BuildSeasonFixtures>)
    ->Name("build_fixtures_bare_draws")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Simulation<BuildSeasonFixtures, PlayWeekWithoutKeys>)
    ->Name("week")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BareDraws<BuildSeasonFixtures, PlayWeekWithoutKeys>)
    ->Name("week_bare_draws")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelvorn

BENCHMARK_MAIN();
