#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "recording/recording_file.h"
#include "state/folders.h"

namespace zelvorn {

// The header of a new recording of the game of this seed: this game's rules and version,
// the window's size, the data files of the folders' data folder, so that a game on an
// edited league replays exactly, and the saved game there is to restore, so that a
// restored game replays too.
RecordingHeader NewRecordingHeader(uint32_t seed, const GameFolders& folders);

// The scratch folder a replay keeps its saved game in, so that a replay never reads or
// writes the player's own: it starts with the recording's saved game and data files, and
// goes with the object, and with it anything a replayed game saved.
class ReplayFolder {
 public:
  explicit ReplayFolder(const RecordingHeader& header);
  ~ReplayFolder();
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;

  // The game's folders for a replay: its saves in here, and its data too where the
  // recording carries it, else from dataDir (a recording of format 1).
  GameFolders Folders(const std::string& dataDir) const;
  std::filesystem::path Path() const { return root_; }

 private:
  void Place(const RecordedFile& file) const;

  std::filesystem::path root_;
  bool ownData_;
};

}  // namespace zelvorn
