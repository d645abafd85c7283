#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "recording/recording_file.h"
#include "state/folders.h"

namespace zelvorn {

// The header of a new recording of the game of this seed: this game's version, the
// window's size, and the saved game in saveDir there is to restore, so that a restored
// game replays too.
RecordingHeader NewRecordingHeader(uint32_t seed, const std::string& saveDir);

// The scratch folder a replay keeps its saved game in, so that a replay never reads or
// writes the player's own: it starts with the recording's saved game, and goes with the
// object, and with it anything a replayed game saved.
class ReplayFolder {
 public:
  explicit ReplayFolder(const RecordingHeader& header);
  ~ReplayFolder();
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;

  // The game's folders for a replay: its data from dataDir, its saves in here.
  GameFolders Folders(const std::string& dataDir) const;
  std::filesystem::path Path() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace zelvorn
