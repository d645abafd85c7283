"""The manual page zelvorn(6): man renders it at 80 columns without a warning, and so
do groff with every warning on and mandoc's lint where it is installed; its options are
the ones `zelvorn --help` gives, and the help of the game built beside the page says
how to read it (man -l).

usage: test_manual.py PATH-TO-ZELVORN PATH-TO-zelvorn.6"""

import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import Checks, expect


def quiet(command, env=None):
    """Runs a renderer; it must succeed and say nothing on stderr. Gives stdout."""
    result = subprocess.run(command, capture_output=True, text=True,
                            env=dict(os.environ, **(env or {})))
    expect(result.returncode == 0 and result.stderr == "",
           "%s ended with %d:\n%s" % (" ".join(command), result.returncode, result.stderr))
    return result.stdout


def section(rendered, name):
    """The lines of a section of the rendered page."""
    match = re.search(r"^%s\n(.*?)(?=^\S)" % re.escape(name), rendered, re.M | re.S)
    expect(match is not None, "the page has no %s section" % name)
    return match.group(1)


def main():
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    binary, page = (os.path.abspath(argument) for argument in sys.argv[1:])
    checks = Checks("manual page")
    rendered = {}

    def man_renders():
        rendered["page"] = quiet(["man", "-l", page],
                                 {"MANWIDTH": "80", "MAN_KEEP_FORMATTING": "", "LC_ALL":
                                  "C.UTF-8", "MANPAGER": "cat", "PAGER": "cat"})
        expect(rendered["page"].startswith("ZELVORN(6)"), "the page begins %r"
               % rendered["page"][:40])
        wide = [line for line in rendered["page"].splitlines() if len(line) > 80]
        expect(not wide, "lines wider than 80 columns: %r" % wide)
    checks.run("man -l renders the page at 80 columns without a warning", man_renders)

    def strict_renderers():
        expect(quiet(["groff", "-ww", "-z", "-man", page]) == "", "groff printed output")
        if shutil.which("mandoc") is None:
            print("     (mandoc is not installed)")
            return
        lint = subprocess.run(["mandoc", "-T", "lint", page], capture_output=True, text=True)
        expect(lint.returncode == 0 and lint.stdout + lint.stderr == "",
               "mandoc -T lint:\n%s%s" % (lint.stdout, lint.stderr))
    checks.run("groff -ww and mandoc -T lint find nothing", strict_renderers)

    def options_match_the_help():
        help_text = quiet([binary, "--help"])
        expect("zelvorn(6)" in help_text and ": man -l %s\n" % page in help_text,
               "--help does not say how to read the page %s:\n%s" % (page, help_text))
        helped = set(re.findall(r"^  (--[a-z-]+)", help_text, re.M))
        documented = set(re.findall(r"^       (--[a-z-]+)", section(rendered.get("page", ""),
                                                                        "OPTIONS"), re.M))
        expect(helped and helped == documented,
               "--help gives %s, the page %s" % (sorted(helped), sorted(documented)))
    checks.run("the page's options are those of --help, which names the page",
               options_match_the_help)
    checks.finish()


if __name__ == "__main__":
    main()
