"""End-to-end: recording and replaying games in a real 80 x 25 terminal. A game killed in
the middle of a match week leaves a recording that replays, with no terminal and in the
terminal, to the same screen; a stored season replays to the same last screen and state in
the terminal as with no terminal at all; a key pressed during a replay hands the game over;
a recording of another version replays, one of other rules or format is refused; --record
destroys no file and tells a start that failed before the game begins."""

import os
import resource
import signal
import subprocess
import tempfile

from harness import (LIVE_MATCH_TIMEOUT, REPO_ROOT, CheckFailed, Checks, GameTerminal,
                     binary_from_argv, dump, expect, pass_team_sheets, start_new_game)

SEASON = os.path.join(REPO_ROOT, "tests", "recordings", "season.rec")
SCREEN_MARK = "-- the last screen --\n"
SAVE_COUNT_LINE = 11  # of the saved game, counted from 0


def dump_of(binary, recording):
    """The saved game's lines and the last screen's rows of a replay with no terminal."""
    result = subprocess.run([binary, "--replay", recording, "--dump"], cwd=REPO_ROOT,
                            capture_output=True, text=True)
    expect(result.returncode == 0, "--dump failed: %s" % result.stderr)
    state, screen = result.stdout.split(SCREEN_MARK)
    return state.splitlines(), screen.splitlines()


def same_screen(expected):
    return lambda lines: [line.rstrip() for line in lines] == expected


def killed_in_a_match_week(binary, folder):
    recording = os.path.join(folder, "killed.rec")
    with GameTerminal(binary, ["--seed", "7", "--record", recording]) as game:
        start_new_game(game)
        game.send_keys("Enter")
        pass_team_sheets(game)
        game.wait_for("League Match - Premier League", row=11)
        game.send_keys("Space")
        # Late in the match, so that the replay's own live part (after the hand-over) is short.
        game.wait_for_screen(lambda lines: lines[9].strip() in ("80 mins", "81 mins"),
                             "the live match at 80 minutes", timeout=LIVE_MATCH_TIMEOUT)
        game.send_keys("x")  # read and thrown away by the match
        killed_at = game.wait_for("Full Time", row=11, timeout=LIVE_MATCH_TIMEOUT)
        game.signal_game(signal.SIGKILL)
    with open(recording) as f:
        lines = f.read().splitlines()
    # The file is up to date though the game never ended: the key, then the polls of the
    # match's last minutes and the pauses since its last question.
    expect("key 120" in lines, "the key pressed in the match is not recorded")
    key = len(lines) - 1 - lines[::-1].index("key 120")
    after = lines[key + 1:]
    expect(lines[key - 1] == "waiting" and after
           and all(line.split()[0] in ("none", "pauses") for line in after),
           "the recording does not end after the key pressed in the match: %s" % lines[-4:])
    # With no terminal the replay ends on the screen the game was killed on.
    expected = [line.rstrip() for line in killed_at]
    _, screen = dump_of(binary, recording)
    expect(screen == expected, "the replay ends on another screen:\n%s" % dump(screen))
    # In the terminal it hands over there, on that screen.
    with GameTerminal(binary, ["--replay", recording, "--to-end"]) as replay:
        try:
            replay.wait_for_screen(same_screen(expected), "the screen the game was killed on",
                                   timeout=LIVE_MATCH_TIMEOUT)
        except CheckFailed as failure:
            raise CheckFailed("%s\nexpected:\n%s" % (failure, dump(expected)))
        replay.send_keys("C-c")
        expect(replay.exit_code() == 0, "the replayed game did not end with exit code 0")


def season_in_the_terminal(binary, folder):
    state, screen = dump_of(binary, SEASON)
    # The replay's scratch folder is made in TMPDIR; the screens name it by its pattern.
    scratch = os.path.join(folder, "season-tmp")
    os.mkdir(scratch)
    with GameTerminal(binary, ["--replay", SEASON, "--to-end"], env=["TMPDIR=" + scratch]) as game:
        game.wait_for_screen(same_screen(screen), "the season's last screen")
        # The player has the game at the new season's menu: a save shows its state.
        game.send_keys(*["Down"] * 7, "Enter")
        lines = game.wait_for("Saving Game", row=12)
        game.wait_for("Press any key to continue", row=21)
        expect(lines[13].strip() == "zelvorn-replay-XXXXXX/saved.dat",
               "the save path shown is %r" % lines[13].strip())
        folders = os.listdir(scratch)
        expect(len(folders) == 1, "the scratch folders are %s" % folders)
        with open(os.path.join(scratch, folders[0], "saved.dat"), encoding="cp437",
                  newline="") as f:
            saved = f.read().replace("\r", "").splitlines()
        game.send_keys("Space")
        game.wait_for("Play Match", row=12)
        game.send_keys("C-c")
        expect(game.exit_code() == 0, "the replayed game did not end with exit code 0")
    expect(len(saved) == len(state), "the saved game has %d lines, the replay's %d"
           % (len(saved), len(state)))
    # The save itself counts, once a season.
    count = int(state[SAVE_COUNT_LINE])
    expect(int(saved[SAVE_COUNT_LINE]) in (count, count + 1), "the save count moved by more")
    differ = [i for i, (a, b) in enumerate(zip(saved, state)) if a != b and i != SAVE_COUNT_LINE]
    expect(not differ, "the state in the terminal differs at lines %s" % differ[:10])


