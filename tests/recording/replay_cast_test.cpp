#include "recording/replay_cast.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/credits.h"
#include "shell/program.h"
#include "support/text_output.h"

namespace zelvorn {
namespace {

TEST(ReplayCastTest, AFilmHasAHeaderAndEachFrameAtTheTimeTheReplayShowedIt) {
  // The credits spell the game's name a letter a pause, polling the keyboard every 10 ms;
  // nobody presses a key.
  Recording recording;
  recording.header.seed = 1;
  recording.answers = {{RecordedAnswer::Kind::kNoKey, 3 * IntroLetterDelay / 10, 5}};
  test::TextOutput out;
  WriteReplayCast(
      recording, std::string(ZELVORN_SOURCE_DIR) + "/zelvor/",
      [](Game& game, const GameFolders& folders) { RunGame(game, folders); }, out);
  std::vector<std::string> lines;
  std::istringstream text(out.Text());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 5u) << out.Text();
  EXPECT_TRUE(lines[0].starts_with("{\"version\": 2, \"width\": 80, \"height\": 25")) << lines[0];
  // The screen cleared, then the first letter at once and the next ones a pause apart.
  EXPECT_TRUE(lines[1].starts_with("[0.000, \"o\", \"\\u001b[?25l")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("[0.000, \"o\", ")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("[0.150, \"o\", ")) << lines[3];
  EXPECT_TRUE(lines[4].starts_with("[0.300, \"o\", ")) << lines[4];
}

}  // namespace
}  // namespace zelvorn
