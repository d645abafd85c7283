// The browser program's entry: the game's folders in the page, the browser terminal and
// every way out of a run, each of which leaves the last screen with a line under it.

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "shell/command_line.h"
#include "shell/game_folders.h"
#include "shell/program.h"
#include "state/game.h"
#include "state/game_state.h"
#include "web/browser_saves.h"
#include "web/web_terminal.h"

namespace {

// Emscripten starts with every permission masked (0777), so files the game makes would
// have none, and a saved game could not be read back; a browser has no other users, and
// the usual mask keeps the files as the terminal game makes them.
constexpr mode_t kUsualMask = 022;

// The shipped data files are fetched into the data folder; the save folder is the
// browser's own storage.
constexpr const char* kDataDir = "/zelvor/";
constexpr const char* kSaveDir = "/saves/";

// clang-format off
// Writes a shipped data file, which the page fetches from beside itself while the program
// loads, into the data folder; a file that could not be fetched stays missing, and the
// game then says which it lacks.
EM_ASYNC_JS(void, PlaceDataFile, (const char* name, const char* folder), {
  const bytes = await Module.page.dataFile(UTF8ToString(name));
  if (bytes) FS.writeFile(UTF8ToString(folder) + UTF8ToString(name), bytes);
});

EM_JS(void, ShowEnding, (const char* line), { Module.page.ended(UTF8ToString(line)); });
// clang-format on

std::string PlayInPage(uint32_t seed) {
  umask(kUsualMask);
  std::error_code error;
  std::filesystem::create_directory(kDataDir, error);
  for (const char* name : {zelvorn::LeagueFileName, zelvorn::HelpFileName, zelvorn::TipsFileName}) {
    PlaceDataFile(name, kDataDir);
  }
  zelvorn::BrowserSaves saves(kSaveDir, zelvorn::SavedGameFileName);
  zelvorn::WebTerminal terminal([&saves] { saves.KeepIfChanged(); });
  // The game state is large; it lives on the heap for the whole run.
  auto game = std::make_unique<zelvorn::Game>(terminal, seed);
  saves.Watch(game->state);
  try {
    zelvorn::RunGame(*game, zelvorn::GameFolders{kDataDir, kSaveDir});
    return "The game has ended.";
  } catch (const std::exception& error) {
    // A fatal file error among them: its message names the file and the reason.
    return std::string("The game stopped: ") + error.what();
  }
}

}  // namespace

// The page passes "--seed N" when its address asks for a seed (?seed=N).
int main(int argc, char** argv) {
  uint32_t seed = zelvorn::ClockSeed();
  if (argc == 3 && std::string_view(argv[1]) == "--seed") {
    const std::optional<uint32_t> given = zelvorn::ParseNumber<uint32_t>(argv[2], 0, UINT32_MAX);
    if (!given) {
      ShowEnding("The seed in the address must be a whole number from 0 to 4294967295.");
      return 0;
    }
    seed = *given;
  }
  ShowEnding(PlayInPage(seed).c_str());
  return 0;
}
