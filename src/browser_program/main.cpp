// The browser program's entry: the game's folders in the page, the browser terminal and
// every way out of a run, each of which leaves the last screen with a line under it; and
// the two questions the page asks the game (a file to check, progress since the save).

#include <emscripten.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdio>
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
#include "state/saved_game.h"
#include "web/browser_saves.h"
#include "web/web_terminal.h"

namespace {

// Emscripten starts with every permission masked (0777), so files the game makes would
// have none, and a saved game could not be read back; a browser has no other users, and
// the usual mask keeps the files as the terminal game makes them.
constexpr mode_t kUsualMask = 022;

// The shipped data files are fetched into the data folder, which bears the name of their
// address beside the page, so that a report names a file as the server gives it. The save
// folder is the browser's own storage: the player knows no folder of the page, and the
// screens name the saved game as the page's messages do.
constexpr const char* kDataDir = "zelvor/";
constexpr const char* kSaveDir = "/saves/";
constexpr const char* kShownSave = "the saved game kept in the browser";

// clang-format off
// Writes a shipped data file, which the page fetches from beside itself while the program
// loads, into the data folder; 0 where it could not be fetched.
EM_ASYNC_JS(int, PlaceDataFile, (const char* name, const char* folder), {
  const bytes = await Module.page.dataFile(UTF8ToString(name));
  if (!bytes) return 0;
  FS.writeFile(UTF8ToString(folder) + UTF8ToString(name), bytes);
  return 1;
});

EM_JS(void, ShowEnding, (const char* line), { Module.page.ended(UTF8ToString(line)); });
// clang-format on

// Where the page asks the game whether its state differs from the last save: the state
// is written there as a save and held against saved.dat, then removed.
constexpr const char* kProgressProbe = "/tmp/progress.dat";
// Where the page puts a file offered as a saved game for the game to check, and the file's
// own name, by which the report names it (page.js). The name is only ever shown.
constexpr const char* kOfferedSave = "/tmp/offered.dat";
constexpr const char* kOfferedName = "/tmp/offered.name";

// The game of this run, for the page's questions.
zelvorn::GameState* watched = nullptr;

// The file's bytes, or none where it cannot be read. Plain C files: the streams of the
// C++ library would add a third to the program the page downloads.
std::string FileBytes(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  std::array<char, 4096> block{};
  for (std::size_t got = 0; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
    bytes.append(block.data(), got);
  }
  std::fclose(file);
  return bytes;
}

std::string PlayInPage(uint32_t seed) {
  umask(kUsualMask);
  std::error_code error;
  std::filesystem::create_directory(kDataDir, error);
  // The game needs all three, as the terminal game checks at its start; a file the server
  // did not give is the server's to mend, and the terminal's advice on folders would
  // mislead.
  std::string unfetched;
  for (const char* name : {zelvorn::LeagueFileName, zelvorn::HelpFileName, zelvorn::TipsFileName}) {
    if (PlaceDataFile(name, kDataDir) != 0) continue;
    unfetched += (unfetched.empty() ? "" : ", ") + std::string(kDataDir) + name;
  }
  if (!unfetched.empty()) {
    return "The game stopped: the page could not fetch " + unfetched + " from its server.";
  }
  zelvorn::BrowserSaves saves(kSaveDir, zelvorn::SavedGameFileName);
  zelvorn::WebTerminal terminal([&saves] { saves.KeepIfChanged(); });
  // The game state is large; it lives on the heap for the whole run.
  auto game = std::make_unique<zelvorn::Game>(terminal, seed);
  watched = &game->state;
  try {
    zelvorn::RunGame(*game, zelvorn::GameFolders{kDataDir, kSaveDir, false, kShownSave});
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

// The page's questions to the game. Both run while the game waits in the browser's event
// loop, and neither waits itself; the page calls them straight, as Emscripten's ccall
// takes any call made during a wait for one that waits.
extern "C" {

// "" where the file the page offers (kOfferedSave) is one Restore Game would play, else
// its report with the line at fault.
EMSCRIPTEN_KEEPALIVE const char* zelvorn_check_offered_save() {
  static std::string report;
  try {
    zelvorn::CheckSavedGame(kOfferedSave, FileBytes(kOfferedName));
    report.clear();
  } catch (const zelvorn::SavedGameRefused& refused) {
    report = refused.Report();
  }
  return report.c_str();
}

// 1 where a game is under way (the manager has a club) and saving now would write
// something other than the saved game kept, 0 where leaving loses nothing.
EMSCRIPTEN_KEEPALIVE int zelvorn_progress_since_save() {
  if (watched == nullptr || watched->ManagerDivision == 0) return 0;
  try {
    zelvorn::WriteSavedGame(*watched, kProgressProbe);
  } catch (const zelvorn::FatalFileError&) {
    return 1;  // what cannot be compared may be lost
  }
  const bool same = FileBytes(kProgressProbe) == FileBytes(zelvorn::SavedGamePath(*watched));
  std::remove(kProgressProbe);
  return same ? 0 : 1;
}
}
