#include "state/saved_game.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/escaped_text.h"
#include "state/calendar_rules.h"
#include "state/league_file.h"
#include "state/private_folder.h"
#include "state/saved_game_rules.h"
#include "state/saved_names.h"
#include "state/text_file.h"

namespace zelvorn {

namespace {

constexpr int kMaxSavesPerSeason = 10;
// Why a game without a save folder cannot be saved or restored.
constexpr std::string_view kNoSaveDir = "there is no home folder to keep it in";
constexpr int kLastShownYear = 9999;

std::string ItemName(std::string_view item, int index) {
  std::string name(item);
  if (index > 0) name += "[" + std::to_string(index) + "]";
  return name;
}

// Where the calendar's items stand in the file, to name the one that disagrees.
struct CalendarLines {
  int fixtureCursor = 0;
  int quarterTurned = 0;
  int quarter = 0;
  int quarterStartWeek = 0;
  int year = 0;
  int week = 0;
};

// Days from 1 August of the season's first year to the date.
int DaysIntoSeason(const Date& date, int firstYear) {
  int days = date.Day - 1;
  int month = kSeasonStartMonth;
  int year = firstYear;
  while (month != date.Month || year != date.Year) {
    days += DaysInMonth(month, year);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return days;
}

std::string Disagrees(std::string_view item, int value, int expected, int week) {
  return std::string(item) + " " + std::to_string(value) + " does not match week " +
         std::to_string(week) + " (" + std::to_string(expected) + " expected)";
}

// A saved game stands at a main menu, and there the calendar's items follow from the week
// alone: the match counter is the week, the quarter has turned at weeks 10, 19 and 28
// (then, and only in that week, the turn is marked done), the fixture cursor points at
// the week's round of its quarter, and the date lies 7 days a week after a start in
// August. A file whose items disagree was not written by the game, and playing it on
// would read past the fixture table or never turn the quarter.
std::optional<ItemFault> CalendarFault(const GameState& s, const CalendarLines& lines) {
  const int week = s.GameDate.Week;
  if (week != s.MatchCounter) {
    return ItemFault{lines.week, "GameDate.Week " + std::to_string(week) +
                                     " is not the week of MatchCounter " +
                                     std::to_string(s.MatchCounter)};
  }
  const int quarter = 1 + (week - 1) / kQuarterWeeks;
  if (s.Quarter != quarter) {
    return ItemFault{lines.quarter, Disagrees("Quarter", s.Quarter, quarter, week)};
  }
  const int quarterStart = 1 + kQuarterWeeks * (quarter - 1);
  if (s.QuarterStartWeek != quarterStart) {
    return ItemFault{lines.quarterStartWeek,
                     Disagrees("QuarterStartWeek", s.QuarterStartWeek, quarterStart, week)};
  }
  const int cursor = 1 + kClubsPerDivision * (week - quarterStart);
  if (s.FixtureCursor != cursor) {
    return ItemFault{lines.fixtureCursor,
                     Disagrees("FixtureCursor", s.FixtureCursor, cursor, week)};
  }
  const bool turned = IsQuarterTurnWeek(week);
  if (s.QuarterTurned != turned) {
    return ItemFault{lines.quarterTurned,
                     Disagrees("QuarterTurned", s.QuarterTurned, turned, week)};
  }
  const Date& date = s.GameDate;
  const bool realDay = date.Day <= DaysInMonth(date.Month, date.Year);
  const bool yearOfMonth =
      date.Year == (date.Month >= kSeasonStartMonth ? s.SeasonYears[1] : s.SeasonYears[2]);
  const int startDay =
      realDay && yearOfMonth ? DaysIntoSeason(date, s.SeasonYears[1]) - 7 * (week - 1) : -1;
  if (startDay < 0 || startDay >= DaysInMonth(kSeasonStartMonth, s.SeasonYears[1])) {
    return ItemFault{lines.year, "GameDate " + std::to_string(date.Day) + "/" +
                                     std::to_string(date.Month) + "/" + std::to_string(date.Year) +
                                     " is no date of week " + std::to_string(week) +
                                     " of the season " + std::to_string(s.SeasonYears[1]) + "/" +
                                     std::to_string(s.SeasonYears[2])};
  }
  return std::nullopt;
}

// Reads the items of the saved game in file order and checks every value that indexes a
// table or bounds a loop before anything uses it.
class SavedGameReader {
 public:
  explicit SavedGameReader(TextFile& file) : file_(file) {}

  template <typename T>
  void Item(T& value) {
    file_.Read(value);
    EndsEarlyCheck();
  }
  // A 16-bit item keeps the low bits of its number, but a report quotes the number.
  void Item(int16_t& value) {
    const int32_t written = file_.ReadNumber();
    EndsEarlyCheck();
    value = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(written)));
    if (written != value) written_[file_.LineNumber()] = written;
  }
  void Separator() {
    file_.SkipLine();
    EndsEarlyCheck();
  }
  int Line() const { return file_.LineNumber(); }

