"""Runs the real game binary in a real terminal (a detached tmux session) for end-to-end
tests: sends keys, reads the screen with its colours, resizes the window, and tells how
the program ended and whether it left the terminal as it found it.

The game runs inside an ordinary shell in the tmux pane, so that after the game has ended
the same terminal can be asked for its modes (stty -a). Every wait polls the screen with
a generous time-out; nothing here sleeps for a fixed time to let the game catch up.
"""

import array
import fcntl
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

POLL_SECONDS = 0.02
DEFAULT_TIMEOUT = 30
# A live match at Normal speed lasts at least 91 x 125 ms plus 2 s of half time, and its
# events add more; this is a generous bound for the whole of it.
LIVE_MATCH_TIMEOUT = 120
REPO_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# SGR colour numbers as tmux reports them, and the game's colour numbers they stand for.
ANSI_TO_GAME = {0: 0, 4: 1, 2: 2, 6: 3, 1: 4, 5: 5, 3: 6, 7: 7}


class CheckFailed(Exception):
    pass


class StyledCell:
    """One cell of the screen: its character, colours (None for the terminal's default)
    and whether it is bold or blinks."""

    def __init__(self, char, foreground, background, bold, blink):
        self.char = char
        self.foreground = foreground
        self.background = background
        self.bold = bold
        self.blink = blink

    def game_colour(self):
        """The game's colour number 0..15 of the text, or None for a default colour."""
        if self.foreground is None:
            return None
        base = ANSI_TO_GAME[self.foreground % 8]
        bright = self.foreground >= 8 or self.bold
        return base + 8 if bright else base

    def game_background(self):
        if self.background is None:
            return None
        return ANSI_TO_GAME[self.background % 8]


def parse_styled_line(line):
    """Turns a line of `capture-pane -e` output into StyledCells."""
    cells = []
    foreground = background = None
    bold = blink = False
    for token in re.findall(r"\x1b\[([0-9;]*)m|(.)", line):
        sgr, char = token
        if char:
            cells.append(StyledCell(char, foreground, background, bold, blink))
            continue
        codes = [int(code) if code else 0 for code in sgr.split(";")]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == 0:
                foreground = background = None
                bold = blink = False
            elif code == 1:
                bold = True
            elif code == 22:
                bold = False
            elif code == 5:
                blink = True
            elif code == 25:
                blink = False
            elif 30 <= code <= 37:
                foreground = code - 30
            elif 90 <= code <= 97:
                foreground = code - 90 + 8
            elif code == 39:
                foreground = None
            elif 40 <= code <= 47:
                background = code - 40
            elif 100 <= code <= 107:
                background = code - 100 + 8
            elif code == 49:
                background = None
            elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                if code == 38:
                    foreground = codes[i + 2]
                else:
                    background = codes[i + 2]
                i += 2
            i += 1
    return cells


