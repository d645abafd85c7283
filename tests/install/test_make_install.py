"""make install and make uninstall as a new user meets them: from a copy of the checkout
with no node_modules and the network unreachable, make install builds the game alone and
installs it into a scratch prefix that already holds other programs' files: the program
stripped, its data in the prefix's share folder, a desktop entry and AppStream metadata
that their validators pass. make uninstall, of that install and of one staged through
DESTDIR, leaves each place as it was before, but for the saved game a player left there.

usage: test_make_install.py SOURCE-FOLDER"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)

from harness import Checks, expect
from scratch_make import Offline, clean_up_when_stopped

DATA = "share/games/zelvorn"
DATA_FILES = ["details.dat", "help.txt", "tips.txt"]
DESKTOP = "share/applications/org.example.zelvorn.desktop"
METAINFO = "share/metainfo/org.example.zelvorn.metainfo.xml"
INSTALLED = (["bin/zelvorn", "share/man/man6/zelvorn.6", "share/doc/zelvorn/README.md",
              "share/doc/zelvorn/COPYING", DESKTOP, METAINFO,
              "share/icons/hicolor/scalable/apps/org.example.zelvorn.svg"]
             + [DATA + "/" + name for name in DATA_FILES])
# Another program's files, in folders the game installs into too.
OTHERS = ["bin/other", "share/applications/other.desktop", "share/doc/other/README"]
# Where a player's own saved games are kept when the prefix is ~/.local.
SAVED = "share/zelvorn/saved.dat"


def copy_of_checkout(source, copy):
    """The checkout's files as a clone holds them (changes not yet committed included):
    no node_modules, no build folders."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, text=True, check=True)
    for name in listed.stdout.split("\0"):
        if name and os.path.isfile(os.path.join(source, name)):
            os.makedirs(os.path.dirname(os.path.join(copy, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(copy, name))


def listing(root):
    """Every folder and file under root, each file with a digest of its bytes."""
    found = []
    for folder, folders, files in os.walk(root):
        for name in folders:
            found.append(os.path.relpath(os.path.join(folder, name), root) + "/")
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()[:12]
            found.append("%s %s" % (os.path.relpath(os.path.join(folder, name), root), digest))
    return sorted(found)


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    expect(result.returncode == 0, "%s failed:\n%s%s"
           % (" ".join(command), result.stdout, result.stderr))
    return result.stdout + result.stderr


def main():
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    clean_up_when_stopped()
    checks = Checks("make install")
    scratch = os.path.realpath(tempfile.mkdtemp(prefix="zelvorn-make-install-"))
    source = os.path.join(scratch, "source")
    build = os.path.join(scratch, "build")
    prefix = os.path.join(scratch, "prefix")
    stage = os.path.join(scratch, "stage")
    os.makedirs(stage)
    for name in OTHERS:
        os.makedirs(os.path.dirname(os.path.join(prefix, name)), exist_ok=True)
        with open(os.path.join(prefix, name), "w") as f:
            f.write("another program's\n")
    before = listing(prefix)
    make_arguments = ["BUILD=" + build, "JOBS=2"]

    try:
        with Offline() as offline:
            def installs_offline_building_the_game_alone():
                copy_of_checkout(os.path.abspath(sys.argv[1]), source)
                expect(not os.path.exists(os.path.join(source, "node_modules")),
                       "the copy holds node_modules")
                offline.make(source, "install", "PREFIX=" + prefix, *make_arguments)
                missing = [f for f in INSTALLED if not os.path.isfile(os.path.join(prefix, f))]
                expect(not missing, "the prefix lacks %s" % ", ".join(missing))
                built = [name for name in ("zelvorn_tests", "zelvorn_soak")
                         if os.path.exists(os.path.join(build, name))]
                expect(not built, "make install built %s as well" % ", ".join(built))
            checks.run("make install, offline and without node_modules, builds the game alone",
                       installs_offline_building_the_game_alone)

            def installed_as_a_distribution_would():
                program = os.path.join(prefix, "bin", "zelvorn")
                sections = run("readelf", "--section-headers", "--wide", program)
                expect(".symtab" not in sections, "the installed program is not stripped")
                expect("the exit codes: man 6 zelvorn\n" in run(program, "--help"),
                       "the installed game's --help does not send to man 6 zelvorn")
                for name in DATA_FILES:
                    with open(os.path.join(prefix, DATA, name), "rb") as installed, \
                         open(os.path.join(source, "zelvor", name), "rb") as shipped:
                        expect(installed.read() == shipped.read(), "%s/%s differs from the "
                               "shipped file" % (DATA, name))
                run("desktop-file-validate", os.path.join(prefix, DESKTOP))
                report = run("appstreamcli", "validate", "--no-net", "--pedantic",
                             os.path.join(prefix, METAINFO))
                expect("Validation was successful" in report and "I:" not in report,
                       "appstreamcli validate:\n" + report)
            checks.run("the program is stripped, its data in %s, its desktop entry and "
                       "metadata valid" % DATA, installed_as_a_distribution_would)

            def uninstall_leaves_each_place_as_it_was():
                offline.make(source, "install", "PREFIX=/usr/local", "DESTDIR=" + stage,
                             *make_arguments)
                expect(os.path.isfile(os.path.join(stage, "usr/local/bin/zelvorn")),
                       "DESTDIR did not stage the game")
                # A second install to the same place forgets none of the folders the first made.
                offline.make(source, "install", "PREFIX=" + prefix, *make_arguments)
                os.makedirs(os.path.dirname(os.path.join(prefix, SAVED)), exist_ok=True)
                with open(os.path.join(prefix, SAVED), "wb") as f:
                    f.write(b"the player's game")
                installed = listing(prefix)
                offline.make(source, "uninstall", "PREFIX=/usr/local", "DESTDIR=" + stage,
                             *make_arguments)
                expect(listing(stage) == [], "the stage still holds %s" % listing(stage))
                expect(listing(prefix) == installed, "uninstalling the staged copy touched "
                       "the prefix")
                offline.make(source, "uninstall", "PREFIX=" + prefix, *make_arguments)
                kept = sorted(before + [os.path.dirname(SAVED) + "/", SAVED + " " +
                                        hashlib.sha256(b"the player's game").hexdigest()[:12]])
                after = listing(prefix)
                expect(after == kept, "after make uninstall the prefix holds\n  %s\nnot\n  %s"
                       % ("\n  ".join(after), "\n  ".join(kept)))
            checks.run("make uninstall leaves the prefix and the stage as they were, the "
                       "saved game kept", uninstall_leaves_each_place_as_it_was)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    checks.finish()


if __name__ == "__main__":
    main()
