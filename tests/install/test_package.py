"""The Debian package: make package builds the game alone twice, from nothing, into the same
scratch folder, and the two packages are the same bytes; dpkg-deb reads its control
fields and contents; the program is hardened as Debian's flags make it (bind-now, relro,
PIE, stack protector, glibc's checking wrappers); lintian at its most pedantic finds no
tag that the package's overrides do not explain; and the game unpacked from it starts
in a real terminal from a folder that holds no data.

usage: test_package.py SOURCE-FOLDER"""

import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)

from harness import Checks, GameTerminal, expect
from scratch_make import Offline, clean_up_when_stopped
from test_save_restore import skip_credits

PACKAGED = ["./usr/games/zelvorn", "./usr/share/games/zelvorn/details.dat",
            "./usr/share/games/zelvorn/help.txt", "./usr/share/games/zelvorn/tips.txt",
            "./usr/share/man/man6/zelvorn.6.gz", "./usr/share/doc/zelvorn/README.md",
            "./usr/share/doc/zelvorn/copyright", "./usr/share/doc/zelvorn/changelog.gz",
            "./usr/share/applications/org.example.zelvorn.desktop",
            "./usr/share/metainfo/org.example.zelvorn.metainfo.xml",
            "./usr/share/icons/hicolor/scalable/apps/org.example.zelvorn.svg",
            "./usr/share/lintian/overrides/zelvorn"]
# glibc's headers of the checking wrappers, read only when _FORTIFY_SOURCE is on.
FORTIFIED_HEADERS = ["poll2.h", "wchar2.h", "stdio2.h", "string_fortified.h", "fcntl2.h"]


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    expect(result.returncode == 0, "%s failed:\n%s%s"
           % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def main():
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    source = os.path.abspath(sys.argv[1])
    clean_up_when_stopped()
    checks = Checks("Debian package")
    scratch = os.path.realpath(tempfile.mkdtemp(prefix="zelvorn-package-"))
    build = os.path.join(scratch, "build")
    package = {}

    def made():
        with Offline() as offline:
            offline.make(source, "package", "PACKAGE_BUILD=" + build, "JOBS=2")
        found = glob.glob(os.path.join(build, "*.deb"))
        expect(len(found) == 1, "make package made %r" % found)
        with open(found[0], "rb") as f:
            return found[0], f.read()

    try:
        def built_twice_the_same():
            first = made()[1]
            finished = int(time.time())
            shutil.rmtree(build)
            # Anything dated by the clock would differ from here on.
            while int(time.time()) <= finished:
                time.sleep(0.05)
            package["deb"], second = made()
            expect(first == second, "two builds gave different packages (%d and %d bytes)"
                   % (len(first), len(second)))
        checks.run("make package, built twice from nothing, gives the same bytes",
                   built_twice_the_same)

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

        def hardened():
            root = os.path.join(scratch, "root")
            run("dpkg-deb", "-x", package["deb"], root)
            program = os.path.join(root, "usr", "games", "zelvorn")
            dynamic = run("readelf", "--dynamic", "--wide", program)
            expect(re.search(r"\(FLAGS\)\s+BIND_NOW", dynamic) and
                   re.search(r"\(FLAGS_1\)\s+Flags:.*\bNOW\b.*\bPIE\b", dynamic),
                   "not linked with bind-now as a PIE:\n" + dynamic)
            expect("GNU_RELRO" in run("readelf", "--program-headers", "--wide", program),
                   "no read-only relocations (relro)")
            symbols = run("readelf", "--dyn-syms", "--wide", program)
            expect("__stack_chk_fail" in symbols, "no stack protector")
            # A call whose size the compiler proves needs no run-time check, so the game may
            # link no __*_chk function at all; the line table of the program as built shows
            # that its calls went through glibc's wrappers all the same.
            lines = run("readelf", "--debug-dump=line", os.path.join(build, "zelvorn"))
            wrappers = [h for h in FORTIFIED_HEADERS if re.search(r"\s%s$" % re.escape(h),
                                                                  lines, re.M)]
            checked = re.findall(r"\b__\w+_chk\b", symbols.replace("__stack_chk_fail", ""))
            expect(wrappers or checked, "built without _FORTIFY_SOURCE: no checking wrapper "
                   "in the program's line table, no __*_chk function linked")
        checks.run("the program has bind-now, relro, PIE, a stack protector and fortify",
                   hardened)

        def lintian_finds_nothing():
            # Lintian leaves a cache file (mldbm-elf-*) in its temporary folder: the
            # scratch folder takes it away.
            result = subprocess.run(["lintian", "--pedantic", "--display-info",
                                     "--display-experimental", package["deb"]],
                                    capture_output=True, text=True,
                                    env=dict(os.environ, TMPDIR=scratch))
            expect(result.returncode == 0 and result.stdout == "",
                   "lintian:\n%s%s" % (result.stdout, result.stderr))
        checks.run("lintian --pedantic finds no tag the overrides do not explain",
                   lintian_finds_nothing)

        def unpacked_game_starts():
            elsewhere = os.path.join(scratch, "elsewhere")
            os.makedirs(elsewhere)
            binary = os.path.join(scratch, "root", "usr", "games", "zelvorn")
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
