#!/usr/bin/env python3
"""Measures the game and prints one table, each figure beside its floor measured in the
same run (what no implementation can beat), their ratio, and for the ratios that do not
depend on the machine's load a bound; writes it with the machine it ran on to a Markdown
page, and fails (exit status 1) when a ratio crosses its bound.

    run_benchmarks.py BUILD-DIR PAGE [--brief]

The simulation figures come from Google Benchmark (BUILD-DIR/zelvorn_bench), the minimum
of many runs of processor time of its thread, and where valgrind is installed from
callgrind's instruction counts, which a busy machine does not disturb. The terminal
figures come from the real binary on a pseudo-terminal of its own, through the curses
backend: bytes and write calls under strace, the fewest bytes of each frame from a terminal
emulator playing the output (frame_floor.py), processor nanoseconds from the kernel's
scheduler statistics, times from the pseudo-terminal's side. --brief runs everything
fewer times and shortly (continuous integration); its bounds hold as in a full run, and
timings only report."""

import datetime
import json
import os
import platform
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO_ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO_ROOT, "tests", "e2e"))
from traced_game import TracedGame, frames_by_key, split_at_pauses  # noqa: E402
from frame_floor import PlayedTerminal, cleared_state, floor_bytes  # noqa: E402

SPEEDS = (("Slow", 250, "Left"), ("Normal", 125, None), ("Fast", 65, "Right"))
PAUSES = (1500, 2000, 3000)  # an event, half time, a goal
# Rows of the main menu from "Play Match" (12) down.
VIEW_SQUAD_DOWNS = 3
MARKET_DOWNS = 4
OPTIONS_DOWNS = 6
# The seed whose first match has the fewest events: the live matches end soonest.
QUIET_MATCH_SEED = "13"
# A flashing message changes colour every FLASH_MS: no more frames a second than that.
FLASH_MS = 100
# The fewest bytes that clear the screen in black.
CLEAR_SCREEN = len(b"\x1b[40m\x1b[H\x1b[2J")

# The bounds of the ratios that the machine's load cannot move.
FRAME_BOUND = 1.33
LIVE_MINUTE_BOUND = 1.5
INSTRUCTIONS_BOUND = {"season": 1.6, "build_fixtures": 2.2, "week": 3.0}
WRITES_A_FRAME_BOUND = 1.0
FLASH_FRAMES_BOUND = 1.05  # of the frames a second the message's pace allows


LEGEND = """Floors, each measured in the same run: bare draws are as many draws of the game's
generator (`Random::Between`), one after another, as the simulation took, replayed from the
same state every iteration as the simulation replays its own; no simulation of these rules
can do with fewer. Times are the minimum over the runs of the processor time of the
benchmark's thread; they vary with what else the machine runs, the instruction counts do
not. A frame's bytes and writes are counted by strace on the game's own pseudo-terminal
(80 x 25, xterm-256color); its floor is the fewest bytes for the cells that changed, counted
by a terminal emulator (pyte) that plays the game's output: the shortest ANSI cursor moves,
one colour code a change of colour, the cells' UTF-8 bytes, an erase for a blank row end.
A full repaint's floor is a clear of the screen in black and the whole screen drawn on it.
Processor
nanoseconds at a wait come from /proc/PID/schedstat, beside a bare program waiting for a
key the same time, or answering ten keys a second for a flashing message. A bound is kept
for the ratios that the machine's load cannot move: a run that crosses one fails.
"""


