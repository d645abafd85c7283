#pragma once

#include <optional>
#include <string>
#include <utility>

#include "state/fatal_error.h"
#include "state/game.h"
#include "state/text_file.h"

namespace zelvorn {

// Where the game is saved: saved.dat in SaveDir.
std::string SavedGamePath(const GameState& state);
// The same as the screens name it: ShownSave where there is one.
std::string SavedGamePathShown(const GameState& state);

// Counts this run of the program against the season's limit of saves; false once the
// limit is passed and the game may not be saved.
bool AllowSave(GameState& state);

// Writes saved.dat in SaveDir (made first when MakeSaveDir says so, and then saved.dat
// too is the player's alone). A save that fails leaves the previous saved game as it was
// and gives the system's reason; the game goes on. Without a SaveDir it only says why.
// The fault fails the stages of the file's rewrite it names (tests make saves fail so).
std::optional<std::string> SaveToSaveDir(GameState& state, const RewriteFault& fault);

// A saved.dat that cannot be restored: missing, unreadable, damaged or edited. what() is
// the whole report, path included; Report() the same in one line for the screen, naming
// the file without its folder.
class SavedGameRefused : public FatalFileError {
 public:
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) message first, as std::runtime_error
  SavedGameRefused(const std::string& message, std::string report)
      : FatalFileError(message), report_(std::move(report)) {}
  const std::string& Report() const { return report_; }

 private:
  std::string report_;
};

// The "Restore Game" choice: reads saved.dat in SaveDir into the game state. Shows
// nothing. The file is outside input: a value that is malformed, out of its range or at
// odds with the others throws SavedGameRefused before any of the state is touched. Items
// the file does not hold are back at their start-up values afterwards, but for the other
// clubs' player names above the saved squad size, which come from the file of names kept
// beside saved.dat for them (SavedNamesPath), else from the league file in DataDir by club
// name; a league file that cannot be read then throws FatalFileError.
void RestoreGame(Game& game);

// Reads the file at path as Restore Game reads saved.dat, into a state then dropped: a
// file from outside is checked so before it may take the saved game's place. Throws
// SavedGameRefused where Restore Game would refuse it, its Report() naming the file
// shownName, as the player knows it.
void CheckSavedGame(const std::string& path, const std::string& shownName);

// Writes the state as a saved game to path, as "Save Game" does. Throws FileIoError.
void WriteSavedGame(GameState& state, const std::string& path, const RewriteFault& fault = {});

}  // namespace zelvorn
