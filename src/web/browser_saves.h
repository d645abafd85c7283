#pragma once

#include <optional>
#include <string>

namespace zelvorn {

// Keeps the saved game in the browser's own storage (IndexedDB), which outlives a reload
// and a browser restart. The game's save folder is that storage mounted as a folder
// (Emscripten's IDBFS); what the game writes there reaches the browser's storage when the
// folder is synced, which is done here after every save. A save the browser refuses
// leaves the one it stored before (the page tells the player so).
class BrowserSaves {
 public:
  // Mounts the browser's storage at saveDir (ending in "/") and reads what it holds; the
  // saved game is the file of that name in it.
  BrowserSaves(const std::string& saveDir, const std::string& savedGameName);

  // After each screen: a saved game written since the last look is synced to the browser.
  void KeepIfChanged();

 private:
  // What tells one written file from the next: a save replaces the file by a new one.
  struct Stamp {
    unsigned long long inode = 0;
    long long modified = 0;
    long long size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const std::string& path);

  std::string savedGame_;
  std::optional<Stamp> seen_;
};

}  // namespace zelvorn