class Table:
    def __init__(self):
        self.rows = []
        self.crossed = []

    def add(self, what, measured, floor, ratio=None, bound=None):
        shown_ratio = "-" if ratio is None else "%.2fx" % ratio
        shown_bound = "-" if bound is None else "%.2fx" % bound
        if ratio is not None and bound is not None and ratio > bound + 1e-9:
            self.crossed.append("%s: %.2fx, above its bound %.2fx" % (what, ratio, bound))
            shown_bound += " **crossed**"
        self.rows.append((what, measured, floor, shown_ratio, shown_bound))
        print("  %-56s %-24s %-32s %-7s %s" % self.rows[-1], flush=True)

    def add_counted(self, what, measured, floor, most, counted):
        """A row whose bound is a count, not a ratio: at most `most`."""
        shown_bound = "at most %d" % most
        if counted > most:
            self.crossed.append("%s: %d, above its bound %d" % (what, counted, most))
            shown_bound += " **crossed**"
        self.rows.append((what, measured, floor, "-", shown_bound))
        print("  %-56s %-24s %-32s %-7s %s" % self.rows[-1], flush=True)

    def markdown(self):
        lines = ["| what | measured | its floor, same run | ratio | bound |",
                 "|---|---|---|---|---|"]
        lines += ["| %s | %s | %s | %s | %s |" % row for row in self.rows]
        return "\n".join(lines)


def writes(count):
    return "%d write%s" % (count, "" if count == 1 else "s")


def ms(seconds):
    return "%.2f ms" % (seconds * 1000)


# -- simulation -------------------------------------------------------------------------

STEPS = (("season", "a whole season, every division, and its end", "PlaySeason"),
         ("build_fixtures", "BuildFixtures", "BuildSeasonFixtures"),
         ("week", "one match week of the steps that wait for no key", "PlayWeekWithoutKeys"))


def simulation(build, brief, table):
    bench = os.path.join(build, "zelvorn_bench")
    args = [bench, "--benchmark_format=json",
            "--benchmark_repetitions=%d" % (3 if brief else 20),
            "--benchmark_min_time=%s" % ("0.01" if brief else "0.1")]
    result = json.loads(subprocess.run(args, check=True, capture_output=True, text=True).stdout)
    fastest = {}
    for run in result["benchmarks"]:
        if run.get("run_type", "iteration") == "iteration":
            name = run.get("run_name", run["name"])
            fastest[name] = min(fastest.get(name, run), run, key=lambda r: r["cpu_time"])
    for name, label, _ in STEPS:
        run, bare = fastest[name], fastest[name + "_bare_draws"]
        unit = run["time_unit"]
        table.add("%s (%d draws), processor time" % (label, run["draws"]),
                  "%.3g %s" % (run["cpu_time"], unit),
                  "%.3g %s bare draws" % (bare["cpu_time"], unit),
                  run["cpu_time"] / bare["cpu_time"])
    if shutil.which("valgrind") is None:
        table.add("instructions (callgrind)", "not measured: valgrind is not installed", "-")
        return
    for name, label, function in STEPS:
        steps = instructions(bench, name + "$", function)
        bare = instructions(bench, name + "_bare_draws", "DrawBare")
        table.add("%s, instructions (callgrind)" % label, "%.2f M" % (steps / 1e6),
                  "%.2f M bare draws" % (bare / 1e6), steps / bare, INSTRUCTIONS_BOUND[name])


def instructions(bench, benchmark, function):
    """Instructions of one call of the function, counted by callgrind."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                              "--toggle-collect=zelvorn::(anonymous namespace)::%s*" % function,
                              bench, "--benchmark_filter=^" + benchmark,
                              "--benchmark_min_time=0", "--benchmark_format=json"],
                             check=True, capture_output=True, text=True)
        iterations = json.loads(run.stdout)["benchmarks"][0]["iterations"]
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1]) / iterations
    raise RuntimeError("callgrind wrote no totals")


# -- driving the game -------------------------------------------------------------------

def new_game(game, quiet=0.3):
    """From the title to the first main menu of a new game."""
    game.start()
    game.send("Enter", quiet=quiet)  # "New Game"
    for letter in "Bench":
        game.send(letter, quiet=quiet)
    game.send("Enter", quiet=quiet)
    game.send("Down", quiet=quiet)  # from "More" to the first club of the Premier League
    game.send("Enter", quiet=quiet)


def answer_until_menu(game, most=200):
    """Space, or Enter where Space does nothing, until the main menu is back. A key goes
    in as soon as the screen has had a moment, since some screens move until one comes."""
    for _ in range(most):
        for key in (b" ", b"\r"):
            before = len(game.output)
            os.write(game.fd, key)
            game.read_for(0.08)
            shown = bytes(game.output[before:])
            if shown:
                break
        if b"Sponsors" in shown:
            game.settle(0.1)
            return
    raise RuntimeError("the main menu did not come back")


def play_quick_weeks(game, weeks):
    game.send("1", quiet=0.06)  # commentary off
    for _ in range(weeks):
        game.send("Enter", quiet=0.06)
        answer_until_menu(game)


def cpu_ns(pid):
    """Nanoseconds the process's main thread has run on a processor."""
    with open("/proc/%d/schedstat" % pid) as f:
        return int(f.read().split()[0])


