#include "recording/recording_start.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "state/game_state.h"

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
  header.savedGame = FileText(saveDir + SavedGameFileName);
  return header;
}

ReplayFolder::ReplayFolder(const RecordingHeader& header) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "zelvorn-replay-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder to replay in: " +
                             std::string(std::strerror(errno)));
  }
  root_ = pattern;
  if (header.savedGame) {
    std::ofstream saved(root_ / SavedGameFileName, std::ios::binary);
    saved << *header.savedGame;
  }
}

ReplayFolder::~ReplayFolder() {
  std::error_code error;
  std::filesystem::remove_all(root_, error);
}

GameFolders ReplayFolder::Folders(const std::string& dataDir) const {
  return {dataDir, root_.string() + "/", false};
}

}  // namespace zelvorn
