#include "shell/game_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "console/escaped_text.h"
#include "shell/start_up.h"
#include "state/fatal_error.h"
#include "state/game_state.h"
#include "state/input_file.h"
#include "state/text_file.h"

namespace zelvorn {

namespace {

namespace fs = std::filesystem;

std::string AsFolder(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// A data file is there when the game can read it as it reads every file (ReadInputFile).
bool IsReadableFile(const std::string& path) {
  try {
    ReadInputFile(path);
  } catch (const FileIoError&) {
    return false;
  }
  return true;
}

// Every data file is checked before the game starts: a help page or a tips file found
// missing only in play would end a game that the player may not have saved.
void CheckDataFolder(const std::string& folder) {
  std::string missing;
  for (const char* name : {LeagueFileName, HelpFileName, TipsFileName}) {
    if (!IsReadableFile(folder + name))
      missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) {
    throw FatalFileError("no readable " + missing + " in " + Escaped(folder) +
                         "; --data-dir DIR names the data folder");
  }
}

std::string PlayerSaveDir(const FolderClues& clues) {
  // A relative $XDG_DATA_HOME is no base folder at all and is passed over.
  if (fs::path(clues.xdgDataHome).is_absolute()) return AsFolder(clues.xdgDataHome) + "zelvorn/";
  if (!clues.home.empty()) return AsFolder(clues.home) + ".local/share/zelvorn/";
  throw FatalFileError("no folder for the saved game: neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace

std::string InstalledDataDir(const std::string& executable) {
  const fs::path bin = fs::path(executable).parent_path();
  return AsFolder((bin / ZELVORN_DATA_FROM_BINDIR).lexically_normal().string());
}

GameFolders ChooseGameFolders(const FolderClues& clues) {
  if (!clues.dataDirOption.empty()) {
    const std::string named =
        AsFolder((fs::path(clues.currentDir) / clues.dataDirOption).lexically_normal().string());
    CheckDataFolder(named);
    return {named, named, false};
  }
  // An installed game reads the data installed with it and never looks in the current
  // folder: that may be anyone's (a shared folder, /tmp), and a zelvor/ planted there
  // would hand the player a stranger's league and take the player's saved game into it.
  if (!clues.executable.empty()) {
    const std::string installed = InstalledDataDir(clues.executable);
    std::error_code error;  // a folder that cannot be looked at is not there
    if (fs::is_directory(installed, error)) {
      CheckDataFolder(installed);
      return {installed, PlayerSaveDir(clues), true};
    }
  }
  // Run from its build or source tree, where nothing is installed beside it, the game
  // keeps its own lookup, with the saved game beside the data as it always was.
  const std::string own = FindDataDir(clues.currentDir);
  CheckDataFolder(own);
  return {own, own, false};
}

std::string ThisExecutable() {
  std::error_code error;  // what cannot be told stays empty
  return fs::read_symlink("/proc/self/exe", error).string();
}

std::string ManualPageCommand(const std::string& executable) {
  std::error_code error;  // a page that cannot be looked at is not there
  const fs::path page = fs::path(executable).parent_path() / "zelvorn.6";
  if (executable.empty() || !fs::is_regular_file(page, error)) return "man 6 zelvorn";
  // Escaped, as any outside text shown is, and quoted for the shell where it needs it.
  const std::string path = Escaped(page.string());
  if (path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                             "/._+-") == std::string::npos) {
    return "man -l " + path;
  }
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return "man -l " + quoted + "'";
}

FolderClues CluesOfThisProcess(const std::string& dataDirOption) {
  FolderClues clues;
  std::error_code error;  // what cannot be told stays empty
  clues.currentDir = fs::current_path(error).string();
  clues.executable = ThisExecutable();
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  clues.xdgDataHome = xdgDataHome == nullptr ? "" : xdgDataHome;
  const char* home = std::getenv("HOME");
  clues.home = home == nullptr ? "" : home;
  clues.dataDirOption = dataDirOption;
  return clues;
}

}  // namespace zelvorn
