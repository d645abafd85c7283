#include "web/browser_saves.h"

#include <emscripten.h>

#include <string>

namespace zelvorn {

namespace {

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

}  // namespace

BrowserSaves::BrowserSaves(const std::string& saveDir, const std::string& savedGameName) {
  // The folder is named without its closing "/".
  MountSaveFolder(saveDir.substr(0, saveDir.size() - 1).c_str(), (saveDir + savedGameName).c_str());
}

void BrowserSaves::KeepIfChanged() {
  if (SavedGameChanged() != 0) KeepSavedGame();
}

}  // namespace zelvorn
