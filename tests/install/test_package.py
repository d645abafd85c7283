"""The Debian package: cpack makes it from the install rules, dpkg-deb reads its control
fields and contents, lintian (where it is installed) finds nothing worse than a
warning, and the game unpacked from it starts in a real terminal from a folder that
holds no data.

usage: test_package.py BUILD-FOLDER"""

import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import Checks, GameTerminal, expect
from test_save_restore import skip_credits

PACKAGED = ["./usr/games/zelvorn", "./usr/share/games/zelvorn/details.dat",
            "./usr/share/games/zelvorn/help.txt", "./usr/share/games/zelvorn/tips.txt",
            "./usr/share/man/man6/zelvorn.6.gz", "./usr/share/doc/zelvorn/README.md",
            "./usr/share/doc/zelvorn/copyright", "./usr/share/doc/zelvorn/changelog.gz"]


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    expect(result.returncode == 0, "%s failed:\n%s%s"
           % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def main():
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    build = os.path.abspath(sys.argv[1])
    checks = Checks("Debian package")
    scratch = os.path.realpath(tempfile.mkdtemp(prefix="zelvorn-package-"))
    package = {}

    try:
        def made_by_cpack():
            run("cpack", "-G", "DEB", "-B", scratch, "--config",
                os.path.join(build, "CPackConfig.cmake"))
            found = glob.glob(os.path.join(scratch, "*.deb"))
            expect(len(found) == 1, "cpack made %r" % found)
            package["deb"] = found[0]
        checks.run("cpack makes one .deb", made_by_cpack)

        def control_fields():
            info = run("dpkg-deb", "--info", package["deb"])
            fields = dict(re.findall(r"^ ([A-Za-z-]+): (.*)$", info, re.M))
            expect(fields.get("Package") == "zelvorn", "Package is %r" % fields.get("Package"))
            expect(fields.get("Section") == "games", "Section is %r" % fields.get("Section"))
            expect("libncursesw6" in fields.get("Depends", ""),
                   "Depends lacks ncursesw: %r" % fields.get("Depends"))
            listed = [line.split()[-1] for line in
                      run("dpkg-deb", "--contents", package["deb"]).splitlines()]
            missing = [f for f in PACKAGED if f not in listed]
            expect(not missing, "the package lacks %s" % ", ".join(missing))
        checks.run("dpkg-deb reads its fields and every file is in it", control_fields)

        def lintian_finds_no_error():
            if shutil.which("lintian") is None:
                print("     (lintian is not installed)")
                return
            result = subprocess.run(["lintian", package["deb"]], capture_output=True,
                                    text=True)
            errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
            expect(not errors and result.returncode == 0,
                   "lintian:\n%s%s" % (result.stdout, result.stderr))
        checks.run("lintian finds nothing worse than a warning", lintian_finds_no_error)

        def unpacked_game_starts():
            root = os.path.join(scratch, "root")
            elsewhere = os.path.join(scratch, "elsewhere")
            os.makedirs(elsewhere)
            run("dpkg-deb", "-x", package["deb"], root)
            binary = os.path.join(root, "usr", "games", "zelvorn")
            command = "cd %s && exec %s --seed 1" % (shlex.quote(elsewhere),
                                                      shlex.quote(binary))
            with GameTerminal("/bin/sh", ["-c", command],
                              env=["HOME=" + os.path.join(scratch, "home")]) as game:
                skip_credits(game)
                game.send_keys("Enter")
                game.wait_for("Please enter your name", row=12)
                game.send_keys("C-c")
                expect(game.exit_code() == 0, "Ctrl-C did not end the game with 0")
        checks.run("the packaged game finds its data from any folder", unpacked_game_starts)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    checks.finish()


if __name__ == "__main__":
    main()
