"""Holds a game in a real terminal at the start of one of its pauses, however slow the
machine, so that a test can ask something of it there (end, a smaller window) and then
tell from the game's own system calls whether it waited on afterwards. No clock of the
test's enters into it.

The game's pauses and key waits poll its signal pipe beside the keyboard; curses' own looks
at the keyboard do not. strace, attached while the game waits for a key, stops it (SIGSTOP)
at each poll of that pipe from then on and lets the others pass, so that nothing holds the
game between the start of a pause and its wait; the test lets it go on stop by stop until
it stands at the wait it wants.
"""

import os
import re
import signal
import subprocess
import time

from harness import DEFAULT_TIMEOUT, POLL_SECONDS, CheckFailed, dump

STOPPED = "--- stopped by SIGSTOP ---"
POLL = re.compile(r"^poll\(\[.*\], \d+, (-?\d+)\)")


class PauseHold:
    """strace on a game of a GameTerminal(traceable=True), attached while it waits for a
    key. Use it as a context manager: leaving it lets the game go on untraced."""

    def __init__(self, game):
        self.game = game
        self.pid = int(game.read_file("pid"))
        self.log = game.path("waits.log")
        self.released = 0
        fds = "/proc/%d/fd" % self.pid
        links = {os.readlink(os.path.join(fds, fd)) for fd in os.listdir(fds)}
        pipes = sorted(link for link in links if link.startswith("pipe:"))
        if not pipes:
            raise CheckFailed("the game has no signal pipe to wait on")
        with open(game.path("strace.err"), "w") as errors:
            self.strace = subprocess.Popen(
                ["strace", "-p", str(self.pid), "-o", self.log, "-e", "trace=poll",
                 *[arg for path in pipes for arg in ("-P", path)],
                 "-e", "inject=poll:signal=SIGSTOP", "-e", "signal=SIGSTOP,SIGCONT"],
                stdout=subprocess.DEVNULL, stderr=errors)
        # strace says so once it has the game, which goes no further until it is traced.
        attached = "Process %d attached" % self.pid
        self.wait_for(lambda: attached in read(game.path("strace.err")), "strace to attach")

    def __enter__(self):
        return self

    def __exit__(self, failure, *rest):
        self.close(failed=failure is not None)
        return False

    def close(self, failed=False):
        """Detaches strace and lets the game go on, which is sound while it stands at a
        stop: no other stop is then on its way. After a failure it may not, and it ends."""
        if self.strace.poll() is not None:
            return  # the game has ended, and strace with it
        self.strace.terminate()
        self.strace.wait()
        try:
            os.kill(self.pid, signal.SIGKILL if failed else signal.SIGCONT)
        except ProcessLookupError:
            pass

    def lines(self):
        return read(self.log).split("\n")

    def wait_for(self, found, what, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            result = found()
            if result:
                return result
            if time.monotonic() > deadline:
                raise CheckFailed("waited %ds for %s; the screen was:\n%s\nand the trace:\n%s"
                                  % (timeout, what, dump(self.game.screen()),
                                     "\n".join(self.lines()[-20:])))
            time.sleep(POLL_SECONDS)

    def next_stop(self):
        """Waits until the game stands at its next stop; returns the stop's line in the
        trace and the time-out of the poll it stopped at, or None for both once the game
        has ended."""
        def stop():
            lines = self.lines()
            stops = [i for i, line in enumerate(lines) if line == STOPPED]
            if len(stops) > self.released:
                at = stops[self.released]
                return at, self.timeouts(lines[:at])[-1]
            if self.strace.poll() is not None:  # the game has gone, and strace with it
                return None, None
            return None
        return self.wait_for(stop, "the game's next wait")

    def release(self):
        """Lets the game go on from the stop it stands at."""
        os.kill(self.pid, signal.SIGCONT)
        self.released += 1

    def hold_at(self, wanted):
        """Lets the game go on, stop by stop, until it stands at a wait whose time-out in
        milliseconds (-1: a key wait) is wanted. Returns that stop's line in the trace."""
        while True:
            at, timeout = self.next_stop()
            if at is None:
                raise CheckFailed("the game ended before the wait held for; the trace:\n%s"
                                  % "\n".join(self.lines()[-20:]))
            if wanted(timeout):
                return at
            self.release()

    def run_to_end(self, since):
        """Lets the game go on, stop by stop, until it ends or pauses again after the
        trace's line `since`."""
        while not self.pauses_since(since):
            at, _ = self.next_stop()
            if at is None:
                return
            self.release()

    def pauses_since(self, since):
        """The time-outs of the timed waits the game began after the trace's line `since`."""
        return [timeout for timeout in self.timeouts(self.lines()[since + 1:]) if timeout > 0]

    @staticmethod
    def timeouts(lines):
        return [int(match.group(1)) for match in map(POLL.match, lines) if match]


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""
