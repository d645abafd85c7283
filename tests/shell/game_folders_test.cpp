#include "shell/game_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "state/fatal_error.h"
#include "support/scratch_folder.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

// A scratch tree standing for the machine: a current folder, a game under prefix/bin,
// and a home; removed afterwards. The game counts as installed once its data folder is
// there beside its bin folder.
class FolderTree : public ::testing::Test {
 protected:
  FolderTree() {
    fs::create_directories(root + "/here");
    fs::create_directories(root + "/prefix/bin");
  }

  std::string Installed() const { return root + "/prefix/share/games/zelvorn/"; }
  static void PutDataFiles(const std::string& folder) {
    fs::create_directories(folder);
    for (const char* name : {"details.dat", "help.txt", "tips.txt"}) {
      std::ofstream(folder + name) << "data\r\n";
    }
  }
  FolderClues Clues() const {
    return {.currentDir = root + "/here",
            .executable = root + "/prefix/bin/zelvorn",
            .home = root + "/home",
            .passwordHome = root + "/account"};
  }
  // The folders chosen, or the report that ended the game.
  std::string Chosen(const FolderClues& clues) const {
    try {
      const GameFolders chosen = ChooseGameFolders(clues);
      return "data " + chosen.dataDir + ", saves " + chosen.saveDir +
             (chosen.makeSaveDir ? " (made)" : "");
    } catch (const FatalFileError& error) {
      return error.what();
    }
  }

  test::ScratchFolder scratch{"zelvorn-folders"};
  std::string root = scratch.Path().string();
};

TEST_F(FolderTree, InstalledDataIsTheGamesShareFolderBesideTheBinFolder) {
  EXPECT_EQ(InstalledDataDir("/opt/game/bin/zelvorn"), "/opt/game/share/games/zelvorn/");
  EXPECT_EQ(InstalledDataDir(root + "/prefix/bin/zelvorn"), Installed());
}

// Where the data and the saved game are, for each way the data files can lie about.
TEST_F(FolderTree, AnInstalledGameReadsItsOwnDataTheBuiltOneTheCurrentFolder) {
  const std::string here = root + "/here/";
  const std::string own = here + "zelvor/";
  const std::string players = root + "/home/.local/share/zelvorn/";
  const std::string hint = "; --data-dir DIR names the data folder";
  struct Case {
    const char* what;
    std::vector<std::string> dataFolders;
    std::string xdgDataHome;
    std::string dataDirOption;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // A zelvor/ planted where the player happens to start is never read.
      {"installed, beside a zelvor/",
       {Installed(), own},
       "",
       "",
       "data " + Installed() + ", saves " + players + " (made)"},
      {"installed, saves under XDG_DATA_HOME",
       {Installed()},
       root + "/xdg",
       "",
       "data " + Installed() + ", saves " + root + "/xdg/zelvorn/ (made)"},
      {"installed, a relative XDG_DATA_HOME is passed over",
       {Installed()},
       "xdg",
       "",
       "data " + Installed() + ", saves " + players + " (made)"},
      {"not installed: zelvor/ under the current folder",
       {own, here},
       "",
       "",
       "data " + own + ", saves " + own},
      {"not installed: the current folder itself",
       {here},
       "",
       "",
       "data " + here + ", saves " + here},
      // The lookup as it always was takes an empty zelvor/ over the current folder.
      {"not installed: an empty zelvor/ beside the data",
       {here, own + "empty/"},
       "",
       "",
       "no readable details.dat, help.txt, tips.txt in " + own + hint},
      {"--data-dir, relative to the current folder, over the installed data",
       {root + "/mine/", Installed()},
       "",
       "../mine",
       "data " + root + "/mine/, saves " + root + "/mine/"},
      {"--data-dir without its data",
       {Installed()},
       "",
       root + "/none",
       "no readable details.dat, help.txt, tips.txt in " + root + "/none/" + hint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& folder : c.dataFolders) PutDataFiles(folder);
    fs::remove_all(own + "empty");
    FolderClues clues = Clues();
    clues.xdgDataHome = c.xdgDataHome;
    clues.dataDirOption = c.dataDirOption;
    EXPECT_EQ(Chosen(clues), c.expected);
    for (const std::string& folder : c.dataFolders) {
      for (const char* name : {"details.dat", "help.txt", "tips.txt"}) fs::remove(folder + name);
    }
    fs::remove_all(own);
    fs::remove_all(root + "/prefix/share");
  }
}

