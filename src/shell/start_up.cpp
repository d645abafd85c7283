#include "shell/start_up.h"

#include <filesystem>
#include <system_error>

#include "console/palette.h"
#include "shell/credits.h"

namespace zelvorn {

void StartUp(Game& game) {
  Console& console = game.console;
  console.SetBackground(palette::kBlack);
  console.BlankScreen();
  console.SetTextColour(palette::kBlack);
  ShowIntro(game);
  game.state.MainMenuRow = 12;
  game.state.StatementCount = 0;
  game.state.MenuChoice = 1;
}

std::string FindDataDir(const std::string& currentDirectory) {
  // A current directory that cannot be named is still where the files are looked for.
  std::string path = currentDirectory.empty() ? "." : currentDirectory;
  if (path.back() != '/') path += '/';
  std::error_code error;  // a directory that cannot be looked at simply is not there
  if (std::filesystem::is_directory(path + "zelvor", error)) path += "zelvor/";
  return path;
}

bool ChooseNewOrRestore(Game& game) {
  Console& console = game.console;
  console.ClearWorkArea();
  console.WriteCentred("New Game", 12, game.state.MainColour);
  console.WriteCentred("Restore Game", 13, game.state.MainColour);
  int16_t row = 12;
  console.MenuSelect(12, 13, false, row);
  console.ClearWorkArea();
  return row == 13;
}

}  // namespace zelvorn
