"""End-to-end: a new game saved from the main menu and restored by the next run, in a
real 80 x 25 terminal. The game runs in a scratch folder holding a copy of zelvor/, so
the saved game never lands in the source tree. A damaged saved game is reported on the
screen, and the choice of a new or the saved game comes back."""

import os
import shlex
import shutil
import tempfile

from harness import REPO_ROOT, Checks, GameTerminal, binary_from_argv, expect, skip_credits

SAVE_GAME_ROW = 19  # "Save Game", the eighth entry of the main menu on rows 12..20


def start_in(folder, binary):
    """The game started from folder, as a player would start it from there."""
    command = "cd %s && exec %s --seed 1" % (shlex.quote(folder), shlex.quote(binary))
    return GameTerminal("/bin/sh", ["-c", command])


def wait_for_main_menu(game):
    game.wait_for("Save Game", row=SAVE_GAME_ROW)
    game.wait_for("Exit", row=20)


def save_from_main_menu(game, path):
    for _ in range(SAVE_GAME_ROW - 12):
        game.send_keys("Down")
    game.send_keys("Enter")
    game.wait_for("Saving Game", row=12)
    shown = path if len(path) <= 79 else path[-79:]
    game.wait_for(shown, row=14, column=(81 - len(shown)) // 2)
    game.wait_for("Press any key to continue", row=21)
    game.send_keys("Space")
    wait_for_main_menu(game)


def club_name(line_number):
    """A club's name as the shipped league file gives it (club order, from line 1)."""
    with open(os.path.join(REPO_ROOT, "zelvor", "details.dat"), "rb") as league:
        return league.read().split(b"\r\n")[line_number - 1][:15].decode("cp437")


def saved_lines(folder):
    with open(os.path.join(folder, "zelvor", "saved.dat"), "rb") as saved:
        data = saved.read()
    expect(data.endswith(b"\r\n"), "saved.dat does not end with CR LF")
    return data[:-2].split(b"\r\n")


def main():
    binary = binary_from_argv()
    checks = Checks("e2e save and restore")
    folder = tempfile.mkdtemp(prefix="zelvorn-e2e-save-")
    shutil.copytree(os.path.join(REPO_ROOT, "zelvor"), os.path.join(folder, "zelvor"))
    path = os.path.join(folder, "zelvor", "saved.dat")
    date_box = {}

    try:
        with start_in(folder, binary) as game:
            def new_game_saved():
                skip_credits(game)
                game.send_keys("Enter")  # New Game
                game.wait_for("Please enter your name", row=12)
                game.type_text("Tess Tester")
                game.send_keys("Enter")
                game.wait_for("Select your team", row=1)
                game.send_keys("Enter")  # "More"
                game.wait_for("Back", row=3)
                game.send_keys("Down", "Enter")  # the first club of Division 2
                wait_for_main_menu(game)
                date_box["rows"] = [line[69:80] for line in game.screen()[:2]]
                save_from_main_menu(game, path)
                lines = saved_lines(folder)
                expect(len(lines) == 1822, "saved.dat has %d lines, not 1822" % len(lines))
                expect(lines[:2] == [b"3", b"1"], "the club saved is %r" % lines[:2])
                expect(lines[6] == b"Tess Tester", "line 7 is %r" % lines[6])
                expect(lines[11] == b"1", "SaveCount is %r after the first save" % lines[11])
                wait_for_main_menu(game)
                game.send_keys("Down", "Enter")  # "Exit", from "Save Game"
                game.wait_for("Are you sure you want to exit", row=12)
                game.send_keys("y", "Enter")
                expect(game.exit_code() == 0, "Exit did not end the game with 0")
            checks.run("a new game is saved with the full path on screen", new_game_saved)

        with start_in(folder, binary) as game:
            def restored_and_saved_again():
                skip_credits(game)
                game.send_keys("Down", "Enter")  # Restore Game
                wait_for_main_menu(game)
                rows = [line[69:80] for line in game.screen()[:2]]
                expect(rows == date_box.get("rows"),
                       "the date box reads %r, it was %r" % (rows, date_box.get("rows")))
                save_from_main_menu(game, path)
                lines = saved_lines(folder)
                expect(lines[11] == b"2", "SaveCount is %r after a second run" % lines[11])
                # The first match of the restored game is the saved club's.
                wait_for_main_menu(game)
                for _ in range(SAVE_GAME_ROW - 12):
                    game.send_keys("Up")
                game.send_keys("Enter")
                # The two team sheets come before the match header.
                for _ in range(2):
                    game.wait_for("Press ESCAPE to view squad", row=25)
                    sheet = game.screen()[5].strip()
                    game.send_keys("Space")
                    game.wait_for_screen(lambda lines: lines[5].strip() != sheet,
                                         "the next screen")
                header = game.wait_for("League Match - Division 2", row=11)
                expect(club_name(21) in header[12],
                       "the match is not the saved club's: %r" % header[12].strip())
                game.send_keys("C-c")
                expect(game.exit_code() == 0, "Ctrl-C did not end the game with 0")
            checks.run("the next run restores the club and date and counts its own save",
                       restored_and_saved_again)

        damaged_bytes = b"9\r\n1\r\n"
        with open(path, "wb") as damaged:
            damaged.write(damaged_bytes)
        with start_in(folder, binary) as game:
            def damaged_file_is_reported():
                skip_credits(game)
                game.send_keys("Down", "Enter")
                message = "saved.dat line 1: ManagerDivision 9 is out of range 1..4"
                game.wait_for(message, row=12, column=(81 - len(message)) // 2)
                game.wait_for("Press any key to continue", row=21)
                game.send_keys("Space")
                game.wait_for("Restore Game", row=13)
                with open(path, "rb") as kept:
                    expect(kept.read() == damaged_bytes, "the damaged saved game was changed")
                game.send_keys("C-c")
                code = game.exit_code()
                expect(code == 0, "Ctrl-C after the report ended the program with %d" % code)
            checks.run("a damaged saved game is reported and the choice offered again",
                       damaged_file_is_reported)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    checks.finish()


if __name__ == "__main__":
    main()