// Each data file must be a readable file from the start; the report names every one that
// is not, in the installed folder alone.
TEST_F(FolderTree, EveryDataFileIsCheckedAtTheStart) {
  const std::string hint = "; --data-dir DIR names the data folder";
  struct Case {
    const char* what;
    void (*spoil)(const std::string& installed);
    std::string missing;
  };
  const std::vector<Case> cases = {
      {"no help page", [](const std::string& in) { fs::remove(in + "help.txt"); }, "help.txt"},
      {"tips that are a folder",
       [](const std::string& in) {
         fs::remove(in + "tips.txt");
         fs::create_directories(in + "tips.txt");
       },
       "tips.txt"},
      {"a league file and tips that are FIFOs",
       [](const std::string& in) {
         for (const char* name : {"details.dat", "tips.txt"}) {
           fs::remove(in + name);
           ASSERT_EQ(::mkfifo((in + name).c_str(), 0600), 0);
         }
       },
       "details.dat, tips.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutDataFiles(root + "/here/");  // never looked at by the installed game
    PutDataFiles(Installed());
    c.spoil(Installed());
    EXPECT_EQ(Chosen(Clues()), "no readable " + c.missing + " in " + Installed() + hint);
    fs::remove_all(root + "/prefix/share");
  }
}

// The player's own folder of an installed game, for each way the process's environment
// can be unfit for it; and --save-dir, which names the folder whatever the data.
TEST_F(FolderTree, TheSaveFolderIsThePlayersOwnOrTheOneNamed) {
  PutDataFiles(Installed());
  fs::create_directories(root + "/files");
  std::ofstream(root + "/files/plain") << "a file\n";
  fs::create_directories(root + "/real/saves");
  fs::create_symlink(root + "/real/saves", root + "/here/link");
  const std::string home = root + "/home/.local/share/zelvorn/";
  const std::string account = root + "/account/.local/share/zelvorn/";
  struct Case {
    const char* what;
    std::string xdgDataHome;
    std::string home;
    std::string passwordHome;
    std::string saveDirOption;
    std::string dataDirOption;
    std::string expected;  // the save folder, made at the first save
  };
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME", root + "/xdg", root + "/home", "", "", "", root + "/xdg/zelvorn/"},
      {"XDG_DATA_HOME a file", root + "/files/plain", root + "/home", "", "", "", home},
      {"XDG_DATA_HOME relative", "xdg", root + "/home", "", "", "", home},
      {"HOME empty", "", "", root + "/account", "", "", account},
      {"HOME relative", "", "relhome", root + "/account", "", "", account},
      {"HOME a file", "", root + "/files/plain", root + "/account", "", "", account},
      {"no home at all", "", "", "", "", "", ""},
      {"--save-dir, relative", "", "", "", "../mine", "", root + "/mine/"},
      // Through a link, as the system resolves it: ".." is the parent of the link's target.
      {"--save-dir through a link", "", root + "/home", "", "link/../other", "",
       root + "/real/other/"},
      {"--save-dir beside --data-dir", "", root + "/home", "", root + "/mine", Installed(),
       root + "/mine/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FolderClues clues = Clues();
    clues.xdgDataHome = c.xdgDataHome;
    clues.home = c.home;
    clues.passwordHome = c.passwordHome;
    clues.saveDirOption = c.saveDirOption;
    clues.dataDirOption = c.dataDirOption;
    EXPECT_EQ(Chosen(clues), "data " + Installed() + ", saves " + c.expected + " (made)");
  }
}

// A --data-dir through a link is the folder the system reaches, not the text folded.
TEST_F(FolderTree, ANamedDataFolderIsTakenAsTheSystemResolvesIt) {
  PutDataFiles(root + "/real/zelvor/");
  fs::create_directories(root + "/real/deep");
  fs::create_symlink(root + "/real/deep", root + "/here/link");
  FolderClues clues = Clues();
  clues.dataDirOption = "link/../zelvor";
  EXPECT_EQ(Chosen(clues), "data " + root + "/real/zelvor/, saves " + root + "/real/zelvor/");
}

// A game run from its build folder has its page there; an installed one has none beside it.
TEST_F(FolderTree, ManualPageIsTheBuildsBesideTheProgramElseTheSystems) {
  EXPECT_EQ(ManualPageCommand(root + "/prefix/bin/zelvorn"), "man 6 zelvorn");
  EXPECT_EQ(ManualPageCommand(""), "man 6 zelvorn");
  const std::vector<std::string> builds = {"build", "my build", "it's"};
  const std::vector<std::string> commands = {"man -l " + root + "/build/zelvorn.6",
                                             "man -l '" + root + "/my build/zelvorn.6'",
                                             "man -l '" + root + "/it'\\''s/zelvorn.6'"};
  for (std::size_t i = 0; i < builds.size(); ++i) {
    fs::create_directories(root + "/" + builds[i]);
    std::ofstream(root + "/" + builds[i] + "/zelvorn.6") << ".TH ZELVORN 6\n";
    EXPECT_EQ(ManualPageCommand(root + "/" + builds[i] + "/zelvorn"), commands[i]);
  }
}

}  // namespace
}  // namespace zelvorn
