#pragma once

#include <cstdint>
#include <memory>

#include "console/terminal.h"

namespace zelvorn {

// The real terminal, through ncursesw. Shows each code page 437 byte as its Unicode glyph
// (or a plain ASCII stand-in where the locale cannot show it) in the game's 16 colours on
// its own black background, centred in a window larger than 80 x 25; a smaller window
// gets a plain message instead until it is large enough again. Keys are decoded into the
// game's one-byte codes. The terminal is restored when the object goes, and signals that
// end the program come out of the waits as TerminalSignal so that it does go.
//
// While the window is too small the game is paused: ReadKey and Sleep wait until the
// window is large enough, and keys typed meanwhile are dropped, since the player cannot
// see what they would do. Ctrl-C is the exception: it is kept and ends the game. A pause
// (Sleep) watches the keyboard and the signals as a key wait does: Ctrl-C or an ending
// signal ends it and the game at once.
class CursesTerminal : public Terminal {
 public:
  // Throws std::runtime_error when the terminal cannot be opened.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Show(const Screen& screen) override;
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  void Sleep(int milliseconds) override;

 private:
  class Session;
  std::unique_ptr<Session> session_;
};

}  // namespace zelvorn
