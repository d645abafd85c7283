"""The game installed like a Unix game: `cmake --install` into a scratch prefix laid out
as a player's $HOME/.local, and through DESTDIR, then the installed game started in a
real 80 x 25 terminal from a folder where someone planted a zelvor/ of their own. The
installed game reads its installed data, never the planted folder, and saves into the
player's own folder apart from the data, made private; the next run, from a copy of the
installation elsewhere, restores it. An installation that lacks a data file ends at once
with one line naming it.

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

from harness import Checks, GameTerminal, expect, start_new_game
from test_save_restore import save_from_main_menu, skip_credits, wait_for_main_menu

INSTALLED = ["bin/zelvorn", "share/games/zelvorn/details.dat",
             "share/games/zelvorn/help.txt", "share/games/zelvorn/tips.txt",
             "share/man/man6/zelvorn.6",
             "share/doc/zelvorn/README.md"]


def install(build, prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir is not None:
        env["DESTDIR"] = destdir
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env, check=True,
                   capture_output=True, text=True)


def started(binary, folder, env):
    """The installed game started from folder, as a player would start it there, with the
    usual mask that lets every user read a new file."""
    command = "umask 022 && cd %s && exec %s --seed 1" % (shlex.quote(folder),
                                                          shlex.quote(binary))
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
    home = os.path.join(scratch, "home")
    prefix = os.path.join(home, ".local")
    data = os.path.join(prefix, "share", "games", "zelvorn")
    saves = os.path.join(prefix, "share", "zelvorn")
    moved = os.path.join(scratch, "moved")
    shared = os.path.join(scratch, "shared")
    planted = os.path.join(shared, "zelvor")
    env = ["XDG_DATA_HOME=", "HOME=" + home]
    os.makedirs(planted)
    # A league file the game cannot play: a game that read it would end at New Game.
    for name in ("details.dat", "help.txt", "tips.txt"):
        with open(os.path.join(planted, name), "w") as f:
            f.write("planted\r\n")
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
            with started(os.path.join(prefix, "bin", "zelvorn"), shared, env) as game:
                start_new_game(game, "Ina Stall")
                state["date box"] = date_box(game)
                save_and_exit(game, os.path.join(saves, "saved.dat"))
            mode = stat.S_IMODE(os.stat(saves).st_mode)
            expect(mode == 0o700, "the saves folder has mode %o, not 700" % mode)
            expect(os.path.isfile(os.path.join(saves, "saved.dat")), "no saved.dat in " + saves)
            mode = stat.S_IMODE(os.stat(os.path.join(saves, "saved.dat")).st_mode)
            expect(mode == 0o600, "saved.dat has mode %o, not 600" % mode)
            expect(sorted(os.listdir(data)) == ["details.dat", "help.txt", "tips.txt"],
                   "the data folder holds %s" % sorted(os.listdir(data)))
            expect(os.listdir(shared) == ["zelvor"] and len(os.listdir(planted)) == 3,
                   "the game wrote into the folder it started in")
        checks.run("the installed game reads its own data, not a planted zelvor/, and saves "
                   "into a private folder apart from it", saves_in_the_players_own_folder)

        def restores_from_a_copy_elsewhere():
            for part in ("bin", os.path.join("share", "games")):
                shutil.copytree(os.path.join(prefix, part), os.path.join(moved, part))
            with started(os.path.join(moved, "bin", "zelvorn"), shared, env) as game:
                skip_credits(game)
                game.send_keys("Down", "Enter")  # Restore Game
                wait_for_main_menu(game)
                expect(date_box(game) == state.get("date box"),
                       "the date box reads %r, it was %r"
                       % (date_box(game), state.get("date box")))
                game.send_keys("C-c")
                expect(game.exit_code() == 0, "Ctrl-C did not end the game with 0")
        checks.run("the next run, from a copy of the installation elsewhere, restores the game",
                   restores_from_a_copy_elsewhere)

        def missing_data_file_reported():
            installed = os.path.join(moved, "share", "games", "zelvorn")
            os.remove(os.path.join(installed, "help.txt"))
            result = subprocess.run([os.path.join(moved, "bin", "zelvorn")], cwd=shared,
                                    capture_output=True, text=True, stdin=subprocess.DEVNULL)
            expect(result.returncode == 1, "exit code %d, not 1" % result.returncode)
            expected = ("zelvorn: no readable help.txt in %s/; "
                        "--data-dir DIR names the data folder\n" % installed)
            expect(result.stderr == expected, "stderr was %r" % result.stderr)
        checks.run("an installation without a data file names it", missing_data_file_reported)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    checks.finish()


if __name__ == "__main__":
    main()
