"""End-to-end: the Options screen in a real 80 x 25 terminal. Commentary switched off with
the "1" key on the main menu is switched on again, the match speed goes to Fast, both
colours are changed and shown at once, and a renamed club is named by its new name on
the fixture list and on the league table after the next match, drawn in the new colours."""

from harness import (LIVE_MATCH_TIMEOUT, Checks, GameTerminal, binary_from_argv, dump, expect,
                     pass_team_sheets, pass_tip_and_offer, read_table, start_new_game)

OPTIONS_ROW = 18  # "Options", the seventh entry of the main menu on rows 12..20
VIEW_SQUAD_ROW = 15  # "View Squad", the fourth entry
GREEN = 2
CYAN = 3
TYPED_NAME = "Northgate Rovers"  # one letter more than a club's name holds
NEW_NAME = TYPED_NAME[:15]


def colour_of(game, row, column):
    return game.styled_row(row)[column - 1].game_colour()


def open_options(game):
    game.send_keys("1")  # commentary off, from any menu
    for _ in range(OPTIONS_ROW - 12):
        game.send_keys("Down")
    game.send_keys("Enter")
    game.wait_for("Options Menu", row=7)
    lines = game.wait_for("Continue", row=21)
    expect(lines[10][47:50] == "Off", "the \"1\" key did not switch commentary off:\n%s"
           % dump(lines))
    expect(lines[14][47:52] == "Teams", "Edit Names does not start on Teams")


def commentary_on_and_fast(game):
    game.send_keys("Up", "Up", "Up", "Up", "Left")  # to "Match Commentary"
    game.wait_for_screen(lambda lines: lines[10][47:].rstrip() == "On", "commentary On")
    game.send_keys("Down", "Right", "Right")  # "Match Speed": Normal, Fast, and stays
    game.wait_for("Fast", row=13, column=48)


def change_both_colours(game):
    game.send_keys("Down", "Down", "Enter")  # "Change Colours"
    game.wait_for("Choose Colour 1", row=12)
    game.send_keys("Up", "Up", "Up")
    for _ in range(4):
        game.send_keys("Left")  # Brown, Magenta, Red, Cyan, Green
    game.wait_for("Green", row=13)
    game.send_keys("Down", "Left")  # Red to Cyan
    lines = game.wait_for("Cyan", row=16)
    expect(colour_of(game, 13, 38) == GREEN, "colour 1 is not shown in green")
    expect(colour_of(game, 16, 39) == CYAN, "colour 2 is not shown in cyan")
    # The date box takes the new colours at once.
    date = lines[0].rstrip()
    expect(colour_of(game, 1, len(date)) == GREEN, "the date box is not in the new colour 1")
    slash = date.index("/")
    expect(colour_of(game, 1, slash + 1) == CYAN, "the date box is not in the new colour 2")
    game.send_keys("Down", "Down", "Enter")  # "Invert", "Continue"
    game.wait_for("Options Menu", row=7)
    expect(colour_of(game, 13, 29) == GREEN, "the Options labels are not in the new colour 1")


def rename_club(game):
    game.send_keys("Up", "Enter")  # "Edit Names" on "Teams"
    lines = game.wait_for("Select your team", row=1)
    second = lines[4].strip()
    game.send_keys("Down", "Down", "Enter")  # the second club of the Premier League
    game.wait_for("Enter new name for " + second, row=12)
    game.type_text(TYPED_NAME)
    game.wait_for(NEW_NAME, row=13)
    game.send_keys("Enter")
    game.wait_for("Options Menu", row=7)
    game.send_keys("Down", "Down", "Enter")
    game.wait_for("Play Match", row=12)
    return second


def fixture_list_shows_new_name(game, old_name):
    for _ in range(OPTIONS_ROW - VIEW_SQUAD_ROW):
        game.send_keys("Up")  # the menu comes back on "Options"
    game.send_keys("Enter")
    game.wait_for("View Squad", row=1, column=35)
    game.send_keys("!")
    lines = game.wait_for_screen(lambda lines: lines[5].strip().startswith("Fixtures for "),
                                 "the fixture list")
    # The club itself in the heading, its opponents from column 37 before their (h)/(a).
    heading = lines[5].strip()[len("Fixtures for "):]
    names = [heading[:heading.index(" in the season ")]]
    names += [line[36:].rstrip()[:-3].strip() for line in lines[9:18]]
    expect(NEW_NAME in names and old_name not in names,
           "the fixture list does not name the renamed club by its new name:\n%s" % dump(lines))
    game.send_keys("Escape")
    game.wait_for("View Squad", row=1, column=35)
    game.send_keys("Escape")
    game.wait_for("Play Match", row=12)
    for _ in range(OPTIONS_ROW - VIEW_SQUAD_ROW):
        game.send_keys("Down")  # back on "Options", where the next check starts


def live_match_shows_new_name(game, old_name):
    for _ in range(OPTIONS_ROW - 12):
        game.send_keys("Up")  # the menu comes back on "Options"
    game.send_keys("Enter")
    pass_team_sheets(game)
    game.wait_for("League Match - Premier League", row=11)
    game.send_keys("Space")
    seen_clock = []

    def full_time(lines):
        if lines[9].strip().endswith(" mins"):
            seen_clock.append(lines[9].strip())
        return lines[10].strip() == "Full Time"

    game.wait_for_screen(full_time, "the full-time screen", timeout=LIVE_MATCH_TIMEOUT)
    expect(seen_clock, "commentary switched back on showed no match clock")
    game.send_keys("Space")
    game.wait_for("Man of the Match", row=21)
    game.send_keys("Space")
    game.wait_for("Premier League", row=10)
    game.send_keys("Space")
    lines = game.wait_for("Premier League", row=7)
    names = [name for name, _ in read_table(lines)]
    expect(NEW_NAME in names and old_name not in names,
           "the renamed club is not on the table by its new name:\n%s" % dump(lines))
    colours = [colour_of(game, row, 18) for row in range(12, 22)]
    expect(colours.count(CYAN) == 1 and colours.count(GREEN) == 9,
           "the table is not in the new colours: %s" % colours)
    game.send_keys("Space")
    pass_tip_and_offer(game)
    game.send_keys("Space")
    game.wait_for("Play Match", row=12)


def main():
    binary = binary_from_argv()
    checks = Checks("e2e options")
    # The seed whose first match has the fewest events, so the live match at Fast ends soonest.
    with GameTerminal(binary, ["--seed", "13"]) as game:
        renamed = {}

        def rename():
            renamed["old"] = rename_club(game)

        try:
            start_new_game(game)
            open_options(game)
        except Exception as failure:  # noqa: BLE001 - reported as a failed check
            print("FAIL opening the Options screen\n%s" % failure)
            checks.failed += 1
            checks.finish()
        checks.run("commentary back on after the \"1\" key, match speed Fast",
                   lambda: commentary_on_and_fast(game))
        checks.run("both colours changed, shown at once in the chooser and the date box",
                   lambda: change_both_colours(game))
        checks.run("a club renamed to its first 15 letters", rename)
        checks.run("the fixture list names the renamed club",
                   lambda: fixture_list_shows_new_name(game, renamed.get("old")))
        checks.run("the next match is live and the table names the renamed club",
                   lambda: live_match_shows_new_name(game, renamed.get("old")))
        game.send_keys("C-c")
        checks.run("Ctrl-C ends the game with 0", lambda: expect(game.exit_code() == 0, "exit"))
    checks.finish()


if __name__ == "__main__":
    main()
