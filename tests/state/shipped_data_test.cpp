// The data files as shipped in zelvor/, read with the game's own readers: every name fits
// its field, every count is what the game reads.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/game.h"
#include "state/league_file.h"
#include "state/text_file.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

// Walks the shipped league file line by line in its fixed order: clubs, one squad per club,
// transfer listings, managers, sponsors, referees, with an empty line between blocks. The fixture
// opens the file and its helpers consume lines in sequence, so each check depends on the reads
// before it. The other tests load the same folder into a game and measure the two plain text
// files.
const std::string kDataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";

class ShippedLeagueFile : public ::testing::Test {
 protected:
  ShippedLeagueFile() { TextFileOp(file, FileOperation::kReset, kDataDir + LeagueFileName); }

  // Reads a name line and checks that it is present and fits its field.
  std::string Name(std::size_t length, const char* what) {
    // The checks don't stop the test, so one missing or extra line shifts later reads and can
    // cause a run of failures; the first one reported is the one to look at.
    const std::string name = file.ReadLine();
    EXPECT_FALSE(name.empty()) << what << " on line " << file.LineNumber();
    EXPECT_LE(name.size(), length) << what << " \"" << name << "\" on line " << file.LineNumber();
    return name;
  }
  void Separator() { EXPECT_EQ(file.ReadLine(), "") << "separator on line " << file.LineNumber(); }
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) count, then length
  void Names(int count, std::size_t length, const char* what, std::set<std::string>* unique) {
    // A block one name short fails here on its separator, read as an empty name; a block one too
    // long fails in Separator().
    for (int i = 0; i < count; ++i) {
      const std::string name = Name(length, what);
      if (unique != nullptr) {
        EXPECT_TRUE(unique->insert(name).second)
            << what << " \"" << name << "\" used twice, line " << file.LineNumber();
      }
    }
  }

  TextFile file;
};

TEST_F(ShippedLeagueFile, EveryNameFitsAndTheFileHas1230Lines) {
  std::set<std::string> clubs;
  std::set<std::string> players;
  Names(40, 15, "club", &clubs);
  Separator();
  for (int club = 0; club < 40; ++club) {
    // All squads share one set, so a player name may occur only once in the whole league.
    Names(19, 11, "player", &players);
    Separator();
  }
  for (int listing = 1; listing <= 53; ++listing) {
    Name(11, "listed player");
    EXPECT_GT(file.ReadNumber(), 0) << "price on line " << file.LineNumber();
    Name(15, "listed player's club");
    const std::string position = Name(8, "position");
    EXPECT_TRUE(position == "Keeper" || position == "Defender" || position == "Midfield" ||
                position == "Forward")
        << position << " on line " << file.LineNumber();
    const int32_t skill = file.ReadNumber();
    EXPECT_GE(skill, 1) << "skill on line " << file.LineNumber();
    EXPECT_LE(skill, 9) << "skill on line " << file.LineNumber();
    Separator();
  }
  Names(40, 20, "manager", nullptr);
  Separator();
  Names(16, 10, "sponsor", nullptr);
  Separator();
  Names(13, 10, "referee", nullptr);
  // 41 club lines + 40 * 20 squad lines + 53 * 6 listing lines + 41 + 17 + 13 = 1230. Reads behind
  // the end are counted too, so a short file shows up as empty names, not here.
  EXPECT_EQ(file.LineNumber(), 1230);
  EXPECT_TRUE(file.AtEnd()) << "lines after line 1230";
}

TEST_F(ShippedLeagueFile, LoadsIntoTheGame) {
  ScriptedTerminal terminal;
  Game game(terminal, 1);
  game.state.DataDir = kDataDir;
  LoadLeagueFile(game);
  // The last slots are checked, as a load that stopped early would leave them empty: 4 * 10 = 40
  // clubs of 19 players, and 13 referees.
  EXPECT_FALSE(game.state.Teams[4][10].PlayerNames[19].Empty());
  EXPECT_FALSE(game.state.Referees[13].Empty());
}

// A plain text file of exactly `lines` lines of at most `width` characters.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) lines, then width
void ExpectTextFile(const char* name, int lines, std::size_t width) {
  TextFile file;
  TextFileOp(file, FileOperation::kReset, kDataDir + name);
  int count = 0;
  while (!file.AtEnd()) {
    const std::string line = file.ReadLine();
    ++count;
    EXPECT_LE(line.size(), width) << name << " line " << count << ": " << line;
  }
  EXPECT_EQ(count, lines) << name;
  TextFileOp(file, FileOperation::kClose);
}

TEST(ShippedTextFiles, HelpHas22LinesOfAtMost80) {
  ExpectTextFile(HelpFileName, 22, 80);
}
TEST(ShippedTextFiles, TipsHas13LinesOfAtMost69) {
  ExpectTextFile(TipsFileName, 13, 69);
}

}  // namespace
}  // namespace zelvorn
