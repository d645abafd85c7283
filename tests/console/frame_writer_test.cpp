#include "console/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zelvorn {
namespace {

// An xterm's codes, on a window of exactly the game's size: the ANSI ones, the moves to
// the left and to the first column besides, and each byte its own glyph.
TerminalCodes Xterm(bool erasesInColour = true) {
  TerminalCodes codes = AnsiCodes();
  codes.moveLeft = [](int count) { return "\x1b[" + std::to_string(count) + 'D'; };
  codes.leftOne = "\b";
  codes.toFirstColumn = "\r";
  codes.erasesInColour = erasesInColour;
  for (int byte = 0; byte < 256; ++byte) codes.glyphs[Index(byte)] = std::string(1, char(byte));
  return codes;
}

// Plays the codes above on a screen of cells, as the terminal would.
struct PlayedTerminal {
  bool erasesInColour = true;
  ShownScreen cells{};
  int row = 0;
  int column = 0;
  Look pen{};

  void Play(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      if (bytes[at] == '\b' || bytes[at] == '\r') {
        column = bytes[at++] == '\b' ? column - 1 : 0;
        continue;
      }
      if (bytes[at] != '\x1b') {
        CellAt(cells, row, column) = ShownCell{static_cast<uint8_t>(bytes[at++]), pen};
        column = std::min(column + 1, kScreenColumns - 1);
        continue;
      }
      std::vector<int> numbers{0};
      for (at += 2; !std::isalpha(static_cast<unsigned char>(bytes[at])); ++at) {
        if (bytes[at] == ';')
          numbers.push_back(0);
        else
          numbers.back() = numbers.back() * 10 + (bytes[at] - '0');
      }
      const char final = bytes[at++];
      if (final == 'H') std::tie(row, column) = std::pair{numbers[0] - 1, numbers[1] - 1};
      if (final == 'G') column = numbers[0] - 1;
      if (final == 'C') column += numbers[0];
      if (final == 'D') column -= numbers[0];
      if (final == 'K') {
        for (int rest = column; rest < kScreenColumns; ++rest) {
          CellAt(cells, row, rest) =
              ShownCell{' ', erasesInColour ? Look{pen.foreground, pen.background} : Look{}};
        }
      }
      if (final == 'm') {
        for (const int number : numbers) {
          if (number == 0) pen = Look{};
          if (number == 1) pen.bold = true;
          if (number == 5) pen.blink = true;
          if (number == 7) pen.reverse = true;
          if (number >= 30 && number < 38) pen.foreground = number - 30;
          if (number >= 90 && number < 98) pen.foreground = number - 82;
          if (number >= 40 && number < 48) pen.background = number - 40;
        }
      }
    }
  }
};

// What the player sees: a blank's text colour and weight do not show.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) it reads the same either way
bool SameToTheEye(const ShownScreen& a, const ShownScreen& b) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const ShownCell& x = CellAt(a, row, column);
      const ShownCell& y = CellAt(b, row, column);
      const bool blanks = x.ch == ' ' && y.ch == ' ' && !x.look.reverse && !y.look.reverse;
      if (blanks ? x.look.background != y.look.background : !(x == y)) return false;
    }
  }
  return true;
}

ShownScreen Blank(const Look& look) {
  ShownScreen screen;
  for (auto& row : screen) row.fill(ShownCell{' ', look});
  return screen;
}

const Look kWhite{7, 0};
const Look kYellow{3, 0};
const Look kRed{1, 0};

TEST(FrameWriterTest, SendsOnlyTheChangeAndNoResetAfterIt) {
  FrameWriter writer(Xterm());
  writer.Cleared(kWhite, 0, 0, kScreenColumns, kScreenRows);
  ShownScreen screen = Blank(kWhite);
  EXPECT_EQ(writer.Frame(screen, std::nullopt), "") << "a frame like the last one is sent";
  screen[2][4] = ShownCell{'A', kYellow};
  screen[2][5] = ShownCell{'B', kYellow};
  screen[2][6] = ShownCell{'C', kRed};
  // The background stays black: only the text colour is sent, and only where it changes.
  EXPECT_EQ(writer.Frame(screen, std::nullopt), "\x1b[3;5H\x1b[0m\x1b[33m\x1b[40mAB\x1b[31mC");
  screen[2][8] = ShownCell{'D', kRed};
  // The blank between is written again rather than moved over; the pen is still red.
  EXPECT_EQ(writer.Frame(screen, std::nullopt), " D");
  // A blank row end goes by erasing, where erasing draws the background.
  screen[2][4] = screen[2][5] = screen[2][6] = screen[2][8] = ShownCell{' ', kWhite};
  EXPECT_EQ(writer.Frame(screen, std::nullopt), "\x1b[5D\x1b[K");
}

// Random frames of a few colours and attributes, each played on a terminal: what it
// shows afterwards is the frame, however the writer moved and coloured.
TEST(FrameWriterTest, EveryFramePlaysAsTheScreen) {
  for (const bool erasesInColour : {true, false}) {
    for (const bool cursorShown : {true, false}) {
      SCOPED_TRACE(std::string(erasesInColour ? "erasing in colour" : "plain erasing") +
                   (cursorShown ? ", cursor shown" : ""));
      std::mt19937 random(7);
      FrameWriter writer(Xterm(erasesInColour));
      PlayedTerminal terminal{erasesInColour};
      terminal.cells = Blank(kWhite);
      writer.Cleared(kWhite, 0, 0, kScreenColumns, kScreenRows);
      ShownScreen screen = Blank(kWhite);
      for (int frame = 0; frame < 60; ++frame) {
        const int changes = std::uniform_int_distribution<>(1, 300)(random);
        for (int change = 0; change < changes; ++change) {
          const int row = std::uniform_int_distribution<>(0, kScreenRows - 1)(random);
          const int column = std::uniform_int_distribution<>(0, kScreenColumns - 1)(random);
          const int kind = std::uniform_int_distribution<>(0, 9)(random);
          Look look{kind % 3 == 0 ? 11 : kind % 4, kind > 7 ? 4 : 0};
          look.bold = kind == 5;
          look.blink = kind == 6;
          CellAt(screen, row, column) =
              ShownCell{static_cast<uint8_t>(kind < 4 ? ' ' : 'a' + kind), look};
        }
        std::optional<std::pair<int, int>> cursor;
        if (cursorShown) cursor = std::pair{frame % kScreenRows, (frame * 7) % kScreenColumns};
        terminal.Play(writer.Frame(screen, cursor));
        ASSERT_TRUE(SameToTheEye(terminal.cells, screen)) << "frame " << frame;
        if (cursor) {
          ASSERT_EQ(std::pair(terminal.row, terminal.column), *cursor) << "frame " << frame;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelvorn
