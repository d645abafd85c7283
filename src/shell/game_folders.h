#pragma once

#include <string>

#include "state/folders.h"

namespace zelvorn {

// What start-up knows of the process when it decides where the game's files are. A text
// left empty is one the process could not tell (or, for the option, was not given).
struct FolderClues {
  std::string currentDir = {};
  std::string executable = {};     // the running program's own file, links resolved
  std::string xdgDataHome = {};    // $XDG_DATA_HOME
  std::string home = {};           // $HOME
  std::string passwordHome = {};   // the home folder the password database gives the user
  std::string dataDirOption = {};  // --data-dir DIR
  std::string saveDirOption = {};  // --save-dir DIR
};

// Decided once, at start-up. --data-dir names the data folder outright, with the saved
// game beside it. Else a game installed with its data folder beside its bin (or games)
// folder, found from the executable so that a moved installation still works, reads that
// folder and keeps the saved game in the player's own folder: $XDG_DATA_HOME/zelvorn if
// that is absolute, else ~/.local/share/zelvorn of $HOME if that is absolute, else of the
// password database's home; with none of them usable, nowhere. Else, run from its build
// or source tree, the game keeps its own lookup (FindDataDir), with the saved game beside
// the data. --save-dir names the save folder outright in every case. The named folders
// are taken as the system resolves them. Where the data folder lacks a readable
// details.dat, help.txt or tips.txt, FatalFileError names each one missing.
GameFolders ChooseGameFolders(const FolderClues& clues);

// The installed data folder of an executable in the install's bin folder.
std::string InstalledDataDir(const std::string& executable);

// The running program's own file, links resolved; empty when it cannot be told.
std::string ThisExecutable();

// How to read the manual page, as a command for a shell: the page the build made beside
// the program (man -l BUILD/zelvorn.6) for a game run from its build folder, else the
// system's manuals (man 6 zelvorn), where an installed game's page is.
std::string ManualPageCommand(const std::string& executable);

// The clues of this process: its current folder, /proc/self/exe and its environment.
FolderClues CluesOfThisProcess(const std::string& dataDirOption, const std::string& saveDirOption);

}  // namespace zelvorn
