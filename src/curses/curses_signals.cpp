/*
 * Carries signals from handlers into ordinary code: a handler notes an ending signal's number and
 * writes a byte to a pipe, and ThrowIfEnding later throws that number. Handlers receive no object,
 * so the state they share with the watch lives at file scope.
 */
#include "curses/curses_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace zelvorn {

namespace {

constexpr std::array<int, 4> kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// A type that a handler may set while other code reads it; 0 means none yet, and a later signal
// replaces an earlier one.
volatile std::sig_atomic_t endingSignal = 0;
int wakeRead = -1;
int wakeWrite = -1;
struct sigaction oldWindowSizeAction {};
std::array<struct sigaction, kEndingSignals.size()> oldEndingActions{};

void Wake() {
  // The interrupted code may be about to read errno, which write can change.
  const int savedErrno = errno;
  const char byte = 1;
  // The pipe is non-blocking: when it is full, the waiting side is woken already.
  [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
  errno = savedErrno;
}

void OnEndingSignal(int signal) {
  endingSignal = signal;
  Wake();
}

void OnWindowSize(int signal, siginfo_t* info, void* context) {
  // The flag says which of the two handler members is in use.
  if (oldWindowSizeAction.sa_flags & SA_SIGINFO) {
    if (oldWindowSizeAction.sa_sigaction != nullptr) {
      oldWindowSizeAction.sa_sigaction(signal, info, context);
    }
  } else if (oldWindowSizeAction.sa_handler != SIG_DFL &&
             oldWindowSizeAction.sa_handler != SIG_IGN) {
    oldWindowSizeAction.sa_handler(signal);
  }
  Wake();
}

void MakeNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

SignalWatch::SignalWatch() {
  std::array<int, 2> fds{};
  if (pipe(fds.data()) != 0) throw std::runtime_error("cannot create the signal pipe");
  // Set before any handler is installed, since Wake writes to this pipe.
  wakeRead = fds[0];
  wakeWrite = fds[1];
  MakeNonBlocking(wakeRead);
  MakeNonBlocking(wakeWrite);
  endingSignal = 0;

  // No SA_RESTART: a signal must break a wait off, not resume it.
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndingSignal;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &action, &oldEndingActions[i]);
  }
  struct sigaction windowSize {};
  sigemptyset(&windowSize.sa_mask);
  windowSize.sa_flags = SA_SIGINFO;
  windowSize.sa_sigaction = OnWindowSize;
  sigaction(SIGWINCH, &windowSize, &oldWindowSizeAction);
}

SignalWatch::~SignalWatch() {
  // Handlers go back first, so none of them writes to a closed pipe.
  sigaction(SIGWINCH, &oldWindowSizeAction, nullptr);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &oldEndingActions[i], nullptr);
  }
  close(wakeRead);
  close(wakeWrite);
  wakeRead = wakeWrite = -1;
}

int SignalWatch::WakeFd() const {
  return wakeRead;
}

void SignalWatch::Drain() {
  std::array<char, 64> buffer{};
  // An empty pipe makes the non-blocking read fail, which ends the loop.
  while (read(wakeRead, buffer.data(), buffer.size()) > 0) {
  }
}

void SignalWatch::ThrowIfEnding() const {
  // The number is not cleared, so later calls throw again.
  if (endingSignal != 0) throw TerminalSignal{endingSignal};
}

}  // namespace zelvorn
