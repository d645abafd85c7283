#pragma once

#include <string>
#include <string_view>

#include "recording/recording_output.h"

namespace zelvorn::test {

// What a recording's file would hold: the lines written for good, then the tail last
// written.
class TextOutput : public RecordingOutput {
 public:
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) in the order RecordingOutput gives
  void Write(std::string_view lines, std::string_view tail) override {
    kept_ += lines;
    tail_ = tail;
  }
  std::string Text() const { return kept_ + tail_; }

 private:
  std::string kept_;
  std::string tail_;
};

}  // namespace zelvorn::test
