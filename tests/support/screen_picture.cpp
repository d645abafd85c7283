/*
 * Turns cells of a screen buffer into text that a test can compare with a literal, and wraps that
 * comparison in a gtest result. Picture builds the glyph rows itself, while the colour and
 * background maps share CellMap and differ in the function that picks a cell's character. The two
 * Shows functions take the number of rows from the expected text and hand both strings to Compare,
 * which adds the WholeScreen dump on a mismatch.
 */
#include "support/screen_picture.h"

#include <algorithm>
#include <functional>

#include "console/cp437.h"
#include "console/utf8.h"

namespace zelvorn::test {

namespace {

// The mask keeps the index within the sixteen digits and drops the blink bit: 15 + kBlink still
// gives 'f'.
char HexDigit(int value) {
  return "0123456789abcdef"[value & 15];
}

// One line a row of one character a cell, the `blank` characters at the end left off.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) rows, then columns
std::string CellMap(const Screen& screen, int top, int bottom, int left, int right, char blank,
                    const std::function<char(const Cell&)>& show) {
  std::string map;
  for (int row = top; row <= bottom; ++row) {
    std::string line;
    for (int column = left; column <= right; ++column) line.push_back(show(screen.At(column, row)));
    // For a row of nothing but blanks the search returns npos, and npos + 1 wraps to 0, so the
    // whole line is erased and a bare newline remains.
    line.erase(line.find_last_not_of(blank) + 1);
    map += line + '\n';
  }
  return map;
}

// Counts newlines, not lines of text, so each expected row, the last one too, has to end in '\n'
// to be compared.
int LineCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

::testing::AssertionResult Compare(const Screen& screen, std::string_view what,
                                   const std::string& actual, std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " differs.\nExpected:\n"
                                       << expected << "Actual:\n"
                                       << actual << "The whole screen:\n"
                                       << WholeScreen(screen);
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) rows, then columns
std::string Picture(const Screen& screen, int top, int bottom, int left, int right) {
  std::string picture;
  for (int row = top; row <= bottom; ++row) {
    int last = right;
    // The column test comes first so that a blank row stops at left - 1 without reading that cell;
    // the loop below then adds nothing.
    while (last >= left && (screen.At(last, row).ch == ' ' || screen.At(last, row).ch == 0)) {
      --last;
    }
    for (int column = left; column <= last; ++column) {
      const uint8_t ch = screen.At(column, row).ch;
      // A zero inside a row becomes a space, which keeps the glyphs after it in their columns.
      AppendUtf8(picture, ch == 0 ? U' ' : Cp437Glyph(ch));
    }
    picture.push_back('\n');
  }
  return picture;
}

std::string ColourMap(const Screen& screen, int top, int bottom, int left, int right) {
  return CellMap(screen, top, bottom, left, right, '.', [](const Cell& cell) {
    if (cell.ch == ' ' || cell.ch == 0) return '.';
    const char digit = HexDigit(cell.colour);
    const bool blinking = (cell.colour & kBlink) != 0;
    return blinking ? static_cast<char>(std::toupper(static_cast<unsigned char>(digit))) : digit;
  });
}

std::string BackgroundMap(const Screen& screen, int top, int bottom, int left, int right) {
  return CellMap(screen, top, bottom, left, right, '.', [](const Cell& cell) {
    // The character plays no part here, so a space on a coloured background shows its digit,
    // though ColourMap gives "." for it.
    return cell.background == 0 ? '.' : HexDigit(cell.background);
  });
}

std::string WholeScreen(const Screen& screen) {
  const std::string picture = Picture(screen, 1, kScreenRows);
  const std::string colours = ColourMap(screen, 1, kScreenRows);
  std::string out =
      "    1234567890123456789012345678901234567890123456789012345678901234567890"
      "1234567890\n";
  std::size_t pictureAt = 0;
  std::size_t coloursAt = 0;
  std::string colourPart;
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::size_t pictureEnd = picture.find('\n', pictureAt);
    const std::size_t coloursEnd = colours.find('\n', coloursAt);
    // The label is four characters wide for one and two digit rows alike, which keeps the cells
    // under the column ruler.
    const std::string label = (row < 10 ? " " : "") + std::to_string(row) + "| ";
    out += label + picture.substr(pictureAt, pictureEnd - pictureAt) + '\n';
    colourPart += label + colours.substr(coloursAt, coloursEnd - coloursAt) + '\n';
    // Blank rows still end in a newline in both strings, so the two positions move on one row
    // together.
    pictureAt = pictureEnd + 1;
    coloursAt = coloursEnd + 1;
  }
  return out + "Colours:\n" + colourPart + "Cursor at (" + std::to_string(screen.cursorColumn) +
         ", " + std::to_string(screen.cursorRow) + ")\n";
}

::testing::AssertionResult ShowsPicture(const Screen& screen, int top, std::string_view expected,
                                        int left, int right) {
  // One expected line from row 3 gives 3 + 1 - 1 = 3, that row alone.
  const int bottom = top + LineCount(expected) - 1;
  return Compare(screen, "Picture", Picture(screen, top, bottom, left, right), expected);
}

::testing::AssertionResult ShowsColours(const Screen& screen, int top, std::string_view expected,
                                        int left, int right) {
  const int bottom = top + LineCount(expected) - 1;
  return Compare(screen, "Colour map", ColourMap(screen, top, bottom, left, right), expected);
}

}  // namespace zelvorn::test
