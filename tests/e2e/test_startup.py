"""End-to-end: the start of a run in a real 80 x 25 terminal. The credits, Escape to skip
them, the New Game / Restore Game menu with its markers and colours, a window too small
and one larger than the game, and Ctrl-C, SIGTERM and SIGHUP ending the program with the
terminal restored."""

import signal
import sys

sys.dont_write_bytecode = True

from harness import Checks, GameTerminal, binary_from_argv, expect, skip_credits

BROWN = 6
RED = 4
BLACK = 0


def menu_shows(game):
    # Centred as the game centres: from column (81 - length) div 2.
    game.wait_for("New Game", row=12, column=36)
    game.wait_for("Restore Game", row=13, column=34)


def check_terminal_restored(game):
    modes = game.terminal_modes()
    for mode in ("echo", "icanon"):
        expect(mode in modes and "-" + mode not in modes,
               "the terminal was left without %s: %s" % (mode, " ".join(modes)))


def main():
    binary = binary_from_argv()
    checks = Checks("e2e startup")

    # Held on the credits' first frame, which would pass by itself.
    with GameTerminal(binary, ["--seed", "1"], held=True) as game:
        checks.run("the credits show Dunmarrow on row 12",
                   lambda: game.wait_for("Dunmarrow", row=12, column=36))

        def escape_skips_the_credits():
            # Pressed while the game is held, so that it comes before the credits go on.
            game.send_keys("Escape")
            game.release()
            # Without the skip, "Presents" would stand on screen for over a second.
            def menu_or_presents(lines):
                expect("Presents" not in lines[11], "Escape did not skip the credits")
                return lines[11][35:43] == "New Game"
            game.wait_for_screen(menu_or_presents, "the start-up menu")
        checks.run("Escape skips the rest of the credits", escape_skips_the_credits)

        def start_up_menu():
            menu_shows(game)
            row = game.styled_row(12)
            expect(row[28].char == "\u00bb" and row[50].char == "\u00ab",
                   "the menu markers are not » and «: %r %r" % (row[28].char, row[50].char))
            expect(row[28].game_colour() == RED, "the marker is not in the emphasis colour")
            entry = row[35:43]
            expect(all(cell.game_colour() == BROWN for cell in entry),
                   "New Game is not Brown: %r" % [cell.game_colour() for cell in entry])
            expect(all(cell.game_background() == BLACK for cell in row[:80]),
                   "row 12 is not on the game's black background")
        checks.run("New Game and Restore Game stand centred on rows 12 and 13", start_up_menu)

        def too_small_window():
            game.resize(70, 20)
            game.wait_for("Zelvorn needs a terminal of 80 x 25; this one is 70 x 20. Ctrl-C")
            game.wait_for("leaves the game.")
            # Keys typed blind are dropped: the highlight stays on New Game.
            game.send_keys("Down")
            game.wait_until_keys_read()
            game.resize(80, 25)
            menu_shows(game)
            game.wait_for("\u00bb", row=12, column=29)
        checks.run("a 70 x 20 window shows the size needed, 80 x 25 the game again",
                   too_small_window)

        def larger_window():
            game.resize(100, 30)
            game.wait_for("New Game", row=14, column=46)
            game.resize(80, 25)
            menu_shows(game)
        checks.run("a 100 x 30 window shows the game centred", larger_window)

        def ctrl_c_ends():
            game.send_keys("C-c")
            code = game.exit_code()
            expect(code == 0, "Ctrl-C ended the program with exit code %d" % code)
            check_terminal_restored(game)
        checks.run("Ctrl-C ends with exit code 0 and the terminal restored", ctrl_c_ends)

    for ending in (signal.SIGTERM, signal.SIGHUP):
        with GameTerminal(binary, ["--seed", "1"]) as game:
            def signal_ends():
                skip_credits(game)
                menu_shows(game)
                game.signal_game(ending)
                code = game.exit_code()
                expect(code == 128 + ending,
                       "%s ended the program with exit code %d" % (ending.name, code))
                check_terminal_restored(game)
            checks.run("%s ends the program with the terminal restored" % ending.name,
                       signal_ends)

    checks.finish()


if __name__ == "__main__":
    main()
