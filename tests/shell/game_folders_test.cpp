#include "shell/game_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "state/fatal_error.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

// A scratch tree standing for the machine: a current folder, an installed game under
// prefix/, and a home; removed afterwards.
class FolderTree : public ::testing::Test {
 protected:
  FolderTree() {
    std::string pattern = (fs::temp_directory_path() / "zelvorn-folders-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root + "/here");
    fs::create_directories(root + "/prefix/bin");
    fs::create_directories(Installed());
  }
  ~FolderTree() override { fs::remove_all(root); }

  std::string Installed() const { return root + "/prefix/share/zelvorn/"; }
  static void PutLeagueFile(const std::string& folder) {
    fs::create_directories(folder);
    std::ofstream(folder + "/details.dat") << "league\r\n";
  }
  FolderClues Clues() const {
    return {root + "/here", root + "/prefix/bin/zelvorn", "", root + "/home", ""};
  }

  std::string root;
};

TEST_F(FolderTree, InstalledDataIsTheShareFolderBesideTheBinFolder) {
  EXPECT_EQ(InstalledDataDir("/opt/game/bin/zelvorn"), "/opt/game/share/zelvorn/");
  EXPECT_EQ(InstalledDataDir(root + "/prefix/bin/zelvorn"), Installed());
}

// Where the data and the saved game are, for each way the league file can lie about.
TEST_F(FolderTree, TheGamesOwnLookupComesFirstThenTheInstalledData) {
  const std::string here = root + "/here/";
  const std::string own = here + "zelvor/";
  const std::string players = root + "/home/.local/share/zelvorn/";
  struct Case {
    const char* what;
    std::vector<std::string> leagueFiles;
    std::string xdgDataHome;
    std::string dataDirOption;
    GameFolders expected;
  };
  const std::vector<Case> cases = {
      {"the current folder itself", {here, Installed()}, "", "", {here, here, false}},
      {"zelvor/ under the current folder", {own, here, Installed()}, "", "", {own, own, false}},
      // The lookup as it always was takes an empty zelvor/ over the current folder.
      {"an empty zelvor/ beside a league file",
       {here, Installed()},
       "",
       "",
       {Installed(), players, true}},
      {"the installed data, saves at home", {Installed()}, "", "", {Installed(), players, true}},
      {"the installed data, saves under XDG_DATA_HOME",
       {Installed()},
       root + "/xdg",
       "",
       {Installed(), root + "/xdg/zelvorn/", true}},
      {"a relative XDG_DATA_HOME is passed over",
       {Installed()},
       "xdg",
       "",
       {Installed(), players, true}},
      {"--data-dir, relative to the current folder",
       {root + "/mine/", own},
       "",
       "../mine",
       {root + "/mine/", root + "/mine/", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& folder : c.leagueFiles) PutLeagueFile(folder);
    FolderClues clues = Clues();
    clues.xdgDataHome = c.xdgDataHome;
    clues.dataDirOption = c.dataDirOption;
    const GameFolders chosen = ChooseGameFolders(clues);
    EXPECT_EQ(chosen.dataDir, c.expected.dataDir);
    EXPECT_EQ(chosen.saveDir, c.expected.saveDir);
    EXPECT_EQ(chosen.makeSaveDir, c.expected.makeSaveDir);
    for (const std::string& folder : c.leagueFiles) fs::remove(folder + "details.dat");
  }
}

// No folder with a league file that can be read: one line that names every folder tried.
TEST_F(FolderTree, WithoutALeagueFileTheReportNamesEveryFolderTried) {
  const std::string tried = "no readable details.dat in " + root + "/here/, " + Installed() +
                            "; --data-dir DIR names the data folder";
  struct Case {
    const char* what;
    void (*spoil)(const std::string& installed);
    FolderClues clues;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no installed data folder", [](const std::string& in) { fs::remove_all(in); }, Clues(),
       tried},
      {"a league file that is no file",
       [](const std::string& in) { fs::create_directories(in + "details.dat"); }, Clues(), tried},
      {"an executable of unknown place",
       [](const std::string&) {},
       {root + "/here", "", "", root + "/home", ""},
       "no readable details.dat in " + root + "/here/; --data-dir DIR names the data folder"},
      {"a --data-dir without it",
       [](const std::string&) {},
       {root + "/here", root + "/prefix/bin/zelvorn", "", root + "/home", root + "/none"},
       "no readable details.dat in " + root + "/none/; --data-dir DIR names the data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil(Installed());
    try {
      ChooseGameFolders(c.clues);
      ADD_FAILURE() << "folders chosen";
    } catch (const FatalFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.expected);
    }
  }
}

TEST_F(FolderTree, InstalledDataWithNowhereToSaveIsReported) {
  PutLeagueFile(Installed());
  FolderClues clues = Clues();
  clues.home = "";
  EXPECT_THROW(ChooseGameFolders(clues), FatalFileError);
}

}  // namespace
}  // namespace zelvorn
