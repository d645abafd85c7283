/*
 * Turns the text of a recording into a Recording, and turns headers, answers and pauses back into
 * the lines such a text is made of. ParseRecording goes front to back through one Lines cursor:
 * format, rules and version, seed, size, the optional escaped files, then the answers until the
 * text runs out. The reading helpers take their lines from that shared cursor, so their calls must
 * keep the order of the file, and RecordingHeaderText must write in that same order. What does not
 * fit ends the parse with RecordingRefused, so a caller never gets half a recording.
 */
#include "recording/recording_file.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "console/escaped_text.h"
#include "recording/rules_number.h"
#include "state/game_state.h"
#include "state/input_file.h"
#include "state/text_file.h"

namespace zelvorn {

namespace {

// A refusal quotes this much of a line at most: enough to recognise it, never a flood.
constexpr std::size_t kQuotedBytes = 40;

// Cuts before it escapes, so that no escape sequence is split; the limit counts raw bytes, and the
// result can be longer.
std::string Short(std::string_view text) {
  if (text.size() <= kQuotedBytes) return Escaped(text);
  return Escaped(text.substr(0, kQuotedBytes)) + "...";
}

std::string Quoted(std::string_view text) {
  return "\"" + Short(text) + "\"";
}

// Cuts the text into lines; the last one may lack its line end (a recording cut short).
// A line may end in CR LF, as a recording mailed through another system does: the
// recording's own carriage returns are all escaped, so a bare one is the transport's.
class Lines {
 public:
  // Keeps a view and a reference, not copies: text and name must outlive the cursor, and text also
  // the views it hands out.
  Lines(std::string_view text, const std::string& name) : text_(text), name_(name) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  // The next line, left to be read.
  std::string_view Peek() const {
    // Reads ahead on a copy, so position and line number stay put. At the end it gives an empty
    // view, which matches no prefix, where Next would throw; a next line over the length limit is
    // refused here already.
    Lines copy = *this;
    return copy.AtEnd() ? std::string_view() : copy.Next();
  }
  int Number() const { return number_; }
  std::size_t LinesLeft() const {
    // Checked first because after a last line without a line feed position_ is one past the size,
    // and substr would throw.
    if (AtEnd()) return 0;
    const std::string_view rest = text_.substr(position_);
    return static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) +
           (rest.ends_with('\n') ? 0 : 1);
  }

