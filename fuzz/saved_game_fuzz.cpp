// Feeds any bytes to the saved-game reader as saved.dat, beside a league file of its own.
// A file the game cannot use must end in FatalFileError, never in a crash, a hang or
// undefined behaviour. A file it accepts must survive a save and a restore unchanged, and
// must then play on: two match weeks from the main menu, as the main loop runs them.
//
// Run with ZELVORN_WRITE_SEEDS=<dir> and ZELVORN_DATA=<folder holding details.dat>, the
// target writes saved games of two new games into <dir> and exits: the seed corpus.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz_input.h"
#include "matchday/fixtures.h"
#include "shell/main_menu.h"
#include "shell/new_game_screen.h"
#include "shell/save_game_screen.h"
#include "state/fatal_error.h"
#include "state/game.h"
#include "state/saved_game.h"
#include "week/match_week.h"
#include "week/season_end.h"

namespace {

using namespace zelvorn;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Match weeks from the main menu, as the main loop plays them: the season's last match
// ends the season before the next menu.
void PlayWeeks(Game& game, int weeks) {
  for (int week = 1; week <= weeks; ++week) {
    if (game.state.MatchCounter == kSeasonWeeks + 1) EndOfSeason(game);
    MenuStep(game);
    if (game.state.MenuChoice != 1) std::abort();  // "Play Match" is the row it stands on
    PlayMatchWeek(game);
  }
}

// A new game for the club chosen by these keys, played for some weeks and saved at the
// next menu into seedDir under name.
void WriteSeed(const std::string& dataDir, const std::string& seedDir, const std::string& name,
               std::initializer_list<uint8_t> clubKeys, int weeks) {
  test::AnsweringTerminal terminal(fuzz::kHurried, clubKeys);
  auto game = std::make_unique<Game>(terminal, 1);
  game->state.DataDir = dataDir;
  NewGame(*game);
  game->state.DataDir = fuzz::ScratchDir();
  game->state.SaveDir = fuzz::ScratchDir();
  // The first menu draws the season's fixture table before anything can be saved.
  BuildFixtures(*game);
  PlayWeeks(*game, weeks);
  CheckQuarterTurn(*game);
  SaveGame(*game);
  std::filesystem::copy_file(fuzz::ScratchDir() + SavedGameFileName, seedDir + "/" + name,
                             std::filesystem::copy_options::overwrite_existing);
}

// Saves past the season's limit too, so any accepted file can be written back.
std::string SaveUnlimited(Game& game, const std::string& path) {
  game.state.SaveCount = 0;
  game.state.SavedThisSeason = true;
  SaveGame(game);
  return ReadWhole(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every match week shows a tip read from the data directory.
  std::ofstream tips(fuzz::ScratchDir() + TipsFileName, std::ios::binary);
  for (int tip = 1; tip <= 13; ++tip) tips << "Tip number " << tip << "\r\n";
  tips.close();
  // A squad restored below 19 players takes the other clubs' names above it from here.
  std::ofstream league(fuzz::ScratchDir() + LeagueFileName, std::ios::binary);
  const int clubs = kDivisions * kClubsPerDivision;
  for (int club = 1; club <= clubs; ++club) league << "Club " << club << "\r\n";
  league << "\r\n";
  for (int club = 1; club <= clubs; ++club) {
    for (int place = 1; place <= kLeaguePlayers; ++place) league << club << "-" << place << "\r\n";
    league << "\r\n";
  }
  for (int listing = 1; listing <= kTransferListings; ++listing) {
    league << "Listed\r\n100000\r\nClub 1\r\nKeeper\r\n1\r\n\r\n";
  }
  for (int club = 1; club <= clubs; ++club) league << "Manager " << club << "\r\n";
  league << "\r\n";
  for (int sponsor = 1; sponsor <= kSponsorCount; ++sponsor)
    league << "Sponsor" << sponsor << "\r\n";
  league << "\r\n";
  for (int referee = 1; referee <= kRefereeCount; ++referee) league << "Ref " << referee << "\r\n";
  league.close();
  const char* seedDir = std::getenv("ZELVORN_WRITE_SEEDS");
  const char* dataDir = std::getenv("ZELVORN_DATA");
  if (seedDir == nullptr || dataDir == nullptr) return 0;
  const uint8_t E = key::kEnter, D = key::kDown, U = key::kUp;
  // Name "Unknown"; a Premier League club, and the last club of Division 3; at the first
  // menu, at the turn of the second quarter and in the last week of the season.
  const std::string data = std::string(dataDir) + "/";
  WriteSeed(data, seedDir, "premier.dat", {E, D, E}, 0);
  WriteSeed(data, seedDir, "division3.dat", {E, E, U, E}, 0);
  WriteSeed(data, seedDir, "premier-week10.dat", {E, D, E}, 9);
  WriteSeed(data, seedDir, "division3-week36.dat", {E, E, U, E}, 35);
  std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string& dir = fuzz::ScratchDir();
  const std::string path = dir + SavedGameFileName;
  fuzz::WriteFile(path, data, size);
  test::AnsweringTerminal terminal(fuzz::kHurried);
  auto game = std::make_unique<Game>(terminal, 1);
  game->state.DataDir = dir;
  game->state.SaveDir = dir;
  try {
    RestoreGame(*game);
  } catch (const FatalFileError&) {
    return 0;
  }
  // What was accepted is written in the game's own form, which must read back the same.
  const std::string saved = SaveUnlimited(*game, path);
  RestoreGame(*game);
  if (SaveUnlimited(*game, path) != saved) std::abort();

  test::AnsweringTerminal player(fuzz::kHurried);
  auto played = std::make_unique<Game>(player, 1);
  played->state.DataDir = dir;
  played->state.SaveDir = dir;
  RestoreGame(*played);
  PlayWeeks(*played, 2);
  return 0;
}
