#include "shell/save_game_screen.h"

#include <optional>

#include "console/cp437.h"
#include "state/saved_game.h"

namespace zelvorn {

std::string ShownSavePath(const std::string& path) {
  // The folder's name is the system's, in UTF-8; the screen shows the code page.
  const std::string shown = Cp437FromUtf8(path);
  if (shown.size() <= kWidestCentredText) return shown;
  return shown.substr(shown.size() - kWidestCentredText);
}

void SaveGame(Game& game) {
  GameState& state = game.state;
  Console& console = game.console;
  const bool allowed = AllowSave(state);
  console.ClearWorkArea();
  if (!allowed) {
    console.WriteCentred("Sorry, no more games can be saved", 12, state.MainColour);
    console.GetKey();
    return;
  }
  console.WriteCentred("Saving Game", 12, state.EmphasisColour);
  console.WriteCentred(ShownSavePath(SavedGamePathShown(state)), 14, state.MainColour);
  // On a slow disk the player sees what is happening while the file is written.
  console.Present();
  if (const std::optional<std::string> failure = SaveToSaveDir(state, game.saveFault)) {
    // The old saved game is still there; the player may free some room and try again.
    const std::string message = "The game was not saved: " + *failure;
    console.WriteCentred(message.substr(0, kWidestCentredText), 17, state.MainColour);
  }
  console.WriteCentred("Press any key to continue", 21, state.EmphasisColour);
  console.GetKey();
}

}  // namespace zelvorn