  // value must be lo..hi and, with a step, lo plus a multiple of it.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) value, low, high
  void CheckRange(std::string_view item, int value, int lo, int hi, int step = 1, int index = 0,
                  int line = 0) const {
    if (value >= lo && value <= hi && (value - lo) % step == 0) return;
    std::string range = std::to_string(lo) + ".." + std::to_string(hi);
    if (step > 1) range += " in steps of " + std::to_string(step);
    const auto written = written_.find(line > 0 ? line : file_.LineNumber());
    const int32_t shown = written != written_.end() ? written->second : value;
    file_.Fail(ItemName(item, index) + " " + std::to_string(shown) + " is out of range " + range,
               line);
  }
  // An item that must agree with the others of the calendar (see CalendarFault).
  void CheckCalendar(const GameState& s, const CalendarLines& lines) const {
    if (const auto fault = CalendarFault(s, lines)) file_.Fail(fault->what, fault->line);
  }
  // A text that must be one of a fixed table's names: kind says which ("a position").
  template <std::size_t N, typename Names>
  void CheckOneOf(std::string_view item, const Text<N>& text, const Names& names,
                  std::string_view kind, int index) const {
    for (const auto& name : names) {
      if (text == name.View()) return;
    }
    file_.Fail(ItemName(item, index) + " \"" + Escaped(text.View()) + "\" is not " +
               std::string(kind));
  }
  // A rule of several items (see saved_game_rules.h), checked once all are read.
  template <typename Rule>
  void CheckRule(Rule rule) const {
    if (const std::optional<ItemFault> fault = rule()) file_.Fail(fault->what, fault->line);
  }
  // A rule of the item just read.
  template <typename Rule>
  void CheckItem(Rule rule) const {
    if (const std::optional<std::string> fault = rule()) file_.Fail(*fault);
  }
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) a letter, then its place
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
  // The file holds every line the game writes, each ended: one cut short, even by its
  // line end alone, is a file that lost its tail.
  void EndsEarlyCheck() const {
    if (file_.LineCut()) file_.Fail("the file ends early");
  }