def a_key_hands_over(binary):
    # Held on the credits' first frame, so that the key comes before the recorded Escape
    # that skips the credits.
    with GameTerminal(binary, ["--replay", SEASON], held=True) as game:
        game.wait_for("Dunmarrow", row=12)
        game.send_keys("x")
        game.release()
        # The credits run on under the player, and no recorded key chooses for him.
        game.wait_for("New Game", row=12, column=36)
        game.send_keys("Enter")
        game.wait_for("Please enter your name", row=12)
        game.type_text("Zed")
        game.wait_for("Zed", row=13)
        game.send_keys("C-c")
        expect(game.exit_code() == 0, "the game did not end with exit code 0")


def other_versions_replay_other_rules_are_refused(binary, folder):
    with open(SEASON) as f:
        text = f.read()
    version = text.splitlines()[2]
    expect(version.startswith("version "), "the season's third line is %r" % version)
    # Another version of the same rules plays the same game.
    other_version = os.path.join(folder, "other-version.rec")
    with open(other_version, "w") as f:
        f.write(text.replace(version, "version 99.0.0", 1))
    expect(dump_of(binary, other_version) == dump_of(binary, SEASON),
           "a recording whose version alone changed replays to another end")
    rules = text.splitlines()[1]
    cases = [
        (text.replace(rules, "rules 999", 1),
         "was recorded by a game of rules 999; this game plays %s, whose games" % rules),
        (text.replace("zelvorn-recording 2", "zelvorn-recording 3", 1),
         "is a recording of format 3; this game replays formats 1 to 2"),
    ]
    for number, (changed, message) in enumerate(cases):
        path = os.path.join(folder, "other%d.rec" % number)
        with open(path, "w") as f:
            f.write(changed)
        for mode in ([], ["--check"]):
            result = subprocess.run([binary, "--replay", path, *mode], cwd=REPO_ROOT,
                                    capture_output=True, text=True, stdin=subprocess.DEVNULL)
            expect(result.returncode == 1 and message in result.stderr and not result.stdout,
                   "a recording of another version or format was not refused: %d %r"
                   % (result.returncode, result.stderr))


def no_file_is_destroyed_and_a_failed_start_is_told_at_once(binary, folder):
    kept = os.path.join(folder, "kept.rec")
    with open(kept, "w") as f:
        f.write("an earlier recording\n")

    def no_file_writes():
        # Writes past the limit fail with EFBIG instead of ending the program.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))

    cases = [
        ([kept], None, 2, "the recording %s exists; --record-over writes over it" % kept),
        (["/dev/full", "--record-over"], None, 2,
         "the recording /dev/full is not a regular file"),
        # A file that cannot take a byte, as on a full disk: told before the game begins.
        ([os.path.join(folder, "full.rec")], no_file_writes, 1,
         "cannot write the recording %s: File too large" % os.path.join(folder, "full.rec")),
    ]
    for args, limit, code, message in cases:
        # With no terminal at all: nothing may get as far as taking one.
        result = subprocess.run([binary, "--record", *args], cwd=REPO_ROOT, capture_output=True,
                                text=True, stdin=subprocess.DEVNULL, preexec_fn=limit)
        expect((result.returncode, result.stderr) == (code, "zelvorn: %s\n" % message),
               "--record %s: %d %r" % (" ".join(args), result.returncode, result.stderr))
    with open(kept) as f:
        expect(f.read() == "an earlier recording\n", "the earlier recording was touched")


def main():
    binary = binary_from_argv()
    checks = Checks("e2e recordings")
    with tempfile.TemporaryDirectory(prefix="zelvorn-e2e-recordings-") as folder:
        checks.run("a game killed in a match week replays to the same screen",
                   lambda: killed_in_a_match_week(binary, folder))
        checks.run("a stored season replays to the same last screen and state in a terminal",
                   lambda: season_in_the_terminal(binary, folder))
        checks.run("a key pressed during a replay hands the game to the player",
                   lambda: a_key_hands_over(binary))
        checks.run("a recording of another version replays, one of other rules is refused",
                   lambda: other_versions_replay_other_rules_are_refused(binary, folder))
        checks.run("--record destroys no file and tells a failed start before the game",
                   lambda: no_file_is_destroyed_and_a_failed_start_is_told_at_once(binary, folder))
    checks.finish()


if __name__ == "__main__":
    main()
