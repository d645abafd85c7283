"""End-to-end: three match weeks of a new game in a real 80 x 25 terminal, the first watched
with commentary at Normal speed (the one whole live match of the end-to-end tests) and two
settled quickly after the "1" key turned commentary off on the main menu. Passes the two team sheets, reads the header, the full-time score, the results and
the league table from the screen and checks that they agree with each other, and that
every week ends on the tip of the week, a player offering to join and the bank
statement."""

from harness import (LIVE_MATCH_TIMEOUT, CheckFailed, Checks, GameTerminal, binary_from_argv,
                     dump, expect, pass_team_sheets, pass_tip_and_offer, read_table,
                     start_new_game)

BROWN = 6
RED = 4


def read_header(lines):
    """'Home (3) v Away (7)' on row 13: the two names and places."""
    text = lines[12].strip()
    home, away = text.split(" v ")
    home_name, home_place = home.rsplit(" (", 1)
    away_name, away_place = away.rsplit(" (", 1)
    return (home_name, int(home_place.rstrip(")"))), (away_name, int(away_place.rstrip(")")))


def read_results(lines):
    """The five results: dotted names from columns 20 and 42, goals behind each."""
    results = []
    for row in range(13, 18):
        line = lines[row - 1].ljust(80)
        home = line[19:36].rstrip(".")
        away = line[41:58].rstrip(".")
        expect(line[19:36].endswith("..") and line[41:58].endswith(".."),
               "the names on row %d are not dotted to 17 characters:\n%s" % (row, dump(lines)))
        results.append((home, int(line[36:39]), away, int(line[58:61])))
    return results


def play_week(game, week, live, previous_table):
    """Plays one match week from the main menu and checks its screens. Returns the table."""
    if not live:
        game.send_keys("1")  # commentary off, from any menu
    game.send_keys("Enter")
    sheets = pass_team_sheets(game)
    lines = game.wait_for("League Match - Premier League", row=11)
    (home, home_place), (away, away_place) = read_header(lines)
    expect(sheets == [home, away],
           "the team sheets %s are not the home and away clubs of the header:\n%s"
           % (sheets, dump(lines)))
    if previous_table is None:
        expect(home_place == 0 and away_place == 0,
               "the first header does not show places 0 and 0:\n%s" % dump(lines))
    else:
        names = [name for name, _ in previous_table]
        expect(home_place == names.index(home) + 1 and away_place == names.index(away) + 1,
               "the header places are not those of last week's table:\n%s" % dump(lines))
    game.send_keys("Space")

    seen_clock = []

    def full_time(lines):
        if lines[9].strip().endswith(" mins"):
            seen_clock.append(lines[9].strip())
        return lines[10].strip() == "Full Time"

    lines = game.wait_for_screen(full_time, "the full-time screen",
                                 timeout=LIVE_MATCH_TIMEOUT if live else 20)
    if live:
        expect(seen_clock, "no match clock was seen during a match with commentary")
    else:
        expect(not seen_clock, "a match clock was shown with commentary off: %s" % seen_clock)
    score = lines[12].strip()
    expect(score.startswith(home + " ") and score.endswith(" " + away),
           "the full-time line does not name both clubs: %r" % score)
    home_goals, away_goals = [int(n) for n in score[len(home):-len(away)].split()]
    game.send_keys("Space")

    game.wait_for("Man of the Match", row=21)
    game.send_keys("Space")

    lines = game.wait_for("Premier League", row=10)
    expect(lines[8].strip() == "Scottish", "the results are not headed Scottish")
    results = read_results(lines)
    expect((home, home_goals, away, away_goals) in results,
           "the manager's match %s %d %d %s is not among the results:\n%s"
           % (home, home_goals, away_goals, away, dump(lines)))
    clubs = [r[0] for r in results] + [r[2] for r in results]
    expect(len(set(clubs)) == 10, "the round does not hold ten different clubs")
    game.send_keys("Space")

    lines = game.wait_for("Premier League", row=7)
    expect(lines[5].strip() == "Scottish", "the table is not headed Scottish")
    expect(lines[9][36:62] == "p   w   d   l   f   a  pts", "the table heading is wrong")
    table = read_table(lines)
    expect(sorted(name for name, _ in table) == sorted(clubs),
           "the table does not list the clubs of the results")
    points = [numbers[6] for _, numbers in table]
    expect(points == sorted(points, reverse=True), "the table is not sorted by points")
    for name, (played, won, drawn, lost, scored, conceded, pts) in table:
        expect(played == week and won + drawn + lost == week and pts == 3 * won + drawn,
               "the record of %s does not add up: %s" % (name, dump(lines)))
    expect(sum(n[4] for _, n in table) == sum(n[5] for _, n in table),
           "goals for and against differ over the division")
    # This week's results are part of every club's record.
    previous = {name: numbers for name, numbers in (previous_table or [])}
    for h, hg, a, ag in results:
        for name, scored, conceded in ((h, hg, ag), (a, ag, hg)):
            now = dict(table)[name]
            before = previous.get(name, [0] * 7)
            expect(now[4] - before[4] == scored and now[5] - before[5] == conceded,
                   "the goals of %s this week are not in the table" % name)
    colours = []
    for row in range(12, 22):
        cells = game.styled_row(row)
        colours.append(cells[17].game_colour())
    expect(colours.count(RED) == 1 and colours.count(BROWN) == 9,
           "the manager's club is not the one row in the emphasis colour: %s" % colours)
    manager_row = colours.index(RED)
    expect(table[manager_row][0] in (home, away),
           "the emphasised club %s did not play the manager's match" % table[manager_row][0])
    game.send_keys("Space")
    check_statement(pass_tip_and_offer(game))
    game.send_keys("Space")
    game.wait_for("Play Match", row=12)
    game.wait_for("Week %d" % (week + 1), row=2)
    return table


def check_statement(lines):
    """The headings, then a dash under each heading or the numbered lines, each with its
    three pound amounts in their columns."""
    expect(lines[8][5:] == "Date        Activity        Paid Out        Paid In        Balance",
           "the statement headings are wrong:\n%s" % dump(lines))
    if not lines[10].strip():
        expect(lines[9] == "       -             -               -              -              -",
               "an empty statement does not show its dashes:\n%s" % dump(lines))
        return
    count = 0
    while count < 10 and lines[10 + count].strip():
        line = lines[10 + count].ljust(80)
        count += 1
        expect(line[2:4] == "%2d" % count and all(line[c - 1] == "\u00a3" for c in (34, 50, 65)),
               "statement line %d is not in its columns:\n%s" % (count, dump(lines)))


def main():
    binary = binary_from_argv()
    checks = Checks("e2e match week")
    with GameTerminal(binary, ["--seed", "7"]) as game:
        state = {"table": None}

        def week(number, live):
            def check():
                state["table"] = play_week(game, number, live, state["table"])
            return check

        try:
            start_new_game(game)
        except CheckFailed as failure:
            print("FAIL starting a new game\n%s" % failure)
            checks.failed += 1
            checks.finish()
        checks.run("week 1 with commentary: places 0 and 0, results and table agree",
                   week(1, True))
        checks.run("week 2 with commentary off: no clock, the header shows last week's places",
                   week(2, False))
        checks.run("week 3 with commentary off: the results go into the table", week(3, False))
    checks.finish()


if __name__ == "__main__":
    main()
