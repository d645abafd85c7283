#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelvorn {

// A recorded game: what it needs to start as it started (the seed, and the saved game that
// was there to restore) and every answer the input side gave, in order.
//
// The file is text, one line each:
//
//     zelvorn-recording 1         the format
//     version 0.1.0               the game that recorded it
//     seed 1234
//     size 120x40                 the terminal's window when the recording began
//     saved-game 1650             (when there was one) its lines follow, escaped
//     saved-names 24              (when it had them) the names kept beside it, the same
//     key 13                      ReadKey gave this key code
//     none 91                     KeyWaiting said "no key" this many times in a row
//     waiting                     KeyWaiting said a key is waiting
//
// Only a game of the same version replays it: its rules, texts and draws are the ones
// the answers were given to.
inline constexpr std::string_view kRecordingFormat = "zelvorn-recording 1";

struct RecordingHeader {
  std::string version;
  uint32_t seed = 0;
  int columns = 0;
  int rows = 0;
  // The saved game as it stood when the recording began, byte for byte.
  std::optional<std::string> savedGame;
  // The file of names kept beside it (SavedNamesPath), when there was one.
  std::optional<std::string> savedNames = {};
};

struct RecordedAnswer {
  enum class Kind { kKey, kNoKey, kKeyWaiting };
  Kind kind = Kind::kKey;
  // The key of kKey; the length of a run of kNoKey.
  int32_t value = 0;
  int line = 0;  // where it stands in the file, to name it in a report
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedAnswer> answers;
};

// A file that is no recording this game can replay; what() says why, naming the file.
class RecordingRefused : public std::runtime_error {
 public:
  explicit RecordingRefused(const std::string& message) : std::runtime_error(message) {}
};

// Reads a recording for this game (ZELVORN_VERSION). One of another format or of another
// version, or one with a line that cannot be read, is refused.
Recording ReadRecording(const std::string& path);
// The same for a recording's text, for a game of gameVersion; name is the file's, for the
// messages.
Recording ParseRecording(std::string_view text, const std::string& name,
                         std::string_view gameVersion);

// The whole of a file, byte for byte, or nothing when it cannot be opened or read: a
// recording, or the saved game a recording holds.
std::optional<std::string> FileText(const std::filesystem::path& path);

void WriteRecordingHeader(std::ostream& out, const RecordingHeader& header);
void WriteRecordedAnswer(std::ostream& out, const RecordedAnswer& answer);

}  // namespace zelvorn
