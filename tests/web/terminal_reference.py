"""Plays a run of steps on the terminal game, in a real 80 x 25 terminal (tmux), for the
browser tests to hold the page against: the same seed and keys must give the same screen
and the same saved game.

    python3 terminal_reference.py ZELVORN-BINARY SEED [SAVED-GAME]  < steps.json

Each step is {"keys": [tmux key names], "text": "typed text", "wait": [text, row],
"settle": true}, all optional, done in that order; settle waits until the screen has
stayed as it is for a while, where no text tells that the game waits. Prints {"screen": [25 rows], "saved": base64 or null}: the
last screen, and saved.dat as the game left it in its folder. A SAVED-GAME file given is
the game's saved.dat from the start.
"""

import base64
import json
import os
import shlex
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import POLL_SECONDS, REPO_ROOT, GameTerminal  # noqa: E402


SETTLE_SECONDS = 0.8


def settle(game):
    game.wait_until_keys_read()
    lines = game.screen()
    since = time.monotonic()
    while time.monotonic() - since < SETTLE_SECONDS:
        time.sleep(POLL_SECONDS)
        now = game.screen()
        if now != lines:
            lines, since = now, time.monotonic()


def play(binary, seed, steps, saved_game=None):
    folder = tempfile.mkdtemp(prefix="zelvorn-web-reference-")
    try:
        shutil.copytree(os.path.join(REPO_ROOT, "zelvor"), os.path.join(folder, "zelvor"))
        saved_path = os.path.join(folder, "zelvor", "saved.dat")
        if saved_game:
            shutil.copyfile(saved_game, saved_path)
        command = "cd %s && exec %s --seed %d" % (
            shlex.quote(folder), shlex.quote(os.path.abspath(binary)), seed)
        with GameTerminal("/bin/sh", ["-c", command]) as game:
            for step in steps:
                if step.get("keys"):
                    game.send_keys(*step["keys"])
                if step.get("text"):
                    game.type_text(step["text"])
                if step.get("wait"):
                    text, row = step["wait"]
                    game.wait_for(text, row=row)
                if step.get("settle"):
                    settle(game)
            screen = game.screen()
            saved = None
            if os.path.exists(saved_path):
                with open(saved_path, "rb") as saved_file:
                    saved = base64.b64encode(saved_file.read()).decode("ascii")
        return {"screen": screen, "saved": saved}
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    binary, seed = sys.argv[1], int(sys.argv[2])
    saved_game = sys.argv[3] if len(sys.argv) > 3 else None
    print(json.dumps(play(binary, seed, json.load(sys.stdin), saved_game)))


if __name__ == "__main__":
    main()
