// Reads any bytes as a recording and replays what it accepts: a recording is outside input,
// sent along with a bug report. The reader must never crash and must refuse only with
// RecordingRefused; what it accepts must write back to a recording that reads as the same,
// and must replay with no terminal to some end, or be found to leave the game it
// recorded, without a fault of memory or of the game's own checks.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "recording/recording_file.h"
#include "recording/replay_check.h"
#include "recording/replay_terminal.h"
#include "recording/rules_number.h"
#include "shell/program.h"
#include "state/fatal_error.h"

namespace {

using zelvorn::RecordedAnswer;
using zelvorn::Recording;

// The replays a run can afford: a recording may stand for days of play, a fuzz input not.
constexpr int64_t kMostAnswersReplayed = 20000;

bool SameAnswers(const Recording& a, const Recording& b) {
  if (a.answers.size() != b.answers.size() || a.pausesAtEnd != b.pausesAtEnd) return false;
  for (std::size_t i = 0; i < a.answers.size(); ++i) {
    if (a.answers[i].kind != b.answers[i].kind || a.answers[i].value != b.answers[i].value) {
      return false;
    }
  }
  return true;
}

int64_t AnswersGiven(const Recording& recording) {
  int64_t count = recording.pausesAtEnd;
  for (const RecordedAnswer& answer : recording.answers) {
    count += answer.kind == RecordedAnswer::Kind::kNoKey ? answer.value : 1;
  }
  return count;
}

std::string Written(const Recording& recording) {
  std::string text = zelvorn::RecordingHeaderText(recording.header);
  for (const RecordedAnswer& answer : recording.answers) text += zelvorn::RecordedLine(answer);
  if (recording.pausesAtEnd > 0) text += zelvorn::PausesLine(recording.pausesAtEnd);
  return text;
}

void Replay(const Recording& recording) {
  try {
    zelvorn::ReplayToEnd(recording, std::string(ZELVORN_SOURCE_DIR) + "/zelvor/",
                         [](zelvorn::Game& game, const zelvorn::GameFolders& folders) {
                           zelvorn::RunGame(game, folders);
                         });
  } catch (const zelvorn::ReplayLeftRecording&) {
  } catch (const zelvorn::FatalFileError&) {
    // A data file the recording carries that the game cannot use ends it, as it would.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Recording recording;
  try {
    recording = zelvorn::ParseRecording(text, "fuzz.rec", zelvorn::kRulesNumber);
  } catch (const zelvorn::RecordingRefused&) {
    return 0;
  }
  // Written again it is of the current format, whichever it was read as.
  recording.header.format = zelvorn::kRecordingFormat;
  const Recording again =
      zelvorn::ParseRecording(Written(recording), "fuzz.rec", zelvorn::kRulesNumber);
  const auto& h = recording.header;
  const auto& g = again.header;
  if (h.seed != g.seed || h.columns != g.columns || h.rows != g.rows ||
      h.dataFiles != g.dataFiles || h.savedGame != g.savedGame || h.savedNames != g.savedNames ||
      !SameAnswers(recording, again)) {
    std::abort();
  }
  if (AnswersGiven(recording) <= kMostAnswersReplayed) Replay(recording);
  return 0;
}