def repaint(game):
    """Makes the game paint its whole screen again, as after a change of window size. The
    frame before is let stand a while first: a key's frames are told apart by the pauses
    between them."""
    game.settle()
    game.resize(81, 26)
    game.settle()
    game.resize(80, 25)
    game.settle()


# -- terminal ---------------------------------------------------------------------------

class PlayedFrame:
    """A frame's writes, the fewest bytes for its change, and the fewest for its whole
    screen drawn on a cleared one."""

    def __init__(self, writes, before, after):
        self.writes = writes
        self.bytes = sum(map(len, writes))
        self.floor = floor_bytes(before, after)
        self.whole_floor = CLEAR_SCREEN + floor_bytes(cleared_state(), after)


def played_frames(groups, pauses):
    """The frames of each group of writes (cut where the game paused that long), played
    one after another on a terminal emulator."""
    terminal = PlayedTerminal()
    played = []
    for (_, writes), pause in zip(groups, pauses):
        played.append([])
        for frame in split_at_pauses(writes, pause):
            before = terminal.state()
            for data in frame:
                terminal.play(data)
            played[-1].append(PlayedFrame(frame, before, terminal.state()))
    return played


def terminal_writes(binary, table):
    """Bytes and writes of each frame beside the fewest bytes for its change."""
    game = TracedGame(binary, ["--seed", "7"])
    new_game(game)  # its last key, Enter on the club, brings the first main menu
    names = []

    def send(key, name=None):
        game.send(key)
        names.append(name)

    repaint(game)
    send("Down", "a highlight move")
    for _ in range(VIEW_SQUAD_DOWNS - 1):
        send("Down")
    send("Enter", "the whole of View Squad")
    repaint(game)
    send("Down", "a View Squad cursor move")
    send("Escape")
    send("Down")
    send("Enter")  # the transfer market
    send("Right", "a market page turn")
    repaint(game)
    send("Escape")
    for _ in range(MARKET_DOWNS):
        send("Up")
    send("Enter")  # "Play Match": the first team sheet
    send("Space")
    send("Space")  # the match header
    os.write(game.fd, b" ")  # kick-off
    names.append("a live-match minute")
    game.read_for(2)
    game.resize(81, 26)
    game.read_for(2)
    calls = game.finish()
    groups = [(key, writes) for key, writes in frames_by_key(calls, timed=True)
              if key != b"\x03"]
    first = len(groups) - len(names) - 1
    named = {"the first main menu": first}
    named.update((name, first + 1 + i) for i, name in enumerate(names) if name)
    live = named["a live-match minute"]
    played = played_frames(groups, [0.03 if i == live else 0.2 for i in range(len(groups))])

    def row(what, measured, floor, bound=FRAME_BOUND):
        table.add(what, "%d bytes" % measured.bytes, "%d bytes" % floor,
                  measured.bytes / max(floor, 1), bound)
        table.add(what + ", writes", writes(len(measured.writes)), "1 write",
                  len(measured.writes), WRITES_A_FRAME_BOUND)

    for name, repainted in (("the first main menu", True), ("a highlight move", False),
                            ("the whole of View Squad", True),
                            ("a View Squad cursor move", False),
                            ("a market page turn", True)):
        frames = played[named[name]]
        row(name, frames[0], frames[0].floor)
        if repainted:
            # Back to 80 x 25 after a larger window: the last of the frames.
            row(name + ", a full repaint", frames[-1], frames[-1].whole_floor)
    frames = played[live]
    whole = max(frames, key=lambda f: f.bytes)
    minutes = [f for f in frames if f is not whole and f.floor > 0]
    measured = statistics.median(f.bytes for f in minutes)
    floor = statistics.median(f.floor for f in minutes)
    table.add("a live-match minute (median of %d)" % len(minutes), "%d bytes" % measured,
              "%d bytes" % floor, measured / floor, LIVE_MINUTE_BOUND)
    worst = max(minutes, key=lambda f: f.bytes / f.floor)
    table.add("the live-match minute furthest from its floor", "%d bytes" % worst.bytes,
              "%d bytes" % worst.floor, worst.bytes / worst.floor)
    table.add("live-match minutes, writes (the most)",
              writes(max(len(f.writes) for f in minutes)), "1 write",
              max(len(f.writes) for f in minutes), WRITES_A_FRAME_BOUND)


