#!/usr/bin/env python3
"""Measures the game and prints one table, each figure beside its limit measured in the
same run, and writes it with the machine it ran on to a Markdown page.

    run_benchmarks.py BUILD-DIR PAGE [--brief]

The simulation figures come from Google Benchmark (BUILD-DIR/zelvorn_bench) and, where
valgrind is installed, from callgrind's instruction counts, which a busy machine does not
disturb. The terminal figures come from the real binary on a pseudo-terminal of its own,
through the curses backend: bytes and write calls under strace, processor ticks from
/proc, times from the pseudo-terminal's side. --brief runs everything once and shortly
(continuous integration: the benchmarks must run, not be exact); nothing here fails on a
slow machine."""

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

SPEEDS = (("Slow", 250, "Left"), ("Normal", 125, None), ("Fast", 65, "Right"))
PAUSES = (1500, 2000, 3000)  # an event, half time, a goal
# Rows of the main menu from "Play Match" (12) down.
VIEW_SQUAD_DOWNS = 3
MARKET_DOWNS = 4
OPTIONS_DOWNS = 6
# The seed whose first match has the fewest events: the live matches end soonest.
QUIET_MATCH_SEED = "13"


LEGEND = """Bare draws: as many draws of the game's generator (`Random::Between`), one after
another, as the simulation took; no simulation of these rules can do with fewer. Processor
times vary with what else the machine runs; the instruction counts do not. A frame's bytes
and writes are counted by strace on the game's own pseudo-terminal (80 x 25, xterm-256color);
a full repaint is the same screen drawn whole after the window's size changed. A whole
repaint larger than curses' output buffer (about 2.3 KB at 80 x 25) goes out in two writes.
"""


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, measured, limit):
        self.rows.append((what, measured, limit))
        print("  %-58s %-22s %s" % (what, measured, limit), flush=True)

    def markdown(self):
        lines = ["| what | measured | its limit, same run |", "|---|---|---|"]
        lines += ["| %s | %s | %s |" % row for row in self.rows]
        return "\n".join(lines)


def ms(seconds):
    return "%.2f ms" % (seconds * 1000)


# -- simulation -------------------------------------------------------------------------

def simulation(build, brief, table):
    bench = os.path.join(build, "zelvorn_bench")
    args = [bench, "--benchmark_format=json"]
    if brief:
        args.append("--benchmark_min_time=0.01")
    result = json.loads(subprocess.run(args, check=True, capture_output=True, text=True).stdout)
    runs = {run["name"]: run for run in result["benchmarks"]}
    for name, label in (("season", "a whole season, every division, and its end"),
                        ("build_fixtures", "BuildFixtures"),
                        ("week", "one match week of the steps that wait for no key")):
        run, bare = runs[name], runs[name + "_bare_draws"]
        unit = run["time_unit"]
        table.add("%s (%d draws)" % (label, run["draws"]),
                  "%.3g %s CPU" % (run["cpu_time"], unit),
                  "%.3g %s bare draws (%.2fx)" % (bare["cpu_time"], unit,
                                                  run["cpu_time"] / bare["cpu_time"]))
    if shutil.which("valgrind") and not brief:
        season = instructions(bench, "season$", "zelvorn::(anonymous namespace)::PlaySeason*")
        bare = instructions(bench, "season_bare_draws", "zelvorn::(anonymous namespace)::DrawBare*")
        table.add("a whole season, instructions (callgrind)", "%.1f M" % (season / 1e6),
                  "%.1f M bare draws (%.2fx)" % (bare / 1e6, season / bare))


