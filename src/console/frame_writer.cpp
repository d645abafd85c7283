/*
 * Turns a wanted screen into the terminal bytes that change the shown one into it. Frame walks the
 * cells in reading order and, for each that differs, moves the cursor, sets the pen and then
 * writes the cell or erases the rest of the row. The copy of the shown screen, the cursor position
 * and the pen are kept from frame to frame, so whatever is sent must also be recorded there.
 * Cleared has to be called whenever the terminal is wiped, or the copy no longer matches.
 */
#include "console/frame_writer.h"

#include "console/cp437.h"
#include "console/palette.h"
#include "console/utf8.h"

namespace zelvorn {

namespace {

// A control sequence of one number: ESC [, the number, the final letter.
std::string Code(int value, char final) {
  return "\x1b[" + std::to_string(value) + final;
}

// A blank shows only its background (and its colours swapped, when reversed): which text
// colour or weight the terminal keeps for it cannot be seen.
bool IsPlainBlank(const ShownCell& cell) {
  return cell.ch == ' ' && !cell.look.reverse;
}

// Both cells must be plain blanks for the looser test. A blank against a letter, or against a
// reversed blank, is compared in full.
bool LooksTheSame(const ShownCell& shown, const ShownCell& wanted) {
  if (IsPlainBlank(shown) && IsPlainBlank(wanted)) {
    return shown.look.background == wanted.look.background;
  }
  return shown == wanted;
}

bool HasAttributes(const Look& look) {
  return look.bold || look.blink || look.reverse;
}

}  // namespace

TerminalCodes AnsiCodes() {
  // Capabilities not set here, such as moveLeft and toFirstColumn, stay empty and MoveTo passes
  // over them, so a move to the left goes by column or by a full jump.
  TerminalCodes codes;
  codes.moveTo = [](int row, int column) {
    // ANSI positions count from 1, ours from 0: row 0, column 0 becomes "\x1b[1;1H".
    return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  };
  codes.moveToColumn = [](int column) { return Code(column + 1, 'G'); };
  codes.moveRight = [](int count) { return Code(count, 'C'); };
  codes.foreground = [](int colour) {
    return colour < palette::kLightOffset ? Code(30 + colour, 'm')
                                          : Code(90 + colour - palette::kLightOffset, 'm');
  };
  codes.background = [](int colour) { return Code(40 + colour, 'm'); };
  codes.plain = "\x1b[0m";
  codes.bold = "\x1b[1m";
  codes.blink = "\x1b[5m";
  codes.reverse = "\x1b[7m";
  codes.eraseToEndOfLine = "\x1b[K";
  codes.erasesInColour = true;
  codes.movesInAttributes = true;
  for (int byte = 0; byte < 256; ++byte) {
    AppendUtf8(codes.glyphs[Index(byte)], Cp437Glyph(static_cast<uint8_t>(byte)));
  }
  return codes;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) top left corner, then the size
void FrameWriter::Cleared(const Look& blank, int top, int left, int terminalColumns,
                          int terminalRows) {
  for (auto& row : shown_) row.fill(ShownCell{' ', blank});
  top_ = top;
  left_ = left;
  terminalColumns_ = terminalColumns;
  terminalRows_ = terminalRows;
  // An unknown cursor matches no cell, so the next move has to be a full jump by row and column.
  row_ = -1;
  column_ = -1;
}

std::string FrameWriter::Frame(const ShownScreen& screen,
                               std::optional<std::pair<int, int>> cursor) {
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const ShownCell& wanted = CellAt(screen, row, column);
      if (LooksTheSame(CellAt(shown_, row, column), wanted) || IsScrollingCell(row, column))
        continue;
      if (ErasesRest(screen, row, column)) {
        // The move comes before the pen is checked, because MoveTo may switch the attributes off
        // and forget the pen.
        MoveTo(out, screen, row, column);
        if (!FitsPen(wanted)) SetPen(out, wanted.look);
        out += codes_.eraseToEndOfLine;
        // Erased cells are recorded in the pen's colours, which may differ from the wanted
        // foreground, and without attributes. LooksTheSame accepts such blanks by their background
        // alone.
        const Look erased{pen_->foreground, pen_->background};
        for (int rest = column; rest < kScreenColumns; ++rest) {
          CellAt(shown_, row, rest) = ShownCell{' ', erased};
        }
        break;
      }
      MoveTo(out, screen, row, column);
      if (!FitsPen(wanted)) SetPen(out, wanted.look);
      Put(out, row, column, wanted);
    }
  }
  if (cursor) MoveTo(out, screen, cursor->first, cursor->second);
  return out;
}

