/*
 * Shows the tips screen many times over with a tips file written for the test and checks which tip
 * appears and how it is drawn. The call clears the screen before it returns, so the tip is read
 * from the screens the terminal kept at its key reads.
 */
#include "season/weekly_tips.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "matchday/league_fixture.h"
#include "support/scratch_folder.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

class WeeklyTipsTest : public ::testing::Test {
 protected:
  // The tips file in a folder of the test's own, removed afterwards.
  WeeklyTipsTest() : game(terminal, 13) { game.state.DataDir = dir; }

  void WriteTips(int lines, const std::string& firstLine = "") {
    std::ofstream file(dir + TipsFileName, std::ios::binary);
    for (int line = 1; line <= lines; ++line) {
      // A first line may be given to replace "Tip 1". The file is opened as binary so that "\r\n"
      // reaches it unchanged on every platform.
      file << (line == 1 && !firstLine.empty() ? firstLine : "Tip " + std::to_string(line))
           << "\r\n";
    }
  }

  test::AnsweringTerminal terminal;
  Game game;
  test::ScratchFolder scratch{"zelvorn-tips"};
  // Built from the scratch folder, so it has to be declared after it.
  std::string dir = scratch.Prefix();
};

TEST_F(WeeklyTipsTest, TenLinesLeaveThreeTipsOfThirteenEmpty) {
  WriteTips(10);
  int empty = 0;
  constexpr int kWeeks = 1300;
  for (int week = 0; week < kWeeks; ++week) {
    WeeklyTips(game);
    const std::string tip = Trimmed(terminal.screensAtReads.back(), 14);
    EXPECT_EQ(Trimmed(terminal.screensAtReads.back(), 12), "Tips of the Week");
    if (tip.empty()) {
      ++empty;
    } else {
      // The number starts behind the four characters of "Tip ": "Tip 10" gives 10.
      const int number = std::stoi(tip.substr(4));
      EXPECT_TRUE(number >= 1 && number <= 10) << tip;
    }
  }
  // About 300 of the 1300 weeks should be empty; the tolerance lets that differ by 52.
  EXPECT_NEAR(static_cast<double>(empty) / kWeeks, 3.0 / 13, 0.04);
  // The screen is cleared behind it.
  EXPECT_EQ(Trimmed(game.console.GetScreen(), 12), "");
}

TEST_F(WeeklyTipsTest, LongTipIsCutTo69AndOnlyTheSpaceBarEndsTheScreen) {
  const std::string longTip(80, 'w');
  WriteTips(13, longTip);
  std::string shown;
  // Which tip comes up depends on the seed, so seeds are tried until the long one is drawn. The
  // limit ends the search if it never is.
  for (int seed = 1; shown.empty(); ++seed) {
    ASSERT_LT(seed, 200);
    Game tipGame(terminal, static_cast<uint32_t>(seed));
    tipGame.state.DataDir = dir;
    terminal.Press({'x', key::kEnter, key::kEscape, key::kSpace});
    // Screens of earlier seeds are dropped, so that the four counted below belong to this run's
    // four keys.
    terminal.screensAtReads.clear();
    WeeklyTips(tipGame);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    ASSERT_EQ(terminal.screensAtReads.size(), 4u);
    const Screen& screen = terminal.screensAtReads.back();
    if (Trimmed(screen, 14).front() == 'w') {
      shown = Row(screen, 14);
      EXPECT_TRUE(test::ShowsColours(screen, 14, "....." + std::string(69, '4') + "\n"));
    }
  }
  EXPECT_EQ(shown, "     " + std::string(69, 'w'));
}

}  // namespace
}  // namespace zelvorn
