"""End-to-end: the View Squad screen of a new game in a real 80 x 25 terminal. Opens it
from the main menu, swaps two players with Enter, steps the formation with Alt+T and
Ctrl-T, views the tactics with Alt+V and its twin "/", the help with "#", the fixtures
with Alt+F and "!", chooses the captain with Alt+C and ".", sells a player with Alt+S, and
finds the sale on the bank statement at the end of the next match week."""

import sys

sys.dont_write_bytecode = True

import os

from harness import (REPO_ROOT, Checks, GameTerminal, binary_from_argv, dump, expect,
                     start_new_game)

VIEW_SQUAD_ROW = 15  # the fourth entry of the main menu on rows 12..20
LIST_TOP = 4  # 19 players at a new game: rows 4 to 22


def name_at(lines, place, top=LIST_TOP):
    """The name of a squad place as the list shows it, without the captain mark."""
    line = lines[top + place - 2].ljust(80)
    expect(line[32:34].strip() == str(place), "row %d does not show place %d:\n%s"
           % (top + place - 1, place, dump(lines)))
    name = line[35:51].rstrip()
    return name[:-4] if name.endswith(" (c)") else name


def wait_for_list(game, size):
    def shown(lines):
        top = 13 - size // 2
        return (lines[0][34:44] == "View Squad" and "Press the required" in lines[8]
                and lines[top + size - 2][32:34].strip() == str(size)
                and not lines[top + size - 1][32:34].strip())
    return game.wait_for_screen(shown, "the squad list of %d players" % size)


def readme_twins():
    """The View Squad commands of the README's key table: Alt key, its plain twin (as tmux
    names it, or None) and the command."""
    with open(os.path.join(REPO_ROOT, "README.md"), encoding="utf-8") as readme:
        rows = [line.split("|")[1:4] for line in readme if line.startswith("| Alt+")]
    twins = {}
    for cells in rows:
        alt, twin, command = (cell.strip() for cell in cells)
        if twin.startswith("Ctrl-"):
            twin = "C-" + twin[len("Ctrl-"):].lower()
        twins[alt] = (twin.strip("`") or None, command)
    return twins


def press_and_wait(game, key, condition, what):
    game.send_keys(key)
    return game.wait_for_screen(condition, what)


