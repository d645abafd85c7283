#include "recording/recording_file.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "console/escaped_text.h"

namespace zelvorn {

namespace {

// Cuts the text into lines; the last one may lack its line end (a recording cut short).
// A line may end in CR LF, as a recording mailed through another system does: the
// recording's own carriage returns are all escaped, so a bare one is the transport's.
class Lines {
 public:
  Lines(std::string_view text, const std::string& name) : text_(text), name_(name) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  // The next line, left to be read.
  std::string_view Peek() const {
    Lines copy = *this;
    return copy.AtEnd() ? std::string_view() : copy.Next();
  }
  int Number() const { return number_; }

  std::string_view Next() {
    if (AtEnd()) Fail("the recording ends in its header");
    const std::size_t end = text_.find('\n', position_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    std::string_view line = text_.substr(position_, stop - position_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    position_ = stop + 1;
    ++number_;
    return line;
  }

  // The rest of a line that must begin with the word and a blank.
  std::string_view After(std::string_view word) {
    const std::string_view line = Next();
    if (line.size() <= word.size() || line.substr(0, word.size()) != word ||
        line[word.size()] != ' ') {
      Fail("\"" + std::string(word) + "\" expected");
    }
    return line.substr(word.size() + 1);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw RecordingRefused(Escaped(name_) + " line " + std::to_string(number_) + ": " + what);
  }

 private:
  std::string_view text_;
  const std::string& name_;
  std::size_t position_ = 0;
  int number_ = 0;
};

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

template <typename Number>
Number NumberOf(Lines& lines, std::string_view text, Number lo, Number hi) {
  const std::optional<Number> value = WholeNumber<Number>(text);
  if (!value || *value < lo || *value > hi) {
    lines.Fail("\"" + Escaped(text) + "\" is no number from " + std::to_string(lo) + " to " +
               std::to_string(hi));
  }
  return *value;
}

void ReadSize(Lines& lines, RecordingHeader& header) {
  const std::string_view size = lines.After("size");
  const std::size_t by = size.find('x');
  if (by == std::string_view::npos) lines.Fail("the size is not COLUMNSxROWS");
  header.columns = NumberOf(lines, size.substr(0, by), 0, INT16_MAX);
  header.rows = NumberOf(lines, size.substr(by + 1), 0, INT16_MAX);
}

// A file a recording copies: its label in the recording, and what a report calls it.
struct CopiedFile {
  std::string_view label;
  std::string_view what;
};
constexpr CopiedFile kSavedGameCopy{"saved-game", "the saved game"};
constexpr CopiedFile kSavedNamesCopy{"saved-names", "the saved game's names"};

// A file's lines after its label ("saved-game 1650"), each escaped, as it was cut at its
// line feeds; nothing when the recording holds none.
std::optional<std::string> ReadCopiedFile(Lines& lines, const CopiedFile& copied) {
  if (!lines.Peek().starts_with(std::string(copied.label) + ' ')) return std::nullopt;
  const int count = NumberOf(lines, lines.After(copied.label), 1, INT32_MAX);
  std::string saved;
  for (int i = 1; i <= count; ++i) {
    const std::optional<std::string> line = Unescaped(lines.Next());
    if (!line) lines.Fail("a line of " + std::string(copied.what) + " is not escaped text");
    saved += *line;
    if (i < count) saved += '\n';
  }
  return saved;
}

void WriteCopiedFile(std::ostream& out, const CopiedFile& copied, std::string_view text) {
  std::vector<std::string_view> pieces;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  out << copied.label << ' ' << pieces.size() << '\n';
  for (const std::string_view piece : pieces) out << Escaped(piece) << '\n';
}

RecordedAnswer ReadAnswer(Lines& lines) {
  const std::string_view line = lines.Next();
  RecordedAnswer answer;
  answer.line = lines.Number();
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  const std::string_view rest = blank == std::string_view::npos ? "" : line.substr(blank + 1);
  if (word == "key") {
    answer.kind = RecordedAnswer::Kind::kKey;
    answer.value = NumberOf(lines, rest, 0, UINT8_MAX);
  } else if (word == "none") {
    answer.kind = RecordedAnswer::Kind::kNoKey;
    answer.value = NumberOf(lines, rest, 1, INT32_MAX);
  } else if (line == "waiting") {
    answer.kind = RecordedAnswer::Kind::kKeyWaiting;
  } else {
    lines.Fail("\"" + Escaped(line) + "\" is no answer of a recording");
  }
  return answer;
}

}  // namespace

Recording ParseRecording(std::string_view text, const std::string& name,
                         std::string_view gameVersion) {
  Lines lines(text, name);
  const std::string_view format = lines.Next();
  const std::string_view kind = kRecordingFormat.substr(0, kRecordingFormat.find(' ') + 1);
  if (format.substr(0, kind.size()) != kind) {
    throw RecordingRefused(Escaped(name) + " is not a recording of a Zelvorn game");
  }
  if (format != kRecordingFormat) {
    throw RecordingRefused(Escaped(name) + " is a recording of format " +
                           Escaped(format.substr(kind.size())) + "; this game replays format " +
                           std::string(kRecordingFormat.substr(kind.size())) + " only");
  }
  Recording recording;
  RecordingHeader& header = recording.header;
  header.version = lines.After("version");
  if (header.version != gameVersion) {
    throw RecordingRefused(Escaped(name) + " was recorded by Zelvorn " + Escaped(header.version) +
                           "; this is Zelvorn " + std::string(gameVersion) +
                           ", whose games it does not fit");
  }
  header.seed = NumberOf(lines, lines.After("seed"), uint32_t{0}, UINT32_MAX);
  ReadSize(lines, header);
  header.savedGame = ReadCopiedFile(lines, kSavedGameCopy);
  if (header.savedGame) {
    header.savedNames = ReadCopiedFile(lines, kSavedNamesCopy);
  }
  while (!lines.AtEnd()) recording.answers.push_back(ReadAnswer(lines));
  return recording;
}

std::optional<std::string> FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

Recording ReadRecording(const std::string& path) {
  const std::optional<std::string> text = FileText(path);
  if (!text) throw RecordingRefused("cannot read the recording " + Escaped(path));
  return ParseRecording(*text, path, ZELVORN_VERSION);
}

void WriteRecordingHeader(std::ostream& out, const RecordingHeader& header) {
  out << kRecordingFormat << "\nversion " << header.version << "\nseed " << header.seed << "\nsize "
      << header.columns << 'x' << header.rows << '\n';
  if (header.savedGame) {
    WriteCopiedFile(out, kSavedGameCopy, *header.savedGame);
    if (header.savedNames) WriteCopiedFile(out, kSavedNamesCopy, *header.savedNames);
  }
  out.flush();
}

void WriteRecordedAnswer(std::ostream& out, const RecordedAnswer& answer) {
  switch (answer.kind) {
    case RecordedAnswer::Kind::kKey:
      out << "key " << answer.value << '\n';
      break;
    case RecordedAnswer::Kind::kNoKey:
      out << "none " << answer.value << '\n';
      break;
    case RecordedAnswer::Kind::kKeyWaiting:
      out << "waiting\n";
      break;
  }
}

}  // namespace zelvorn
