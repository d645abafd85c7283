#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelvorn {

// A recorded game: what it needs to start as it started (the rules it was played by, the
// seed, the data files and the saved game that was there to restore) and every answer the
// input side gave, in order.
//
// The file is text, one line each:
//
//     zelvorn-recording 2         the format
//     rules 1                     the rules of the game that recorded it (kRulesNumber)
//     version 0.1.0               that game's version, for the reader alone
//     seed 1234
//     size 120x40                 the terminal's window when the recording began
//     data-file details.dat 812   (one for each data file there was) its lines follow,
//                                 escaped, as it was cut at its line feeds
//     saved-game 1650             (when there was one) the same
//     saved-names 24              (when it had them) the names kept beside it, the same
//     key 13                      ReadKey gave this key code
//     none 91                     KeyWaiting said "no key" this many times in a row
//     waiting                     KeyWaiting said a key is waiting
//     pauses 2                    (last, when the game stopped in a pause) it stopped in
//                                 the second pause after its last question
//
// A game that plays the same rules replays it, whatever its version: its texts and draws
// are the ones the answers were given to. Format 1, the first, named the version alone
// and carried no data files; it replays where that version's rules are played, with the
// data files of the game that replays it.
inline constexpr std::string_view kRecordingKind = "zelvorn-recording";
inline constexpr int kRecordingFormat = 2;

// A recording is bounded as every file the game reads is (kMaxInputFileBytes, and
// kMaxInputLineBytes a line), and so are the answers "no key" of all its runs together:
// each stands for a pause of the game, so they bound the play a replay must go through,
// about nineteen days of a screen that polls every tenth of a second.
inline constexpr int64_t kMaxNoKeyAnswers = int64_t{1} << 24;

struct RecordedFile {
  std::string name;  // one of the data files' names
  std::string text;  // byte for byte

  bool operator==(const RecordedFile&) const = default;
};

struct RecordingHeader {
  int format = kRecordingFormat;
  int rules = 0;
  std::string version;
  uint32_t seed = 0;
  int columns = 0;
  int rows = 0;
  // The data files as they were read when the recording began; none in format 1.
  std::vector<RecordedFile> dataFiles;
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
  // The game stopped in this pause after the last answer's question (1 the first); 0
  // when it stopped at a question, or ended.
  int32_t pausesAtEnd = 0;
};

// A file that is no recording this game can replay; what() says why, naming the file.
class RecordingRefused : public std::runtime_error {
 public:
  explicit RecordingRefused(const std::string& message) : std::runtime_error(message) {}
};

// Reads a recording for this game (kRulesNumber). One of another format or of other rules,
// one beyond the bounds, or one with a line that cannot be read, is refused.
Recording ReadRecording(const std::string& path);
// The same for a recording's text, for a game of these rules; name is the file's, for the
// messages.
Recording ParseRecording(std::string_view text, const std::string& name, int rules);

// The whole of a file, byte for byte, read as the game reads its files (ReadInputFile), or
// nothing when that refuses it: the saved game and the data files a recording holds.
std::optional<std::string> FileText(const std::filesystem::path& path);

// The lines of a recording as the recording terminal writes them.
std::string RecordingHeaderText(const RecordingHeader& header);
std::string RecordedLine(const RecordedAnswer& answer);
std::string PausesLine(int32_t pauses);

}  // namespace zelvorn
