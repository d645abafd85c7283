"""End-to-end: a game asked to end during a pause ends without waiting it out (SIGTERM,
Ctrl-C), a window made too small during a pause is noticed within it, keys arrive whole
whatever the locale (UTF-8 under the C locale, Alt with a digit), a terminal that cannot
place the cursor is refused, and a terminal without colours shows the emphasis colour in
bold."""

import os
import shlex
import signal
import tempfile

from harness import (Checks, GameTerminal, binary_from_argv, dump, expect, skip_credits,
                     start_new_game)
from pause_hold import PauseHold

# The farewell's first pause, before its text comes apart.
FAREWELL_PAUSE_MS = 1500
EXIT_ROW = 20


def confirm_exit(game):
    """Exit from the main menu, Yes chosen: Enter on it starts the farewell."""
    for _ in range(EXIT_ROW - 12):
        game.send_keys("Down")
    game.send_keys("Enter")
    game.wait_for("Are you sure you want to exit", row=12)
    game.send_keys("y")
    game.wait_until_keys_read()


def hold_at_the_farewell(game, hold):
    """From the question, Yes chosen, to the game held at the start of the farewell's
    pause. Returns the stop's line in the trace."""
    game.send_keys("Enter")
    at = hold.hold_at(lambda timeout: timeout > 0)
    game.wait_for("Goodbye", row=12)
    return at


def main():
    binary = binary_from_argv()
    checks = Checks("e2e endings and terminals")

    def ends_at_once(ask, expected_code):
        with GameTerminal(binary, ["--seed", "1"], traceable=True) as game:
            start_new_game(game)
            confirm_exit(game)
            with PauseHold(game) as hold:
                at = hold_at_the_farewell(game, hold)
                ask(game)
                hold.release()
                hold.run_to_end(at)
                paused = hold.pauses_since(at)
            expect(not paused, "the game paused again after it was asked to end (%s ms)"
                   % paused)
            code = game.exit_code()
            expect(code == expected_code, "exit code %d, not %d" % (code, expected_code))

    def ctrl_c(game):
        game.send_keys("C-c")
        game.wait_until_keys_arrive()

    checks.run("SIGTERM during a pause ends the game at once",
               lambda: ends_at_once(lambda g: g.signal_game(signal.SIGTERM),
                                    128 + signal.SIGTERM))
    checks.run("Ctrl-C during a pause ends the game at once with exit code 0",
               lambda: ends_at_once(ctrl_c, 0))

    def too_small_within_a_pause():
        with GameTerminal(binary, ["--seed", "1"], traceable=True) as game:
            start_new_game(game)
            confirm_exit(game)
            with PauseHold(game) as hold:
                at = hold_at_the_farewell(game, hold)
                game.resize(40, 20)
                game.wait_until_window_is(40, 20)
                hold.release()
                # The wait for a window large enough is a key wait.
                hold.hold_at(lambda timeout: timeout < 0)
                game.wait_for("Zelvorn needs a terminal of 80 x 25;")
                paused = hold.pauses_since(at)
                expect(not paused, "the game waited on in its pause (%s ms) before it noticed "
                       "the window" % paused)
            game.resize(80, 25)
            code = game.exit_code()
            expect(code == 0, "exit code %d after the farewell" % code)
    checks.run("a window made too small during a pause is noticed within it",
               too_small_within_a_pause)

    def keys_whole(locale, typed, shown):
        with GameTerminal(binary, ["--seed", "1"], env=["LANG=" + locale, "LC_ALL=" + locale]) \
                as game:
            skip_credits(game)
            game.send_keys("Enter")
            game.wait_for("Please enter your name", row=12)
            for piece in typed:
                if piece.startswith("M-"):
                    game.send_keys(piece)
                else:
                    game.type_text(piece)
                game.wait_until_keys_read()
            game.wait_for(shown)

    # Under the C locale the game shows the pound sign by its stand-in, "L".
    checks.run("a UTF-8 pound sign under the C locale is one key, the letters after it kept",
               lambda: keys_whole("C", ["\u00a3ab"], "Lab"))
    checks.run("Alt with a digit while typing is ignored, the text kept",
               lambda: keys_whole("C.UTF-8", ["Tess", "M-1", "ab"], "Tessab"))

    def dumb_terminal_refused():
        with tempfile.TemporaryDirectory(prefix="zelvorn-e2e-dumb-") as folder:
            errors = os.path.join(folder, "stderr")
            command = "TERM=dumb exec %s 2> %s" % (shlex.quote(binary), shlex.quote(errors))
            with GameTerminal("/bin/sh", ["-c", command]) as game:
                code = game.exit_code()
                expect(code == 1, "TERM=dumb ended with exit code %d" % code)
            with open(errors) as f:
                message = f.read()
        expect("cannot open the terminal (TERM=dumb)" in message, "stderr was %r" % message)
    checks.run("TERM=dumb is refused like an unknown terminal", dumb_terminal_refused)

    def emphasis_bold_without_colours():
        with GameTerminal(binary, ["--seed", "1"], env=["TERM=vt100"]) as game:
            skip_credits(game)
            row = game.styled_row(12)
            expect(row[28].bold and row[50].bold, "the menu markers are not bold")
            expect(not any(cell.bold for cell in row[35:43]),
                   "New Game is bold like the markers:\n%s" % dump(game.screen()))
    checks.run("without colours the emphasis colour is bold, the main colour plain",
               emphasis_bold_without_colours)

    checks.finish()


if __name__ == "__main__":
    main()
