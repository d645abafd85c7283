#include "web/browser_saves.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <utility>

namespace zelvorn {

namespace {

// clang-format off
// Mounts the browser's storage at the folder and reads it; tells the page where the saved
// game is, for its buttons.
EM_ASYNC_JS(void, MountSaveFolder, (const char* folder, const char* savedGame), {
  const path = UTF8ToString(folder);
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
  const error = await new Promise(function(done) { FS.syncfs(true, done); });
  Module.page.setSavedGame(UTF8ToString(savedGame));
  if (error) Module.page.storageUnavailable(String(error.message || error.name || error));
});

// Writes the save folder to the browser's storage and tells the page how it went.
EM_ASYNC_JS(void, SyncSaveFolder, (), {
  const error = await new Promise(function(done) { FS.syncfs(false, done); });
  Module.page.savesKept(error ? String(error.message || error.name || error) : "");
});
// clang-format on

}  // namespace

BrowserSaves::BrowserSaves(const std::string& saveDir, const std::string& savedGameName)
    : savedGame_(saveDir + savedGameName) {
  // The mount point is the folder without its closing "/".
  MountSaveFolder(saveDir.substr(0, saveDir.size() - 1).c_str(), savedGame_.c_str());
  seen_ = StampOf(savedGame_);
}

void BrowserSaves::KeepIfChanged() {
  const std::optional<Stamp> now = StampOf(savedGame_);
  if (now == seen_) return;
  seen_ = now;
  if (now) SyncSaveFolder();
}

std::optional<BrowserSaves::Stamp> BrowserSaves::StampOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return Stamp{
      static_cast<unsigned long long>(status.st_ino),
      static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec,
      static_cast<long long>(status.st_size)};
}

}  // namespace zelvorn
