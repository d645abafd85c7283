#pragma once

#include <string>

namespace zelvorn {

// The two folders of a run, each ending in "/": where details.dat, help.txt and tips.txt
// are read, and where saved.dat is written and read (empty when there is no folder for
// it: the game plays, but cannot be saved).
struct GameFolders {
  std::string dataDir;
  std::string saveDir;
  bool makeSaveDir = false;    // the player's own folder, made private at the first save
  std::string shownSave = {};  // what the screens call the saved game, when not its path
};

}  // namespace zelvorn
