/*
 * Drives the console through a scripted terminal: a test queues its keys, calls a console method
 * that reads or writes, and compares cells, colours and cursor with literal values. Columns and
 * rows count from 1. The console is reached through a Game, because a key pressed in a menu can
 * change the game's state as well as the row. Number formatting and the random draws need no
 * screen and are checked directly.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>

#include "console/cp437.h"
#include "console/keys.h"
#include "state/game.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

// The order of the members matters: the terminal must exist before the Game built from it, and
// console refers into that Game. Each test gets a fresh set.
class ConsoleTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  std::unique_ptr<Game> game = std::make_unique<Game>(terminal, 7);
  Console& console = game->console;
  // The console's own cells, which may be newer than terminal.Shown(), the frame last handed to
  // the terminal.
  const Screen& screen() const { return console.GetScreen(); }
  int ColourAt(int column, int row) const { return screen().At(column, row).colour; }
};

// The columns follow 40 less half the length, rounded down: 10 characters give 35, and 79 give 40
// - 39 = 1.
TEST(CentreColumnTest, CentresOnTheVisibleLength) {
  const std::map<std::string, int> cases = {{"View Squad", 35},
                                            {"", 40},
                                            {std::string(79, 'x'), 1},
                                            {"Press the spacebar to continue", 25},
                                            {"Premier League", 33}};
  for (const auto& [text, column] : cases) EXPECT_EQ(Console::CentreColumn(text), column) << text;
}

// Whoever writes next must choose a colour again, since the text colour is left at 0.
TEST_F(ConsoleTest, WriteCentredLeavesBlackTextAndTheCursorBottomLeft) {
  console.WriteCentred("View Squad", 3, 14);
  // Row gives the text without its trailing blanks, so an empty row compares equal to "".
  EXPECT_EQ(Row(screen(), 3), std::string(34, ' ') + "View Squad");
  EXPECT_EQ(ColourAt(35, 3), 14);
  EXPECT_EQ(console.TextColour(), 0);
  EXPECT_EQ(screen().cursorColumn, 1);
  EXPECT_EQ(screen().cursorRow, 25);
}

// A move with either coordinate off the screen is ignored whole: the 3 of the last call is a valid
// column, yet it is not taken.
TEST_F(ConsoleTest, WriteAtOutsideTheScreenLeavesTheCursor) {
  console.GotoXY(5, 6);
  console.GotoXY(81, 6);
  console.GotoXY(3, 0);
  EXPECT_EQ(screen().cursorColumn, 5);
  EXPECT_EQ(screen().cursorRow, 6);
}

// Markers take no cell and do not count for centring: 26 visible characters start at 40 - 13 = 27,
// so SPACEBAR covers columns 33 to 40.
TEST_F(ConsoleTest, MarkupChoosesTheUserColoursAndCentresOnVisibleText) {
  console.WriteMarkupCentred("#1Press #2SPACEBAR#1 to continue", 23);
  EXPECT_EQ(Row(screen(), 23), std::string(26, ' ') + "Press SPACEBAR to continue");
  EXPECT_EQ(ColourAt(27, 23), 6);  // "Press "
  EXPECT_EQ(ColourAt(33, 23), 4);  // "SPACEBAR"
  EXPECT_EQ(ColourAt(40, 23), 4);
  EXPECT_EQ(ColourAt(41, 23), 6);  // " to continue"

  // A marker after the last character still sets the colour for later writing. The trailing space
  // counts as visible, so 8 characters start at 36.
  console.WriteMarkupCentred("#2Referee #1", 5);
  EXPECT_EQ(Cells(screen(), 5, 36, 43), "Referee ");
  EXPECT_EQ(ColourAt(36, 5), 4);
  EXPECT_EQ(console.TextColour(), 6);

  // Any marker but "#1" selects the emphasis colour.
  console.WriteMarkupCentred("#1a#xb", 7);
  EXPECT_EQ(ColourAt(39, 7), 6);
  EXPECT_EQ(ColourAt(40, 7), 4);
}

// A comma stands only between digits, so -100 gets none after its sign. The lowest value has no
// positive counterpart in 32 bits, so the sign cannot be handled by a plain negation.
TEST(FormatTest, ThousandsAndIntegers) {
  const std::map<int32_t, std::string> cases = {{0, "0"},
                                                {999, "999"},
                                                {1000, "1,000"},
                                                {10000, "10,000"},
                                                {100000, "100,000"},
                                                {1000000000, "1,000,000,000"},
                                                {-1000, "-1,000"},
                                                {-100, "-100"},
                                                {-100000, "-100,000"},
                                                {-2147483647 - 1, "-2,147,483,648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatThousands(value), text) << value;
  EXPECT_EQ(IntToText(1500), "1500");
  EXPECT_EQ(IntToText(-5), "-5");
}

// Backgrounds end up within 0 to 7: 15 becomes 7 and 12 becomes 4, but 8 becomes 7 rather than 0.
// Text 7 would vanish on background 7, so it is shown as 8.
TEST_F(ConsoleTest, KeyBoxKeepsItsLetterReadable) {
  struct Case {
    int text, back, shownText, shownBack;
  };
  for (const Case c : {Case{7, 15, 8, 7}, Case{14, 12, 14, 4}, Case{7, 8, 8, 7}, Case{6, 4, 6, 4},
                       Case{7, 7, 8, 7}}) {
    console.DrawKeyBox(25, 20, 25, 20, c.text, c.back, 'i');
    const Cell& cell = screen().At(25, 20);
    EXPECT_EQ(cell.ch, 'i');
    EXPECT_EQ(cell.colour, c.shownText) << c.text << " on " << c.back;
    EXPECT_EQ(cell.background, c.shownBack) << c.text << " on " << c.back;
    // The box's background is not left on for later text, but its adjusted text colour is.
    EXPECT_EQ(console.Background(), 0);
    EXPECT_EQ(console.TextColour(), c.shownText);
  }
}

TEST_F(ConsoleTest, PageIndicatorColoursLabelsAndNumbers) {
  console.WritePageIndicator(10, 4, 1, 2);
  EXPECT_EQ(Cells(screen(), 4, 10, 20), "Page 1 of 2");
  EXPECT_EQ(ColourAt(10, 4), 6);
  EXPECT_EQ(ColourAt(15, 4), 4);
  EXPECT_EQ(ColourAt(17, 4), 6);
  EXPECT_EQ(ColourAt(20, 4), 4);
}

// Every cell is filled first, so whatever the clearing spares shows up: columns 71 to 80 of row 1
// and 74 to 80 of row 2.
TEST_F(ConsoleTest, ClearWorkAreaLeavesOnlyTheDateBox) {
  for (int row = 1; row <= kScreenRows; ++row) console.WriteAt(std::string(80, '#'), 1, row, 5);
  console.ClearWorkArea();
  EXPECT_EQ(Row(screen(), 1), std::string(70, ' ') + "##########");
  EXPECT_EQ(Row(screen(), 2), std::string(73, ' ') + "#######");
  for (int row = 3; row <= kScreenRows; ++row) EXPECT_EQ(Row(screen(), row), "") << row;
  EXPECT_EQ(screen().cursorColumn, 1);
  EXPECT_EQ(screen().cursorRow, 1);
}

// Only the range of the colours is checked, so the test does not depend on which are drawn. A bar
// of length 0 draws nothing.
TEST_F(ConsoleTest, RainbowTitleAndColourBarUseBrightColours) {
  console.RainbowTitle("View Squad", 1);
  console.DrawColourBar(35, 2, 10);
  console.DrawColourBar(35, 3, 0);
  EXPECT_EQ(Cells(screen(), 1, 35, 44), "View Squad");
  EXPECT_EQ(Cells(screen(), 2, 35, 44), std::string(10, cp437::kBar));
  EXPECT_EQ(Row(screen(), 3), "");
  for (int column = 35; column <= 44; ++column) {
    for (int row : {1, 2}) {
      EXPECT_GE(ColourAt(column, row), 9);
      EXPECT_LE(ColourAt(column, row), 15);
    }
  }
}

// Escape empties the text but reading goes on until Enter. Backspace on empty text does nothing,
// keys beyond the limit of 20 are dropped, and a backspace at the limit makes room for one more.
TEST_F(ConsoleTest, ReadLineEditsAndEnds) {
  struct Case {
    std::string keys;
    std::string text;
  };
  const std::string pound(1, cp437::kPound);
  // Tab and byte 0x80 are dropped, while the pound sign's code page byte and 0x7f are kept.
  const std::vector<Case> cases = {
      {"\r", ""},
      {"ab\x1b\r", ""},
      {"abc\b\bd\r", "ad"},
      {"\b\r", ""},
      {std::string(25, 'x') + "\r", std::string(20, 'x')},
      {std::string(20, 'x') + "\by\r", std::string(19, 'x') + "y"},
      {"a\tb" + pound + "\x80\x7f\r", "ab" + pound + "\x7f"},
      {"\x4b\r", "K"},  // Left arrow types its scan code's letter
  };
  for (const Case& c : cases) {
    terminal.Type(c.keys);
    EXPECT_EQ(console.ReadLineAt(13, 20), c.text) << c.keys;
  }
}

// The echo is redrawn at each change: "Sam" covers columns 39 to 41, so the backspace has to blank
// column 41 as well as keep "Sa" at 39.
TEST_F(ConsoleTest, ReadLineEchoesCentredInEmphasisAndBlanksOnEscape) {
  terminal.Type("Sam");
  terminal.Press(key::kBackspace);
  terminal.Press(key::kEnter);
  EXPECT_EQ(console.ReadLineAt(13, 20), "Sa");
  EXPECT_EQ(Row(screen(), 13), std::string(38, ' ') + "Sa");
  EXPECT_EQ(ColourAt(39, 13), 4);
  EXPECT_EQ(screen().cursorRow, 25);

  terminal.Type("abc\x1b\r");
  EXPECT_EQ(console.ReadLineAt(13, 20), "");
  EXPECT_EQ(Row(screen(), 13), "");
}

// At an end, a move either stays put or jumps to the other end. Escape neither moves the row nor
// leaves the menu.
TEST_F(ConsoleTest, MenuStopsOrWrapsAtItsEnds) {
  struct Case {
    int top, bottom;
    bool wrap;
    int start;
    uint8_t move;
    int chosen;
  };
  for (const Case c :
       {Case{12, 20, false, 12, key::kUp, 12}, Case{12, 20, false, 20, key::kDown, 20},
        Case{3, 23, true, 3, key::kUp, 23}, Case{3, 23, true, 23, key::kDown, 3},
        Case{12, 20, false, 14, key::kEscape, 14}}) {
    terminal.Press({c.move, key::kEnter});
    int16_t row = static_cast<int16_t>(c.start);
    console.MenuSelect(c.top, c.bottom, c.wrap, row);
    EXPECT_EQ(row, c.chosen) << c.start << " key " << int{c.move};
  }
}

// A row handed in outside the menu is brought into it before Enter can return it.
TEST_F(ConsoleTest, MenuKeepsARowFromOutsideInRangeBeforeEnter) {
  struct Case {
    int top, bottom;
    bool wrap;
    int start;
    int chosen;
  };
  // Without wrapping, the nearest end is taken: 25 gives 20. With wrapping, a row past one end
  // comes in at the other, as a step would: 2 gives 23.
  for (const Case c : {Case{12, 20, false, 25, 20}, Case{12, 20, false, 3, 12},
                       Case{3, 23, true, 2, 23}, Case{3, 23, true, 24, 3}}) {
    terminal.Press(key::kEnter);
    int16_t row = static_cast<int16_t>(c.start);
    console.MenuSelect(c.top, c.bottom, c.wrap, row);
    EXPECT_EQ(row, c.chosen) << c.start;
  }
}

TEST_F(ConsoleTest, MenuMarksTheRowAndErasesTheMarksOnReturn) {
  int16_t row = 13;
  terminal.Press({key::kDown, key::kEnter});
  terminal.onSleep = nullptr;
  console.MenuSelect(12, 20, false, row);
  // One frame for each of the two key waits. Erasing the marks on return shows no frame of its
  // own, which is why the last shown frame can be checked for them below.
  EXPECT_EQ(terminal.ShowCount(), 2);
  EXPECT_EQ(screen().At(29, 14).ch, ' ');
  EXPECT_EQ(screen().At(51, 14).ch, ' ');

  // While waiting, the shown screen carries the two markers in the emphasis colour.
  terminal.Press(key::kEnter);
  row = 15;
  console.WriteCentred("Loan", 15, 6);
  console.MenuSelect(12, 20, false, row);
  // The marker codes lie above 127 and would be negative in a signed char, while a cell holds an
  // unsigned byte.
  EXPECT_EQ(terminal.Shown().At(29, 15).ch, static_cast<uint8_t>(cp437::kRightGuillemet));
  EXPECT_EQ(terminal.Shown().At(51, 15).ch, static_cast<uint8_t>(cp437::kLeftGuillemet));
  EXPECT_EQ(terminal.Shown().At(29, 15).colour, 4);
}

// The key acts within the menu's wait: MatchMode changes from 1 to 2, the row stays, and Enter is
// still needed to return.
TEST_F(ConsoleTest, OneInAMenuTurnsCommentaryOffAndKeepsTheRow) {
  game->state.MatchMode = 1;
  terminal.Press({key::kOne, key::kEnter});
  int16_t row = 15;
  console.MenuSelect(12, 20, false, row);
  EXPECT_EQ(row, 15);
  EXPECT_EQ(game->state.MatchMode, 2);
}

// The last valid key before Enter decides, and No is chosen at the start. Capital Y is ignored,
// while K and M, the scan code letters of the left and right arrows, move the choice.
TEST_F(ConsoleTest, YesNoAnswers) {
  struct Case {
    std::string keys;
    bool yes;
  };
  for (const Case& c : {Case{"yn\r", false}, Case{"\x4b\r", true}, Case{"Y\r", false},
                        Case{"\r", false}, Case{"y\r", true}, Case{"K\x4d\r", false}}) {
    terminal.Type(c.keys);
    EXPECT_EQ(console.AskYesNo(14), c.yes) << c.keys;
  }
}

TEST_F(ConsoleTest, YesNoShowsTheChosenAnswerInEmphasis) {
  terminal.Press(key::kEnter);
  console.AskYesNo(14);
  EXPECT_EQ(Cells(screen(), 14, 36, 43), "Yes   No");
  EXPECT_EQ(ColourAt(36, 14), 6);
  EXPECT_EQ(ColourAt(42, 14), 4);
}

// Keys before the space are used up, but nothing after it is read, so 'z' remains.
TEST_F(ConsoleTest, WaitForSpaceIgnoresOtherKeys) {
  terminal.Press({key::kEnter, key::kEscape, 'x', key::kSpace, 'z'});
  console.WaitForSpace(23);
  EXPECT_EQ(terminal.KeysLeft(), 1u);
  EXPECT_EQ(Cells(screen(), 23, 27, 52), "Press SPACEBAR to continue");
}

// The key comes at 350 and is noticed at 400, when the current pause is over. It is only looked
// at, not taken, so the next GetKey still returns it.
TEST_F(ConsoleTest, FlashUntilKeyLeavesTheKeyWaiting) {
  terminal.PressAt(350, 'q');
  console.FlashUntilKey("Well done", 12);
  EXPECT_EQ(terminal.Now(), 400);
  EXPECT_EQ(Cells(screen(), 12, 36, 44), "Well done");
  EXPECT_GE(ColourAt(36, 12), 1);
  EXPECT_EQ(console.GetKey(), 'q');
}

TEST_F(ConsoleTest, CtrlCAtAnyKeyWaitBlanksTheScreenAndEnds) {
  const std::vector<std::function<void()>> waits = {
      [&] { console.ReadLineAt(13, 20); },
      [&] {
        int16_t row = 12;
        console.MenuSelect(12, 20, false, row);
      },
      [&] { console.AskYesNo(14); },
      [&] { console.WaitForSpace(23); },
  };
  // The same console goes through all the waits, so it must remain usable after ProgramEnd has
  // been thrown. The shown frame is checked, as the blank must reach the player before the throw.
  for (const auto& wait : waits) {
    console.WriteAt("something", 1, 1, 5);
    terminal.Press({'a', key::kCtrlC});
    try {
      wait();
      ADD_FAILURE() << "Ctrl-C did not end the game";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 0);
    }
    for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(Row(terminal.Shown(), row), "");
    EXPECT_EQ(console.TextColour(), 7);
  }
}

TEST(RandomTest, DrawsStayInRangeAndCoverItEvenly) {
  Random random(2024);
  std::map<int, int> counts;
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Between(9, 15)];
  // Stops the test here on a mismatch, because begin and rbegin may not be read on an empty map.
  ASSERT_EQ(counts.size(), 7u);
  EXPECT_EQ(counts.begin()->first, 9);
  EXPECT_EQ(counts.rbegin()->first, 15);
  // About 10000 draws are expected for each value. The standard deviation is near 93, so 400 is a
  // wide margin, and the fixed seed makes every run alike.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, kDraws / 7.0, 400) << value;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Between(5, 5), 5);
}

TEST(RandomTest, TheSameSeedGivesTheSameGameOnAnyLibrary) {
  // mt19937's first output for its default seed is fixed by the language standard, and
  // the range reduction is our own, so these values hold everywhere.
  Random random(5489);
  // The span is all 2^32 values, so the first output is used unreduced and only shifted by the
  // lower bound, giving 1351727964.
  EXPECT_EQ(random.Between(-2147483647 - 1, 2147483647), 3499211612LL - 2147483648LL);
  Random a(99), b(99);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Between(1, 31), b.Between(1, 31));
}

TEST(RandomTest, GivesTheDrawsOfThePlainRejectionRule) {
  // The plain rule on the same generator: draw again while the draw falls in the top
  // partial bucket of the 2^32 outputs, then take the remainder. Spans from one value to
  // all of them, with 2^31 + 1 rejecting almost half of all draws.
  struct Range {
    int32_t lo;
    int32_t hi;
  };
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  for (const Range range : {Range{7, 7}, Range{1, 3}, Range{-5, 4}, Range{0, 1 << 30},
                            Range{-1, kMax}, Range{kMin, kMax - 1}, Range{kMin, kMax}}) {
    // Both generators start again from one seed for each range and must stay in step: a draw
    // rejected by only one of them would shift every later value.
    Random random(77);
    std::mt19937 engine(77);
    // Widened before subtracting, since kMax - kMin does not fit in 32 bits.
    const uint64_t span = static_cast<uint64_t>(int64_t{range.hi} - range.lo) + 1;
    // A span of 3 leaves a remainder of 1, so only the topmost output is rejected. A span of 2^32
    // leaves 0, so none is.
    const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;
    for (int i = 0; i < 2000; ++i) {
      uint64_t draw = engine();
      while (draw >= limit) draw = engine();
      const int64_t want = range.lo + static_cast<int64_t>(draw % span);
      ASSERT_EQ(random.Between(range.lo, range.hi), want) << range.lo << ".." << range.hi;
    }
  }
}

}  // namespace
}  // namespace zelvorn
