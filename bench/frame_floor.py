"""The fewest bytes a terminal needs for a frame, counted from the screens themselves: a
terminal emulator (pyte) plays the game's output, and for each frame the cells that
changed are written at the cheapest: the shortest cursor move of the common ANSI ones (or
the unchanged cells in between written again), one colour code a change of colour with
only the parameters that changed, each cell's UTF-8 bytes, and an erase to the end of the
row for a blank end. No terminal's codes are shorter; the game's writer may only be
longer."""

import sys

try:
    import pyte
except ImportError:  # Debian's python3-pyte, for another Python than Debian's own
    sys.path.append("/usr/lib/python3/dist-packages")
    import pyte

ERASE_TO_END_OF_LINE = 3  # ESC [ K


class PlayedTerminal:
    """A terminal of the game's size that plays bytes and tells what it shows."""

    def __init__(self, columns=80, rows=25):
        self.columns, self.rows = columns, rows
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        # pyte erases only the cells written before: every cell is written once, blank,
        # so that erasing colours them all, as a terminal's erase does.
        self.play(b" " * (columns * rows) + b"\x1b[H")

    def play(self, data):
        self.stream.feed(data)

    def state(self):
        """The cells as (text, colour, background, reversed), the cursor (None where it
        waits to wrap) and the pen."""
        buffer = self.screen.buffer
        cells = [[look(buffer[y][x]) for x in range(self.columns)] for y in range(self.rows)]
        cursor = self.screen.cursor
        at = (cursor.y, cursor.x) if cursor.x < self.columns else None
        return cells, at, look(cursor.attrs)


def cleared_state(columns=80, rows=25):
    """A screen just cleared in the game's plain colours, the cursor at its top left."""
    terminal = PlayedTerminal(columns, rows)
    terminal.play(b"\x1b[37;40m\x1b[H\x1b[2J")
    return terminal.state()


def look(char):
    # pyte keeps a bright colour as bold: one colour parameter either way (90-97).
    return (char.data, (char.fg, char.bold), char.bg, char.reverse)


def plain_blank(cell):
    return cell[0] == " " and not cell[3]


def same_to_the_eye(a, b):
    if plain_blank(a) and plain_blank(b):
        return a[2] == b[2]
    return a == b


def fits_pen(cell, pen):
    if plain_blank(cell):
        return pen[2] == cell[2] and not pen[3]
    return pen[1:] == cell[1:]


def colour_code(pen, cell):
    """Bytes of the one SGR code that makes the pen draw the cell, and the new pen."""
    if fits_pen(cell, pen):
        return 0, pen
    parameters = []
    if not plain_blank(cell) and pen[1] != cell[1]:
        parameters.append(2)
    if pen[2] != cell[2]:
        parameters.append(2)
    if pen[3] != cell[3]:
        parameters.append(1 if cell[3] else 2)
    new = (" ", cell[1] if not plain_blank(cell) else pen[1], cell[2], cell[3])
    return 3 + sum(parameters) + len(parameters) - 1, new


def number_code(number, omitted_at=1):
    """ESC [ n X, where n may be left out when it is 1."""
    return 3 if number == omitted_at else 3 + len(str(number))


def move_cost(before, after, cursor, pen, row, column):
    if cursor == (row, column):
        return 0
    if column == 0:
        choices = [3 if row == 0 else 4 + len(str(row + 1))]
    else:
        choices = [4 + len(str(row + 1)) + len(str(column + 1))]
    if cursor is not None:
        from_row, from_column = cursor
        if from_row == row:
            steps = column - from_column
            choices.append(number_code(column + 1))  # to the column
            if column == 0:
                choices.append(1)  # carriage return
            if steps > 0:
                choices.append(number_code(steps))
                between = [after[row][c] for c in range(from_column, column)]
                if all(fits_pen(c, pen) and same_to_the_eye(b, c)
                       for c, b in zip(between, before[row][from_column:column])):
                    choices.append(sum(len(c[0].encode()) for c in between))
            else:
                choices.append(1 if steps == -1 else number_code(-steps))
        if from_column == column:
            steps = row - from_row
            choices.append(number_code(row + 1))  # to the row
            choices.append(1 if steps == 1 else number_code(abs(steps)))
    return min(choices)


def floor_bytes(before_state, after_state):
    """The fewest bytes that turn the first state's cells into the second's."""
    before, cursor, pen = before_state
    after = after_state[0]
    total = 0
    for row in range(len(after)):
        for column in range(len(after[row])):
            wanted = after[row][column]
            if same_to_the_eye(before[row][column], wanted):
                continue
            rest = after[row][column:]
            changed = sum(not same_to_the_eye(b, a) for b, a in zip(before[row][column:], rest))
            if plain_blank(wanted) and changed > 1 and all(
                    plain_blank(c) and c[2] == wanted[2] for c in rest):
                total += move_cost(before, after, cursor, pen, row, column)
                code, pen = colour_code(pen, wanted)
                total += code + ERASE_TO_END_OF_LINE
                cursor = (row, column)
                break
            total += move_cost(before, after, cursor, pen, row, column)
            code, pen = colour_code(pen, wanted)
            total += code + len(wanted[0].encode())
            cursor = (row, column + 1) if column + 1 < len(after[row]) else None
    return total