  std::string_view Next() {
    if (AtEnd()) Fail("the recording ends in its header");
    const std::size_t end = text_.find('\n', position_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    std::string_view line = text_.substr(position_, stop - position_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    position_ = stop + 1;
    // Counted before the length check, so that Fail names the line just read.
    ++number_;
    if (line.size() > kMaxInputLineBytes) {
      Fail("the line is longer than " + std::to_string(kMaxInputLineBytes) + " bytes");
    }
    return line;
  }

  // The rest of a line that must begin with the word and a blank.
  std::string_view After(std::string_view word) {
    const std::string_view line = Next();
    // The size test guards the index after it. For the word seed, "seed 7" gives "7", while "seed"
    // and "seeds 7" are refused; "seed " passes with an empty rest, which NumberOf then refuses.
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
  // from_chars skips no blanks, takes no plus sign and stops at the first stranger, so end must
  // reach the end of the text: "12x", "+12", an empty text and a value too large for Number all
  // give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// The type of the bounds is the type parsed, so lo and hi must share it: the seed passes two
// uint32_t to get the full unsigned range. Both bounds are themselves allowed.
template <typename Number>
Number NumberOf(Lines& lines, std::string_view text, Number lo, Number hi) {
  const std::optional<Number> value = WholeNumber<Number>(text);
  if (!value || *value < lo || *value > hi) {
    lines.Fail(Quoted(text) + " is no number from " + std::to_string(lo) + " to " +
               std::to_string(hi));
  }
  return *value;
}

void ReadSize(Lines& lines, RecordingHeader& header) {
  const std::string_view size = lines.After("size");
  // "120x40" is cut at index 3 into 120 and 40. A second x stays in the rows, which then fail as a
  // number.
  const std::size_t by = size.find('x');
  if (by == std::string_view::npos) lines.Fail("the size is not COLUMNSxROWS");
  header.columns = NumberOf(lines, size.substr(0, by), 0, INT16_MAX);
  header.rows = NumberOf(lines, size.substr(by + 1), 0, INT16_MAX);
}

// A file's lines, each escaped, as it was cut at its line feeds; count from the line before.
std::string ReadEscapedLines(Lines& lines, std::string_view count, const char* what) {
  // At least 1, because even an empty text is written as one empty line.
  const int total = NumberOf(lines, count, 1, INT32_MAX);
  std::string text;
  for (int i = 1; i <= total; ++i) {
    const std::optional<std::string> line = Unescaped(lines.Next());
    if (!line) lines.Fail("a line of the " + std::string(what) + " is not escaped text");
    text += *line;
    if (i < total) text += '\n';
  }
  return text;
}

// The data files a recording may carry: no other name ever becomes a file of the replay.
constexpr std::array<const char*, 3> kDataFileNames = {LeagueFileName, HelpFileName, TipsFileName};

void ReadDataFile(Lines& lines, RecordingHeader& header) {
  const std::string_view rest = lines.After("data-file");
  const std::size_t blank = rest.find(' ');
  // Without a blank the name is the whole rest, so the refusal can still quote it. The test for
  // npos also keeps blank + 1 from wrapping round to 0 further down.
  const std::string_view name = rest.substr(0, blank);
  bool known = false;
  for (const char* dataName : kDataFileNames) known = known || name == dataName;
  if (!known || blank == std::string_view::npos) {
    lines.Fail(Quoted(name) + " is no data file of the game");
  }
  for (const RecordedFile& file : header.dataFiles) {
    if (file.name == name) lines.Fail(Quoted(name) + " is there twice");
  }
  header.dataFiles.push_back(
      {std::string(name), ReadEscapedLines(lines, rest.substr(blank + 1), "data file")});
}

RecordedAnswer ReadAnswer(Lines& lines, int64_t& noKeys) {
  const std::string_view line = lines.Next();
  RecordedAnswer answer;
  answer.line = lines.Number();
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  // A line without a blank leaves rest empty, which NumberOf refuses for key and none. The word
  // waiting is compared with the whole line, so "waiting 1" is refused too.
  const std::string_view rest = blank == std::string_view::npos ? "" : line.substr(blank + 1);
  if (word == "key") {
    answer.kind = RecordedAnswer::Kind::kKey;
    answer.value = NumberOf(lines, rest, 0, UINT8_MAX);
  } else if (word == "none") {
    answer.kind = RecordedAnswer::Kind::kNoKey;
    answer.value = NumberOf(lines, rest, 1, INT32_MAX);
    // Checked after each run, so the 64-bit total can pass the bound by one run at most and never
    // overflows.
    noKeys += answer.value;
    if (noKeys > kMaxNoKeyAnswers) {
      lines.Fail("the runs of \"no key\" come to more than " + std::to_string(kMaxNoKeyAnswers) +
                 " answers");
    }
  } else if (line == "waiting") {
    answer.kind = RecordedAnswer::Kind::kKeyWaiting;
  } else {
    lines.Fail(Quoted(line) + " is no answer of a recording");
  }
  return answer;
}

// Format 1 named the version that recorded it; every one of them played the first rules.
constexpr std::string_view kFormatOneVersion = "0.1.0";
constexpr int kFormatOneRules = 1;

// Format 1 has a version line alone, which decides the rules; format 2 has rules before version,
// and its version decides nothing. Both must come out at the rules of the caller.
void ReadRules(Lines& lines, RecordingHeader& header, const std::string& name, int rules) {
  if (header.format == 1) {
    header.version = lines.After("version");
    if (header.version != kFormatOneVersion) {
      throw RecordingRefused(Escaped(name) + " was recorded by Zelvorn " + Short(header.version) +
                             ", whose rules this game does not know");
    }
    header.rules = kFormatOneRules;
  } else {
    header.rules = NumberOf(lines, lines.After("rules"), 1, INT32_MAX);
    header.version = lines.After("version");
  }
  if (header.rules != rules) {
    throw RecordingRefused(Escaped(name) + " was recorded by a game of rules " +
                           std::to_string(header.rules) + "; this game plays rules " +
                           std::to_string(rules) + ", whose games it does not fit");
  }
}

}  // namespace

Recording ParseRecording(std::string_view text, const std::string& name, int rules) {
  if (text.size() > kMaxInputFileBytes) {
    throw RecordingRefused(Escaped(name) + " is larger than a recording can be (" +
                           std::to_string(kMaxInputFileBytes >> 20) + " MiB)");
  }
  const std::string kind = std::string(kRecordingKind) + ' ';
  // The blank is part of the prefix and no line feed is, so the first line is at least as long as
  // kind and the substr calls on it stay in range.
  if (!text.starts_with(kind)) {
    throw RecordingRefused(Escaped(name) + " is not a recording of a Zelvorn game");
  }
  Lines lines(text, name);
  const std::string_view format = lines.Next();
  Recording recording;
  RecordingHeader& header = recording.header;
  const std::optional<int> number = WholeNumber<int>(format.substr(kind.size()));
  if (!number || *number < 1 || *number > kRecordingFormat) {
    throw RecordingRefused(Escaped(name) + " is a recording of format " +
                           Short(format.substr(kind.size())) + "; this game replays formats 1 to " +
                           std::to_string(kRecordingFormat));
  }
  header.format = *number;
  ReadRules(lines, header, name, rules);
  header.seed = NumberOf(lines, lines.After("seed"), uint32_t{0}, UINT32_MAX);
  ReadSize(lines, header);
  // In format 1 such a line is not skipped: it falls through to ReadAnswer, which refuses it. The
  // same happens to saved-names standing before saved-game, as each optional part is looked for
  // once, in this order.
  if (header.format >= 2) {
    while (lines.Peek().starts_with("data-file ")) ReadDataFile(lines, header);
  }
  if (lines.Peek().starts_with("saved-game ")) {
    header.savedGame = ReadEscapedLines(lines, lines.After("saved-game"), "saved game");
  }
  if (lines.Peek().starts_with("saved-names ")) {
    header.savedNames = ReadEscapedLines(lines, lines.After("saved-names"), "saved game's names");
  }
  // One answer a line at most: the answers are most of a recording's memory, kept to
  // their size rather than grown by doubling.
  recording.answers.reserve(lines.LinesLeft());
  int64_t noKeys = 0;
  while (!lines.AtEnd()) {
    if (header.format >= 2 && lines.Peek().starts_with("pauses ")) {
      recording.pausesAtEnd = NumberOf(lines, lines.After("pauses"), 1, INT32_MAX);
      // Even an empty line after the pauses is refused.
      if (!lines.AtEnd()) lines.Fail("the pauses a game stopped in come last");
      break;
    }
    recording.answers.push_back(ReadAnswer(lines, noKeys));
  }
  return recording;
}

// A file that cannot be read is an ordinary case here and gives nothing, whereas ReadRecording
// turns the same error into a refusal.
std::optional<std::string> FileText(const std::filesystem::path& path) {
  try {
    return ReadInputFile(path.string());
  } catch (const FileIoError&) {
    return std::nullopt;
  }
}

Recording ReadRecording(const std::string& path) {
  std::string text;
  try {
    text = ReadInputFile(path);
  } catch (const FileIoError& error) {
    throw RecordingRefused(error.what());
  }
  return ParseRecording(text, path, kRulesNumber);
}

namespace {

// A file's text as the count of its lines, ending the line that names the file, and then
// the lines, each escaped.
std::string EscapedLinesText(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // The piece after the last line feed is kept even when empty: "a\nb\n" gives a, b and an empty
  // piece, so the count is 3, and ReadEscapedLines, joining three lines with two line feeds, gets
  // the final one back.
  pieces.push_back(text);
  std::string lines = ' ' + std::to_string(pieces.size()) + '\n';
  for (const std::string_view piece : pieces) lines += Escaped(piece) + '\n';
  return lines;
}

}  // namespace

// Writes the current format whatever header.format holds, so a header read from format 1 comes out
// as format 2.
std::string RecordingHeaderText(const RecordingHeader& header) {
  std::string text = std::string(kRecordingKind) + ' ' + std::to_string(kRecordingFormat) +
                     "\nrules " + std::to_string(header.rules) + "\nversion " + header.version +
                     "\nseed " + std::to_string(header.seed) + "\nsize " +
                     std::to_string(header.columns) + 'x' + std::to_string(header.rows) + '\n';
  for (const RecordedFile& file : header.dataFiles) {
    text += "data-file " + file.name + EscapedLinesText(file.text);
  }
  if (header.savedGame) text += "saved-game" + EscapedLinesText(*header.savedGame);
  if (header.savedNames) text += "saved-names" + EscapedLinesText(*header.savedNames);
  return text;
}

// Each line carries its own line feed, so that results can simply be joined. For kKeyWaiting the
// value is ignored.
std::string RecordedLine(const RecordedAnswer& answer) {
  switch (answer.kind) {
    case RecordedAnswer::Kind::kKey:
      return "key " + std::to_string(answer.value) + '\n';
    case RecordedAnswer::Kind::kNoKey:
      return "none " + std::to_string(answer.value) + '\n';
    case RecordedAnswer::Kind::kKeyWaiting:
      break;
  }
  return "waiting\n";
}

std::string PausesLine(int32_t pauses) {
  return "pauses " + std::to_string(pauses) + '\n';
}

}  // namespace zelvorn