std::string FrameWriter::PenFor(const Look& look) {
  // With the pen forgotten, SetPen starts from the plain code and sends every attribute and colour
  // of the look again.
  pen_.reset();
  std::string out;
  SetPen(out, look);
  return out;
}

std::optional<std::pair<int, int>> FrameWriter::Cursor() const {
  if (row_ < 0 || column_ < 0) return std::nullopt;
  return std::pair{top_ + row_, left_ + column_};
}

// The pen already writes the cell as it should look.
bool FrameWriter::FitsPen(const ShownCell& cell) const {
  if (!pen_) return false;
  // The pen's foreground does not matter for a blank, but a reversed pen would fill it with the
  // wrong colour.
  if (IsPlainBlank(cell)) return pen_->background == cell.look.background && !pen_->reverse;
  return *pen_ == cell.look;
}

// Where a terminal scrolls once its last cell is written, that cell is left alone.
bool FrameWriter::IsScrollingCell(int row, int column) const {
  return codes_.scrollsAtLastCell && top_ + row == terminalRows_ - 1 &&
         left_ + column == terminalColumns_ - 1;
}

void FrameWriter::MoveTo(std::string& out, const ShownScreen& screen, int row, int column) {
  // From here the shortest candidate is kept, and on a tie the one tried first. With ANSI codes,
  // going from column 10 to 12 over two one-byte glyphs takes 2 bytes rewritten against 4 for
  // "\x1b[2C". From 10 to 15 the rewrite needs 5, and "\x1b[5C" wins.
  if (row == row_ && column == column_) return;
  std::string best;
  bool rewrites = false;
  if (row == row_ && column_ >= 0) {
    // Writing the cells in between again, as they are, can be shorter than any move.
    if (column > column_) {
      std::string between;
      bool fits = true;
      for (int passed = column_; passed < column && fits; ++passed) {
        // A cell may be rewritten only if the terminal already shows it as wanted and the present
        // pen would draw it so again. One that fails rules out the rewrite.
        fits = FitsPen(CellAt(screen, row, passed)) &&
               LooksTheSame(CellAt(shown_, row, passed), CellAt(screen, row, passed));
        between += codes_.glyphs[CellAt(screen, row, passed).ch];
      }
      if (fits) {
        best = between;
        rewrites = true;
      }
      if (codes_.moveRight) {
        const std::string right = codes_.moveRight(column - column_);
        if (!rewrites || right.size() < best.size()) {
          best = right;
          rewrites = false;
        }
      }
    }
    if (column < column_) {
      std::string left = column + 1 == column_ && !codes_.leftOne.empty() ? codes_.leftOne : "";
      if (left.empty() && codes_.moveLeft) left = codes_.moveLeft(column_ - column);
      if (!left.empty() && (best.empty() || left.size() < best.size())) {
        best = left;
        rewrites = false;
      }
    }
    if (left_ + column == 0 && !codes_.toFirstColumn.empty() &&
        (best.empty() || codes_.toFirstColumn.size() < best.size())) {
      best = codes_.toFirstColumn;
      rewrites = false;
    }
    if (codes_.moveToColumn) {
      const std::string across = codes_.moveToColumn(left_ + column);
      if (best.empty() || across.size() < best.size()) {
        best = across;
        rewrites = false;
      }
    }
  }
  // This is the only candidate when the row changes or the cursor is unknown, since every other
  // move stays within the row.
  const std::string jump = codes_.moveTo(top_ + row, left_ + column);
  if (best.empty() || jump.size() < best.size()) {
    best = jump;
    rewrites = false;
  }
  if (rewrites) {
    for (int passed = column_; passed < column; ++passed) {
      // FitsPen has accepted each of these cells, so a pen is set. A blank among them may have
      // taken on the pen's foreground, hence the pen's look is recorded.
      CellAt(shown_, row, passed) = ShownCell{CellAt(screen, row, passed).ch, *pen_};
    }
  } else if (!codes_.movesInAttributes && pen_ && HasAttributes(*pen_)) {
    // Attributes that do not survive a move are switched off first. Forgetting the pen makes
    // FitsPen fail, so the next cell written sets it afresh.
    out += codes_.plain;
    pen_.reset();
  }
  out += best;
  row_ = row;
  column_ = column;
}

