#!/usr/bin/env python3
"""scripts/check-layers on small source trees under the game's own map of the layers: each
include of a layer the file's layer does not use (upward, or across to a layer beside
it) fails the check, naming the file and line; an include down the layers or within a
folder passes. A map that runs in a circle or names no layer is refused.

    test_check_layers.py <source root>
"""

import pathlib
import subprocess
import sys
import tempfile

# (file under src/, the line it holds, whether the check must refuse it)
CASES = [
    ("finance/loans.cpp", '#include "state/game.h"', False),
    ("squad/view_squad.cpp", '#include "finance/money.h"', False),
    ("transfers/bid.cpp", '#include "transfers/new_signing.h"', False),
    ("matchday/line_up.cpp", '#include "squad/view_squad.h"', False),
    ("week/match_week.cpp", '#include "transfers/contract_expiry.h"', False),
    ("week/match_week.cpp", '#include "matchday/fixtures.h"', False),
    ("shell/main_menu.cpp", '#include "week/match_week.h"', False),
    ("terminal_program/main.cpp", '#include "curses/curses_terminal.h"', False),
    ("terminal_program/main.cpp", '#include "recording/replay_check.h"', False),
    ("browser_program/main.cpp", '#include "web/web_terminal.h"', False),
    ("browser_program/main.cpp", "#include <emscripten.h>", False),
    ("curses/curses_terminal.cpp", "#include <ncurses.h>", False),
    ("web/web_terminal.cpp", "#include <emscripten.h>", False),
    ("recording/replay_check.cpp", '#include "state/saved_game.h"', False),
    ("state/new_game.cpp", '#include "finance/money.h"', True),
    ("finance/bank_statement.cpp", '#include "matchday/match_text.h"', True),
    ("squad/view_squad.cpp", '#include "transfers/bid.h"', True),
    ("transfers/bid.cpp", '#include "squad/squad_places.h"', True),
    ("matchday/line_up.cpp", '#include "season/fitness.h"', True),
    ("season/ageing.cpp", '#include "matchday/calendar.h"', True),
    # Season and matchday do not use transfers, though both sit above it.
    ("season/ageing.cpp", '#include "transfers/contract_expiry.h"', True),
    ("matchday/line_up.cpp", '#include "transfers/bid.h"', True),
    ("matchday/match_screens.cpp", '#include "week/match_week.h"', True),
    ("week/match_week.cpp", '#include "shell/main_menu.h"', True),
    ("squad/view_squad.cpp", '#include "curses/curses_terminal.h"', True),
    ("curses/curses_terminal.cpp", '#include "state/game.h"', True),
    ("squad/view_squad.cpp", "#include <curses.h>", True),
    ("terminal_program/main.cpp", "#include <ncursesw/curses.h>", True),
    ("web/web_terminal.cpp", '#include "curses/curses_terminal.h"', True),
    ("curses/curses_terminal.cpp", "#include <emscripten.h>", True),
    ("terminal_program/main.cpp", '#include "web/web_terminal.h"', True),
    # The replay with no terminal gets the game's run from the program, not the shell.
    ("recording/replay_check.cpp", '#include "shell/program.h"', True),
    ("shell/program.cpp", '#include "recording/replay_check.h"', True),
    ("squad/view_squad.cpp", '#include "elsewhere/thing.h"', True),
    ("elsewhere/thing.cpp", "", True),
]


# Maps the check refuses, each with a file whose include would pass under the game's map.
BROKEN_MAPS = [
    "console\nstate console\nfinance state squad\nsquad finance\n",
    "console\nstate console\nfinance stat\n",
]


def check(script, root, files, layer_map):
    """Runs the check on a tree of the given files (path under src/, text) and map."""
    for relative, text in files + [("layers.txt", layer_map)]:
        path = pathlib.Path(root) / "src" / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return subprocess.run([sys.executable, str(script), root], capture_output=True, text=True,
                          check=False)


def main():
    source = pathlib.Path(sys.argv[1])
    script = source / "scripts" / "check-layers"
    game_map = (source / "src" / "layers.txt").read_text(encoding="utf-8")
    failures = []
    for relative, line, refused in CASES:
        with tempfile.TemporaryDirectory() as root:
            result = check(script, root, [(relative, f"{line}\n")], game_map)
            named = f"src/{relative}" in result.stderr
            if refused and (result.returncode == 0 or not named):
                failures.append(f"{relative}: {line!r} passed (or was not named)")
            if not refused and result.returncode != 0:
                failures.append(f"{relative}: {line!r} refused: {result.stderr.strip()}")
    for layer_map in BROKEN_MAPS:
        with tempfile.TemporaryDirectory() as root:
            result = check(script, root, [("finance/loans.cpp", '#include "state/game.h"\n')], layer_map)
            if result.returncode == 0 or "check-layers:" not in result.stderr:
                failures.append(f"the map {layer_map!r} passed")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
