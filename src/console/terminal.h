#pragma once

#include <cstdint>

#include "console/screen.h"

namespace zelvorn {

// The one seam between the game and a real terminal. The game draws into a Screen and
// hands it over before every wait; nothing else in the game knows how it is shown.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen as it now stands; only what changed needs to reach the terminal.
  virtual void Show(const Screen& screen) = 0;
  // True when a key can be read without waiting.
  virtual bool KeyWaiting() = 0;
  // Waits for one key press and returns its one-byte game code (see keys.h).
  virtual uint8_t ReadKey() = 0;
  virtual void Sleep(int milliseconds) = 0;
};

}  // namespace zelvorn