def waits(build, binary, brief, table):
    """Frames and processor time while the game waits for a key on each screen that does,
    and while a message flashes until one comes."""
    seconds = 1 if brief else 5
    bare = TracedGame(os.path.join(build, "bare_key_echo"), trace=False)
    bare.start()
    before = cpu_ns(bare.pid)
    bare.read_for(seconds)
    idle = cpu_ns(bare.pid) - before
    answers = 0
    before = cpu_ns(bare.pid)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        os.write(bare.fd, b"x")
        answers += 1
        bare.read_for(FLASH_MS / 1000)
    answering = (cpu_ns(bare.pid) - before) / answers
    bare.finish()

    def waiting(game, screen):
        before = cpu_ns(game.pid)
        came = game.read_for(seconds)
        spent = cpu_ns(game.pid) - before
        table.add_counted("at a key wait on %s, over %d s: frames, processor" % (screen, seconds),
                          "%d frames, %d ns" % (len(came), spent),
                          "0 frames, %d ns a bare program waiting" % idle, 0, len(came))

    game = TracedGame(binary, ["--seed", "7"], trace=False)
    game.start()
    waiting(game, "the New/Restore menu")
    new_game(game, quiet=0.1)
    waiting(game, "the main menu")
    for _ in range(VIEW_SQUAD_DOWNS):
        game.send("Down", quiet=0.1)
    game.send("Enter", quiet=0.1)
    waiting(game, "View Squad")
    game.send("Escape", quiet=0.1)
    game.send("Down", quiet=0.1)
    game.send("Enter", quiet=0.1)
    waiting(game, "the transfer market")
    game.send("Escape", quiet=0.1)
    for _ in range(MARKET_DOWNS):
        game.send("Up", quiet=0.1)
    game.send("Enter", quiet=0.1)
    waiting(game, "a team sheet")
    game.finish()

    game = TracedGame(binary, ["--seed", "7"], trace=False)
    new_game(game, quiet=0.1)
    play_quick_weeks(game, 4)  # the fifth week is a training week
    game.send("Down", quiet=0.06)
    game.send("Enter", quiet=0.06)  # "Fitness": the flashing message
    before = cpu_ns(game.pid)
    came = game.read_for(seconds)
    spent = cpu_ns(game.pid) - before
    game.finish()
    starts = []
    for at, _ in came:
        if not starts or at - starts[-1] > 0.01:
            starts.append(at)
    paced = seconds * 1000 / FLASH_MS
    table.add("a flashing message, frames over %d s" % seconds, "%d frames" % len(starts),
              "at most %d frames, one a flash" % paced, len(starts) / paced, FLASH_FRAMES_BOUND)
    table.add("a flashing message, processor time a frame",
              "%d ns" % (spent / max(len(starts), 1)),
              "%d ns a bare program's answer to a key" % answering)


