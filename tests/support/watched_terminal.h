#pragma once

#include <cstdint>
#include <vector>

#include "support/scripted_terminal.h"

namespace zelvorn::test {

// A scripted terminal that keeps the screen as it stood at every key read, so a test can
// look at each step of a dialogue, not only the last.
class WatchedTerminal : public ScriptedTerminal {
 public:
  uint8_t ReadKey() override {
    if (keepScreens) screensAtReads.push_back(Shown());
    return ScriptedTerminal::ReadKey();
  }
  std::vector<Screen> screensAtReads;
  bool keepScreens = true;
};

}  // namespace zelvorn::test