void FrameWriter::SetPen(std::string& out, const Look& look) {
  // Going from bold to not bold, for example, sends the plain code and then both colours again,
  // even if they are unchanged. Adding bold to a known pen sends the bold code alone.
  const bool dropsAttribute = pen_ && ((pen_->bold && !look.bold) || (pen_->blink && !look.blink) ||
                                       (pen_->reverse && !look.reverse));
  // Only the plain code turns an attribute off; it may take the colours with it.
  const bool coloursKnown = pen_ && !dropsAttribute;
  if (!coloursKnown) out += codes_.plain;
  const Look from = coloursKnown ? *pen_ : Look{};
  if (look.bold && !from.bold) out += codes_.bold;
  if (look.blink && !from.blink) out += codes_.blink;
  if (look.reverse && !from.reverse) out += codes_.reverse;
  // A colour of -1 stands for a terminal without colours and sends no code.
  if (look.foreground >= 0 && (!coloursKnown || from.foreground != look.foreground)) {
    out += codes_.foreground(look.foreground);
  }
  if (look.background >= 0 && (!coloursKnown || from.background != look.background)) {
    out += codes_.background(look.background);
  }
  pen_ = look;
}

void FrameWriter::Put(std::string& out, int row, int column, const ShownCell& cell) {
  out += codes_.glyphs[cell.ch];
  // The look recorded is the pen's, not the cell's, as that is what the terminal received; for a
  // plain blank the two may differ.
  CellAt(shown_, row, column) = ShownCell{cell.ch, *pen_};
  column_ = column + 1;
  // At the window's right edge the cursor waits to wrap, differently on each terminal.
  if (left_ + column == terminalColumns_ - 1) {
    row_ = -1;
    column_ = -1;
  }
}

// The rest of the row is a blank that erasing draws, and more than one of its cells
// changed.
bool FrameWriter::ErasesRest(const ShownScreen& screen, int row, int column) const {
  // Erasing runs to the edge of the window, so it is used only where the game's last column is
  // also the window's. In a wider window it would wipe what stands to the right of the game.
  if (codes_.eraseToEndOfLine.empty() || left_ + kScreenColumns != terminalColumns_) return false;
  const ShownCell& first = CellAt(screen, row, column);
  if (!IsPlainBlank(first)) return false;
  const bool inDefaultColours = first.look.background < 0 && !HasAttributes(first.look);
  // A terminal that erases in its own background can only stand in for blanks that ask for no
  // background colour.
  if (!codes_.erasesInColour && !inDefaultColours) return false;
  int changed = 0;
  for (int rest = column; rest < kScreenColumns; ++rest) {
    const ShownCell& cell = CellAt(screen, row, rest);
    if (!IsPlainBlank(cell) || cell.look.background != first.look.background) return false;
    if (!LooksTheSame(CellAt(shown_, row, rest), cell)) ++changed;
  }
  return changed > 1;
}

}  // namespace zelvorn
