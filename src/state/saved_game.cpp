#include "state/saved_game.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "state/text_file.h"

namespace zelvorn {

namespace {

constexpr int kMaxSavesPerSeason = 10;
constexpr std::size_t kWidestCentredText = 79;

std::string ItemName(std::string_view item, int index) {
  std::string name(item);
  if (index > 0) name += "[" + std::to_string(index) + "]";
  return name;
}

// Reads the items of the saved game in file order and checks every value that indexes a
// table or bounds a loop before anything uses it.
class SavedGameReader {
 public:
  explicit SavedGameReader(TextFile& file) : file_(file) {}

  template <typename T>
  void Item(T& value) {
    file_.Read(value);
  }
  void Separator() { file_.SkipLine(); }
  int Line() const { return file_.LineNumber(); }

  // value must be lo..hi and, with a step, lo plus a multiple of it.
  void CheckRange(std::string_view item, int value, int lo, int hi, int step = 1, int index = 0,
                  int line = 0) const {
    if (value >= lo && value <= hi && (value - lo) % step == 0) return;
    std::string range = std::to_string(lo) + ".." + std::to_string(hi);
    if (step > 1) range += " in steps of " + std::to_string(step);
    file_.Fail(ItemName(item, index) + " " + std::to_string(value) + " is out of range " + range,
               line);
  }
  void CheckPosition(std::string_view item, const Text<8>& position, int index) const {
    for (const Text<8>& name : PositionNames) {
      if (position == name) return;
    }
    file_.Fail(ItemName(item, index) + " \"" + position.Str() + "\" is not a position");
  }
  void CheckStatus(char status, int index) const {
    if (status == kAvailable || status == kInjured || status == kSuspended) return;
    file_.Fail(ItemName("Squad.Status", index) + " is not 0, i or s");
  }
  // Every round must hold each slot once, or a club would find no match in it.
  void CheckRounds(const IndexedArray<int16_t, 1, kFixtureEntries>& fixtures) const {
    for (int first = 1; first <= kFixtureEntries; first += kClubsPerDivision) {
      IndexedArray<bool, 1, kClubsPerDivision> seen{};
      for (int i = first; i < first + kClubsPerDivision; ++i) {
        if (seen[fixtures[i]]) {
          file_.Fail(ItemName("Fixtures", i) + " repeats slot " + std::to_string(fixtures[i]) +
                     " in its round");
        }
        seen[fixtures[i]] = true;
      }
    }
  }

 private:
  TextFile& file_;
};

// Writes the items in file order; the game's own values need no checks.
class SavedGameWriter {
 public:
  explicit SavedGameWriter(TextFile& file) : file_(file) {}

  template <typename T>
  void Item(T& value) {
    file_.Write(value);
  }
  void Separator() { file_.WriteSeparator(); }
  int Line() const { return 0; }
  void CheckRange(std::string_view, int, int, int, int = 1, int = 0, int = 0) const {}
  void CheckPosition(std::string_view, const Text<8>&, int) const {}
  void CheckStatus(char, int) const {}
  void CheckRounds(const IndexedArray<int16_t, 1, kFixtureEntries>&) const {}

