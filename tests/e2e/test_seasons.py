"""End-to-end: a whole season and the start of the next in a real 80 x 25 terminal, played
as a player in a hurry plays it: "Play Match" week after week with commentary off, No to
every question and the space bar on every other screen, through the end of the season's
screens to the new season's first menu, and one match of the new season after it."""

import time

from harness import (CheckFailed, Checks, GameTerminal, binary_from_argv, dump, expect,
                     read_table, start_new_game)

SEASON_SECONDS = 900
NEXT_SCREEN_SECONDS = 3
DIVISION_NAMES = ("Premier League", "Division 1", "Division 2", "Division 3")


def menu_shown(lines):
    # Between the highlight's marks at columns 29 and 51.
    return lines[11][29:50].strip() == "Play Match" and lines[19][29:50].strip() == "Exit"


def asks_yes_or_no(lines):
    return any(line[35:38] == "Yes" and line[41:43] == "No" for line in lines)


def play_until_next_season(game, seen):
    """Answers screen after screen until the main menu shows week 1 again. Keeps the first
    line of text of every screen passed in `seen`."""
    deadline = time.monotonic() + SEASON_SECONDS
    lines = game.wait_for_screen(menu_shown, "the main menu")
    last_week = 1
    while time.monotonic() < deadline:
        if menu_shown(lines):
            week = int(lines[1].split()[-1])
            if week < last_week:
                return lines
            last_week = week
            game.send_keys("Enter")  # the highlight stays on "Play Match"
        else:
            texts = [line.strip() for line in lines[2:] if line.strip()]
            seen.add(texts[0] if texts else "")
            game.send_keys("Enter" if asks_yes_or_no(lines) else "Space")
        try:
            lines = game.wait_for_screen(lambda now, before=lines: now != before,
                                         "the next screen", timeout=NEXT_SCREEN_SECONDS)
        except CheckFailed:
            lines = game.screen()  # two screens alike in a row: answer this one again
    raise CheckFailed("the season did not end within %ds; the screen was:\n%s"
                      % (SEASON_SECONDS, dump(game.screen())))


def main():
    binary = binary_from_argv()
    checks = Checks("e2e seasons")
    with GameTerminal(binary, ["--seed", "11"]) as game:
        seen = set()
        start_new_game(game)
        game.send_keys("1")  # commentary off, from the menu

        def a_whole_season():
            lines = play_until_next_season(game, seen)
            expect(lines[0].strip().endswith("/8/2001") and lines[1].strip() == "Week 1",
                   "the new season does not start in August, week 1:\n%s" % dump(lines))
            outcome = [text for text in seen if " won the " in text]
            expect(len(outcome) == 1, "no season outcome among the screens: %s" % sorted(seen))
            expect(any(text.startswith("Tips of the Week") for text in seen),
                   "no tip of the week was shown")

        def the_next_season_starts_afresh():
            game.send_keys("Enter")
            for _ in range(40):
                lines = game.wait_for_screen(lambda now: any(l.strip() for l in now),
                                             "a screen of the match week")
                if lines[6].strip() in DIVISION_NAMES:
                    break
                game.send_keys("Enter" if asks_yes_or_no(lines) else "Space")
                game.wait_for_screen(lambda now, before=lines: now != before, "the next screen")
            table = read_table(lines)
            expect(len(table) == 10 and all(numbers[0] == 1 for _, numbers in table),
                   "after the first match of the new season not every club has played once:"
                   "\n%s" % dump(lines))

        checks.run("a whole season plays through to the next one", a_whole_season)
        checks.run("the next season's first table counts one match", the_next_season_starts_afresh)
        game.send_keys("C-c")
        checks.run("Ctrl-C ends the game with exit code 0",
                   lambda: expect(game.exit_code() == 0, "exit code not 0"))
    checks.finish()


if __name__ == "__main__":
    main()
