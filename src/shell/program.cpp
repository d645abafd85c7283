/*
 * Carries a run from start-up to its exit code. One RunGame makes the Game and hands it to the
 * other, which stores the folders in the state before StartUp and the later steps run.
 */
#include "shell/program.h"

#include <memory>

#include "console/palette.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"
#include "state/game.h"

namespace zelvorn {

int RunGame(Terminal& terminal, uint32_t seed, const GameFolders& folders) {
  // The game state is large; it lives on the heap for the whole run.
  auto game = std::make_unique<Game>(terminal, seed);
  return RunGame(*game, folders);
}

int RunGame(Game& game, const GameFolders& folders) {
  game.state.DataDir = folders.dataDir;
  game.state.SaveDir = folders.saveDir;
  game.state.MakeSaveDir = folders.makeSaveDir;
  game.state.ShownSave = folders.shownSave;
  try {
    StartUp(game);
    StartNewOrRestoredGame(game);
    MainLoop(game);
  } catch (const ProgramEnd& end) {
    // A ProgramEnd thrown at any depth of the three calls ends the run here with its own code,
    // skipping the blanking of the screen below.
    return end.exitCode;
  }
  Console& console = game.console;
  console.SetTextColour(palette::kLightGray);
  console.BlankScreen();
  console.Present();
  return 0;
}

}  // namespace zelvorn
