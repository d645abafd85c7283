/*
 * Draws a short text and a key box on a game's console, then checks the picture and both maps of
 * those cells, and the message of a mismatch made on purpose.
 */
#include "support/screen_picture.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "state/game.h"
#include "support/scripted_terminal.h"

namespace zelvorn::test {
namespace {

TEST(ScreenPictureTest, ShowsGlyphsColoursAndBackgrounds) {
  ScriptedTerminal terminal;
  Game game(terminal, 1);
  Console& console = game.console;
  // These eight cells fill columns 3 to 10, so the "!" lands in column 11, the F of the colour
  // map.
  console.WriteAt(std::string(1, cp437::kRightGuillemet) + " Pay " + cp437::kPound + "5", 3, 2, 14);
  console.SetTextColour(15 + kBlink);
  console.Write("!");
  console.DrawKeyBox(4, 3, 4, 3, 6, 4, 'i');
  const Screen& screen = console.GetScreen();
  EXPECT_EQ(Picture(screen, 1, 3), "\n  » Pay £5!\n   i\n");
  EXPECT_EQ(Picture(screen, 2, 2, 5, 7), "Pay\n");
  EXPECT_EQ(ColourMap(screen, 2, 3), "..e.eee.eeF\n...6\n");
  EXPECT_EQ(BackgroundMap(screen, 3, 3), "...4\n");
  EXPECT_TRUE(ShowsPicture(screen, 2, "  » Pay £5!\n"));
  const ::testing::AssertionResult mismatch = ShowsColours(screen, 3, "...7\n");
  EXPECT_FALSE(mismatch);
  EXPECT_NE(std::string(mismatch.message()).find("The whole screen:\n"), std::string::npos);
}

}  // namespace
}  // namespace zelvorn::test
