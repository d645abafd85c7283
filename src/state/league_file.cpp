/*
 * Fills the clubs, transfer listings, sponsors and referees of a GameState from the league file in
 * a single forward pass. Opening, reading and closing follow each other on one TextFile, and
 * errors leave as exceptions, so a failure part-way can leave the state half filled.
 */
#include "state/league_file.h"

#include <cerrno>

#include "state/text_file.h"

namespace zelvorn {

namespace {

void OpenLeagueFile(TextFile& file, const std::string& path) {
  try {
    TextFileOp(file, FileOperation::kReset, path);
  } catch (const FileIoError& error) {
    // Only a missing file gets the hint about folders; other errors go on unchanged. The new error
    // keeps the code, so a caller can still tell the cause.
    if (error.Code() != ENOENT) throw;
    // The most likely cause is a game started from the wrong folder: say where it looked.
    throw FileIoError(std::string(error.what()) +
                          " (the game reads its data from the zelvor folder of the folder "
                          "it is started in, else from that folder itself: start it from "
                          "the folder that holds zelvor, or from zelvor itself)",
                      error.Code());
  }
}

// The order of the reads is the file's format: nothing here looks for a section, so a read moved
// or left out shifts all that follow.
void ReadLeague(TextFile& file, GameState& state) {
  ForEachClub(state, [&](TeamRecord& club) { file.Read(club.Name); });
  file.SkipLine();
  ForEachClub(state, [&](TeamRecord& club) {
    // The file names 19 players a club, while PlayerNames has 21 places; places 20 and 21 keep
    // what they held.
    for (int place = 1; place <= kLeaguePlayers; ++place) file.Read(club.PlayerNames[place]);
    file.SkipLine();
  });
  // A new game draws the market afresh, but the listings must still be well formed.
  for (TransferListing& listing : state.TransferList) {
    file.Read(listing.Name);
    file.Read(listing.Price);
    file.Read(listing.Team);
    file.Read(listing.Position);
    file.Read(listing.Skill);
    file.SkipLine();
  }
  ForEachClub(state, [&](TeamRecord& club) { file.Read(club.ManagerName); });
  file.SkipLine();
  for (SponsorOffer& sponsor : state.Sponsors) file.Read(sponsor.Name);
  file.SkipLine();
  for (Text<10>& referee : state.Referees) file.Read(referee);
}

}  // namespace

void LoadLeagueFile(Game& game) {
  LoadLeagueFile(game.state.DataDir, game.state);
}

void LoadLeagueFile(const std::string& dataDir, GameState& state) {
  TextFile file;
  OpenLeagueFile(file, dataDir + LeagueFileName);
  ReadLeague(file, state);
  TextFileOp(file, FileOperation::kClose);
}

}  // namespace zelvorn
