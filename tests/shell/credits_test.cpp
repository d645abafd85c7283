/*
 * Plays the opening titles and the farewell on a terminal with a clock of its own and checks what
 * is on the screen while they run. A hook called at each sleep sees the passing frames, which are
 * gone when the call returns. Totals on that clock then prove the length of an animation exactly.
 */
#include "shell/credits.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "console/keys.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

class CreditsTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  // The game is built on the terminal, which therefore has to be declared first.
  std::unique_ptr<Game> game = std::make_unique<Game>(terminal, 3);
  const Screen& screen() const { return game->console.GetScreen(); }
};

TEST_F(CreditsTest, RunsTwentyFourLettersAndEndsBlank) {
  std::set<std::string> texts;
  // A set keeps one copy of each text, however many frames show it.
  terminal.onSleep = [&](const ScriptedTerminal& t) { texts.insert(Row(t.Shown(), 12)); };
  EXPECT_FALSE(ShowIntro(game->console, game->state));
  // One step of 150 ms for each letter: 24 letters make 3600 ms.
  EXPECT_EQ(terminal.Now(), (9 + 8 + 7) * 150);
  EXPECT_EQ(texts, (std::set<std::string>{std::string(35, ' ') + "Dunmarrow",
                                          std::string(35, ' ') + "Presents",
                                          std::string(36, ' ') + "Zelvorn"}));
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(Row(screen(), row), "");
}

TEST_F(CreditsTest, HighlightRunsAcrossTheText) {
  // At 160 ms the second letter of "Dunmarrow" (column 37) carries the highlight.
  std::vector<int> emphasised;
  terminal.onSleep = [&](const ScriptedTerminal& t) {
    // The sleeps must include one that sees the clock at exactly 160, or the list stays empty and
    // the test fails.
    if (t.Now() != 160) return;
    for (int column = 36; column <= 44; ++column) {
      if (t.Shown().At(column, 12).colour == 4) emphasised.push_back(column);
    }
  };
  ShowIntro(game->console, game->state);
  EXPECT_EQ(emphasised, std::vector<int>{37});
}

TEST_F(CreditsTest, EscapeSkipsTheRestAndOtherKeysAreSwallowed) {
  terminal.PressAt(300, 'x');
  terminal.PressAt(500, key::kEscape);
  EXPECT_TRUE(ShowIntro(game->console, game->state));
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_EQ(terminal.Now(), 500);
  // "Dunmarrow" stays with one letter highlighted; nothing else was shown.
  EXPECT_EQ(Row(screen(), 12), std::string(35, ' ') + "Dunmarrow");
  // 500 ms is three full steps of 150 and part of the fourth, so the fourth letter is lit: 36 + 3
  // = 39.
  EXPECT_EQ(screen().At(39, 12).colour, 4);
}

TEST_F(CreditsTest, FarewellRunsEveryDashToTheEdge) {
  game->console.WriteAt("x", 75, 1, 6);  // the date box survives
  std::vector<int> dashColumns;
  terminal.onSleep = [&](const ScriptedTerminal& t) {
    // Frames of the pause before the dashes start are passed over.
    if (t.Now() <= GoodbyePause) return;
    for (int column = 37; column <= 80; ++column) {
      if (t.Shown().At(column, 12).ch == '-') dashColumns.push_back(column);
    }
  };
  Farewell(game->console, game->state, "Goodbye");
  // Each of the seven letters sends one dash to column 80, the last letter first. From column 43
  // that takes 38 frames, from column 37 it takes 44, and together 287.
  ASSERT_EQ(dashColumns.size(), 38u + 39 + 40 + 41 + 42 + 43 + 44);
  EXPECT_EQ(dashColumns.front(), 43);
  EXPECT_EQ(dashColumns[38], 42);
  EXPECT_EQ(dashColumns.back(), 80);
  EXPECT_EQ(terminal.Now(), GoodbyePause + 287 * GoodbyeStepDelay);
  EXPECT_EQ(Row(screen(), 12), "");
  EXPECT_EQ(screen().At(75, 1).ch, 'x');
}

}  // namespace
}  // namespace zelvorn
