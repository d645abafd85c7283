#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "matchday/fixtures.h"
#include "season/ageing.h"
#include "shell/new_game_screen.h"
#include "shell/save_game_screen.h"
#include "squad/sell_player.h"
#include "state/new_game.h"
#include "support/scratch_folder.h"
#include "support/scripted_terminal.h"
#include "transfers/players_offering.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

// A data folder of its own holding the shipped league file, removed afterwards.
class DataFolder : public test::ScratchFolder {
 public:
  DataFolder() : ScratchFolder("zelvorn-start") {
    fs::copy_file(fs::path(ZELVORN_SOURCE_DIR) / "zelvor" / LeagueFileName, *this / LeagueFileName);
  }
  fs::path SavedGame() const { return *this / SavedGameFileName; }
};

std::optional<std::string> ReadBytes(const fs::path& path) {
  if (!fs::exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Keeps the screen as it stood at every key read.
class ReadWatchingTerminal : public ScriptedTerminal {
 public:
  uint8_t ReadKey() override {
    atReads.push_back(Shown());
    return ScriptedTerminal::ReadKey();
  }
  std::vector<Screen> atReads;
};

// A Restore Game that finds no saved game it can play says why on the screen, waits for a
// key and offers the choice again; the file stays as it was, and New Game still works.
TEST(StartUpTest, RestoreWithoutAUsableSavedGameIsReportedAndChosenAgain) {
  struct Case {
    std::optional<std::string> savedGame;
    std::vector<std::string> report;
    std::string shownSave = {};  // how the screens name the saved game, if not by its path
  };
  const std::vector<Case> cases = {
      {std::nullopt, {"There is no saved game (saved.dat)"}},
      {std::nullopt, {"There is no saved game (saved.dat)"}, "the saved game kept elsewhere"},
      {"9\r\n1\r\n", {"saved.dat line 1: ManagerDivision 9 is out of range 1..4"}},
      // A long report is broken at a blank over the rows it needs.
      {"1\r\n1\r\n" + std::string(10, '\x01') + "\r\n",
       {"saved.dat line 3: invalid numeric format",
        "\"\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report.front());
    DataFolder folder;
    if (c.savedGame) std::ofstream(folder.SavedGame(), std::ios::binary) << *c.savedGame;
    ReadWatchingTerminal terminal;
    auto game = std::make_unique<Game>(terminal, 3);
    game->state.DataDir = game->state.SaveDir = folder.Prefix();
    game->state.ShownSave = c.shownSave;
    terminal.Press({key::kDown, key::kEnter, key::kSpace});  // Restore Game, then a key
    terminal.Press(key::kEnter);                             // New Game
    terminal.Type("Alex\r");
    terminal.Press({key::kDown, key::kEnter});  // the first club of the Premier League
    StartNewOrRestoredGame(*game);

    ASSERT_GE(terminal.atReads.size(), 4u);
    const Screen& refused = terminal.atReads[2];
    int row = 12;
    for (const std::string& line : c.report) {
      EXPECT_EQ(Trimmed(refused, row), line) << "row " << row;
      EXPECT_EQ(refused.At(Console::CentreColumn(line), row).colour, game->state.MainColour);
      ++row;
    }
    EXPECT_EQ(Trimmed(refused, row), "");
    EXPECT_EQ(Trimmed(refused, row + 1), c.shownSave.empty()
                                             ? ShownSavePath(folder.Prefix() + SavedGameFileName)
                                             : c.shownSave);
    EXPECT_EQ(Trimmed(refused, 21), "Press any key to continue");
    // The key brought the choice back.
    EXPECT_NE(Row(terminal.atReads[3], 12).find("New Game"), std::string::npos);
    EXPECT_EQ(Trimmed(terminal.atReads[3], 13), "Restore Game");
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    EXPECT_EQ(game->state.ManagerDivision, 1);
    EXPECT_EQ(game->state.ManagersClub().ManagerName, "Alex");
    EXPECT_EQ(ReadBytes(folder.SavedGame()), c.savedGame);
  }
}

// A game saved with 17 players and restored draws the other clubs' players from all 19
// places of the league: the offer of a player to join, the transfer market and a retiree's
// replacement all name the player they draw.
TEST(StartUpTest, ARestoredGameOfSeventeenPlayersDrawsOnlyNamedPlayers) {
  DataFolder folder;
  {
    ScriptedTerminal terminal;
    auto game = std::make_unique<Game>(terminal, 5);
    GameState& state = game->state;
    state.DataDir = state.SaveDir = folder.Prefix();
    terminal.Type("Alex\r");
    terminal.Press({key::kDown, key::kEnter});
    NewGame(*game);
    BuildFixtures(*game);  // as the first menu does
    for (int sale = 1; sale <= 2; ++sale) {
      terminal.Press({key::kLowerY, key::kEnter, key::kSpace});
      SellPlayer(*game, 2);
    }
    ASSERT_EQ(state.SquadSize, 17);
    terminal.Press(key::kSpace);
    SaveGame(*game);
  }
  ScriptedTerminal terminal;
  auto game = std::make_unique<Game>(terminal, 9);
  GameState& state = game->state;
  state.DataDir = state.SaveDir = folder.Prefix();
  terminal.Press({key::kDown, key::kEnter});
  StartNewOrRestoredGame(*game);
  ASSERT_EQ(state.SquadSize, 17);

  int offersAbove17 = 0;
  while (offersAbove17 < 20) {
    DrawJoiningPlayer(*game);
    const JoiningPlayer& offer = state.scratch.JoiningOffer;
    if (offer.Place > 17) ++offersAbove17;
    EXPECT_FALSE(state.Teams[offer.Division][offer.Slot].PlayerNames[offer.Place].Empty())
        << "offer from " << offer.Slot << " place " << offer.Place;
  }
  FillTransferList(*game);
  for (int i = 1; i <= kTransferListings; ++i) {
    EXPECT_FALSE(state.TransferList[i].Name.Empty()) << "listing " << i;
  }
  for (int draw = 1; draw <= 100; ++draw) {
    const Replacement newcomer = PickReplacement(*game);
    EXPECT_FALSE(newcomer.name.empty()) << "replacement " << draw << " from " << newcomer.clubName;
  }
}

}  // namespace
}  // namespace zelvorn
