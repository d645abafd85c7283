#include "shell/game_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/escaped_text.h"
#include "shell/start_up.h"
#include "state/fatal_error.h"
#include "state/game_state.h"

namespace zelvorn {

namespace {

namespace fs = std::filesystem;

std::string AsFolder(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// The test of the game's own lookup, made for the league file: it is there when it can be
// opened for reading and is an ordinary file.
bool HoldsLeagueFile(const std::string& folder) {
  const int descriptor = ::open((folder + LeagueFileName).c_str(), O_RDONLY);
  if (descriptor < 0) return false;
  struct stat status {};
  const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  ::close(descriptor);
  return regular;
}

std::string PlayerSaveDir(const FolderClues& clues) {
  // A relative $XDG_DATA_HOME is no base folder at all and is passed over.
  if (fs::path(clues.xdgDataHome).is_absolute()) return AsFolder(clues.xdgDataHome) + "zelvorn/";
  if (!clues.home.empty()) return AsFolder(clues.home) + ".local/share/zelvorn/";
  throw FatalFileError("no folder for the saved game: neither XDG_DATA_HOME nor HOME is set");
}

[[noreturn]] void NoLeagueFileIn(const std::vector<std::string>& tried) {
  std::string folders;
  for (const std::string& folder : tried) {
    folders += (folders.empty() ? "" : ", ") + Escaped(folder);
  }
  throw FatalFileError("no readable " + std::string(LeagueFileName) + " in " + folders +
                       "; --data-dir DIR names the data folder");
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
    if (!HoldsLeagueFile(named)) NoLeagueFileIn({named});
    return {named, named, false};
  }
  const std::string own = FindDataDir(clues.currentDir);
  if (HoldsLeagueFile(own)) return {own, own, false};
  std::vector<std::string> tried = {own};
  if (!clues.executable.empty()) {
    const std::string installed = InstalledDataDir(clues.executable);
    if (HoldsLeagueFile(installed)) return {installed, PlayerSaveDir(clues), true};
    tried.push_back(installed);
  }
  NoLeagueFileIn(tried);
}

FolderClues CluesOfThisProcess(const std::string& dataDirOption) {
  FolderClues clues;
  std::error_code error;  // what cannot be told stays empty
  clues.currentDir = fs::current_path(error).string();
  clues.executable = fs::read_symlink("/proc/self/exe", error).string();
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  clues.xdgDataHome = xdgDataHome == nullptr ? "" : xdgDataHome;
  const char* home = std::getenv("HOME");
  clues.home = home == nullptr ? "" : home;
  clues.dataDirOption = dataDirOption;
  return clues;
}

}  // namespace zelvorn