  TextFile& file_;
  // The numbers of 16-bit items beyond 16 bits, by line.
  std::map<int, int32_t> written_;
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
  template <std::size_t N, typename Names>
  void CheckOneOf(std::string_view, const Text<N>&, const Names&, std::string_view, int) const {}
  template <typename Rule>
  void CheckRule(Rule) const {}
  template <typename Rule>
  void CheckItem(Rule) const {}
  void CheckStatus(char, int) const {}
  void CheckRounds(const IndexedArray<int16_t, 1, kFixtureEntries>&) const {}
  void CheckCalendar(const GameState&, const CalendarLines&) const {}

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
  CalendarLines lines;
  io.Item(s.MatchCounter);
  // The season's last match is played with the counter at 37, and the season ends
  // before the next menu: a save sees 1..36.
  io.CheckRange("MatchCounter", s.MatchCounter, 1, kSeasonWeeks);
  io.Item(s.Balance);
  io.Item(s.LoanOwed);
  io.Item(s.CreditLimit);
  io.CheckItem([&] { return CreditLimitFault(s.CreditLimit, s.ManagerDivision); });
  io.Item(s.ManagersClub().ManagerName);
  SquadLines squadLines;
  io.Item(s.CaptainIndex);
  squadLines.captainIndex = io.Line();  // checked once SquadSize is known
  io.Item(s.Formation);
  io.CheckRange("Formation", s.Formation, 1, 5);
  io.Item(s.FixtureCursor);
  lines.fixtureCursor = io.Line();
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
  io.CheckRange("CaptainIndex", s.CaptainIndex, 0, s.SquadSize, 1, 0, squadLines.captainIndex);
  io.Item(s.LeaguesWon);
  io.Item(s.QuarterTurned);
  lines.quarterTurned = io.Line();
  io.Item(s.FitnessAvailable);
  io.Item(s.Quarter);
  lines.quarter = io.Line();
  io.CheckRange("Quarter", s.Quarter, 1, 4);
  io.Item(s.QuarterStartWeek);
  lines.quarterStartWeek = io.Line();
  io.CheckRange("QuarterStartWeek", s.QuarterStartWeek, 1, 28, 9);
  io.Item(s.SeasonYears[1]);
  // The date box has room for four digits of the year, and the first season is 2000's.
  io.CheckRange("SeasonYears[1]", s.SeasonYears[1], kFirstSeasonYear, kLastShownYear - 1);
  io.Item(s.SeasonYears[2]);
  io.CheckRange("SeasonYears[2]", s.SeasonYears[2], s.SeasonYears[1] + 1, s.SeasonYears[1] + 1);
  io.Separator();
  io.Item(s.MatchMode);
  io.CheckRange("MatchMode", s.MatchMode, kCommentaryOn, kCommentaryOff);
  io.Item(s.MatchSpeed);
  io.CheckRange("MatchSpeed", s.MatchSpeed, 1, 3);
  io.Separator();
  io.Item(s.GameDate.Day);
  io.CheckRange("GameDate.Day", s.GameDate.Day, 1, 31);
  io.Item(s.GameDate.Month);
  io.CheckRange("GameDate.Month", s.GameDate.Month, 1, 12);
  io.Item(s.GameDate.Year);
  lines.year = io.Line();
  io.CheckRange("GameDate.Year", s.GameDate.Year, s.SeasonYears[1], s.SeasonYears[2]);
  io.Item(s.GameDate.Week);
  lines.week = io.Line();
  io.CheckCalendar(s, lines);
  io.Separator();
  for (bool& used : s.ReserveUsed) io.Item(used);
  io.Separator();
  for (int i = 1; i <= kTransferListings; ++i) {
    TransferListing& listing = s.TransferList[i];
    io.Item(listing.Name);
    io.Item(listing.Price);
    io.Item(listing.Team);
    io.Item(listing.Position);
    io.CheckOneOf("TransferList.Position", listing.Position, PositionNames, "a position", i);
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
    io.CheckOneOf("Squad.Position", player.Position, PositionNames, "a position", place);
    io.Item(player.Price);
    io.Item(player.Skill);
    io.Item(player.Morale);
    io.CheckOneOf("Squad.Morale", player.Morale, MoraleNames, "a morale", place);
    io.Item(player.Age);
    io.Item(player.ContractYears);
    io.Item(player.Wages);
    io.Item(player.GoalsScored);
    io.Item(player.GamesOff);
    io.Item(player.Status);
    squadLines.status[place] = io.Line();
    io.CheckStatus(player.Status, place);
    io.Item(player.ReturnWeek);
    io.CheckItem([&] { return AbsenceFault(player, place, s.MatchCounter); });
    io.Item(player.IsCaptain);
    squadLines.isCaptain[place] = io.Line();
  }
  io.CheckRule([&] { return CaptaincyFault(s, squadLines); });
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
  SponsorshipLines sponsorLines;
  io.Item(s.SponsorName);
  sponsorLines.name = io.Line();
  io.Item(s.SponsorAmount);
  sponsorLines.amount = io.Line();
  io.Item(s.SponsorEndWeek);
  sponsorLines.endWeek = io.Line();
  io.Item(s.SponsorActive);
  io.Item(s.PaymentsLeft);
  sponsorLines.paymentsLeft = io.Line();
  io.CheckRule([&] { return SponsorshipFault(s, sponsorLines); });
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

// The report of a refused file for one row of the screen: the file named shownName, without
// the folder, which the screen shows apart.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) the error, its path, the name shown
std::string RefusalReport(const FatalFileError& error, const std::string& path,
                          const std::string& shownName) {
  const auto* io = dynamic_cast<const FileIoError*>(&error);
  if (io != nullptr && io->Code() == ENOENT) return "There is no saved game (" + shownName + ")";
  std::string report = error.what();
  const std::string shownPath = Escaped(path);
  if (const std::size_t at = report.find(shownPath); at != std::string::npos) {
    report.replace(at, shownPath.size(), shownName);
  }
  return report;
}

// The club of the league file that a restored club's names come from: the one of its
// name, wherever the seasons since the new game have put it; else the one of its slot.
const TeamRecord& LeagueClubOf(const GameState& league, const TeamRecord& club, int division,
                               int slot) {
  if (league.Teams[division][slot].Name == club.Name) return league.Teams[division][slot];
  for (const auto& clubs : league.Teams) {
    for (const TeamRecord& named : clubs) {
      if (named.Name == club.Name) return named;
    }
  }
  return league.Teams[division][slot];
}

// A squad saved below the league's 19 players leaves the other clubs' names above it out
// of the file, yet an offer to join, the transfer market and a retiree's replacement draw
// from all 19 places. They come from the file kept beside the saved game for them; where
// it is missing or belongs to another saved game, from the league file, where a new game
// took them. The manager's own places above the squad stay empty, as the saved game had
// them.
void TakeUnsavedNames(GameState& restored, const std::string& path, std::string_view bytes) {
  if (restored.SquadSize >= kLeaguePlayers || ReadSavedNames(restored, path, bytes)) return;
  auto league = std::make_unique<GameState>();
  LoadLeagueFile(restored.DataDir, *league);
  for (int division = 1; division <= kDivisions; ++division) {
    for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
      if (division == restored.ManagerDivision && slot == restored.ManagerSlot) continue;
      TeamRecord& club = restored.Teams[division][slot];
      const TeamRecord& source = LeagueClubOf(*league, club, division, slot);
      for (int place = restored.SquadSize + 1; place <= kLeaguePlayers; ++place) {
        club.PlayerNames[place] = source.PlayerNames[place];
      }
    }
  }
}

