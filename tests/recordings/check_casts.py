#!/usr/bin/env python3
"""Writes each recording's replay as a film (--cast) and plays the film through a terminal
emulator (pyte, Debian's python3-pyte): an asciicast v2 of 80 x 25 whose frames come at
times that never go back, and whose last screen is the one --dump of the same replay
shows.

    check_casts.py ZELVORN NAME.rec...     (run from the top of the repository)
"""

import json
import os
import subprocess
import sys
import tempfile

import pyte

SCREEN_MARK = "-- the last screen --\n"


def last_screen_of_dump(binary, recording):
    result = subprocess.run([binary, "--replay", recording, "--dump"], capture_output=True,
                            text=True, check=True)
    return result.stdout.split(SCREEN_MARK)[1].splitlines()


def last_screen_of_cast(path):
    """The screen the film ends on, and what is wrong with the film."""
    with open(path, encoding="utf-8") as f:
        header = json.loads(f.readline())
        events = [json.loads(line) for line in f]
    faults = []
    if (header.get("version"), header.get("width"), header.get("height")) != (2, 80, 25):
        faults.append("the header is %r" % header)
    times = [event[0] for event in events]
    if times != sorted(times) or not times or times[0] != 0:
        faults.append("the frames' times go back or do not start at 0")
    if any(event[1] != "o" for event in events):
        faults.append("an event is not output")
    screen = pyte.Screen(80, 25)
    stream = pyte.Stream(screen)
    for event in events:
        stream.feed(event[2])
    return [line.rstrip() for line in screen.display], faults


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary, recordings = sys.argv[1], sys.argv[2:]
    failed = 0
    with tempfile.TemporaryDirectory(prefix="zelvorn-casts-") as folder:
        for recording in recordings:
            film = os.path.join(folder, os.path.basename(recording) + ".cast")
            written = subprocess.run([binary, "--replay", recording, "--cast", film],
                                     capture_output=True, text=True)
            if written.returncode != 0:
                print("%s: --cast failed: %s" % (recording, written.stderr.strip()),
                      file=sys.stderr)
                failed += 1
                continue
            shown, faults = last_screen_of_cast(film)
            expected = last_screen_of_dump(binary, recording)
            expected += [""] * (25 - len(expected))
            if shown != expected:
                faults.append("it ends on another screen than --dump:\n%s\nexpected:\n%s"
                              % ("\n".join(shown), "\n".join(expected)))
            for fault in faults:
                print("%s: the film: %s" % (recording, fault), file=sys.stderr)
            failed += bool(faults)
            if not faults:
                print("%s: the film ends on the replay's last screen" % recording)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
