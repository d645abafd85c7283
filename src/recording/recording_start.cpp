#include "recording/recording_start.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "recording/rules_number.h"
#include "state/game_state.h"
#include "state/saved_names.h"

namespace zelvorn {

RecordingHeader NewRecordingHeader(uint32_t seed, const GameFolders& folders) {
  RecordingHeader header;
  header.rules = kRulesNumber;
  header.version = ZELVORN_VERSION;
  header.seed = seed;
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0) {
    header.columns = window.ws_col;
    header.rows = window.ws_row;
  }
  // Read as the game reads them, so that a recording holds exactly the files the game
  // could use; one it would refuse, or none at all, the recording holds as none.
  for (const char* name : {LeagueFileName, HelpFileName, TipsFileName}) {
    if (std::optional<std::string> text = FileText(folders.dataDir + name)) {
      header.dataFiles.push_back({name, std::move(*text)});
    }
  }
  // A game without a save folder has no saved game to carry; the names kept beside a
  // saved game go with it.
  if (folders.saveDir.empty()) return header;
  const std::string saved = folders.saveDir + SavedGameFileName;
  header.savedGame = FileText(saved);
  if (header.savedGame) header.savedNames = FileText(SavedNamesPath(saved));
  return header;
}

namespace {

constexpr std::string_view kFolderPattern = "zelvorn-replay-XXXXXX";

// $TMPDIR where it names a folder, else /tmp: a scratch folder must never land in the
// current folder, among the player's own files.
std::filesystem::path TempFolder() {
  std::error_code error;
  const std::filesystem::path named = std::filesystem::temp_directory_path(error);
  if (!error && std::filesystem::is_directory(named, error)) return named;
  return "/tmp";
}

}  // namespace

ReplayFolder::ReplayFolder(const RecordingHeader& header) : ownData_(!header.dataFiles.empty()) {
  std::string pattern = (TempFolder() / kFolderPattern).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder to replay in: " +
                             std::string(std::strerror(errno)));
  }
  root_ = pattern;
  try {
    for (const RecordedFile& file : header.dataFiles) Place(file);
    if (header.savedGame) Place({SavedGameFileName, *header.savedGame});
    if (header.savedNames) Place({SavedNamesPath(SavedGameFileName), *header.savedNames});
  } catch (...) {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
    throw;
  }
}

ReplayFolder::~ReplayFolder() {
  std::error_code error;
  std::filesystem::remove_all(root_, error);
}

void ReplayFolder::Place(const RecordedFile& recorded) const {
  std::ofstream file(root_ / recorded.name, std::ios::binary);
  file << recorded.text;
  if (!file.flush()) throw std::runtime_error("cannot write " + (root_ / recorded.name).string());
}

GameFolders ReplayFolder::Folders(const std::string& dataDir) const {
  const std::string root = root_.string() + "/";
  // The screens name the folder by its pattern: its random name would make each replay
  // of one game show another path.
  return {ownData_ ? root : dataDir, root, false,
          std::string(kFolderPattern) + "/" + SavedGameFileName};
}

}  // namespace zelvorn