// Reads the saved game at path into into; gives the file's bytes. A refusal names the file
// shownName.
std::string ReadSavedGame(const std::string& path, GameState& into,
                          const std::string& shownName = SavedGameFileName) {
  try {
    TextFile file;
    TextFileOp(file, FileOperation::kReset, path);
    SavedGameReader reader(file);
    WalkSavedGame(reader, into);
    std::string bytes(file.Bytes());
    TextFileOp(file, FileOperation::kClose);
    return bytes;
  } catch (const FatalFileError& error) {
    throw SavedGameRefused(error.what(), RefusalReport(error, path, shownName));
  }
}

}  // namespace

std::string SavedGamePath(const GameState& state) {
  return state.SaveDir + SavedGameFileName;
}

std::string SavedGamePathShown(const GameState& state) {
  return state.ShownSave.empty() ? SavedGamePath(state) : state.ShownSave;
}

void WriteSavedGame(GameState& state, const std::string& path, const RewriteFault& fault) {
  TextFile file(fault);
  // A saved game in the player's own folder is the player's alone, as the folder is.
  if (state.MakeSaveDir) file.MakeNewFilePrivate();
  TextFileOp(file, FileOperation::kRewrite, path);
  SavedGameWriter writer(file);
  WalkSavedGame(writer, state);
  // Put in place before the saved game: a save that fails between the two leaves the old
  // saved game beside names that belong to no file of its bytes, which a restore passes
  // over.
  if (state.SquadSize < kLeaguePlayers) WriteSavedNames(state, path, file.Bytes(), fault);
  TextFileOp(file, FileOperation::kClose);
}

bool AllowSave(GameState& state) {
  // The limit counts runs of the program, not saves: later saves of a run are free.
  if (!state.SavedThisSeason) ++state.SaveCount;
  state.SavedThisSeason = true;
  return state.SaveCount <= kMaxSavesPerSeason;
}

std::optional<std::string> SaveToSaveDir(GameState& state, const RewriteFault& fault) {
  if (state.SaveDir.empty()) return std::string(kNoSaveDir);
  try {
    if (state.MakeSaveDir) MakePrivateFolder(state.SaveDir, fault);
    WriteSavedGame(state, SavedGamePath(state), fault);
  } catch (const FileIoError& error) {
    return error.Reason();
  }
  return std::nullopt;
}

void RestoreGame(Game& game) {
  // Read into a fresh state: what the file does not hold is then at its start-up value,
  // and a file refused half-way leaves nothing behind.
  auto restored = std::make_unique<GameState>();
  restored->DataDir = game.state.DataDir;
  restored->SaveDir = game.state.SaveDir;
  restored->MakeSaveDir = game.state.MakeSaveDir;
  restored->ShownSave = game.state.ShownSave;
  restored->MenuChoice = 1;
  restored->MainMenuRow = kFirstMainMenuRow;
  if (game.state.SaveDir.empty()) {
    throw SavedGameRefused("no saved game: " + std::string(kNoSaveDir),
                           "There is no saved game: " + std::string(kNoSaveDir));
  }
  const std::string path = SavedGamePath(game.state);
  const std::string bytes = ReadSavedGame(path, *restored);
  CarryEarlyCarriedReturnWeeks(*restored);
  TakeUnsavedNames(*restored, path, bytes);
  game.state = *restored;
}

void CheckSavedGame(const std::string& path, const std::string& shownName) {
  auto scratch = std::make_unique<GameState>();
  ReadSavedGame(path, *scratch, shownName);
}

}  // namespace zelvorn
