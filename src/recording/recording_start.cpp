#include "recording/recording_start.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "state/game_state.h"
#include "state/input_file.h"
#include "state/saved_names.h"
#include "state/text_file.h"

namespace zelvorn {

RecordingHeader NewRecordingHeader(uint32_t seed, const std::string& saveDir) {
  RecordingHeader header;
  header.version = ZELVORN_VERSION;
  header.seed = seed;
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0) {
    header.columns = window.ws_col;
    header.rows = window.ws_row;
  }
  // Read as the game reads it, so that a recording holds exactly the saved game the game
  // could restore; one it would refuse, or none at all, the recording holds as none.
  if (saveDir.empty()) return header;
  const std::string saved = saveDir + SavedGameFileName;
  try {
    header.savedGame = ReadInputFile(saved);
    header.savedNames = ReadInputFile(SavedNamesPath(saved));
  } catch (const FileIoError&) {
  }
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

ReplayFolder::ReplayFolder(const RecordingHeader& header) {
  std::string pattern = (TempFolder() / kFolderPattern).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder to replay in: " +
                             std::string(std::strerror(errno)));
  }
  root_ = pattern;
  if (header.savedGame) {
    std::ofstream(root_ / SavedGameFileName, std::ios::binary) << *header.savedGame;
  }
  if (header.savedNames) {
    std::ofstream(SavedNamesPath((root_ / SavedGameFileName).string()), std::ios::binary)
        << *header.savedNames;
  }
}

ReplayFolder::~ReplayFolder() {
  std::error_code error;
  std::filesystem::remove_all(root_, error);
}

GameFolders ReplayFolder::Folders(const std::string& dataDir) const {
  // The screens name the folder by its pattern: its random name would make each replay
  // of one game show another path.
  return {dataDir, root_.string() + "/", false, std::string(kFolderPattern) + "/"};
}

}  // namespace zelvorn
