// Feeds any bytes to the league file reader as details.dat. A file the game cannot use
// must end in FatalFileError, never in a crash, a hang or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_input.h"
#include "state/fatal_error.h"
#include "state/game.h"
#include "state/league_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zelvorn;
  const std::string& dir = fuzz::ScratchDir();
  fuzz::WriteFile(dir + LeagueFileName, data, size);
  test::AnsweringTerminal terminal(fuzz::kHurried);
  auto game = std::make_unique<Game>(terminal, 1);
  game->state.DataDir = dir;
  try {
    LoadLeagueFile(*game);
  } catch (const FatalFileError&) {
  }
  return 0;
}