class GameTerminal:
    """The game binary running in its own tmux server, in a window of width x height."""

    def __init__(self, binary, args=(), width=80, height=25, env=(), held=False,
                 traceable=False):
        if shutil.which("tmux") is None:
            raise CheckFailed("tmux is not installed")
        if held and shutil.which("strace") is None:
            raise CheckFailed("strace is not installed (scripts/install-deps installs it)")
        self.binary = os.path.abspath(binary)
        self.args = list(args)
        self.width = width
        self.height = height
        # "NAME=value" settings for the game's shell, over the usual ones.
        self.env = list(env)
        # A held game stands still on its first frame until release(): it runs under
        # strace, which stops it (SIGSTOP) at its first look at the keyboard, right after
        # that frame is written, so that a test sees a screen the game leaves by itself
        # however slow the machine.
        self.held = held
        # A traceable game may be stopped and followed by strace attached to it later
        # (pause_hold.py).
        self.traceable = traceable
        self.workdir = tempfile.mkdtemp(prefix="zelvorn-e2e-")
        # A private server per run, its socket in the run's own directory, so that tests
        # can run side by side and leave nothing behind.
        self.socket = os.path.join(self.workdir, "tmux.socket")
        self.target = "game"
        # How many bytes the game had read when keys were last sent, if it was running.
        self.reads_before_keys = None

    # -- life cycle -------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                                capture_output=True, text=True, errors="replace")
        if check and result.returncode != 0:
            raise CheckFailed("tmux %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def start(self):
        shell = ["env", "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", *self.env,
                 "PS1=$ ", "ENV=", "sh"]
        self.tmux("new-session", "-d", "-x", str(self.width), "-y", str(self.height),
                  "-s", self.target, "-c", REPO_ROOT, shlex.join(shell))
        self.wait_for_screen(lambda lines: any(line.startswith("$") for line in lines),
                             "the shell prompt")
        # The game is run as a child of a small shell that notes its process id, so that
        # a signal can be sent to it, and the outer shell notes how it ended.
        inner = 'echo $$ > %s; exec "$@"' % shlex.quote(self.path("pid"))
        job = "sh -c %s zelvorn" % shlex.quote(inner)
        # LeakSanitizer cannot look at a process that strace traces, and would end a
        # sanitizer build's game with a failure of its own; the other checks stay on.
        untraced_leaks = ["env", "ASAN_OPTIONS=detect_leaks=0"]
        game = [self.binary, *self.args]
        if self.held:
            game = [*untraced_leaks, "strace", "-o", self.path("held.log"), "--seccomp-bpf",
                    "-e", "trace=poll", "-e", "inject=poll:signal=SIGSTOP:when=1",
                    "-e", "signal=SIGSTOP,SIGCONT", *game]
        elif self.traceable:
            game = [*untraced_leaks, *game]
            # Stopped by a tracer, the game must not be taken for a stopped job by the
            # interactive shell, which would take the terminal back from it: a shell of
            # its own, which does not watch for stops, waits for it in between.
            job = "sh -c %s %s" % (shlex.quote('sh -c "$0" zelvorn "$@"; exit $?'),
                                   shlex.quote(inner))
        command = "%s %s; echo $? > %s && mv %s %s" % (
            job, shlex.join(game), shlex.quote(self.path("exit.part")),
            shlex.quote(self.path("exit.part")), shlex.quote(self.path("exit")))
        self.run_in_shell(command)

    def close(self):
        # The shell notes how the game ended in the run's directory even as the server
        # goes: the directory is removed once the shell has gone too.
        shell = self.tmux("display-message", "-p", "-t", self.target, "#{pane_pid}",
                          check=False).strip()
        self.tmux("kill-server", check=False)
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while shell.isdigit() and running(int(shell)) and time.monotonic() < deadline:
            time.sleep(POLL_SECONDS)
        shutil.rmtree(self.workdir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.workdir, name)

    # -- keys and window --------------------------------------------------------------

    def send_keys(self, *keys):
        """tmux key names: "Escape", "Enter", "Up", "C-c", "M-t" ..."""
        self.reads_before_keys = self.game_reads()
        self.tmux("send-keys", "-t", self.target, *keys)

    def type_text(self, text):
        self.reads_before_keys = self.game_reads()
        self.tmux("send-keys", "-t", self.target, "-l", text)

    def wait_until_keys_read(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the program in the pane has read every byte sent to it, so that
        what the test does next cannot overtake the keys. tmux may not yet have written
        the last keys to the terminal when send-keys returns, and an empty input proves
        nothing until then: the game must also have read something since they were sent."""
        before = self.reads_before_keys

        def read_since():
            reads = self.game_reads()
            return before is None or reads is None or reads > before

        self.wait_for_pane(lambda fd: unread_bytes(fd) == 0 and read_since(),
                           lambda fd: "the program left %d bytes of input unread"
                           % unread_bytes(fd) if unread_bytes(fd) else
                           "the program never read the keys sent", timeout)

    def game_reads(self):
        """The bytes the game's process has read so far (its rchar), or None while it is
        not running. The process noted in the run's directory may be a tracer or a shell
        that runs the game as its child: the game is the last of that line."""
        try:
            with open(self.path("pid")) as f:
                pid = int(f.read())
            while True:
                with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                    children = f.read().split()
                if not children:
                    break
                pid = int(children[0])
            with open("/proc/%d/io" % pid) as f:
                return next(int(line.split()[1]) for line in f if line.startswith("rchar:"))
        except (OSError, ValueError, StopIteration):
            return None

    def wait_until_keys_arrive(self, timeout=DEFAULT_TIMEOUT):
        """Waits until keys sent stand in the terminal's input, for a program that is
        stopped and cannot read them yet."""
        self.wait_for_pane(lambda fd: unread_bytes(fd) > 0,
                           lambda fd: "the keys sent never reached the terminal", timeout)

    def wait_until_window_is(self, width, height, timeout=DEFAULT_TIMEOUT):
        """Waits until the terminal itself has the size (and the program in it has been
        sent its SIGWINCH), for a program that is stopped and cannot redraw yet."""
        self.wait_for_pane(lambda fd: window_size(fd) == (width, height),
                           lambda fd: "the terminal stayed %d x %d" % window_size(fd), timeout)

    def wait_for_pane(self, condition, failure, timeout):
        """Waits until the condition holds of the pane's terminal (an open descriptor)."""
        tty = self.tmux("display-message", "-p", "-t", self.target, "#{pane_tty}").strip()
        fd = os.open(tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            deadline = time.monotonic() + timeout
            while not condition(fd):
                if time.monotonic() > deadline:
                    raise CheckFailed(failure(fd))
                time.sleep(POLL_SECONDS)
        finally:
            os.close(fd)

    def run_in_shell(self, command):
        self.type_text(command)
        self.send_keys("Enter")

    def resize(self, width, height):
        self.tmux("resize-window", "-t", self.target, "-x", str(width), "-y", str(height))

    def signal_game(self, signal_number):
        os.kill(int(self.read_file("pid")), signal_number)

    def release(self, timeout=DEFAULT_TIMEOUT):
        """Lets a held game go on from its first frame, once strace has it stopped (a
        SIGCONT sent before the stop would be lost, and the game held for good)."""
        deadline = time.monotonic() + timeout
        while True:
            if os.path.exists(self.path("held.log")):
                with open(self.path("held.log"), errors="replace") as f:
                    if "--- stopped by SIGSTOP ---" in f.read():
                        break
            if time.monotonic() > deadline:
                raise CheckFailed("the game was not held at its first frame:\n%s"
                                  % dump(self.screen()))
            time.sleep(POLL_SECONDS)
        tracer = int(self.read_file("pid"))
        with open("/proc/%d/task/%d/children" % (tracer, tracer)) as f:
            os.kill(int(f.read().split()[0]), signal.SIGCONT)

    # -- the screen -------------------------------------------------------------------

    def screen(self):
        """The lines of the screen, 1-based rows at index row - 1."""
        lines = self.tmux("capture-pane", "-p", "-t", self.target).split("\n")
        return (lines + [""] * self.height)[: self.height]

    def styled_row(self, row):
        lines = self.tmux("capture-pane", "-p", "-e", "-t", self.target).split("\n")
        return parse_styled_line(lines[row - 1]) if row - 1 < len(lines) else []

    def wait_for_screen(self, condition, what, timeout=DEFAULT_TIMEOUT):
        """Waits until the condition holds on a settled screen: two captures in a row
        alike, so that a screen still being drawn is never read half-way."""
        deadline = time.monotonic() + timeout
        previous = None
        while True:
            lines = self.screen()
            if condition(lines) and lines == previous:
                return lines
            previous = lines
            if time.monotonic() > deadline:
                raise CheckFailed("waited %ds for %s; the screen was:\n%s"
                                  % (timeout, what, dump(lines)))
            time.sleep(POLL_SECONDS)

    def wait_for(self, text, row=None, column=None, timeout=DEFAULT_TIMEOUT):
        """Waits until text stands on the screen: anywhere, on a row (1-based), or on a
        row from a column (1-based)."""
        def found(lines):
            if row is None:
                return any(text in line for line in lines)
            if column is None:
                return text in lines[row - 1]
            return lines[row - 1][column - 1:column - 1 + len(text)] == text
        where = "" if row is None else " on row %d" % row
        where += "" if column is None else " from column %d" % column
        return self.wait_for_screen(found, repr(text) + where, timeout)

    # -- how it ended -----------------------------------------------------------------

    def read_file(self, name, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while not os.path.exists(self.path(name)):
            if time.monotonic() > deadline:
                raise CheckFailed("waited %ds for %s; the screen was:\n%s"
                                  % (timeout, name, dump(self.screen())))
            time.sleep(POLL_SECONDS)
        with open(self.path(name)) as f:
            return f.read().strip()

    def exit_code(self, timeout=DEFAULT_TIMEOUT):
        """The game's exit code, once it has ended."""
        return int(self.read_file("exit", timeout))

    def terminal_modes(self):
        """The modes of the terminal as the shell has it after the game: `stty -a`."""
        self.run_in_shell("stty -a > %s && mv %s %s" % (
            shlex.quote(self.path("stty.part")), shlex.quote(self.path("stty.part")),
            shlex.quote(self.path("stty"))))
        return re.split(r"[\s;]+", self.read_file("stty"))


def running(pid):
    """Whether the process is there and not yet ended (a zombie has)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError):
        return False


def unread_bytes(fd):
    waiting = array.array("i", [0])
    fcntl.ioctl(fd, termios.FIONREAD, waiting)
    return waiting[0]


def window_size(fd):
    rows, columns, _, _ = struct.unpack("HHHH", fcntl.ioctl(fd, termios.TIOCGWINSZ, bytes(8)))
    return columns, rows


def dump(lines):
    return "\n".join("%2d|%s" % (number, line) for number, line in enumerate(lines, 1))


class Checks:
    """Runs named checks, reports each, and ends the test with a summary line."""

    def __init__(self, title):
        self.title = title
        self.passed = 0
        self.failed = 0

    def run(self, name, check):
        try:
            check()
        except (CheckFailed, AssertionError) as failure:
            self.failed += 1
            print("FAIL %s\n%s" % (name, failure), flush=True)
        else:
            self.passed += 1
            print("ok   %s" % name, flush=True)

    def finish(self):
        print("%s: %d passed, %d failed" % (self.title, self.passed, self.failed))
        sys.exit(1 if self.failed else 0)


def skip_credits(game):
    """From the start to the New Game / Restore Game menu. The credits pass by themselves,
    so a test that waited to see them would lose the race on a slow machine; Escape skips
    them if they still run, and the menu ignores it once they have gone."""
    game.send_keys("Escape")
    game.wait_for("Restore Game", row=13)


def start_new_game(game, name="Tess Tester"):
    """From the credits to the first main menu of a new game, managing the first club of
    the Premier League (Down from "More" on the club list)."""
    skip_credits(game)
    game.send_keys("Enter")
    game.wait_for("Please enter your name", row=12)
    game.type_text(name)
    game.send_keys("Enter")
    game.wait_for("Select your team", row=1)
    game.send_keys("Down", "Enter")
    game.wait_for("Play Match", row=12)


def read_table(lines):
    """The ten rows of the table: name from column 17, then seven numbers of 4 columns."""
    table = []
    for row in range(12, 22):
        line = lines[row - 1].ljust(80)
        numbers = [int(line[33 + 4 * i:37 + 4 * i]) for i in range(7)]
        table.append((line[16:33].rstrip("."), numbers))
    return table


def pass_team_sheets(game):
    """The two team sheets before kick-off, home first: returns the two club names."""
    names = []
    for _ in range(2):
        lines = game.wait_for_screen(
            lambda lines: "Press ESCAPE to view squad" in lines[24]
            and lines[5].strip() not in names, "a team sheet")
        expect(lines[21].strip().startswith("Referee "), "the sheet names no referee")
        names.append(lines[5].strip())
        game.send_keys("Space")
    return names


def pass_tip_and_offer(game):
    """The week's events after the table: the tip of the week, then a player offering to
    join, turned down with the answer that stands. Returns the bank statement after them."""
    game.wait_for("Tips of the Week", row=12)
    game.wait_for("Press the spacebar to continue", row=24)
    game.send_keys("Space")
    game.wait_for("Do you want to buy him", row=16)
    game.send_keys("Enter")
    return game.wait_for("Bank Statement", row=5, column=33)


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def binary_from_argv():
    if len(sys.argv) != 2:
        print("usage: %s PATH-TO-ZELVORN" % os.path.basename(sys.argv[0]), file=sys.stderr)
        sys.exit(2)
    binary = os.path.abspath(sys.argv[1])
    if not os.access(binary, os.X_OK):
        print("not an executable: %s" % binary, file=sys.stderr)
        sys.exit(2)
    return binary
