"""Runs the real game binary on a pseudo-terminal of its own under strace, so that what
reaches the terminal can be told write by write: which `write` calls a key brought about,
and the bytes of each. The end-to-end frame tests and the terminal benchmarks use it."""

import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import termios
import fcntl
import time

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A terminfo entry like xterm-256color that also offers synchronized output (mode 2026).
SYNC_TERMINFO = "zelvorn-sync|xterm with synchronized output,\n" \
                "\tSync=\\E[?2026%?%p1%{1}%-%tl%eh%;,\n\tuse=xterm-256color,\n"

KEYS = {"Escape": b"\x1b", "Enter": b"\r", "Up": b"\x1b[A", "Down": b"\x1b[B",
        "Right": b"\x1b[C", "Left": b"\x1b[D", "Space": b" ", "C-c": b"\x03"}

# The game waiting for a key: a poll without a time-out that has not returned.
KEY_WAIT = re.compile(r"^\d+\.\d+ poll\(\[.*\], \d+, -1$")
POLL_SECONDS = 0.02
CALL = re.compile(r'^(\d+\.\d+) (read|write)\((\d+), "((?:[^"\\]|\\.)*)"(?:\.\.\.)?, \d+\) += (-?\d+)')


def compile_sync_terminfo(folder):
    """Compiles the synchronized-output entry into folder; returns its TERM name."""
    source = os.path.join(folder, "sync.src")
    with open(source, "w") as f:
        f.write(SYNC_TERMINFO)
    subprocess.run(["tic", "-x", "-o", folder, source], check=True, capture_output=True)
    return "zelvorn-sync"


class TracedGame:
    """The game on a pseudo-terminal, its reads of the keyboard and writes to the terminal
    recorded by strace. Keys are sent one at a time, and each waits until the game has read
    it and waits for the next, so every write afterwards belongs to that key. An untraced
    game (trace=False, for the benchmarks' timings) can only be watched for quiet instead.
    Use it as a context manager, or end it with finish()."""

    def __init__(self, binary, args=(), term="xterm-256color", terminfo=None,
                 columns=80, rows=25, trace=True):
        if trace and shutil.which("strace") is None:
            raise RuntimeError("strace is not installed (scripts/install-deps installs it)")
        self.binary = os.path.abspath(binary)
        self.traced = trace
        self.workdir = tempfile.mkdtemp(prefix="zelvorn-trace-")
        self.trace_path = os.path.join(self.workdir, "trace.txt")
        command = [self.binary, *args]
        if trace:
            command = ["strace", "-o", self.trace_path, "-e", "trace=read,write,poll",
                       "-e", "signal=none", "-ttt", "-xx", "-s", "1000000", *command]
        env = dict(os.environ, TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        if terminfo:
            env["TERMINFO"] = terminfo
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(REPO_ROOT)
            os.execvpe(command[0], command, env)
        self.ended = False
        self.sent = 0
        self.trace = GrowingTrace(self.trace_path)
        self.resize(columns, rows)
        self.output = bytearray()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if not self.ended:
            self.finish()
        return False

    def resize(self, columns, rows):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def read_for(self, seconds):
        """Takes what the game writes for that long; returns when each piece came."""
        arrivals = []
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return arrivals
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    piece = os.read(self.fd, 1 << 20)
                except OSError:
                    return arrivals
                arrivals.append((time.monotonic(), piece))
                self.output.extend(piece)

    def settle(self, quiet=0.3, timeout=20):
        """Waits until the game has written nothing for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.read_for(quiet):
                return
        raise RuntimeError("the game never went quiet")

    def wait_for_key_wait(self, timeout=30):
        """Takes what the game writes until, by the trace, it has read every key sent and
        waits for the next: its last call a poll of the keyboard without end, unfinished."""
        deadline = time.monotonic() + timeout
        while self.trace.keys_read() < self.sent or not KEY_WAIT.match(self.trace.unfinished):
            if time.monotonic() > deadline:
                raise RuntimeError("the game never came to wait for a key (%d of %d bytes "
                                   "read)" % (self.trace.keys_read(), self.sent))
            self.read_for(POLL_SECONDS)

    def start(self, timeout=20):
        """Waits for the first frame and then until the game waits for a key. A game that
        does not get so far is ended, and its scratch folder goes with it."""
        try:
            deadline = time.monotonic() + timeout
            while not self.output:
                if time.monotonic() > deadline:
                    raise RuntimeError("the game showed nothing")
                self.read_for(0.05)
            if self.traced:
                self.wait_for_key_wait()
            else:
                self.settle(quiet=1.0)
        except BaseException:
            self.finish()
            raise

    def send(self, *keys, quiet=0.3):
        """Sends the keys one at a time; quiet is how long an untraced game must write
        nothing before the next."""
        for key in keys:
            self.sent += os.write(self.fd, KEYS.get(key, key.encode() if isinstance(key, str)
                                                    else key))
            if self.traced:
                self.wait_for_key_wait()
            else:
                self.settle(quiet)

    def finish(self):
        """Ends the game with Ctrl-C; returns the traced calls as (seconds, call, fd, bytes)."""
        self.ended = True
        try:
            os.write(self.fd, b"\x03")
        except OSError:
            pass
        deadline = time.monotonic() + 10
        while os.waitpid(self.pid, os.WNOHANG) == (0, 0):
            if time.monotonic() > deadline:
                os.kill(self.pid, signal.SIGTERM)
                os.waitpid(self.pid, 0)
                break
            self.read_for(POLL_SECONDS)
        os.close(self.fd)
        calls = []
        if os.path.exists(self.trace_path):
            with open(self.trace_path) as f:
                for line in f:
                    match = CALL.match(line)
                    if match and int(match.group(5)) > 0:
                        data = bytes.fromhex(match.group(4).replace("\\x", ""))
                        calls.append((float(match.group(1)), match.group(2), int(match.group(3)),
                                      data))
        shutil.rmtree(self.workdir, ignore_errors=True)
        return calls


class GrowingTrace:
    """strace's output as it grows: the keyboard bytes read in its finished lines, and
    the call it is in the middle of."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.read_bytes = 0
        self.unfinished = ""

    def keys_read(self):
        if not os.path.exists(self.path):
            return 0
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            grown = f.read()
        self.offset += len(grown)
        lines = (self.unfinished.encode() + grown).split(b"\n")
        self.unfinished = lines.pop().decode(errors="replace")
        for line in lines:
            match = CALL.match(line.decode(errors="replace"))
            if match and match.group(2) == "read" and match.group(3) == "0":
                self.read_bytes += max(0, int(match.group(5)))
        return self.read_bytes


def frames_by_key(calls, timed=False):
    """The writes to the terminal grouped by the key read before them: a list of
    (key bytes, [write bytes, ...]); the first entry's key is b"" (start-up). Timed, each
    write is (seconds, bytes)."""
    groups = [(b"", [])]
    reading = False
    for seconds, call, fd, data in calls:
        if call == "read" and fd == 0:
            if not reading:
                groups.append((b"", []))
            groups[-1] = (groups[-1][0] + data, groups[-1][1])
            reading = True
        elif call == "write" and fd == 1:
            groups[-1][1].append((seconds, data) if timed else data)
            reading = False
    return groups


def split_at_pauses(timed_writes, pause):
    """Timed writes cut into frames wherever the game wrote nothing for `pause` seconds:
    a list of [write bytes, ...]."""
    frames = []
    last = None
    for seconds, data in timed_writes:
        if last is None or seconds - last >= pause:
            frames.append([])
        frames[-1].append(data)
        last = seconds
    return frames
