#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace zelvorn {

// A terminal for tests: keys come from a queue, Sleep only moves a virtual clock, and a
// read with no key left throws at once so that a test fails instead of hanging.
class ScriptedTerminal : public Terminal {
 public:
  void Show(const Screen& screen) override;
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  void Sleep(int milliseconds) override;

  // Keys to be read in order, available at once.
  void Press(std::initializer_list<uint8_t> keys);
  void Press(uint8_t key) { Press({key}); }
  // Every byte of the text as a key.
  void Type(std::string_view text);
  // A key that becomes available only once the virtual clock reaches atMs.
  void PressAt(int64_t atMs, uint8_t key);

  int64_t Now() const { return nowMs_; }
  std::size_t KeysLeft() const { return keys_.size(); }
  const Screen& Shown() const { return shown_; }
  int ShowCount() const { return showCount_; }
  // Called after every Sleep, with the screen as last shown; lets a test look at a frame.
  std::function<void(const ScriptedTerminal&)> onSleep;

 private:
  struct ScriptedKey {
    int64_t atMs;
    uint8_t code;
  };
  std::deque<ScriptedKey> keys_;
  int64_t nowMs_ = 0;
  Screen shown_;
  int showCount_ = 0;
};

// The characters of a screen row (1..25) as a string without its trailing blanks, for
// readable assertions.
std::string Row(const Screen& screen, int row);
// A row's text without the blanks on either side.
std::string Trimmed(const Screen& screen, int row);
// The characters of columns first..last of a row.
std::string Cells(const Screen& screen, int row, int first, int last);

}  // namespace zelvorn
