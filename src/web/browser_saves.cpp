#include "web/browser_saves.h"

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "state/saved_game.h"

namespace zelvorn {

namespace {

// Where the page asks the game whether its state differs from the last save: the state
// is written there as a save and held against saved.dat, then removed.
constexpr const char* kProgressProbe = "/tmp/progress.dat";

// Where the page puts a file offered as a saved game for the game to check (page.js).
constexpr const char* kOfferedSave = "/tmp/offered.dat";

GameState* watched = nullptr;
std::string savedGamePath;

// clang-format off
// Has the page make the save folder and fill it from the browser's storage.
EM_ASYNC_JS(void, MountSaveFolder, (const char* folder, const char* savedGame), {
  await Module.page.saves.mount(FS, UTF8ToString(folder), UTF8ToString(savedGame));
});

// Whether the saved game changed since the page last looked (cheap: a stat).
EM_JS(int, SavedGameChanged, (), { return Module.page.saves.changed() ? 1 : 0; });

// Has the page keep the saved game, and waits until it is kept or refused.
EM_ASYNC_JS(void, KeepSavedGame, (), { await Module.page.saves.keep(); });
// clang-format on

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

BrowserSaves::BrowserSaves(const std::string& saveDir, const std::string& savedGameName) {
  savedGamePath = saveDir + savedGameName;
  // The folder is named without its closing "/".
  MountSaveFolder(saveDir.substr(0, saveDir.size() - 1).c_str(), savedGamePath.c_str());
}

void BrowserSaves::KeepIfChanged() {
  if (SavedGameChanged() != 0) KeepSavedGame();
}

void BrowserSaves::Watch(GameState& state) { watched = &state; }

// The page's questions to the game. Both run while the game waits in the browser's event
// loop, and neither waits itself; the page calls them straight, as Emscripten's ccall
// takes any call made during a wait for one that waits.
extern "C" {

// "" where the file the page offers (kOfferedSave) is one Restore Game would play, else
// its report with the line at fault.
EMSCRIPTEN_KEEPALIVE const char* zelvorn_check_offered_save() {
  static std::string report;
  try {
    CheckSavedGame(kOfferedSave);
    report.clear();
  } catch (const SavedGameRefused& refused) {
    report = refused.Report();
  }
  return report.c_str();
}

// 1 where a game is under way (the manager has a club) and saving now would write
// something other than the saved game kept, 0 where leaving loses nothing.
EMSCRIPTEN_KEEPALIVE int zelvorn_progress_since_save() {
  if (watched == nullptr || watched->ManagerDivision == 0) return 0;
  try {
    WriteSavedGame(*watched, kProgressProbe);
  } catch (const FatalFileError&) {
    return 1;  // what cannot be compared may be lost
  }
  const bool same = FileBytes(kProgressProbe) == FileBytes(savedGamePath);
  std::remove(kProgressProbe);
  return same ? 0 : 1;
}
}

}  // namespace zelvorn
