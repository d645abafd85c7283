#include "squad/help_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "matchday/league_fixture.h"
#include "state/text_file.h"
#include "support/scratch_folder.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;
using test::BackgroundMap;
using test::ShowsColours;
using test::ShowsPicture;

class HelpPageTest : public ::testing::Test {
 protected:
  // No help file is written here, so a test that skips WriteHelpFile runs against a folder without
  // one.
  HelpPageTest() : game(terminal, 9) { game.state.DataDir = dir.Prefix(); }

  void WriteHelpFile(const std::string& bytes) const {
    // Binary mode keeps CR LF and bare LF as given on platforms that translate line ends. The
    // temporary stream closes at the end of the statement, so the bytes are written out before
    // HelpPage opens the file.
    std::ofstream(dir / HelpFileName, std::ios::binary) << bytes;
  }
  // "Line 1" to "Line <count>", CR LF, with line 2 a hundred digits long.
  static std::string NumberedLines(int count) {
    std::string bytes;
    for (int k = 1; k <= count; ++k) {
      std::string line = "Line " + std::to_string(k);
      if (k == 2) {
        line.clear();
        for (int i = 0; i < 10; ++i) line += "1234567890";
      }
      bytes += line + "\r\n";
    }
    return bytes;
  }

  test::ScratchFolder dir{"zelvorn-help"};
  test::AnsweringTerminal terminal;
  Game game;
};

TEST_F(HelpPageTest, ShowsEighteenLinesThenFourWithTheItemsNumbered) {
  WriteHelpFile(NumberedLines(24));              // lines past the 22nd are never shown
  terminal.Press({key::kEscape, key::kEscape});  // any key turns the page and leaves
  HelpPage(game.console, game.state);
  ASSERT_EQ(terminal.screensAtReads.size(), 2u);
  const Screen& firstPage = terminal.screensAtReads[0];
  // The long line runs to the screen's edge: its first 77 characters show from column 4.
  EXPECT_TRUE(ShowsPicture(
      firstPage, 1,
      "\n"
      "                                   Help Page\n"
      "                                For View Squad\n"
      "\n"
      "\n"
      "1. Line 1\n"
      "   12345678901234567890123456789012345678901234567890123456789012345678901234567\n"
      "   Line 3\n"
      "2. Line 4\n"
      "   Line 5\n"
      "   Line 6\n"
      "   Line 7\n"
      "3. Line 8\n"
      "   Line 9\n"
      "   Line 10\n"
      "4. Line 11\n"
      "   Line 12\n"
      "   Line 13\n"
      "   Line 14\n"
      "5. Line 15              i    s\n"
      "   Line 16\n"
      "   Line 17\n"
      "   Line 18\n"
      "\n"
      "                                 Page 1 of 2\n"));
  // Digits are colour numbers and dots are blanks, so the map has the shape of the picture: item
  // numbers in 4, text in 6.
  EXPECT_TRUE(ShowsColours(
      firstPage, 2,
      "...................................4444.4444\n"
      "................................444.4444.44444\n"
      "\n"
      "\n"
      "44.6666.6\n"
      "...66666666666666666666666666666666666666666666666666666666666666666666666666666\n"
      "...6666.6\n"
      "44.6666.6\n",
      1));
  EXPECT_TRUE(ShowsColours(firstPage, 20, "44.6666.66..............6....6\n"));
  // The letters at columns 25 and 30 have background 4 under their colour 6, which the colour map
  // alone would not show.
  EXPECT_EQ(BackgroundMap(firstPage, 20, 20), "........................4....4\n");
  EXPECT_TRUE(ShowsColours(firstPage, 25, ".................................6666.4.66.4\n"));

  const Screen& secondPage = terminal.Shown();
  EXPECT_TRUE(ShowsPicture(secondPage, 4,
                           "\n"
                           "\n"
                           "6. Line 19\n"
                           "   Line 20\n"
                           "   Line 21\n"
                           "   Line 22\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "                                 Page 2 of 2\n"));
  // Row 20 has no background left, so turning the page wiped the letters along with the text.
  EXPECT_EQ(BackgroundMap(secondPage, 20, 20), "\n");
  EXPECT_EQ(secondPage.cursorColumn, 1);
  EXPECT_EQ(secondPage.cursorRow, 25);
}

TEST_F(HelpPageTest, AShortFileShowsBlankRowsWhereLinesAreMissing) {
  // A bare LF ends a line as well as CR LF does, and lines past the end of the file count as
  // empty. Item numbers belong to the rows and not to the text, so 2, 5 and 6 still appear.
  WriteHelpFile("Only line\n");
  HelpPage(game.console, game.state);
  ASSERT_EQ(terminal.screensAtReads.size(), 2u);
  EXPECT_TRUE(ShowsPicture(terminal.screensAtReads[0], 6,
                           "1. Only line\n"
                           "\n"
                           "\n"
                           "2.\n"));
  EXPECT_TRUE(ShowsPicture(terminal.screensAtReads[0], 20, "5.                      i    s\n"));
  EXPECT_TRUE(ShowsPicture(terminal.Shown(), 6, "6.\n\n\n\n"));
}

TEST_F(HelpPageTest, TheShippedFileLeavesRoomForTheStatusLetters) {
  game.state.DataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";
  HelpPage(game.console, game.state);
  const Screen& firstPage = terminal.screensAtReads[0];
  const std::string row = test::Picture(firstPage, 20, 20);
  // The row string counts from 0, so columns 24 to 31 are characters 23 to 30, and the slice below
  // needs a row of at least 31 characters.
  ASSERT_GE(row.size(), 31u);
  EXPECT_EQ(row.substr(0, 3), "5. ");
  // The line's own blanks at columns 25 and 30 hold the letters, a blank on either side.
  EXPECT_EQ(row.substr(23, 8), " i or s ") << row;
}

TEST_F(HelpPageTest, AMissingFileIsFatal) {
  // Missing lines show as blanks, but a missing file ends the call with an exception that reaches
  // the caller.
  EXPECT_THROW(HelpPage(game.console, game.state), FileIoError);
}

}  // namespace
}  // namespace zelvorn
