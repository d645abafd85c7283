#!/usr/bin/env python3
"""scripts/check-layers on small source trees: each include against the order of the
layers (upward, or between two folders of one level) fails the check, naming the file
and line; an include down the layers or within a folder passes.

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
    ("season/ageing.cpp", '#include "transfers/contract_expiry.h"', False),
    ("week/match_week.cpp", '#include "matchday/fixtures.h"', False),
    ("shell/main_menu.cpp", '#include "week/match_week.h"', False),
    ("terminal_program/main.cpp", '#include "curses/curses_terminal.h"', False),
    ("curses/curses_terminal.cpp", "#include <ncurses.h>", False),
    ("state/new_game.cpp", '#include "finance/money.h"', True),
    ("finance/bank_statement.cpp", '#include "matchday/match_text.h"', True),
    ("squad/view_squad.cpp", '#include "transfers/bid.h"', True),
    ("transfers/bid.cpp", '#include "squad/squad_places.h"', True),
    ("matchday/line_up.cpp", '#include "season/fitness.h"', True),
    ("season/ageing.cpp", '#include "matchday/calendar.h"', True),
    ("matchday/match_screens.cpp", '#include "week/match_week.h"', True),
    ("week/match_week.cpp", '#include "shell/main_menu.h"', True),
    ("squad/view_squad.cpp", '#include "curses/curses_terminal.h"', True),
    ("curses/curses_terminal.cpp", '#include "state/game.h"', True),
    ("squad/view_squad.cpp", "#include <curses.h>", True),
    ("squad/view_squad.cpp", '#include "elsewhere/thing.h"', True),
    ("elsewhere/thing.cpp", "", True),
]


def main():
    check = pathlib.Path(sys.argv[1]) / "scripts" / "check-layers"
    failures = []
    for relative, line, refused in CASES:
        with tempfile.TemporaryDirectory() as root:
            path = pathlib.Path(root) / "src" / relative
            path.parent.mkdir(parents=True)
            path.write_text(f"{line}\n", encoding="utf-8")
            result = subprocess.run([sys.executable, str(check), root], capture_output=True,
                                    text=True, check=False)
            named = f"src/{relative}" in result.stderr
            if refused and (result.returncode == 0 or not named):
                failures.append(f"{relative}: {line!r} passed (or was not named)")
            if not refused and result.returncode != 0:
                failures.append(f"{relative}: {line!r} refused: {result.stderr.strip()}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
