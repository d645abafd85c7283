#include "shell/game_folders.h"

#include <pwd.h>
#include <unistd.h>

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

// A base for the player's own folder: an absolute path to a folder, or to nothing yet. A
// relative one would put the saved game wherever the game happens to start.
bool UsableBase(const std::string& base) {
  if (!fs::path(base).is_absolute()) return false;
  std::error_code error;
  const fs::file_status status = fs::status(base, error);
  return !fs::exists(status) || fs::is_directory(status);
}

// The player's own folder for the saved game, or empty when the process has no usable
// home at all.
std::string PlayerSaveDir(const FolderClues& clues) {
  if (UsableBase(clues.xdgDataHome)) return AsFolder(clues.xdgDataHome) + "zelvorn/";
  for (const std::string& home : {clues.home, clues.passwordHome}) {
    if (UsableBase(home)) return AsFolder(home) + ".local/share/zelvorn/";
  }
  return "";
}

// A folder named on the command line, as the system resolves it: a link followed by ".."
// leads where the link's target has its parent, which folding the text would not tell.
// Of a folder not there yet, the part that is there is resolved and the rest kept as
// named, for the system to resolve as it makes it.
std::string NamedFolder(const FolderClues& clues, const std::string& option) {
  fs::path there = fs::path(clues.currentDir) / option;
  fs::path rest;
  std::error_code error;
  while (!fs::exists(there, error) && there.has_relative_path()) {
    rest = there.filename() / rest;
    there = there.parent_path();
  }
  const fs::path resolved = fs::canonical(there, error);
  if (error) return AsFolder((fs::path(clues.currentDir) / option).string());
  return AsFolder((resolved / rest).string());
}

GameFolders ChooseDataFolder(const FolderClues& clues) {
  if (!clues.dataDirOption.empty()) {
    const std::string named = NamedFolder(clues, clues.dataDirOption);
    return {named, named, false};
  }
  // An installed game reads the data installed with it and never looks in the current
  // folder: that may be anyone's (a shared folder, /tmp), and a zelvor/ planted there
  // would hand the player a stranger's league and take the player's saved game into it.
  if (!clues.executable.empty()) {
    const std::string installed = InstalledDataDir(clues.executable);
    std::error_code error;  // a folder that cannot be looked at is not there
    if (fs::is_directory(installed, error)) return {installed, PlayerSaveDir(clues), true};
  }
  // Run from its build or source tree, where nothing is installed beside it, the game
  // keeps its own lookup, with the saved game beside the data as it always was.
  const std::string own = FindDataDir(clues.currentDir);
  return {own, own, false};
}

}  // namespace

std::string InstalledDataDir(const std::string& executable) {
  const fs::path bin = fs::path(executable).parent_path();
  return AsFolder((bin / ZELVORN_DATA_FROM_BINDIR).lexically_normal().string());
}

GameFolders ChooseGameFolders(const FolderClues& clues) {
  GameFolders folders = ChooseDataFolder(clues);
  CheckDataFolder(folders.dataDir);
  // A folder of the player's choosing is the player's own: made private if need be.
  if (!clues.saveDirOption.empty()) {
    folders.saveDir = NamedFolder(clues, clues.saveDirOption);
    folders.makeSaveDir = true;
  }
  return folders;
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

FolderClues CluesOfThisProcess(const std::string& dataDirOption, const std::string& saveDirOption) {
  FolderClues clues;
  std::error_code error;  // what cannot be told stays empty
  clues.currentDir = fs::current_path(error).string();
  clues.executable = ThisExecutable();
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  clues.xdgDataHome = xdgDataHome == nullptr ? "" : xdgDataHome;
  const char* home = std::getenv("HOME");
  clues.home = home == nullptr ? "" : home;
  // The password database's home, for a process whose HOME is unset, empty or relative.
  const passwd* entry = ::getpwuid(::getuid());
  clues.passwordHome = entry == nullptr || entry->pw_dir == nullptr ? "" : entry->pw_dir;
  clues.dataDirOption = dataDirOption;
  clues.saveDirOption = saveDirOption;
  return clues;
}

}  // namespace zelvorn
