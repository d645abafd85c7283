#include "recording/replay_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "console/keys.h"
#include "recording/recording_file.h"
#include "recording/recording_start.h"
#include "shell/program.h"
#include "state/game_state.h"

namespace zelvorn {
namespace {

const std::string kDataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";

// The replay with no terminal, given the game's run as the program gives it.
ReplayEnd Replayed(const Recording& recording) {
  return ReplayToEnd(recording, kDataDir,
                     [](Game& game, const GameFolders& folders) { RunGame(game, folders); });
}

// Past the credits, then a choice of the start-up menu: Enter for a new game, Down and
// Enter for the saved one.
Recording StartUpThen(std::vector<uint8_t> keys, std::optional<std::string> savedGame) {
  Recording recording;
  recording.header.seed = 3;
  recording.header.savedGame = std::move(savedGame);
  int line = 5;
  recording.answers.push_back({RecordedAnswer::Kind::kKeyWaiting, 0, line++});
  recording.answers.push_back({RecordedAnswer::Kind::kKey, key::kEscape, line++});
  for (const uint8_t key : keys)
    recording.answers.push_back({RecordedAnswer::Kind::kKey, key, line++});
  return recording;
}

TEST(ReplayCheckTest, AGameLeftBeforeItsManagerHadAClubEndsOnItsScreenAlone) {
  const ReplayEnd end = Replayed(StartUpThen({key::kEnter, 'B', 'o'}, std::nullopt));
  EXPECT_FALSE(end.savedGame);
  const std::string dump = ReplayDump(end);
  EXPECT_TRUE(dump.starts_with("-- no club chosen yet --\n-- the last screen --\n")) << dump;
  EXPECT_NE(dump.find("Please enter your name"), std::string::npos) << dump;
}

TEST(ReplayCheckTest, ReplaysOfOneGameShowTheSameSavePathWhateverTheirScratchFolder) {
  // A saved game that cannot be restored: the report names the file where it was looked for.
  const Recording recording = StartUpThen({key::kDown, key::kEnter}, "damaged");
  const ReplayEnd first = Replayed(recording);
  const ReplayEnd second = Replayed(recording);
  EXPECT_EQ(ReplayDump(first), ReplayDump(second));
  EXPECT_NE(ReplayDump(first).find("zelvorn-replay-XXXXXX/saved.dat"), std::string::npos)
      << ReplayDump(first);
}

TEST(ReplayCheckTest, AGamePlayedOnAnEditedLeagueReplaysOnTheLeagueItCarries) {
  std::string league = *FileText(kDataDir + LeagueFileName);
  const std::string club = league.substr(0, league.find('\r'));
  league.replace(0, club.size(), "Edited Rovers");
  // New game, a name, and the list of clubs to choose from.
  Recording recording = StartUpThen({key::kEnter, 'B', 'o', key::kEnter}, std::nullopt);
  recording.header.dataFiles = {{LeagueFileName, league}};
  const std::string dump = ReplayDump(
      ReplayToEnd(recording, "/nonexistent/",
                  [](Game& game, const GameFolders& folders) { RunGame(game, folders); }));
  EXPECT_NE(dump.find("Edited Rovers"), std::string::npos) << dump;
  EXPECT_EQ(dump.find(club), std::string::npos) << dump;
}

TEST(ReplayFolderTest, AMissingTempFolderFallsBackToTmp) {
  const char* before = getenv("TMPDIR");
  const std::optional<std::string> kept =
      before ? std::optional<std::string>(before) : std::nullopt;
  setenv("TMPDIR", "/nonexistent", 1);
  {
    const ReplayFolder folder{RecordingHeader{}};
    EXPECT_EQ(folder.Path().parent_path(), "/tmp");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
  }
  if (kept) {
    setenv("TMPDIR", kept->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace zelvorn
