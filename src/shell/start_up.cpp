#include "shell/start_up.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/palette.h"
#include "shell/credits.h"
#include "shell/new_game_screen.h"
#include "shell/save_game_screen.h"
#include "state/saved_game.h"

namespace zelvorn {

namespace {

constexpr int kReportRow = 12;
constexpr int kLastReportRow = 17;

// A text cut into rows that a centred write can hold, broken at blanks where it can be.
std::vector<std::string> RowsOf(std::string_view text) {
  std::vector<std::string> rows;
  while (text.size() > kWidestCentredText) {
    std::size_t cut = text.rfind(' ', kWidestCentredText);
    if (cut == std::string_view::npos || cut == 0) cut = kWidestCentredText;
    rows.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  rows.emplace_back(text);
  return rows;
}

// Why the saved game cannot be played, and where it was looked for; a key goes back to
// the choice of a new or the saved game.
void ShowRestoreRefused(Game& game, const SavedGameRefused& refused) {
  Console& console = game.console;
  console.ClearWorkArea();
  int row = kReportRow;
  for (const std::string& text : RowsOf(refused.Report())) {
    if (row > kLastReportRow) break;
    console.WriteCentred(text, row++, game.state.MainColour);
  }
  console.WriteCentred(ShownSavePath(SavedGamePathShown(game.state)), row + 1,
                       game.state.MainColour);
  console.WriteCentred("Press any key to continue", 21, game.state.EmphasisColour);
  console.GetKey();
}

}  // namespace

void StartUp(Game& game) {
  Console& console = game.console;
  console.SetBackground(palette::kBlack);
  console.BlankScreen();
  console.SetTextColour(palette::kBlack);
  ShowIntro(game.console, game.state);
  game.state.MainMenuRow = kFirstMainMenuRow;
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

void StartNewOrRestoredGame(Game& game) {
  while (ChooseNewOrRestore(game)) {
    try {
      RestoreGame(game);
      return;
    } catch (const SavedGameRefused& refused) {
      // After a new install there is no saved game yet: the player is told and goes on.
      ShowRestoreRefused(game, refused);
    }
  }
  NewGame(game);
}

}  // namespace zelvorn