def instructions(bench, benchmark, function):
    """Instructions of one call of the function, counted by callgrind."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        "--toggle-collect=" + function, bench,
                        "--benchmark_filter=^" + benchmark, "--benchmark_min_time=0.001"],
                       check=True, capture_output=True)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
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


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime and stime


def ticks_over(game, seconds):
    before = cpu_ticks(game.pid)
    game.read_for(seconds)
    return cpu_ticks(game.pid) - before


def repaint(game):
    """Makes the game paint its whole screen again, as after a change of window size."""
    game.resize(81, 26)
    game.settle()
    game.resize(80, 25)
    game.settle()


# -- terminal ---------------------------------------------------------------------------

def terminal_writes(binary, table):
    """Bytes and writes of each frame, and of a whole repaint of the same screen."""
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
    groups = [writes for key, writes in frames_by_key(calls, timed=True)[1:] if key != b"\x03"]
    ours = groups[len(groups) - len(names) - 1:]
    named = {"the first main menu": ours[0]}
    named.update((name, writes) for name, writes in zip(names, ours[1:]) if name)
    def size(writes):
        return "%d bytes in %d writes" % (sum(map(len, writes)), len(writes))

    def frame_of(name):
        return split_at_pauses(named[name], 0.2)[0]

    # Each frame beside the repaint of its whole screen after the window's size changed.
    repaints = {}
    for name, screen in (("the first main menu", "menu"), ("the whole of View Squad", "squad"),
                         ("a market page turn", "market")):
        frames = split_at_pauses(named[name], 0.2)
        repaints[screen] = size(frames[1]) + ", a full repaint"
        table.add(name, size(frames[0]), repaints[screen])
        if screen == "menu":
            table.add("a highlight move", size(frame_of("a highlight move")), repaints["menu"])
        if screen == "squad":
            table.add("a View Squad cursor move", size(frame_of("a View Squad cursor move")),
                      repaints["squad"])
    frames = split_at_pauses(named["a live-match minute"], 0.03)
    whole = max(frames[1:], key=lambda f: sum(map(len, f)))
    minutes = [f for f in frames[1:] if f is not whole]
    table.add("a live-match minute (median of %d)" % len(minutes),
              "%d bytes in %d writes" % (statistics.median(sum(map(len, f)) for f in minutes),
                                          statistics.median(len(f) for f in minutes)),
              size(whole) + ", a full repaint")


def cpu_at_waits(binary, brief, table):
    seconds = 1 if brief else 10
    game = TracedGame(binary, ["--seed", "7"], trace=False)
    game.start()
    waiting = ticks_over(game, seconds)
    table.add("processor ticks over %d s at a key wait" % seconds, "%d ticks" % waiting,
              "0 ticks, none to do")
    game.finish()
    game = TracedGame(binary, ["--seed", "7"], trace=False)
    new_game(game, quiet=0.1)
    play_quick_weeks(game, 4)  # the fifth week is a training week
    game.send("Down", quiet=0.06)
    game.send("Enter", quiet=0.06)  # "Fitness": the flashing message
    ticks = ticks_over(game, seconds)
    table.add("processor ticks over %d s during a flashing message" % seconds,
              "%d ticks for %d frames" % (ticks, seconds * 10),
              "%d ticks at a key wait (%d ticks a second)" % (waiting,
                                                                os.sysconf("SC_CLK_TCK")))
    game.finish()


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


def memory_and_size(binary, brief, table):
    weeks = 2 if brief else 36
    game = TracedGame(binary, ["--seed", "7"], trace=False)
    new_game(game, quiet=0.1)
    play_quick_weeks(game, weeks)
    with open("/proc/%d/status" % game.pid) as f:
        peak = next(line.split()[1] for line in f if line.startswith("VmHWM:"))
    game.finish()
    table.add("peak memory over %s" % ("a season" if weeks == 36 else "%d weeks" % weeks),
              "%.1f MB" % (int(peak) / 1024), "-")
    with tempfile.TemporaryDirectory() as folder:
        stripped = os.path.join(folder, "zelvorn")
        subprocess.run(["strip", "-o", stripped, binary], check=True)
        table.add("binary size", "%.2f MB stripped" % (os.path.getsize(stripped) / 1e6),
                  "%.2f MB as built, with its debugging information"
                  % (os.path.getsize(binary) / 1e6))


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
    measurements = (("the simulation", lambda: simulation(build, brief, table)),
                    ("the frames", lambda: terminal_writes(binary, table)),
                    ("processor ticks", lambda: cpu_at_waits(binary, brief, table)),
                    ("latency", lambda: latency(build, binary, brief, table)),
                    ("the live match", lambda: live_match_timing(binary, brief, table)),
                    ("start-up", lambda: start_up(build, binary, brief, table)),
                    ("memory and size", lambda: memory_and_size(binary, brief, table)))
    for name, measure in measurements:
        # A measurement the machine could not make (too slow, too busy) is reported in the
        # table, not as a failure: the benchmarks must run, the figures cannot fail.
        try:
            measure()
        except Exception as problem:  # noqa: BLE001
            table.add(name, "not measured: %s" % problem, "-")
    with open(page, "w") as f:
        f.write("# Performance\n\n")
        f.write("Written by `make bench` on %s%s.\n\n" % (
            datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
            " (brief run: each benchmark once, shortly)" if brief else ""))
        f.write("The machine: %s\n\n" % where)
        f.write(table.markdown() + "\n\n" + LEGEND)
    print("written to %s" % page)


if __name__ == "__main__":
    main()
