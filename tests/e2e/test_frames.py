"""End-to-end: how frames reach a real pseudo-terminal. Each key's new screen goes out in
one write, and a terminal whose terminfo entry offers synchronized output gets every
frame wrapped in it, while one that does not never sees the mode."""

import tempfile

from harness import Checks, binary_from_argv, expect
from traced_game import TracedGame, compile_sync_terminfo, frames_by_key

BEGIN = b"\x1b[?2026h"
END = b"\x1b[?2026l"
# On the first menu, once the title has played: the highlight down, up, down and up.
KEYS = ("Down", "Up", "Down", "Up")


def frames_after_keys(binary, **terminal):
    with TracedGame(binary, ["--seed", "7"], **terminal) as game:
        game.start()
        game.send(*KEYS)
        groups = frames_by_key(game.finish())
    # The start-up before the first key and the Ctrl-C that ended the game are left out.
    keyed = [writes for key, writes in groups[1:] if key != b"\x03"]
    expect(len(keyed) == len(KEYS), "expected the writes of %d keys, got %d: %r"
           % (len(KEYS), len(keyed), groups))
    return groups, keyed


def one_write_a_frame(binary):
    groups, keyed = frames_after_keys(binary)
    for key, writes in zip(KEYS, keyed):
        expect(len(writes) == 1, "%s reached the terminal in %d writes: %r"
               % (key, len(writes), writes))
    everything = b"".join(b"".join(writes) for _, writes in groups)
    expect(b"2026" not in everything, "synchronized output was sent to a terminal without it")


def synchronized_where_offered(binary):
    with tempfile.TemporaryDirectory(prefix="zelvorn-terminfo-") as folder:
        term = compile_sync_terminfo(folder)
        _, keyed = frames_after_keys(binary, term=term, terminfo=folder)
    for key, writes in zip(KEYS, keyed):
        expect(len(writes) == 3 and writes[0] == BEGIN and writes[2] == END
               and BEGIN not in writes[1] and END not in writes[1],
               "the frame of %s is not one write between the begin and the end of "
               "synchronized output: %r" % (key, writes))


def main():
    binary = binary_from_argv()
    checks = Checks("e2e frames")
    checks.run("each key's frame is one write, without synchronized output",
               lambda: one_write_a_frame(binary))
    checks.run("each frame is wrapped in synchronized output where terminfo offers it",
               lambda: synchronized_where_offered(binary))
    checks.finish()


if __name__ == "__main__":
    main()