def first_output_after(game, key):
    """Seconds from a key to the first byte of the answer on the terminal's side."""
    start = time.monotonic()
    os.write(game.fd, key)
    ready, _, _ = select.select([game.fd], [], [], 5)
    if not ready:
        raise RuntimeError("no answer to a key")
    latency = time.monotonic() - start
    game.settle(0.02)
    return latency


def latency(build, binary, brief, table):
    keys = 20 if brief else 200
    game = TracedGame(binary, ["--seed", "7"], trace=False)
    new_game(game, quiet=0.1)
    times = [first_output_after(game, b"\x1b[B" if i % 2 == 0 else b"\x1b[A")
             for i in range(keys)]
    game.finish()
    bare = TracedGame(os.path.join(build, "bare_key_echo"), trace=False)
    bare.start()
    bare_times = [first_output_after(bare, b"x") for _ in range(keys)]
    bare.finish()

    def quantiles(values):
        values = sorted(values)
        return "median %s, p99 %s" % (ms(statistics.median(values)),
                                      ms(values[min(len(values) - 1, int(len(values) * 0.99))]))

    table.add("key to screen over %d keys (a highlight move)" % keys, quantiles(times),
              quantiles(bare_times) + ", a bare program")


def live_match_timing(binary, brief, table):
    for name, delay, key in SPEEDS:
        game = TracedGame(binary, ["--seed", QUIET_MATCH_SEED], trace=False)
        new_game(game, quiet=0.1)
        for _ in range(OPTIONS_DOWNS):
            game.send("Down", quiet=0.06)
        game.send("Enter", quiet=0.06)
        for _ in range(3):
            game.send("Up", quiet=0.06)  # "Match Speed"
        if key:
            game.send(key, quiet=0.06)
        for _ in range(3):
            game.send("Down", quiet=0.06)  # "Continue"
        game.send("Enter", quiet=0.06)
        for _ in range(OPTIONS_DOWNS):
            game.send("Up", quiet=0.06)
        game.send("Enter", quiet=0.1)  # "Play Match"
        game.send("Space", quiet=0.1)
        game.send("Space", quiet=0.1)
        os.write(game.fd, b" ")  # kick-off
        arrivals = []
        deadline = time.monotonic() + (8 if brief else 120)
        while time.monotonic() < deadline:
            got = game.read_for(4)
            if not got:
                break  # full time: the game waits for a key
            arrivals += got
        game.finish()
        starts = []
        for seconds, _ in arrivals:
            if not starts or seconds - last > 0.01:
                starts.append(seconds)
            last = seconds
        gaps = [(b - a) * 1000 for a, b in zip(starts, starts[1:])]
        minutes = [g for g in gaps if g < delay * 2]
        pauses = [(g, min(PAUSES, key=lambda p: abs(p - g))) for g in gaps if g > 1000]
        minute = "minute %.1f ms (median of %d)" % (statistics.median(minutes), len(minutes)) \
            if minutes else "no minute seen"
        pause = ", pauses %+.1f ms beyond theirs (median of %d)" % (
            statistics.median(g - p for g, p in pauses), len(pauses)) if pauses else ""
        table.add("live match at %s" % name, minute + pause,
                  "minute %d ms; pauses %s ms" % (delay, "/".join(map(str, PAUSES))))


def start_up(build, binary, brief, table):
    runs = 3 if brief else 20

    def first_frame(program, args, text):
        times = []
        for _ in range(runs):
            start = time.monotonic()
            game = TracedGame(program, args, trace=False)
            while text not in game.output:
                if not game.read_for(0.01) and time.monotonic() - start > 10:
                    raise RuntimeError("no first frame")
            times.append(time.monotonic() - start)
            game.finish()
        return statistics.median(times)

    game_time = first_frame(binary, ["--seed", "7"], b"unmarrow")
    minimal = first_frame(os.path.join(build, "minimal_curses"), [], b"Dunmarrow")
    table.add("start to first frame (median of %d)" % runs, ms(game_time),
              ms(minimal) + ", a minimal curses program")


