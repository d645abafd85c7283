/*
 * Checks when a recording may be opened for writing and what its file holds afterwards. The
 * fixture fills a scratch folder with the obstacles a path can meet, and the constructor of
 * RecordingFile either throws with a reason or leaves a file ready for Write. The tests then
 * compare the files on disk, so a refusal that had already truncated or created something would
 * show.
 */
#include "recording/recording_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "recording/recording_file.h"
#include "support/scratch_folder.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

class RecordFileTest : public ::testing::Test {
 protected:
  // The game folder comes first because Put does not create folders. The target of dangling.rec is
  // never made, so opening through that link would create it, which the first test looks for.
  RecordFileTest() {
    fs::create_directory(root_ / "game");
    Put("game/saved.dat", "the saved game");
    Put("game/details.dat", "the league");
    Put("old.rec", "a recording kept");
    fs::create_symlink(root_ / "old.rec", root_ / "link.rec");
    fs::create_symlink(root_ / "gone", root_ / "dangling.rec");
    mkfifo((root_ / "fifo.rec").c_str(), 0600);
  }

  void Put(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  GameFolders Folders() const { return {Path("game") + "/", Path("game") + "/"}; }

  test::ScratchFolder root_{"zelvorn-record"};
};

// An existing path is refused for lack of permission before its kind matters: link.rec is said to
// exist without the flag, and to be a symbolic link with it.
TEST_F(RecordFileTest, RefusesEveryPathItWouldDestroyAndLeavesItAsItWas) {
  const struct {
    std::string name;
    bool over;
    std::string why;
  } kCases[] = {
      {"old.rec", false, "exists; --record-over writes over it"},
      {"link.rec", false, "exists; --record-over writes over it"},
      {"link.rec", true, "is a symbolic link, which is never followed"},
      {"dangling.rec", true, "is a symbolic link, which is never followed"},
      {"fifo.rec", true, "is not a regular file"},
      {"game", true, "is not a regular file"},
      // The game's own files, whichever way they are named, and before they exist.
      {"game/saved.dat", true, "is one of the game's own files"},
      {"game/../game/details.dat", true, "is one of the game's own files"},
      {"game/tips.txt", false, "is one of the game's own files"},
  };
  for (const auto& [name, over, why] : kCases) {
    try {
      RecordingFile file(Path(name), over, Folders());
      ADD_FAILURE() << "opened " << name;
    } catch (const RecordingNotStarted& refused) {
      EXPECT_EQ(refused.what(), "the recording " + Path(name) + " " + why);
      EXPECT_EQ(refused.ExitCode(), 2) << name;
    }
  }
  EXPECT_EQ(FileText(root_ / "old.rec"), "a recording kept");
  EXPECT_EQ(FileText(root_ / "game/saved.dat"), "the saved game");
  EXPECT_EQ(FileText(root_ / "game/details.dat"), "the league");
  EXPECT_FALSE(fs::exists(root_ / "game/tips.txt"));
  EXPECT_FALSE(fs::exists(root_ / "gone"));
}

// The second argument of Write is a tail that the next Write replaces. The first call leaves 7 +
// 12 = 19 bytes; the second starts again at byte 7 and ends at 15, so the 4 bytes left of the
// longer tail must be cut off.
TEST_F(RecordFileTest, WritesANewFileOrOverAnOldOneWhenAskedTo) {
  for (const auto& [name, over] : {std::pair{"new.rec", false}, std::pair{"old.rec", true}}) {
    {
      RecordingFile file(Path(name), over, Folders());
      file.Write("header\n", "a long tail\n");
      file.Write("key 1\n", "t\n");
      EXPECT_FALSE(file.Failure());
    }
    EXPECT_EQ(FileText(root_ / name), "header\nkey 1\nt\n") << name;
  }
}

}  // namespace
}  // namespace zelvorn