 private:
  TextFile& file_;
};

// The one list of the saved game's lines, walked by the writer and by the reader alike,
// so the two can never disagree on the order. Counts read from the file (SquadSize,
// StatementCount) are checked before they bound a loop.
template <typename Io>
void WalkSavedGame(Io& io, GameState& s) {
  io.Item(s.ManagerDivision);
  io.CheckRange("ManagerDivision", s.ManagerDivision, 1, kDivisions);
  io.Item(s.ManagerSlot);
  io.CheckRange("ManagerSlot", s.ManagerSlot, 1, kClubsPerDivision);
  io.Item(s.MatchCounter);
  io.CheckRange("MatchCounter", s.MatchCounter, 1, kSeasonWeeks + 1);
  io.Item(s.Balance);
  io.Item(s.LoanOwed);
  io.Item(s.CreditLimit);
  io.Item(s.ManagersClub().ManagerName);
  io.Item(s.CaptainIndex);
  const int captainLine = io.Line();  // checked once SquadSize is known
  io.Item(s.Formation);
  io.CheckRange("Formation", s.Formation, 1, 5);
  io.Item(s.FixtureCursor);
  // 91 stands only between the last match of a quarter and the turn at the next menu
  // choice, which comes before any save.
  io.CheckRange("FixtureCursor", s.FixtureCursor, 1, 81, 10);
  io.Item(s.TrainingCount);
  io.CheckRange("TrainingCount", s.TrainingCount, 0, 6);
  io.Item(s.SaveCount);
  io.Item(s.EmphasisColour);
  io.CheckRange("EmphasisColour", s.EmphasisColour, 1, 15);
  io.Item(s.MainColour);
  io.CheckRange("MainColour", s.MainColour, 1, 15);
  io.Item(s.SquadSize);
  io.CheckRange("SquadSize", s.SquadSize, kMinSquadSize, kMaxSquadSize);
  // 0 is a squad without a captain: nobody of places 1..11 was available to take it.
  io.CheckRange("CaptainIndex", s.CaptainIndex, 0, s.SquadSize, 1, 0, captainLine);
  io.Item(s.LeaguesWon);
  io.Item(s.QuarterTurned);
  io.Item(s.FitnessAvailable);
  io.Item(s.Quarter);
  io.CheckRange("Quarter", s.Quarter, 1, 4);
  io.Item(s.QuarterStartWeek);
  io.CheckRange("QuarterStartWeek", s.QuarterStartWeek, 1, 28, 9);
  io.Item(s.SeasonYears[1]);
  io.Item(s.SeasonYears[2]);
  io.Separator();
  io.Item(s.MatchMode);
  io.CheckRange("MatchMode", s.MatchMode, 1, 2);
  io.Item(s.MatchSpeed);
  io.CheckRange("MatchSpeed", s.MatchSpeed, 1, 3);
  io.Separator();
  io.Item(s.GameDate.Day);
  io.CheckRange("GameDate.Day", s.GameDate.Day, 1, 31);
  io.Item(s.GameDate.Month);
  io.CheckRange("GameDate.Month", s.GameDate.Month, 1, 12);
  io.Item(s.GameDate.Year);
  io.Item(s.GameDate.Week);
  io.Separator();
  for (bool& used : s.ReserveUsed) io.Item(used);
  io.Separator();
  for (int i = 1; i <= kTransferListings; ++i) {
    TransferListing& listing = s.TransferList[i];
    io.Item(listing.Name);
    io.Item(listing.Price);
    io.Item(listing.Team);
    io.Item(listing.Position);
    io.CheckPosition("TransferList.Position", listing.Position, i);
    io.Item(listing.Skill);
  }
  io.Separator();
  ForEachClub(s, [&](TeamRecord& club) { io.Item(club.Name); });
  io.Separator();
  ForEachClub(s, [&](TeamRecord& club) { io.Item(club.ManagerName); });
  io.Separator();
  ForEachClub(s, [&](TeamRecord& club) {
    for (int place = 1; place <= s.SquadSize; ++place) io.Item(club.PlayerNames[place]);
  });
  io.Separator();
  ForEachClub(s, [&](TeamRecord& club) {
    io.Item(club.Played);
    io.Item(club.Won);
    io.Item(club.Drawn);
    io.Item(club.Lost);
    io.Item(club.GoalsFor);
    io.Item(club.GoalsAgainst);
    io.Item(club.Points);
  });
  io.Separator();
  for (int place = 1; place <= s.SquadSize; ++place) {
    PlayerRecord& player = s.Squad[place];
    io.Item(player.Position);
    io.CheckPosition("Squad.Position", player.Position, place);
    io.Item(player.Price);
    io.Item(player.Skill);
    io.Item(player.Morale);
    io.Item(player.Age);
    io.Item(player.ContractYears);
    io.Item(player.Wages);
    io.Item(player.GoalsScored);
    io.Item(player.GamesOff);
    io.Item(player.Status);
    io.CheckStatus(player.Status, place);
    io.Item(player.ReturnWeek);
    io.Item(player.IsCaptain);
  }
  io.Separator();
  for (int i = 1; i <= kFixtureEntries; ++i) {
    io.Item(s.Fixtures[i]);
    io.CheckRange("Fixtures", s.Fixtures[i], 1, kClubsPerDivision, 1, i);
  }
  io.CheckRounds(s.Fixtures);
  io.Separator();
  for (SponsorOffer& sponsor : s.Sponsors) {
    io.Item(sponsor.Name);
    io.Item(sponsor.Amount);
  }
  io.Separator();
  io.Item(s.SponsorName);
  io.Item(s.SponsorAmount);
  io.Item(s.SponsorEndWeek);
  io.Item(s.SponsorActive);
  io.Item(s.PaymentsLeft);
  // A sponsorship signed before a season's first match never reaches its end week and
  // goes on counting down below 0, so only the top of the range is sure.
  io.CheckRange("PaymentsLeft", s.PaymentsLeft, INT16_MIN, kSeasonWeeks);
  io.Separator();
  io.Item(s.StatementCount);
  io.CheckRange("StatementCount", s.StatementCount, 0, kStatementCapacity);
  for (int i = 1; i <= s.StatementCount; ++i) {
    StatementEntry& entry = s.Statement[i];
    io.Item(entry.Day);
    io.Item(entry.Month);
    io.Item(entry.Year);
    io.Item(entry.Activity);
    io.Item(entry.PaidOut);
    io.Item(entry.PaidIn);
    io.Item(entry.BalanceAfter);
  }
  io.Separator();
  io.Item(s.TransferMarketRow);
  io.CheckRange("TransferMarketRow", s.TransferMarketRow, 10, 19);
  io.Item(s.TransferMarketTop);
  io.CheckRange("TransferMarketTop", s.TransferMarketTop, 0, 20, 10);
  io.Separator();
  for (Text<10>& referee : s.Referees) io.Item(referee);
}

std::string SavedGamePath(const GameState& state) {
  return state.DataDir + SavedGameFileName;
}

}  // namespace

std::string ShownSavePath(const std::string& path) {
  if (path.size() <= kWidestCentredText) return path;
  return path.substr(path.size() - kWidestCentredText);
}

void SaveGame(Game& game) {
  GameState& state = game.state;
  Console& console = game.console;
  // The limit counts runs of the program, not saves: later saves of a run are free.
  if (!state.SavedThisSeason) ++state.SaveCount;
  state.SavedThisSeason = true;
  console.ClearWorkArea();
  if (state.SaveCount > kMaxSavesPerSeason) {
    console.WriteCentred("Sorry, no more games can be saved", 12, state.MainColour);
    console.GetKey();
    return;
  }
  const std::string path = SavedGamePath(state);
  console.WriteCentred("Saving Game", 12, state.EmphasisColour);
  console.WriteCentred(ShownSavePath(path), 14, state.MainColour);
  try {
    TextFile file;
    TextFileOp(file, FileOperation::kRewrite, path);
    SavedGameWriter writer(file);
    WalkSavedGame(writer, state);
    TextFileOp(file, FileOperation::kClose);
  } catch (const FileIoError& error) {
    // The old saved game is still there; the player may free some room and try again.
    const std::string message = "The game was not saved: " + error.Reason();
    console.WriteCentred(message.substr(0, kWidestCentredText), 17, state.MainColour);
  }
  console.WriteCentred("Press any key to continue", 21, state.EmphasisColour);
  console.GetKey();
}

void RestoreGame(Game& game) {
  // Read into a fresh state: what the file does not hold is then at its start-up value,
  // and a file refused half-way leaves nothing behind.
  auto restored = std::make_unique<GameState>();
  restored->DataDir = game.state.DataDir;
  restored->EscapePressed = game.state.EscapePressed;
  restored->MenuChoice = 1;
  restored->MainMenuRow = 12;
  TextFile file;
  TextFileOp(file, FileOperation::kReset, SavedGamePath(game.state));
  SavedGameReader reader(file);
  WalkSavedGame(reader, *restored);
  TextFileOp(file, FileOperation::kClose);
  game.state = *restored;
}

}  // namespace zelvorn
