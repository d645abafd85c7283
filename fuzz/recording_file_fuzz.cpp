// Reads any bytes as a recording: a recording is outside input, sent along with a bug
// report. The reader must never crash and must refuse only with RecordingRefused; what it
// accepts must write back to a recording that reads as the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "recording/recording_file.h"

namespace {

using zelvorn::RecordedAnswer;
using zelvorn::Recording;

bool SameAnswers(const Recording& a, const Recording& b) {
  if (a.answers.size() != b.answers.size()) return false;
  for (std::size_t i = 0; i < a.answers.size(); ++i) {
    if (a.answers[i].kind != b.answers[i].kind || a.answers[i].value != b.answers[i].value) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Recording recording;
  try {
    recording = zelvorn::ParseRecording(text, "fuzz.rec", ZELVORN_VERSION);
  } catch (const zelvorn::RecordingRefused&) {
    return 0;
  }
  std::ostringstream out;
  zelvorn::WriteRecordingHeader(out, recording.header);
  for (const RecordedAnswer& answer : recording.answers) {
    zelvorn::WriteRecordedAnswer(out, answer);
  }
  const Recording again = zelvorn::ParseRecording(out.str(), "fuzz.rec", ZELVORN_VERSION);
  const auto& h = recording.header;
  const auto& g = again.header;
  if (h.seed != g.seed || h.columns != g.columns || h.rows != g.rows ||
      h.savedGame != g.savedGame || !SameAnswers(recording, again)) {
    std::abort();
  }
  return 0;
}