def main():
    binary = binary_from_argv()
    checks = Checks("e2e view squad")
    with GameTerminal(binary, ["--seed", "5"]) as game:
        sale = {}

        def open_from_the_menu():
            start_new_game(game)
            for _ in range(VIEW_SQUAD_ROW - 12):
                game.send_keys("Down")
            game.send_keys("Enter")
            lines = wait_for_list(game, 19)
            expect(lines[1][34:44] == "\u25ac" * 10, "no colour bar under the title")
            expect(lines[20][17:22] == "4-4-2", "a new game is not in 4-4-2:\n%s" % dump(lines))
            expect(lines[24].strip() == "Press ESCAPE to exit", "no exit line on row 25")
            marks = sum("(c)" in lines[LIST_TOP + p - 2][35:52] for p in range(1, 12))
            expect(marks == 1, "the team shows %d captain marks:\n%s" % (marks, dump(lines)))

        def swap_two_players():
            before = wait_for_list(game, 19)
            second, third = name_at(before, 2), name_at(before, 3)
            # "P" moves like Down: the same key code.
            game.send_keys("Down", "Enter", "P", "Enter")
            game.wait_for_screen(
                lambda lines: name_at(lines, 2) == third and name_at(lines, 3) == second,
                "places 2 and 3 swapped")

        def step_the_formation():
            for key, name in (("M-t", "4-3-3"), ("C-t", "5-3-2"), ("M-t", "5-4-1"),
                              ("M-t", "3-5-2"), ("M-t", "4-4-2")):
                press_and_wait(game, key, lambda lines: lines[20][17:22] == name,
                               "the formation %s after %s" % (name, key))
            wait_for_list(game, 19)

        def view_the_tactics():
            lines = wait_for_list(game, 19)
            keeper, forward = name_at(lines, 1), name_at(lines, 11)
            for key in ("M-v", "/"):
                lines = press_and_wait(
                    game, key, lambda lines: "View Squad" not in lines[0] and lines[21].strip(),
                    "the tactics after %s" % key)
                expect(lines[21].strip() == keeper and forward in lines[6],
                       "the tactics do not show the keeper and the forwards:\n%s" % dump(lines))
                game.send_keys("Escape")
                wait_for_list(game, 19)

        def help_and_fixtures():
            wait_for_list(game, 19)
            press_and_wait(game, "#", lambda lines: lines[1][:70].strip() == "Help Page",
                           "the help page after #")
            for _ in range(4):
                lines = game.wait_for_screen(lambda lines: True, "a settled screen")
                if lines[0][34:44] == "View Squad":
                    break
                press_and_wait(game, "Escape", lambda now, before=lines: now != before,
                               "the next help page")
            wait_for_list(game, 19)
            for key in ("M-f", "!"):
                lines = press_and_wait(game, key, lambda lines: lines[0][34:44] != "View Squad",
                                       "the fixtures after %s" % key)
                expect(lines[5].strip().startswith("Fixtures for "),
                       "no fixture list after %s:\n%s" % (key, dump(lines)))
                game.send_keys("Escape")
                wait_for_list(game, 19)

        def choose_the_captain():
            # The cursor stands on place 3: Alt+C on place 2, then "." back on place 3.
            for moves, key, place in ((["Up"], "M-c", 2), (["Down"], ".", 3)):
                game.send_keys(*moves)
                press_and_wait(
                    game, key,
                    lambda lines, place=place: "(c)" in lines[LIST_TOP + place - 2][35:52]
                    and sum("(c)" in lines[LIST_TOP + p - 2][35:52] for p in range(1, 20)) == 1,
                    "the captain mark on place %d after %s" % (place, key))

        def plain_twins_of_sell_and_information():
            # Terminals that send no Alt still reach every command by its plain twin.
            twins = readme_twins()
            missing = [alt for alt, (twin, _) in twins.items() if twin is None]
            expect(not missing, "the README lists no plain twin for %s" % ", ".join(missing))
            wait_for_list(game, 19)
            information, _ = twins.get("Alt+I", (None, ""))
            sell, _ = twins.get("Alt+S", (None, ""))
            expect(information and sell, "the README lists no twin for Alt+I or Alt+S")
            press_and_wait(game, information,
                           lambda lines: lines[5].strip() == "Manager's"
                           and lines[6].strip() == "Information",
                           "the manager's information after %s" % information)
            game.send_keys("Space")
            wait_for_list(game, 19)
            press_and_wait(game, sell, lambda lines: "Do you want to sell" in lines[14],
                           "the offer after %s" % sell)
            game.send_keys("Enter")  # No: the answer that stands
            wait_for_list(game, 19)

        def sell_a_player():
            lines = wait_for_list(game, 19)
            # The cursor stands on place 3; thirteen down is place 16, never out at a new game.
            for _ in range(13):
                game.send_keys("Down")
            game.wait_until_keys_read()
            name = name_at(lines, 16)
            lines = press_and_wait(game, "M-s", lambda lines: "Do you want to sell" in lines[14],
                                   "the offer")
            offer = lines[11].strip()
            expect(" offer \u00a3" in offer and offer.endswith(" for " + name),
                   "the offer does not name the player:\n%s" % dump(lines))
            sale["amount"] = offer.split(" offer ")[1].split(" for ")[0]
            game.send_keys("y", "Enter")
            lines = game.wait_for("has been sold for", row=12)
            expect(lines[11].strip() == "%s has been sold for %s" % (name, sale["amount"]),
                   "the sale line is wrong:\n%s" % dump(lines))
            game.send_keys("Space")
            lines = wait_for_list(game, 18)
            names = [name_at(lines, p) for p in range(1, 19)]
            expect(name not in names, "the sold player is still listed:\n%s" % dump(lines))

        def sale_on_the_next_statement():
            game.send_keys("Escape")
            game.wait_for("Play Match", row=12)
            for _ in range(VIEW_SQUAD_ROW - 12):
                game.send_keys("Up")
            game.send_keys("1", "Enter")  # commentary off, then "Play Match"
            for _ in range(12):
                lines = game.wait_for_screen(lambda lines: any(line.strip() for line in lines),
                                             "a screen of the match week")
                if lines[4].strip() == "Bank Statement":
                    break
                # A player offering to join is turned down with the answer that stands.
                key = "Enter" if lines[15].strip() == "Do you want to buy him" else "Space"
                press_and_wait(game, key, lambda now, before=lines: now != before,
                               "the next screen of the match week")
            expect(lines[4].strip() == "Bank Statement", "no statement:\n%s" % dump(lines))
            sold = [line for line in lines[10:20] if line[17:21] == "Sold"]
            expect(len(sold) == 1 and sale.get("amount", "?") in sold[0][48:64],
                   "the statement has no Sold line paying in %s:\n%s"
                   % (sale.get("amount"), dump(lines)))
            game.send_keys("Space")
            game.wait_for("Play Match", row=12)

        checks.run("the main menu opens View Squad on a 4-4-2 squad of 19", open_from_the_menu)
        checks.run("Enter on two players swaps them", swap_two_players)
        checks.run("Alt+T and Ctrl-T step the formation round to 4-4-2", step_the_formation)
        checks.run("Alt+V and / show the tactics; Escape returns", view_the_tactics)
        checks.run("# shows the help, Alt+F and ! the fixtures; Escape returns",
                   help_and_fixtures)
        checks.run("Alt+C and . choose the captain", choose_the_captain)
        checks.run("the README's plain twins of Alt+I and Alt+S work as they do",
                   plain_twins_of_sell_and_information)
        checks.run("Alt+S sells a player after Yes", sell_a_player)
        checks.run("the next bank statement shows the sale", sale_on_the_next_statement)
    checks.finish()


if __name__ == "__main__":
    main()
