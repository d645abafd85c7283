#pragma once

namespace zelvorn {

// A signal that ends the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT) arrived, or the
// terminal went away (reported as SIGHUP). Thrown out of the terminal so that the
// terminal is restored on the way out; main() then ends with that signal.
struct TerminalSignal {
  int signal = 0;
};

// Watches the signals that end the program and the window-size signal while the game
// runs, without doing anything in the handlers but note them: each signal writes a byte
// to a pipe, so a wait on the keyboard that also watches WakeFd() wakes up at once, and
// the program ends from its normal flow with the terminal restored. The handler that was
// in place for the window-size signal (the terminal library's) still gets it. One watch
// at a time; the old handlers come back when it is destroyed.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable once a signal has arrived since the last Drain.
  int WakeFd() const;
  void Drain();
  // Throws TerminalSignal once an ending signal has arrived.
  void ThrowIfEnding() const;
};

}  // namespace zelvorn
