#pragma once

#include <string>

namespace zelvorn {

// Keeps the saved game in the browser, through the page (src/web/page/saves.js): the
// game's save folder is a folder of the page's memory, and the page keeps the saved game
// written there in the browser's storage (IndexedDB) where the browser has it, brings it
// back at the start, and hands on what another tab of the page saved. After every
// screen a saved game written since the last look is handed to the page to keep.
class BrowserSaves {
 public:
  // Makes the save folder (ending in "/") and has the page fill it from the browser's
  // storage; the saved game is the file of that name in it.
  BrowserSaves(const std::string& saveDir, const std::string& savedGameName);

  // After each screen: a saved game written since the last look goes to the page to keep.
  void KeepIfChanged();
};

}  // namespace zelvorn
