"""End-to-end: the money of a new game in a real 80 x 25 terminal. Takes a loan, buys the
first player of the transfer market on a contract of five years and a raised wage (Right
and Ctrl+Right), signs a sponsor before the first match, plays two weeks and reads the
loan, the transfer, the interest and the sponsor's payment on the bank statement."""

from harness import (Checks, GameTerminal, binary_from_argv, dump, expect, pass_team_sheets,
                     pass_tip_and_offer, start_new_game)

LOAN = 5000000
START_BALANCE = 20000000  # a Premier League club
WEEKLY_RATE = 9.99 / 12 / 100


def pounds(amount):
    return "\u00a3" + "{:,}".format(amount)


def main_menu(game):
    game.wait_for("Play Match", row=12)
    game.wait_for("Exit", row=20)


def take_loan(game):
    game.send_keys("Down", "Down", "Enter")
    game.wait_for("Obtain Loan", row=12)
    game.send_keys("Enter")
    game.wait_for("Type loan amount required", row=16)
    game.type_text(str(LOAN))
    game.send_keys("Enter")
    lines = game.wait_for("Press SPACEBAR to continue", row=24)
    expect(lines[10].strip() == pounds(START_BALANCE + LOAN) and lines[13].strip() == pounds(LOAN),
           "the money lines after the loan are wrong:\n%s" % dump(lines))
    game.send_keys("Space")
    main_menu(game)


def buy_first_listing(game):
    """From the "Loan" row: the market, its first listing, five years and a wage six steps
    up, a bid of the asking price. Returns the name and the price."""
    game.send_keys("Down", "Down", "Enter")
    lines = game.wait_for("Page 1 of 3", row=22)
    expect(lines[3].strip() == "Transfer Market", "the market has no title:\n%s" % dump(lines))
    name = lines[9][13:24].strip()
    price = int(lines[9][26:33])
    game.send_keys("Enter")
    game.wait_for("Change contract", row=9)
    game.wait_for("Years", row=12, column=34)
    # On the wage a step up and then five more with Ctrl+Right; on the years two up.
    game.send_keys("Up", "Up", "Right", "C-Right", "Up", "Right", "Right")
    wage = min(min(max(price // 100, 10000), 100000) + 6000, 100000)
    game.wait_for("5", row=12, column=43)
    lines = game.wait_for(pounds(wage), row=14, column=43)
    expect(lines[15][42:].strip() == "Car", "the extra is not the first:\n%s" % dump(lines))
    game.send_keys("Down", "Down", "Down", "Enter")
    lines = game.wait_for("Type your bid", row=19)
    expect(lines[9].strip() == name and lines[11].strip() == pounds(price),
           "the bid screen does not show the listing:\n%s" % dump(lines))
    game.type_text(str(price))
    game.send_keys("Enter")
    game.wait_for(name + " has joined ", row=12)
    game.send_keys("Space")
    main_menu(game)
    return name, price


def sign_sponsor(game):
    """From the "Transfer Market" row: the second offer. Returns its name and amount."""
    game.send_keys("Down", "Enter")
    game.wait_for("1 year", row=13)
    game.wait_for("Press TAB to cycle through sponsors", row=20)
    game.send_keys("Tab", "Enter")
    lines = game.wait_for("Are you sure you want ", row=12)
    sponsor = lines[11].strip()[len("Are you sure you want "):].split(" to sponsor ")[0]
    game.send_keys("y", "Enter")
    lines = game.wait_for(sponsor + " is sponsoring ", row=12)
    amount = int(lines[11].strip().rsplit(" for \u00a3", 1)[1].replace(",", ""))
    expect(lines[12].strip() == "You will receive %s per week for 1 year" % pounds(amount // 36),
           "the weekly part is not a 36th:\n%s" % dump(lines))
    game.send_keys("Space")
    main_menu(game)
    return sponsor, amount


def play_week(game, week):
    """Plays a week settled quickly from the "Play Match" row; returns the statement."""
    game.send_keys("Enter")
    pass_team_sheets(game)
    game.wait_for("League Match - Premier League", row=11)
    game.send_keys("Space")
    game.wait_for("Full Time", row=11, timeout=20)
    game.send_keys("Space")
    game.wait_for("Man of the Match", row=21)
    game.send_keys("Space")
    game.wait_for("Premier League", row=10)
    game.send_keys("Space")
    game.wait_for("Premier League", row=7)
    game.send_keys("Space")
    lines = pass_tip_and_offer(game)
    statement = []
    for row in range(11, 21):
        line = lines[row - 1].ljust(80)
        if not line.strip():
            break
        statement.append((line[17:33].strip(), line[33:49].strip(), line[49:64].strip(),
                          line[64:].strip()))
    game.send_keys("Space")
    main_menu(game)
    game.wait_for("Week %d" % (week + 1), row=2)
    return statement


def main():
    binary = binary_from_argv()
    checks = Checks("e2e money")
    with GameTerminal(binary, ["--seed", "11"]) as game:
        bought = {}

        def loan():
            start_new_game(game)
            take_loan(game)

        def transfer():
            bought["player"], bought["price"] = buy_first_listing(game)

        def sponsor():
            bought["sponsor"], bought["amount"] = sign_sponsor(game)

        def first_week():
            game.send_keys("Up", "Up", "Up", "Up", "Up")
            game.send_keys("1")  # commentary off
            statement = play_week(game, 1)
            interest = round(LOAN * WEEKLY_RATE)
            after_loan = START_BALANCE + LOAN
            after_transfer = after_loan - bought["price"]
            expected = [("Loan", pounds(0), pounds(LOAN), pounds(after_loan)),
                        ("Transfer", pounds(bought["price"]), pounds(0), pounds(after_transfer)),
                        ("Interest", pounds(interest), pounds(0),
                         pounds(after_transfer - interest))]
            expect(statement == expected, "the first statement is %s, not %s"
                   % (statement, expected))

        def weeks_left():
            # Signed before the first match, the sponsorship has been paid once.
            game.send_keys("Down", "Down", "Down", "Down", "Down", "Enter")
            lines = game.wait_for("There is 35 wk(s) of your %s sponsorship left"
                                  % bought["sponsor"], row=13)
            expect("You can't select another sponsor" in lines[11], dump(lines))
            game.send_keys("Space")
            main_menu(game)
            game.send_keys("Up", "Up", "Up", "Up", "Up")

        def second_week():
            statement = play_week(game, 2)
            activities = [line[0] for line in statement]
            expect(activities == ["Loan", "Transfer", "Interest", "Sponsor", "Interest"],
                   "the second statement reads %s" % activities)
            expect(statement[3][1:3] == (pounds(0), pounds(bought["amount"] // 36)),
                   "the sponsor's line is %s" % (statement[3],))

        for name, check in (("a new game takes a loan of 5,000,000", loan),
                            ("the first listing is bought on the contract chosen", transfer),
                            ("a sponsor is signed before the first match", sponsor),
                            ("week 1: Loan, Transfer and Interest on the statement", first_week),
                            ("the sponsorship shows 35 weeks left", weeks_left),
                            ("week 2: the sponsor's payment, then interest again", second_week)):
            checks.run(name, check)
            if checks.failed:
                break
        game.send_keys("C-c")
        checks.run("Ctrl-C ends the game with exit code 0",
                   lambda: expect(game.exit_code() == 0, "the exit code is not 0"))
    checks.finish()


if __name__ == "__main__":
    main()
