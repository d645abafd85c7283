"""End-to-end: recording and replaying games in a real 80 x 25 terminal. A game killed in
the middle of a match week leaves a recording that replays, in the terminal, to the same
screen; a stored season replays to the same last screen and state in the terminal as with
no terminal at all; a key pressed during a replay hands the game over; a recording of
another version or format is refused."""

import os
import signal
import subprocess
import tempfile

from harness import (LIVE_MATCH_TIMEOUT, REPO_ROOT, CheckFailed, Checks, GameTerminal,
                     binary_from_argv, dump, expect, pass_team_sheets, skip_credits,
                     start_new_game)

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
    # The last key is in the file though the game never ended; the polls after it are not.
    expect(lines[-2:] == ["waiting", "key 120"],
           "the recording does not end at the key pressed in the match: %s" % lines[-4:])
    check = subprocess.run([binary, "--replay", recording, "--check"], cwd=REPO_ROOT,
                           capture_output=True, text=True)
    expect(check.returncode == 0 and len(check.stdout.strip()) == 16,
           "--check of the killed game's recording failed: %s %s" % (check.stdout, check.stderr))
    # The replay stops at that key and hands over; with no key pressed the match goes on
    # as it went on before the kill, to the same screen.
    expected = [line.rstrip() for line in killed_at]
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


def other_versions_are_refused(binary, folder):
    with open(SEASON) as f:
        text = f.read()
    version = text.splitlines()[1].split()[1]
    cases = [
        (text.replace("version " + version, "version 0.0.1", 1),
         "was recorded by Zelvorn 0.0.1; this is Zelvorn %s" % version),
        (text.replace("zelvorn-recording 1", "zelvorn-recording 2", 1),
         "is a recording of format 2; this game replays format 1 only"),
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


def a_recording_that_cannot_be_written_is_reported(binary):
    with GameTerminal(binary, ["--record", "/dev/full"]) as game:
        skip_credits(game)
        game.send_keys("C-c")
        expect(game.exit_code() == 1, "a game whose recording failed did not end with exit code 1")
        game.wait_for("zelvorn: the recording /dev/full is incomplete")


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
        checks.run("a recording of another version or format is refused",
                   lambda: other_versions_are_refused(binary, folder))
        checks.run("a recording that cannot be written is reported",
                   lambda: a_recording_that_cannot_be_written_is_reported(binary))
    checks.finish()


if __name__ == "__main__":
    main()
