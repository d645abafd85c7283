#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace zelvorn {

// The terminal of the browser page. Show hands the 80 x 25 cells to the page, as Unicode
// glyphs with their colours and blink, for it to draw as 25 rows of text. ReadKey and
// Sleep wait on the browser's own event loop (the program is built with Asyncify), so the
// page stays alive while the game waits. The page queues every key press; they are
// decoded here, in the order typed, into the game's one-byte codes, and a press that
// means nothing to the game is dropped alone.
//
// Ctrl-C ends the game from a pause as it does from a key wait, and with the same blank
// screen. After every Show, afterShow runs (the saved game is kept in the browser there).
class WebTerminal : public Terminal {
 public:
  explicit WebTerminal(std::function<void()> afterShow) : afterShow_(std::move(afterShow)) {}

  void Show(const Screen& screen) override;
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  void Sleep(int milliseconds) override;

 private:
  void TakeBrowserKeys();

  std::function<void()> afterShow_;
  KeyDecoder decoder_;
  std::deque<uint8_t> keys_;
};

}  // namespace zelvorn
