"""The game installed like a Unix game: `cmake --install` into a scratch prefix, and
through DESTDIR, then the installed game started in a real 80 x 25 terminal from a
folder that holds no data. A new game is saved into the player's own folder under
XDG_DATA_HOME, made private, and restored by the next run from the prefix moved
elsewhere. Beside it the game's own lookup: started from a folder holding zelvor/, the
installed game reads and saves there as it always did. Without its data folder the
installed game ends with one line naming every folder it tried.

usage: test_installed.py PATH-TO-ZELVORN BUILD-FOLDER"""

import os
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import REPO_ROOT, Checks, GameTerminal, expect, start_new_game
from test_save_restore import save_from_main_menu, skip_credits, wait_for_main_menu

INSTALLED = ["bin/zelvorn", "share/zelvorn/details.dat", "share/zelvorn/help.txt",
             "share/zelvorn/tips.txt", "share/man/man6/zelvorn.6",
             "share/doc/zelvorn/README.md"]


def install(build, prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir is not None:
        env["DESTDIR"] = destdir
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env, check=True,
                   capture_output=True, text=True)


def started(binary, folder, env):
    """The installed game started from folder, as a player would start it there."""
    command = "cd %s && exec %s --seed 1" % (shlex.quote(folder), shlex.quote(binary))
    return GameTerminal("/bin/sh", ["-c", command], env=env)


def save_and_exit(game, path):
    """Saves from the main menu, with path on the saving screen, then exits."""
    save_from_main_menu(game, path)
    game.send_keys("Down", "Enter")
    game.wait_for("Are you sure you want to exit", row=12)
    game.send_keys("y", "Enter")
    expect(game.exit_code() == 0, "Exit did not end the game with 0")


def date_box(game):
    return [line[69:80] for line in game.screen()[:2]]


def main():
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    build = os.path.abspath(sys.argv[2])
    checks = Checks("installed game")
    scratch = os.path.realpath(tempfile.mkdtemp(prefix="zelvorn-install-"))
    prefix = os.path.join(scratch, "prefix")
    moved = os.path.join(scratch, "moved")
    elsewhere = os.path.join(scratch, "elsewhere")
    xdg = os.path.join(scratch, "xdg")
    saves = os.path.join(xdg, "zelvorn")
    env = ["XDG_DATA_HOME=" + xdg, "HOME=" + os.path.join(scratch, "home")]
    os.makedirs(elsewhere)
    state = {}

    try:
        def installs_under_a_prefix_and_through_destdir():
            install(build, prefix)
            stage = os.path.join(scratch, "stage")
            install(build, "/opt/zelvorn", destdir=stage)
            for root in (prefix, os.path.join(stage, "opt", "zelvorn")):
                missing = [f for f in INSTALLED if not os.path.isfile(os.path.join(root, f))]
                expect(not missing, "%s lacks %s" % (root, ", ".join(missing)))
            expect(os.access(os.path.join(prefix, "bin", "zelvorn"), os.X_OK),
                   "the installed game cannot be run")
        checks.run("cmake --install puts every file under the prefix, DESTDIR before it",
                   installs_under_a_prefix_and_through_destdir)

        def saves_in_the_players_own_folder():
            binary = os.path.join(prefix, "bin", "zelvorn")
            with started(binary, elsewhere, env) as game:
                start_new_game(game, "Ina Stall")
                state["date box"] = date_box(game)
                save_and_exit(game, os.path.join(saves, "saved.dat"))
            mode = stat.S_IMODE(os.stat(saves).st_mode)
            expect(mode == 0o700, "the saves folder has mode %o, not 700" % mode)
            expect(os.path.isfile(os.path.join(saves, "saved.dat")), "no saved.dat in " + saves)
            expect(os.listdir(elsewhere) == [], "the game wrote into the folder it started in")
        checks.run("a new game is saved into $XDG_DATA_HOME/zelvorn, made 0700",
                   saves_in_the_players_own_folder)

        def restores_from_a_moved_prefix():
            os.rename(prefix, moved)
            with started(os.path.join(moved, "bin", "zelvorn"), elsewhere, env) as game:
                skip_credits(game)
                game.send_keys("Down", "Enter")  # Restore Game
                wait_for_main_menu(game)
                expect(date_box(game) == state.get("date box"),
                       "the date box reads %r, it was %r"
                       % (date_box(game), state.get("date box")))
                game.send_keys("C-c")
                expect(game.exit_code() == 0, "Ctrl-C did not end the game with 0")
        checks.run("the next run, from the prefix moved elsewhere, restores the game",
                   restores_from_a_moved_prefix)

        def own_lookup_as_before():
            own = os.path.join(scratch, "own")
            shutil.copytree(os.path.join(REPO_ROOT, "zelvor"), os.path.join(own, "zelvor"))
            with open(os.path.join(saves, "saved.dat"), "rb") as f:
                players = f.read()
            with started(os.path.join(moved, "bin", "zelvorn"), own, env) as game:
                start_new_game(game, "Ina Stall")
                save_and_exit(game, os.path.join(own, "zelvor", "saved.dat"))
            expect(os.path.isfile(os.path.join(own, "zelvor", "saved.dat")),
                   "no saved.dat beside the data in zelvor/")
            with open(os.path.join(saves, "saved.dat"), "rb") as f:
                expect(f.read() == players, "the player's own saved game was touched")
        checks.run("from a folder holding zelvor/ the game reads and saves there",
                   own_lookup_as_before)

        def missing_data_folder_reported():
            shutil.rmtree(os.path.join(moved, "share", "zelvorn"))
            result = subprocess.run([os.path.join(moved, "bin", "zelvorn")], cwd=elsewhere,
                                    capture_output=True, text=True, stdin=subprocess.DEVNULL)
            expect(result.returncode == 1, "exit code %d, not 1" % result.returncode)
            expected = ("zelvorn: no readable details.dat in %s/, %s/share/zelvorn/; "
                        "--data-dir DIR names the data folder\n" % (elsewhere, moved))
            expect(result.stderr == expected, "stderr was %r" % result.stderr)
        checks.run("without its data folder the game names every folder it tried",
                   missing_data_folder_reported)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    checks.finish()


if __name__ == "__main__":
    main()