def peak_memory(pid):
    with open("/proc/%d/status" % pid) as f:
        return int(next(line.split()[1] for line in f if line.startswith("VmHWM:"))) / 1024


def memory_and_size(build, binary, brief, table):
    weeks = 2 if brief else 36
    game = TracedGame(binary, ["--seed", "7"], trace=False)
    new_game(game, quiet=0.1)
    play_quick_weeks(game, weeks)
    peak = peak_memory(game.pid)
    game.finish()
    minimal = TracedGame(os.path.join(build, "minimal_curses"), trace=False)
    minimal.start()
    least = peak_memory(minimal.pid)
    minimal.finish()
    table.add("peak memory over %s" % ("a season" if weeks == 36 else "%d weeks" % weeks),
              "%.1f MB" % peak, "%.1f MB a minimal curses program" % least, peak / least)
    sizes = []
    with tempfile.TemporaryDirectory() as folder:
        for program in (binary, os.path.join(build, "minimal_curses")):
            stripped = os.path.join(folder, os.path.basename(program))
            subprocess.run(["strip", "-o", stripped, program], check=True)
            sizes.append(os.path.getsize(stripped) / 1e6)
    table.add("binary size, stripped", "%.2f MB" % sizes[0],
              "%.3f MB a minimal curses program" % sizes[1], sizes[0] / sizes[1])


# -- the page ---------------------------------------------------------------------------

def machine():
    model = "unknown processor"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as f:
        memory = int(f.readline().split()[1]) / 1024 / 1024
    compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout
    load = os.getloadavg()
    return ("%s, %d logical processors, %.0f GB of memory; Linux %s; %s; load average "
            "%.1f when it started." % (model, os.cpu_count(), memory, platform.release(),
                                        compiler.splitlines()[0], load[0]))


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--brief"):
        print(__doc__.splitlines()[3].strip(), file=sys.stderr)
        sys.exit(2)
    build, page = os.path.abspath(sys.argv[1]), sys.argv[2]
    brief = len(sys.argv) == 4
    binary = os.path.join(build, "zelvorn")
    where = machine()
    print(where)
    table = Table()
    # Whether a measurement that could not be made fails the run: those with bounds do,
    # those of times only report, since a busy machine may be too slow for them.
    measurements = (("the simulation", True, lambda: simulation(build, brief, table)),
                    ("the frames", True, lambda: terminal_writes(binary, table)),
                    ("the waits", True, lambda: waits(build, binary, brief, table)),
                    ("latency", False, lambda: latency(build, binary, brief, table)),
                    ("the live match", False, lambda: live_match_timing(binary, brief, table)),
                    ("start-up", False, lambda: start_up(build, binary, brief, table)),
                    ("memory and size", False, lambda: memory_and_size(build, binary, brief,
                                                                       table)))
    for name, bounded, measure in measurements:
        try:
            measure()
        except Exception as problem:  # noqa: BLE001
            table.add(name, "not measured: %s" % problem, "-")
            if bounded:
                table.crossed.append("%s: not measured (%s)" % (name, problem))
    with open(page, "w") as f:
        f.write("# Performance\n\n")
        f.write("Written by `make bench` on %s%s.\n\n" % (
            datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
            " (brief run: fewer runs, shorter waits)" if brief else ""))
        f.write("The machine: %s The load average was %.1f when it ended.\n\n"
                % (where, os.getloadavg()[0]))
        f.write(table.markdown() + "\n\n" + LEGEND)
    print("written to %s" % page)
    if table.crossed:
        print("bounds crossed:\n  " + "\n  ".join(table.crossed), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
