#include "state/saved_game.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "console/table_index.h"
#include "shell/save_game_screen.h"
#include "state/fatal_error.h"
#include "state/game.h"
#include "state/league_file.h"
#include "state/new_game.h"
#include "state/text_file.h"
#include "support/scratch_folder.h"
#include "support/scripted_terminal.h"
#include "support/state_printers.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

// A data directory of its own for each test, removed afterwards.
class DataDir : public test::ScratchFolder {
 public:
  DataDir() : ScratchFolder("zelvorn-save") {}
  fs::path File(const std::string& name) const { return *this / name; }
  // The shipped league file beside the saved game, as in the game's data folder.
  void AddLeagueFile() const {
    fs::copy_file(fs::path(ZELVORN_SOURCE_DIR) / "zelvor" / LeagueFileName, File(LeagueFileName));
  }
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of a file written with CR LF; fails the test on a bare LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "the file does not end with CR LF";
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end - at));
    EXPECT_EQ(lines.back().find('\n'), std::string::npos) << "bare LF in line " << lines.size();
    at = end + 2;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The calendar of a game at the menu of a week: the counter, the quarter and the fixture
// cursor follow from the week, the date from a start in August of firstYear.
void SetCalendar(GameState& s, int week, int startDay, int16_t firstYear) {
  s.MatchCounter = static_cast<int16_t>(week);
  s.Quarter = static_cast<int16_t>(1 + (week - 1) / 9);
  s.QuarterStartWeek = static_cast<int16_t>(1 + 9 * (s.Quarter - 1));
  s.FixtureCursor = static_cast<int16_t>(1 + 10 * (week - s.QuarterStartWeek));
  s.QuarterTurned = week == 10 || week == 19 || week == 28;
  s.SeasonYears[1] = firstYear;
  s.SeasonYears[2] = static_cast<int16_t>(firstYear + 1);
  Date date{static_cast<int16_t>(startDay), 8, firstYear, static_cast<int16_t>(week)};
  for (int w = 1; w < week; ++w) {
    const int monthDays[13] = {0,  31, date.Year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31,
                               30, 31};
    date.Day = static_cast<int16_t>(date.Day + 7);
    if (date.Day > monthDays[date.Month]) {
      date.Day = static_cast<int16_t>(date.Day - monthDays[date.Month]);
      date.Month = static_cast<int16_t>(date.Month % 12 + 1);
      if (date.Month == 1) ++date.Year;
    }
  }
  s.GameDate = date;
}

// Fills every stored item with a random value in its range; texts get any printable
// byte of code page 437, money any 32-bit amount.
class RandomFill {
 public:
  explicit RandomFill(uint32_t seed) : engine_(seed) {}

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  int16_t Any16() { return static_cast<int16_t>(Between(INT16_MIN, INT16_MAX)); }
  int32_t Any32() { return std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MAX)(engine_); }
  bool Flag() { return Between(0, 1) == 1; }
  template <std::size_t N>
  void Fill(Text<N>& text) {
    std::string bytes;
    const int length = Between(0, static_cast<int>(N));
    for (int i = 0; i < length; ++i) {
      const int byte = Between(32, 255);
      bytes.push_back(static_cast<char>(byte == 127 ? 156 : byte));
    }
    text = bytes;
  }

  void Fill(GameState& s, int squadSize, int statementCount) {
    const int week = Between(1, 36);
    const int startDay = Between(1, 31);
    FillAtWeek(s, squadSize, statementCount, week, startDay,
               static_cast<int16_t>(Between(2000, 9998)));
  }
  // The same at the menu of a week of a season (see SetCalendar).
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) a table case
  void FillAtWeek(GameState& s, int squadSize, int statementCount, int week, int startDay,
                  int16_t firstYear) {
    s.SquadSize = static_cast<int16_t>(squadSize);
    s.StatementCount = static_cast<int16_t>(statementCount);
    s.ManagerDivision = static_cast<int16_t>(Between(1, 4));
    s.ManagerSlot = static_cast<int16_t>(Between(1, 10));
    s.Balance = Any32();
    s.LoanOwed = Any32();
    s.CreditLimit = CreditLimitOf(s.ManagerDivision);
    s.CaptainIndex = static_cast<int16_t>(Between(0, squadSize));
    s.Formation = static_cast<int16_t>(Between(1, 5));
    s.TrainingCount = static_cast<int16_t>(Between(0, 6));
    s.SaveCount = static_cast<int16_t>(Between(0, 9));
    s.EmphasisColour = static_cast<int16_t>(Between(1, 15));
    s.MainColour = static_cast<int16_t>(Between(1, 15));
    s.LeaguesWon = Any16();
    s.FitnessAvailable = Flag();
    s.MatchMode = static_cast<int16_t>(Between(1, 2));
    s.MatchSpeed = static_cast<int16_t>(Between(1, 3));
    SetCalendar(s, week, startDay, firstYear);
    for (bool& used : s.ReserveUsed) used = Flag();
    for (TransferListing& listing : s.TransferList) {
      Fill(listing.Name);
      listing.Price = Any32();
      Fill(listing.Team);
      listing.Position = PositionNames[Between(1, 4)];
      listing.Skill = Any16();
    }
    for (auto& division : s.Teams) {
      for (TeamRecord& club : division) {
        Fill(club.Name);
        Fill(club.ManagerName);
        for (int place = 1; place <= squadSize; ++place) Fill(club.PlayerNames[place]);
        for (int16_t* field : {&club.Played, &club.Won, &club.Drawn, &club.Lost, &club.GoalsFor,
                               &club.GoalsAgainst, &club.Points}) {
          *field = Any16();
        }
      }
    }
    for (int place = 1; place <= squadSize; ++place) {
      PlayerRecord& p = s.Squad[place];
      p.Position = PositionNames[Between(1, 4)];
      p.Morale = MoraleNames[Between(1, 3)];
      p.Price = Any32();
      p.Wages = Any32();
      for (int16_t* field :
           {&p.Skill, &p.GoalsScored, &p.Age, &p.ContractYears, &p.GamesOff, &p.ReturnWeek}) {
        *field = Any16();
      }
      // The captain is available; a player out comes back within seven weeks.
      p.IsCaptain = place == s.CaptainIndex;
      p.Status = p.IsCaptain ? kAvailable : "0is"[Between(0, 2)];
      if (p.Status != kAvailable)
        p.ReturnWeek = static_cast<int16_t>(s.MatchCounter + Between(1, 7));
    }
    // Each round holds every slot once, in a random order.
    for (int first = 1; first <= kFixtureEntries; first += kClubsPerDivision) {
      for (int i = 0; i < kClubsPerDivision; ++i) {
        s.Fixtures[first + i] = static_cast<int16_t>(i + 1);
      }
      for (int i = kClubsPerDivision - 1; i > 0; --i) {
        std::swap(s.Fixtures[first + i], s.Fixtures[first + Between(0, i)]);
      }
    }
    for (SponsorOffer& sponsor : s.Sponsors) {
      Fill(sponsor.Name);
      sponsor.Amount = Any32();
    }
    s.SponsorActive = Flag();
    if (s.SponsorActive) {
      // Signed some weeks ago, at the menu of its end week, for an amount on offer.
      const int paid = Between(0, 35);
      s.SponsorName = s.Sponsors[Between(1, kSponsorCount)].Name;
      s.SponsorAmount = Between(3, 10) * (Flag() ? 1000000 : 100000);
      s.SponsorEndWeek = static_cast<int16_t>(((s.MatchCounter - paid - 1) % 36 + 36) % 36 + 1);
      s.PaymentsLeft = static_cast<int16_t>(36 - paid);
    } else {
      // What a sponsorship that finished leaves behind.
      Fill(s.SponsorName);
      s.SponsorAmount = Any32();
      s.SponsorEndWeek = 0;
      s.PaymentsLeft = 36;
    }
    for (int i = 1; i <= statementCount; ++i) {
      StatementEntry& e = s.Statement[i];
      e = {Any16(), Any16(), Any16(), 0, {}, Any32(), Any32(), Any32()};
      Fill(e.Activity);
    }
    s.TransferMarketRow = static_cast<int16_t>(Between(10, 19));
    s.TransferMarketTop = static_cast<int16_t>(10 * Between(0, 2));
    for (Text<10>& referee : s.Referees) Fill(referee);
    // The manager's name is stored twice; both copies are the club's.
    Fill(s.ManagersClub().ManagerName);
    // A game leaves the manager's places behind his squad empty; the other clubs' names
    // there are left as they were, the league file's in a game that read it.
    for (int place = squadSize + 1; place <= kMaxSquadSize; ++place) {
      s.ManagersClub().PlayerNames[place] = "";
    }
  }

 private:
  std::mt19937 engine_;
};

// Compares every item the saved game stores; items it does not store must be equal in the
// two states too (the filled state leaves them at their start values).
void ExpectStoredItemsEqual(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.ManagerDivision, b.ManagerDivision);
  EXPECT_EQ(a.ManagerSlot, b.ManagerSlot);
  EXPECT_EQ(a.MatchCounter, b.MatchCounter);
  EXPECT_EQ(a.Balance, b.Balance);
  EXPECT_EQ(a.LoanOwed, b.LoanOwed);
  EXPECT_EQ(a.CreditLimit, b.CreditLimit);
  EXPECT_EQ(a.CaptainIndex, b.CaptainIndex);
  EXPECT_EQ(a.Formation, b.Formation);
  EXPECT_EQ(a.FixtureCursor, b.FixtureCursor);
  EXPECT_EQ(a.TrainingCount, b.TrainingCount);
  EXPECT_EQ(a.SaveCount, b.SaveCount);
  EXPECT_EQ(a.EmphasisColour, b.EmphasisColour);
  EXPECT_EQ(a.MainColour, b.MainColour);
  EXPECT_EQ(a.SquadSize, b.SquadSize);
  EXPECT_EQ(a.LeaguesWon, b.LeaguesWon);
  EXPECT_EQ(a.QuarterTurned, b.QuarterTurned);
  EXPECT_EQ(a.FitnessAvailable, b.FitnessAvailable);
  EXPECT_EQ(a.Quarter, b.Quarter);
  EXPECT_EQ(a.QuarterStartWeek, b.QuarterStartWeek);
  EXPECT_EQ(a.SeasonYears, b.SeasonYears);
  EXPECT_EQ(a.MatchMode, b.MatchMode);
  EXPECT_EQ(a.MatchSpeed, b.MatchSpeed);
  EXPECT_EQ(a.GameDate, b.GameDate);
  EXPECT_EQ(a.ReserveUsed, b.ReserveUsed);
  // Whole records, so a field added to one is compared without a line here.
  for (int i = 1; i <= kTransferListings; ++i) {
    EXPECT_EQ(a.TransferList[i], b.TransferList[i]) << "listing " << i;
  }
  for (int d = 1; d <= kDivisions; ++d) {
    for (int s = 1; s <= kClubsPerDivision; ++s) {
      EXPECT_EQ(a.Teams[d][s], b.Teams[d][s]) << "club " << d << "/" << s;
    }
  }
  for (int place = 1; place <= kMaxSquadSize; ++place) {
    EXPECT_EQ(a.Squad[place], b.Squad[place]) << "squad place " << place;
  }
  EXPECT_EQ(a.Fixtures, b.Fixtures);
  for (int i = 1; i <= kSponsorCount; ++i) {
    EXPECT_EQ(a.Sponsors[i], b.Sponsors[i]) << "sponsor " << i;
  }
  EXPECT_EQ(a.SponsorName, b.SponsorName);
  EXPECT_EQ(a.SponsorAmount, b.SponsorAmount);
  EXPECT_EQ(a.SponsorEndWeek, b.SponsorEndWeek);
  EXPECT_EQ(a.SponsorActive, b.SponsorActive);
  EXPECT_EQ(a.PaymentsLeft, b.PaymentsLeft);
  EXPECT_EQ(a.StatementCount, b.StatementCount);
  for (int i = 1; i <= kStatementCapacity; ++i) {
    EXPECT_EQ(a.Statement[i], b.Statement[i]) << "statement entry " << i;
  }
  EXPECT_EQ(a.TransferMarketRow, b.TransferMarketRow);
  EXPECT_EQ(a.TransferMarketTop, b.TransferMarketTop);
  EXPECT_EQ(a.Referees, b.Referees);
}

// One run of the program: its own terminal, game and (shared) data directory.
struct ProgramRun {
  explicit ProgramRun(const DataDir& dir, uint32_t seed = 7) : game(terminal, seed) {
    game.state.DataDir = dir.Prefix();
    game.state.SaveDir = dir.Prefix();
    game.state.MenuChoice = 1;
    game.state.MainMenuRow = 12;
  }
  void Save() {
    terminal.Press(key::kSpace);
    SaveGame(game);
  }
  ScriptedTerminal terminal;
  Game game;
};

class SavedGameTest : public ::testing::Test {
 protected:
  // A saved game of n players and c statement entries, its state kept in `saved`.
  std::string SaveFilled(int n, int c, uint32_t seed = 1) {
    ProgramRun run(dir);
    RandomFill(seed).Fill(run.game.state, n, c);
    run.game.state.SaveCount = 3;
    run.Save();
    saved = run.game.state;
    return ReadBytes(dir.File("saved.dat"));
  }

  // Restores saved.dat and expects it refused at the line with the report, or, for line 0,
  // restored.
  void ExpectRestoreRefusal(int line, const std::string& report) {
    ProgramRun run(dir);
    if (line == 0) {
      EXPECT_NO_THROW(RestoreGame(run.game));
      return;
    }
    try {
      RestoreGame(run.game);
      ADD_FAILURE() << "restored";
    } catch (const SavedGameRefused& error) {
      EXPECT_NE(
          std::string(error.what()).find("saved.dat line " + std::to_string(line) + ": " + report),
          std::string::npos)
          << error.what();
    }
  }

  DataDir dir;
  GameState saved;
};

TEST_F(SavedGameTest, RoundTripGivesBackEveryStoredItem) {
  dir.AddLeagueFile();
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int n = 17 + static_cast<int>(seed % 5);
    const int c = static_cast<int>(seed * 2 % 11);
    ProgramRun writer(dir, seed);
    GameState& original = writer.game.state;
    // A game starts from the league file, whose names the squad's places above n keep.
    LoadLeagueFile(writer.game);
    RandomFill(seed).Fill(original, n, c);
    original.Balance = -1500;
    original.CaptainLost = true;
    original.SavedThisSeason = false;
    original.SaveCount = 4;
    writer.Save();
    EXPECT_EQ(original.SaveCount, 5);  // this save is counted before it is written

    ProgramRun reader(dir, seed);
    reader.game.state.scratch.EditNamesChoice = 3;
    reader.game.state.MenuChoice = 8;
    RestoreGame(reader.game);
    const GameState& restored = reader.game.state;
    ExpectStoredItemsEqual(original, restored);
    EXPECT_EQ(restored.Balance, -1500);
    // Not stored: back at their start-up values.
    EXPECT_FALSE(restored.CaptainLost);
    EXPECT_FALSE(restored.SavedThisSeason);
    EXPECT_EQ(restored.MenuChoice, 1);
    EXPECT_EQ(restored.MainMenuRow, 12);
    EXPECT_EQ(restored.scratch.EditNamesChoice, 0);
    EXPECT_EQ(restored.DataDir, dir.Prefix());
    for (int i = 1; i <= c; ++i) EXPECT_EQ(restored.Statement[i].Week, 0);
  }
}

TEST_F(SavedGameTest, FileHasTheLinesOfTheLayoutForEverySquadAndStatement) {
  for (int n = kMinSquadSize; n <= kMaxSquadSize; ++n) {
    for (int c = 0; c <= kStatementCapacity; ++c) {
      SCOPED_TRACE("n " + std::to_string(n) + ", c " + std::to_string(c));
      const std::vector<std::string> lines = Lines(SaveFilled(n, c, static_cast<uint32_t>(n * c)));
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(834 + 52 * n + 7 * c));
      auto line = [&](int number) { return lines[static_cast<std::size_t>(number - 1)]; };
      EXPECT_EQ(line(1), std::to_string(saved.ManagerDivision));
      EXPECT_EQ(line(4), std::to_string(saved.Balance));
      EXPECT_EQ(line(7), saved.ManagersClub().ManagerName.Str());
      EXPECT_EQ(line(12), "4");
      EXPECT_EQ(line(15), std::to_string(n));
      for (int separator :
           {23, 26, 31, 55, 321, 362, 403, 404 + 40 * n, 685 + 40 * n, 686 + 52 * n, 777 + 52 * n,
            810 + 52 * n, 816 + 52 * n, 818 + 52 * n + 7 * c, 821 + 52 * n + 7 * c}) {
        EXPECT_EQ(line(separator), "") << "line " << separator;
      }
      EXPECT_EQ(line(322), saved.Teams[1][1].Name.Str());
      EXPECT_EQ(line(403 + 40 * n), saved.Teams[4][10].PlayerNames[n].Str());
      EXPECT_EQ(line(686 + 40 * n), saved.Squad[1].Position.Str());
      EXPECT_EQ(line(695 + 40 * n), std::string(1, saved.Squad[1].Status));
      EXPECT_EQ(line(697 + 40 * n), saved.Squad[1].IsCaptain ? "TRUE" : "FALSE");
      EXPECT_EQ(line(405 + 40 * n), std::to_string(saved.Teams[1][1].Played));
      EXPECT_EQ(line(408 + 40 * n), std::to_string(saved.Teams[1][1].Lost));
      EXPECT_EQ(line(684 + 40 * n), std::to_string(saved.Teams[4][10].Points));
      EXPECT_EQ(line(687 + 40 * n), std::to_string(saved.Squad[1].Price));
      EXPECT_EQ(line(692 + 40 * n), std::to_string(saved.Squad[1].Wages));
      EXPECT_EQ(line(685 + 52 * n), saved.Squad[n].IsCaptain ? "TRUE" : "FALSE");
      EXPECT_EQ(line(687 + 52 * n), std::to_string(saved.Fixtures[1]));
      EXPECT_EQ(line(778 + 52 * n), saved.Sponsors[1].Name.Str());
      EXPECT_EQ(line(809 + 52 * n), std::to_string(saved.Sponsors[16].Amount));
      EXPECT_EQ(line(815 + 52 * n), std::to_string(saved.PaymentsLeft));
      EXPECT_EQ(line(817 + 52 * n), std::to_string(c));
      if (c > 0) {
        EXPECT_EQ(line(821 + 52 * n), saved.Statement[1].Activity.Str());
        EXPECT_EQ(line(817 + 52 * n + 7 * c), std::to_string(saved.Statement[c].BalanceAfter));
      }
      EXPECT_EQ(line(819 + 52 * n + 7 * c), std::to_string(saved.TransferMarketRow));
      EXPECT_EQ(line(834 + 52 * n + 7 * c), saved.Referees[13].Str());
    }
  }
}

TEST_F(SavedGameTest, SaveCountCountsRunsNotSaves) {
  auto storedCount = [&] { return Lines(ReadBytes(dir.File("saved.dat")))[11]; };
  {
    ProgramRun first(dir);
    RandomFill(3).Fill(first.game.state, 19, 0);
    first.game.state.SaveCount = 0;
    first.Save();
    EXPECT_EQ(storedCount(), "1");
    first.Save();
    EXPECT_EQ(storedCount(), "1");
  }
  ProgramRun second(dir);
  RestoreGame(second.game);
  second.Save();
  EXPECT_EQ(storedCount(), "2");
}

TEST_F(SavedGameTest, EleventhRunOfASeasonIsRefused) {
  {
    ProgramRun tenth(dir);
    RandomFill(4).Fill(tenth.game.state, 19, 2);
    tenth.game.state.SaveCount = 9;
    tenth.Save();
  }
  const std::string tenthFile = ReadBytes(dir.File("saved.dat"));
  ASSERT_EQ(Lines(tenthFile)[11], "10");
  ProgramRun eleventh(dir);
  RestoreGame(eleventh.game);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    eleventh.Save();
    const Screen& screen = eleventh.terminal.Shown();
    EXPECT_EQ(Row(screen, 12), std::string(23, ' ') + "Sorry, no more games can be saved");
    EXPECT_EQ(screen.At(24, 12).colour, eleventh.game.state.MainColour);
    EXPECT_EQ(Row(screen, 14), "");
    EXPECT_EQ(ReadBytes(dir.File("saved.dat")), tenthFile);
  }
  // The end of a season clears the count; saving works again.
  eleventh.game.state.SaveCount = 0;
  eleventh.game.state.SavedThisSeason = false;
  eleventh.Save();
  EXPECT_EQ(Lines(ReadBytes(dir.File("saved.dat")))[11], "1");
}

// A squad of 17 or 18 leaves the other clubs' names above it out of the file; a player
// offering to join, the market and a retiree's replacement still draw from places 1..19.
// Without the names kept beside it they come from the league file.
TEST_F(SavedGameTest, SmallSquadTakesTheNamesTheFileLeavesOutFromTheLeagueFile) {
  dir.AddLeagueFile();
  auto league = std::make_unique<GameState>();
  LoadLeagueFile(dir.Prefix(), *league);
  for (const int n : {17, 18}) {
    SCOPED_TRACE("squad of " + std::to_string(n));
    SaveFilled(n, 0);
    ASSERT_TRUE(fs::remove(dir.File("saved.dat.names")));
    ProgramRun run(dir);
    for (auto& division : run.game.state.Teams) {
      for (TeamRecord& club : division) club.PlayerNames[18] = club.PlayerNames[19] = "Old name";
    }
    RestoreGame(run.game);
    const GameState& restored = run.game.state;
    for (int d = 1; d <= kDivisions; ++d) {
      for (int s = 1; s <= kClubsPerDivision; ++s) {
        SCOPED_TRACE("club " + std::to_string(d) + "/" + std::to_string(s));
        const auto& names = restored.Teams[d][s].PlayerNames;
        for (int place = 1; place <= n; ++place) {
          EXPECT_EQ(names[place], saved.Teams[d][s].PlayerNames[place]) << "place " << place;
        }
        const bool managers = d == restored.ManagerDivision && s == restored.ManagerSlot;
        for (int place = n + 1; place <= kMaxSquadSize; ++place) {
          // The manager's places behind his squad stay empty, as the game left them.
          const Text<11> expected = managers || place > kLeaguePlayers
                                        ? Text<11>()
                                        : league->Teams[d][s].PlayerNames[place];
          EXPECT_EQ(names[place], expected) << "place " << place;
          if (!managers && place <= kLeaguePlayers) {
            EXPECT_FALSE(names[place].Empty()) << "place " << place;
          }
        }
      }
    }
  }
}

// The names a small squad leaves out are kept beside the saved game and come back as they
// were, renamed clubs' and moved clubs' alike. Where that file is missing, damaged or of
// another saved game, each club takes the names of the league file's club of its name,
// wherever the seasons have put it; a club of a name the league file lacks, its slot's.
TEST_F(SavedGameTest, TheNamesASmallSquadLeavesOutAreKeptBesideTheSavedGame) {
  dir.AddLeagueFile();
  auto league = std::make_unique<GameState>();
  LoadLeagueFile(dir.Prefix(), *league);
  const auto kept = [](int d, int s, int place) {
    return Text<11>("Kept " + std::to_string(d * 10 + s) + "/" + std::to_string(place));
  };
  {
    ProgramRun run(dir);
    GameState& state = run.game.state;
    RandomFill(5).Fill(state, 17, 0);
    for (int d = 1; d <= kDivisions; ++d) {
      for (int s = 1; s <= kClubsPerDivision; ++s) {
        state.Teams[d][s].Name = league->Teams[d][s].Name;
        for (int place = 18; place <= kLeaguePlayers; ++place) {
          state.Teams[d][s].PlayerNames[place] = kept(d, s, place);
        }
      }
    }
    // Promoted and relegated since the new game, and a club renamed in Options.
    std::swap(state.Teams[1][10].Name, state.Teams[2][1].Name);
    state.Teams[3][3].Name = "Renamed Town";
    run.Save();
  }
  const std::string names = dir.File("saved.dat.names");
  const std::vector<std::string> lines = Lines(ReadBytes(names));
  const auto fromLeague = [&](int d, int s, int place) {
    if (d == 1 && s == 10) return league->Teams[2][1].PlayerNames[place];
    if (d == 2 && s == 1) return league->Teams[1][10].PlayerNames[place];
    return league->Teams[d][s].PlayerNames[place];
  };
  struct Case {
    const char* what;
    std::function<void()> spoil;
    bool keptBeside;
  };
  const std::vector<Case> cases = {
      {"kept beside it", [] {}, true},
      {"of another saved game",
       [&] {
         std::vector<std::string> other = lines;
         other[1] = "0123456789abcdef";
         WriteBytes(names, JoinLines(other));
       },
       false},
      {"cut short",
       [&] {
         WriteBytes(names, JoinLines({lines.begin(), lines.end() - 1}));
       },
       false},
      {"missing", [&] { fs::remove(names); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    ProgramRun run(dir);
    RestoreGame(run.game);
    const GameState& restored = run.game.state;
    for (int d = 1; d <= kDivisions; ++d) {
      for (int s = 1; s <= kClubsPerDivision; ++s) {
        const bool managers = d == restored.ManagerDivision && s == restored.ManagerSlot;
        for (int place = 18; place <= kLeaguePlayers; ++place) {
          const Text<11> expected = managers       ? Text<11>()
                                    : c.keptBeside ? kept(d, s, place)
                                                   : fromLeague(d, s, place);
          EXPECT_EQ(restored.Teams[d][s].PlayerNames[place], expected)
              << "club " << d << "/" << s << " place " << place;
        }
      }
    }
  }
}

// The league file is needed only for a squad below 19, and then it is the game's own data:
// without it the game cannot go on, as a new game cannot.
TEST_F(SavedGameTest, SmallSquadWithoutAUsableLeagueFileEndsTheGame) {
  SaveFilled(19, 0);
  {
    ProgramRun run(dir);
    EXPECT_NO_THROW(RestoreGame(run.game));
  }
  SaveFilled(17, 0);
  ASSERT_TRUE(fs::remove(dir.File("saved.dat.names")));
  dir.AddLeagueFile();
  std::vector<std::string> league = Lines(ReadBytes(dir.File(LeagueFileName)));
  league[842] = "a lot";  // the price of the first transfer listing
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "a malformed league file" : "no league file");
    if (present) {
      WriteBytes(dir.File(LeagueFileName), JoinLines(league));
    } else {
      fs::remove(dir.File(LeagueFileName));
    }
    ProgramRun run(dir);
    run.game.state.ManagerDivision = 3;
    try {
      RestoreGame(run.game);
      ADD_FAILURE() << "restored";
    } catch (const SavedGameRefused& refused) {
      ADD_FAILURE() << "the league file's fault is put on the saved game: " << refused.what();
    } catch (const FatalFileError& error) {
      EXPECT_NE(std::string(error.what()).find(LeagueFileName), std::string::npos) << error.what();
    }
    EXPECT_EQ(run.game.state.ManagerDivision, 3);
  }
}

TEST_F(SavedGameTest, SavingScreenShowsThePath) {
  ProgramRun run(dir);
  RandomFill(5).Fill(run.game.state, 19, 0);
  run.Save();
  const Screen& screen = run.terminal.Shown();
  const std::string path = dir.Prefix() + "saved.dat";
  EXPECT_EQ(Row(screen, 12), std::string(34, ' ') + "Saving Game");
  EXPECT_EQ(screen.At(35, 12).colour, run.game.state.EmphasisColour);
  EXPECT_EQ(Row(screen, 14),
            std::string(static_cast<std::size_t>(Console::CentreColumn(path) - 1), ' ') + path);
  EXPECT_EQ(screen.At(Console::CentreColumn(path), 14).colour, run.game.state.MainColour);
  EXPECT_EQ(Row(screen, 21), std::string(27, ' ') + "Press any key to continue");
}

// On a slow disk the player must see "Saving Game" while the file is written, not after.
TEST_F(SavedGameTest, SavingScreenReachesTheTerminalBeforeTheFileWork) {
  struct WatchingTerminal : ScriptedTerminal {
    fs::path watched;
    std::vector<std::pair<std::string, bool>> shows;  // row 12, and whether the file was there
    void Show(const Screen& screen) override {
      shows.emplace_back(Row(screen, 12), fs::exists(watched));
      ScriptedTerminal::Show(screen);
    }
  } terminal;
  terminal.watched = dir.File("saved.dat");
  Game game(terminal, 7);
  game.state.SaveDir = dir.Prefix();
  RandomFill(5).Fill(game.state, 19, 0);
  terminal.Press(key::kSpace);
  SaveGame(game);
  ASSERT_FALSE(terminal.shows.empty());
  EXPECT_EQ(terminal.shows.front().first, std::string(34, ' ') + "Saving Game");
  EXPECT_FALSE(terminal.shows.front().second) << "shown only once the file was written";
  // The user colours go with every screen, for terminals that show no colours.
  EXPECT_EQ(terminal.Shown().emphasisColour, game.state.EmphasisColour);
  EXPECT_EQ(terminal.Shown().mainColour, game.state.MainColour);
}

// The disk fills up at the process's real file-size limit, set in a child process: the
// save fails, the old file stays, the game lives on and says why, and once the limit is
// lifted the same run saves.
TEST_F(SavedGameTest, FailedSaveLeavesTheOldFileAndTheGameGoesOn) {
  const std::string old = SaveFilled(19, 3);
  // Runs in the child that EXPECT_EXIT makes; its exit code is the verdict.
  const auto child = [&] {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
    ProgramRun run(dir);
    RandomFill(9).Fill(run.game.state, 21, 10);
    run.Save();
    const Screen& screen = run.terminal.Shown();
    const std::string message = "The game was not saved: File too large";
    const bool shown =
        Row(screen, 17) ==
            std::string(static_cast<std::size_t>(Console::CentreColumn(message) - 1), ' ') +
                message &&
        Row(screen, 21) == std::string(27, ' ') + "Press any key to continue";
    const bool oldKept =
        ReadBytes(dir.File("saved.dat")) == old &&
        std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()) == 1;
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    run.Save();
    const bool savedAfter =
        Lines(ReadBytes(dir.File("saved.dat"))).size() == 834 + 52 * 21 + 7 * 10 &&
        std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()) == 1;
    std::exit(shown && oldKept && savedAfter && run.terminal.KeysLeft() == 0 ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// Makes one stage of the run's saves fail while it lives: the n-th time the stage runs
// (every time for n = 0), with the given errno.
class InjectedFault {
 public:
  InjectedFault(Game& game, RewriteStage stage, int error, int nth = 0) : game_(game) {
    game.saveFault = [=, count = 0](RewriteStage at) mutable {
      if (at != stage) return 0;
      ++count;
      return nth == 0 || count == nth ? error : 0;
    };
  }
  ~InjectedFault() { game_.saveFault = nullptr; }
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;

 private:
  Game& game_;
};

// Every stage of a save made to fail in turn, each line's write among them: the old file
// stays byte for byte, no temporary file is left, the player is told why, and the next
// save of the same run goes through.
TEST_F(SavedGameTest, EveryStageOfASaveCanFailAndTheNextSaveSucceeds) {
  const std::string old = SaveFilled(20, 4);
  ProgramRun run(dir, 3);
  RandomFill(11).Fill(run.game.state, 21, 10);
  const std::string reason = "The game was not saved: ";
  struct Case {
    RewriteStage stage;
    int error;
    int nth;
  };
  std::vector<Case> cases = {{RewriteStage::kCreate, EACCES, 0},
                             {RewriteStage::kFlush, ENOSPC, 0},
                             {RewriteStage::kSync, EIO, 0},
                             {RewriteStage::kRename, EBUSY, 0}};
  const int lines = 834 + 52 * 21 + 7 * 10;
  for (int line = 1; line <= lines; ++line) cases.push_back({RewriteStage::kWrite, ENOSPC, line});
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(static_cast<int>(c.stage)) + ", time " +
                 std::to_string(c.nth));
    {
      InjectedFault fault(run.game, c.stage, c.error, c.nth);
      run.Save();
    }
    const std::string message = reason + std::strerror(c.error);
    EXPECT_EQ(Trimmed(run.terminal.Shown(), 17), message);
    ASSERT_EQ(ReadBytes(dir.File("saved.dat")), old);
    ASSERT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 1);
  }
  run.Save();
  EXPECT_EQ(Trimmed(run.terminal.Shown(), 17), "");
  const std::vector<std::string> written = Lines(ReadBytes(dir.File("saved.dat")));
  EXPECT_EQ(written.size(), static_cast<std::size_t>(lines));
  EXPECT_EQ(written[3], std::to_string(run.game.state.Balance));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 1);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
}

// Once the new file has taken the old one's place, the folder's sync can only make the
// rename survive a power cut: its failure leaves a complete saved game and is no failure.
TEST_F(SavedGameTest, FolderSyncFailingAfterTheRenameStillSaves) {
  SaveFilled(19, 0);
  ProgramRun run(dir, 3);
  RandomFill(12).Fill(run.game.state, 18, 2);
  {
    InjectedFault fault(run.game, RewriteStage::kSyncFolder, EIO);
    run.Save();
  }
  EXPECT_EQ(Trimmed(run.terminal.Shown(), 17), "");
  const std::vector<std::string> written = Lines(ReadBytes(dir.File("saved.dat")));
  EXPECT_EQ(written.size(), static_cast<std::size_t>(834 + 52 * 18 + 7 * 2));
  EXPECT_EQ(written[3], std::to_string(run.game.state.Balance));
  // The saved game and the names its squad of 18 leaves out, nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 2);
}

TEST(SavedGameNoDirTest, SaveIntoAMissingDirectoryIsShownNotFatal) {
  ScriptedTerminal terminal;
  Game game(terminal, 7);
  RandomFill(2).Fill(game.state, 19, 0);
  game.state.SaveDir = "/nonexistent-zelvorn-dir/";
  terminal.Press(key::kSpace);
  EXPECT_NO_THROW(SaveGame(game));
  EXPECT_NE(Row(terminal.Shown(), 17).find("No such file or directory"), std::string::npos);
}

// An installed game keeps the saved game in the player's own folder, apart from its data:
// the first save makes the folder (and what is missing above it) private to the player,
// and the restore reads it back from there.
TEST_F(SavedGameTest, SavesGoToThePlayersOwnFolderMadePrivateAtTheFirstSave) {
  const DataDir home;
  const std::string saves = home.Prefix() + "share/zelvorn/";
  ProgramRun run(dir);
  RandomFill(3).Fill(run.game.state, 19, 2);
  run.game.state.SaveDir = saves;
  run.game.state.MakeSaveDir = true;
  // The folders and the file are private whatever the process's mask would let through,
  // and each folder made is synced into its parent, as the file's rename into its folder.
  int synced = 0;
  run.game.saveFault = [&](RewriteStage stage) {
    synced += stage == RewriteStage::kSyncFolder ? 1 : 0;
    return 0;
  };
  const mode_t mask = ::umask(0);
  run.Save();
  ::umask(mask);
  for (const std::string& folder : {home.Prefix() + "share", saves}) {
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(synced, 3);
  EXPECT_EQ(fs::status(saves + "saved.dat").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(dir.File("saved.dat")));
  const std::string shown = saves + "saved.dat";
  EXPECT_EQ(Row(run.terminal.Shown(), 14),
            std::string(static_cast<std::size_t>(Console::CentreColumn(shown) - 1), ' ') + shown);

  ProgramRun reader(dir);
  reader.game.state.SaveDir = saves;
  reader.game.state.MakeSaveDir = true;
  RestoreGame(reader.game);
  ExpectStoredItemsEqual(run.game.state, reader.game.state);
  EXPECT_EQ(reader.game.state.SaveDir, saves);
  EXPECT_TRUE(reader.game.state.MakeSaveDir);
  EXPECT_EQ(reader.game.state.DataDir, dir.Prefix());
}

// A process with no home folder plays on: Save Game says why it cannot save, and Restore
// Game that there is no saved game; neither looks in the current folder.
TEST_F(SavedGameTest, WithoutASaveFolderSaveAndRestoreSayWhy) {
  ProgramRun run(dir);
  RandomFill(3).Fill(run.game.state, 19, 0);
  run.game.state.SaveDir = "";
  run.game.state.MakeSaveDir = true;
  run.Save();
  EXPECT_EQ(Row(run.terminal.Shown(), 17)
                .find("The game was not saved: there is no home folder to keep it in"),
            Row(run.terminal.Shown(), 17).find_first_not_of(' '));
  EXPECT_FALSE(fs::exists("saved.dat"));
  try {
    RestoreGame(run.game);
    ADD_FAILURE() << "restored";
  } catch (const SavedGameRefused& refused) {
    EXPECT_EQ(refused.Report(), "There is no saved game: there is no home folder to keep it in");
  }
}

// A folder that cannot be made is a save that failed, said on the screen.
TEST_F(SavedGameTest, APlayersFolderThatCannotBeMadeIsAFailedSave) {
  WriteBytes(dir.File("taken"), "a file where the folder would go");
  ProgramRun run(dir);
  RandomFill(3).Fill(run.game.state, 19, 0);
  run.game.state.SaveDir = dir.Prefix() + "taken/zelvorn/";
  run.game.state.MakeSaveDir = true;
  run.Save();
  EXPECT_NE(Row(run.terminal.Shown(), 17).find("The game was not saved: Not a directory"),
            std::string::npos)
      << Row(run.terminal.Shown(), 17);
}

TEST_F(SavedGameTest, FlagAndStatusLinesFollowTheirRules) {
  const int n = 19;
  const std::vector<std::string> lines = Lines(SaveFilled(n, 0));
  // Squad place p's lines, counted from its first, Position.
  const auto squadLine = [](int p, int item) { return 686 + 40 * n + 12 * (p - 1) + item; };
  const int reserve = 32, fitness = 18, captainIndex = 8;
  struct Case {
    const char* flagLine;
    bool expected;
  };
  for (const Case& c :
       {Case{"FALSE", false}, Case{"TRUE", true}, Case{"false", true}, Case{"FALSE ", true},
        Case{" FALSE", true}, Case{"", true}, Case{"no", true}}) {
    SCOPED_TRACE(std::string("flag line \"") + c.flagLine + "\"");
    std::vector<std::string> edited = lines;
    edited[reserve - 1] = c.flagLine;
    edited[fitness - 1] = c.flagLine;
    // Place 1's flag alone makes the captain, whom CaptainIndex then names.
    for (int p = 2; p <= n; ++p) edited[Index(squadLine(p, 11) - 1)] = "FALSE";
    edited[squadLine(1, 9) - 1] = "0";
    edited[squadLine(1, 11) - 1] = c.flagLine;
    edited[captainIndex - 1] = c.expected ? "1" : "0";
    edited[squadLine(2, 9) - 1] = "i is the letter, the rest is ignored";
    edited[squadLine(2, 10) - 1] = std::to_string(saved.MatchCounter + 1);
    WriteBytes(dir.File("saved.dat"), JoinLines(edited));
    ProgramRun run(dir);
    RestoreGame(run.game);
    EXPECT_EQ(run.game.state.ReserveUsed[1], c.expected);
    EXPECT_EQ(run.game.state.FitnessAvailable, c.expected);
    EXPECT_EQ(run.game.state.Squad[1].IsCaptain, c.expected);
    EXPECT_EQ(run.game.state.Squad[2].Status, kInjured);
  }
}

TEST_F(SavedGameTest, NumbersReadAsTheFormatSays) {
  std::vector<std::string> lines = Lines(SaveFilled(19, 0));
  lines[3] = "  -1500 pounds";  // Balance: blanks before, the rest of the line ignored
  lines[10] = "65539";          // TrainingCount is 16-bit: keeps the low bits, 3
  WriteBytes(dir.File("saved.dat"), JoinLines(lines));
  ProgramRun run(dir);
  RestoreGame(run.game);
  EXPECT_EQ(run.game.state.Balance, -1500);
  EXPECT_EQ(run.game.state.TrainingCount, 3);
}

// A damaged or edited file is refused before any of it is used.
TEST_F(SavedGameTest, MalformedOrOutOfRangeFileIsRefused) {
  const int n = 19;
  const std::vector<std::string> lines = Lines(SaveFilled(n, 0));
  struct Case {
    int line;
    std::string value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1, "0", "ManagerDivision 0 is out of range 1..4"},
      {1, "5", "ManagerDivision 5"},
      {2, "11", "ManagerSlot 11"},
      {3, "37", "MatchCounter 37 is out of range 1..36"},
      {4, "12x", "invalid numeric format \"12x\""},
      {4, "4294967296", "number out of range"},
      {8, "20", "CaptainIndex 20 is out of range 0..19"},
      {8, "-1", "CaptainIndex -1"},
      {9, "6", "Formation 6"},
      {10, "12", "FixtureCursor 12 is out of range 1..81 in steps of 10"},
      {10, "91", "FixtureCursor 91"},
      {10, "101", "FixtureCursor 101"},
      {11, "7", "TrainingCount 7"},
      {13, "0", "EmphasisColour 0"},
      {14, "16", "MainColour 16"},
      {15, "16", "SquadSize 16 is out of range 17..21"},
      {15, "22", "SquadSize 22"},
      {19, "5", "Quarter 5"},
      {20, "2", "QuarterStartWeek 2"},
      {24, "3", "MatchMode 3"},
      {25, "0", "MatchSpeed 0"},
      {27, "32", "GameDate.Day 32"},
      {28, "13", "GameDate.Month 13"},
      {59, "Goalie", "TransferList.Position[1] \"Goalie\" is not a position"},
      // What the file holds is quoted escaped, never sent to the terminal as it is.
      {59, "\x1b[2J\x07", "TransferList.Position[1] \"\\x1b[2J\\x07\" is not a position"},
      // A 16-bit item keeps its low bits, but the report quotes the number of the file.
      {11, "65636", "TrainingCount 65636 is out of range 0..6"},
      {8, "65556", "CaptainIndex 65556 is out of range 0..19"},
      {686 + 40 * n, "Striker", "Squad.Position[1]"},
      {695 + 40 * n, "x", "Squad.Status[1] is not 0, i or s"},
      {687 + 52 * n, "0", "Fixtures[1] 0 is out of range 1..10"},
      {776 + 52 * n, "11", "Fixtures[90] 11"},
      {815 + 52 * n, "37", "PaymentsLeft 37"},
      {817 + 52 * n, "11", "StatementCount 11 is out of range 0..10"},
      {817 + 52 * n, "-1", "StatementCount -1"},
      {819 + 52 * n, "20", "TransferMarketRow 20"},
      {820 + 52 * n, "5", "TransferMarketTop 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " = " + c.value);
    std::vector<std::string> edited = lines;
    edited[static_cast<std::size_t>(c.line - 1)] = c.value;
    WriteBytes(dir.File("saved.dat"), JoinLines(edited));
    ProgramRun run(dir);
    run.game.state.ManagerDivision = 3;
    try {
      RestoreGame(run.game);
      ADD_FAILURE() << "restored";
    } catch (const FatalFileError& error) {
      EXPECT_NE(
          std::string(error.what())
              .find(dir.Prefix() + "saved.dat line " + std::to_string(c.line) + ": " + c.expected),
          std::string::npos)
          << error.what();
    }
    EXPECT_EQ(run.game.state.ManagerDivision, 3);  // nothing of the file was taken
  }
}

// Items that a real game always leaves in agreement: the captain's flag and index, a
// player's absence and the week, the credit limit and the division, the sponsorship and
// its payments. A file in which they disagree is refused at the line at fault.
TEST_F(SavedGameTest, ItemsThatNoGameLeavesInDisagreementAreRefused) {
  const int n = 19;
  const int week = 7;
  {
    ProgramRun writer(dir);
    GameState& s = writer.game.state;
    RandomFill(8).FillAtWeek(s, n, 0, week, 3, 2004);
    s.ManagerDivision = 2;
    s.CreditLimit = 2500000;
    for (int place = 1; place <= n; ++place) {
      PlayerRecord& player = s.Squad[place];
      player.Status = kAvailable;
      player.ReturnWeek = 0;
      player.IsCaptain = place == 3;
    }
    s.CaptainIndex = 3;
    s.Squad[17].Status = kInjured;
    s.Squad[17].ReturnWeek = 9;
    // Signed at the menu of week 5 and paid after the matches of weeks 6 and 7.
    s.SponsorActive = true;
    s.SponsorName = s.Sponsors[2].Name;
    s.SponsorAmount = 500000;
    s.SponsorEndWeek = 5;
    s.PaymentsLeft = 34;
    writer.Save();
  }
  const std::vector<std::string> lines = Lines(ReadBytes(dir.File("saved.dat")));
  const auto squadLine = [](int p, int item) { return 686 + 40 * n + 12 * (p - 1) + item; };
  const auto flag = [&](int p) { return squadLine(p, 11); };
  const auto status = [&](int p) { return squadLine(p, 9); };
  const auto returnWeek = [&](int p) { return squadLine(p, 10); };
  const int sponsorName = 811 + 52 * n, amount = 812 + 52 * n, endWeek = 813 + 52 * n,
            active = 814 + 52 * n, paymentsLeft = 815 + 52 * n;
  struct Edit {
    int line;
    std::string value;
  };
  struct Case {
    std::vector<Edit> edits;
    int reportedLine;  // 0: the file is a game's and restores
    std::string expected;
  };
  std::vector<Edit> allCaptains;
  for (int p = 1; p <= n; ++p) allCaptains.push_back({flag(p), "TRUE"});
  const std::vector<Case> cases = {
      {allCaptains, flag(2), "Squad.IsCaptain[2] makes a second captain beside place 1"},
      {{{flag(3), "FALSE"}, {flag(7), "TRUE"}},
       flag(7),
       "Squad.IsCaptain[7] is set but CaptainIndex is 3"},
      {{{flag(3), "FALSE"}}, 8, "CaptainIndex 3 names a player who is not captain"},
      {{{flag(3), "FALSE"}, {8, "0"}}, 0, ""},  // nobody was available to be captain
      {{{status(3), "i"}, {returnWeek(3), "9"}}, status(3), "Squad.Status[3] i is the captain's"},
      {{{returnWeek(17), "0"}},
       returnWeek(17),
       "Squad.ReturnWeek[17] 0 is no return week of a player out at week 7 (8..14)"},
      {{{returnWeek(17), "7"}}, returnWeek(17), "Squad.ReturnWeek[17] 7"},
      {{{returnWeek(17), "15"}}, returnWeek(17), "Squad.ReturnWeek[17] 15"},
      {{{returnWeek(17), "8"}}, 0, ""},
      {{{returnWeek(17), "14"}}, 0, ""},
      {{{status(18), "s"}}, returnWeek(18), "Squad.ReturnWeek[18] 0"},
      {{{squadLine(1, 3), "Great"}}, squadLine(1, 3), "Squad.Morale[1] \"Great\" is not a morale"},
      {{{6, "-5"}}, 6, "CreditLimit -5 is not the credit limit of division 2 (2500000)"},
      {{{6, "10000000"}}, 6, "CreditLimit 10000000"},
      {{{endWeek, "0"}}, endWeek, "SponsorEndWeek 0 is out of range 1..36"},
      {{{active, "FALSE"}}, endWeek, "SponsorEndWeek 5 is set with no sponsorship running"},
      {{{active, "FALSE"}, {endWeek, "0"}}, paymentsLeft, "PaymentsLeft 34 is not 36"},
      // A sponsorship that finished leaves its name and amount behind.
      {{{active, "FALSE"}, {endWeek, "0"}, {paymentsLeft, "36"}}, 0, ""},
      {{{paymentsLeft, "36"}},
       paymentsLeft,
       "PaymentsLeft 36 does not match a sponsorship ending in week 5 at week 7 (34 expected)"},
      {{{endWeek, "8"}, {paymentsLeft, "1"}}, 0, ""},  // signed at week 8 of the last season
      {{{sponsorName, "Nobody"}}, sponsorName, "SponsorName is none of the sponsors' names"},
      {{{amount, "123"}}, amount, "SponsorAmount 123 is no amount a sponsor offers"},
      {{{amount, "10000000"}}, 0, ""},  // signed in the Premier League
  };
  for (const Case& c : cases) {
    std::vector<std::string> edited = lines;
    std::string trace;
    for (const Edit& edit : c.edits) {
      edited[static_cast<std::size_t>(edit.line - 1)] = edit.value;
      trace += " line " + std::to_string(edit.line) + " = " + edit.value;
    }
    SCOPED_TRACE(trace);
    WriteBytes(dir.File("saved.dat"), JoinLines(edited));
    ExpectRestoreRefusal(c.reportedLine, c.expected);
  }
}

// States that a game carrying return weeks a week early, or counting a sponsorship by its
// end week alone, leaves around a season's end, though this game never does: each restores,
// and the absence is then counted as this game counts it, so that the player is back in a
// week the counter meets.
TEST_F(SavedGameTest, StatesOfEarlyCarriedAbsencesRestoreAndPlayOn) {
  struct Case {
    const char* what;
    int week;
    int16_t returnWeek;
    int16_t paymentsLeft;        // of a sponsorship signed at week 1, ending in week 1
    int16_t restoredReturnWeek;  // 0: available again
  };
  const std::vector<Case> cases = {
      {"carried at counter 36, due in week 40", 36, 4, 1, 40},
      {"carried at counter 36, due in week 37", 36, 1, 1, 37},
      {"hurt in the last week, never carried", 1, 43, 0, 7},
      {"due after the last week, never back", 1, 1, 0, 0},
      {"a sponsorship two seasons on", 1, 5, -36, 5},
      {"a sponsorship paid past its end in the season", 10, 12, -9, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      ProgramRun writer(dir);
      GameState& s = writer.game.state;
      RandomFill(8).FillAtWeek(s, 19, 0, c.week, 3, 2004);
      for (int place = 1; place <= 19; ++place) {
        s.Squad[place].Status = kAvailable;
        s.Squad[place].ReturnWeek = 0;
        s.Squad[place].IsCaptain = place == 3;
      }
      s.CaptainIndex = 3;
      s.Squad[17].Status = kInjured;
      s.Squad[17].ReturnWeek = c.returnWeek;
      s.SponsorActive = true;
      s.SponsorName = s.Sponsors[2].Name;
      s.SponsorAmount = 500000;
      s.SponsorEndWeek = 1;
      s.PaymentsLeft = c.paymentsLeft;
      writer.Save();
    }
    ProgramRun run(dir);
    ASSERT_NO_THROW(RestoreGame(run.game));
    const PlayerRecord& player = run.game.state.Squad[17];
    EXPECT_EQ(player.ReturnWeek, c.restoredReturnWeek);
    EXPECT_EQ(player.Status, c.restoredReturnWeek == 0 ? kAvailable : kInjured);
    EXPECT_EQ(run.game.state.PaymentsLeft, c.paymentsLeft);
  }
}

TEST_F(SavedGameTest, RoundThatRepeatsASlotIsRefused) {
  const int n = 19;
  std::vector<std::string> lines = Lines(SaveFilled(n, 0));
  const int round3 = 687 + 52 * n + 20;  // first line of the third round
  lines[static_cast<std::size_t>(round3 + 4 - 1)] = lines[static_cast<std::size_t>(round3 - 1)];
  WriteBytes(dir.File("saved.dat"), JoinLines(lines));
  ProgramRun run(dir);
  try {
    RestoreGame(run.game);
    ADD_FAILURE() << "restored";
  } catch (const FatalFileError& error) {
    EXPECT_NE(std::string(error.what()).find("Fixtures[25] repeats slot"), std::string::npos)
        << error.what();
  }
}

// The game always writes every line, each with its line end: a file cut short anywhere,
// even by its last byte, lost something and is refused, naming the line it stops in.
TEST_F(SavedGameTest, TruncatedFileIsRefusedWithTheLineItEndsIn) {
  const std::string whole = SaveFilled(19, 5);
  const int lastLine = 834 + 52 * 19 + 7 * 5;
  const std::size_t lastLineStart = whole.rfind("\r\n", whole.size() - 3) + 2;
  struct Case {
    std::size_t keep;
    int line;
  };
  const std::vector<Case> cases = {
      {0, 1},
      {3, 2},  // "1\r\n" and the "4" of line 2 without its line end
      {lastLineStart, lastLine},
      {whole.size() - 3, lastLine},
      {whole.size() - 2, lastLine},
      {whole.size() - 1, lastLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kept " + std::to_string(c.keep) + " bytes");
    WriteBytes(dir.File("saved.dat"), whole.substr(0, c.keep));
    ProgramRun run(dir);
    try {
      RestoreGame(run.game);
      ADD_FAILURE() << "restored";
    } catch (const FatalFileError& error) {
      EXPECT_EQ(std::string(error.what()), dir.Prefix() + "saved.dat line " +
                                               std::to_string(c.line) + ": the file ends early");
    }
  }
  for (std::size_t keep = 1; keep < whole.size(); keep += 997) {
    WriteBytes(dir.File("saved.dat"), whole.substr(0, keep));
    ProgramRun run(dir);
    EXPECT_THROW(RestoreGame(run.game), FatalFileError) << "kept " << keep << " bytes";
  }
}

// The calendar's items follow from the week at every menu; a file in which they disagree
// would play a round past the fixture table or never turn its quarter.
TEST_F(SavedGameTest, CalendarThatNoGameCouldWriteIsRefused) {
  ProgramRun writer(dir);
  RandomFill(4).FillAtWeek(writer.game.state, 19, 0, 1, 5, 2000);  // 5/8/2000, week 1
  writer.Save();
  const std::vector<std::string> lines = Lines(ReadBytes(dir.File("saved.dat")));
  struct Case {
    int line;
    std::string value;
    int reportedLine;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {10, "81", 10, "FixtureCursor 81 does not match week 1 (1 expected)"},
      {3, "5", 30, "GameDate.Week 1 is not the week of MatchCounter 5"},
      {19, "2", 19, "Quarter 2 does not match week 1 (1 expected)"},
      {20, "10", 20, "QuarterStartWeek 10 does not match week 1 (1 expected)"},
      {17, "TRUE", 17, "QuarterTurned 1 does not match week 1 (0 expected)"},
      {21, "1999", 21, "SeasonYears[1] 1999 is out of range 2000..9998"},
      {21, "9999", 21, "SeasonYears[1] 9999 is out of range 2000..9998"},
      {22, "2000", 22, "SeasonYears[2] 2000 is out of range 2001..2001"},
      {29, "2002", 29, "GameDate.Year 2002 is out of range 2000..2001"},
      {29, "2001", 29, "GameDate 5/8/2001 is no date of week 1 of the season 2000/2001"},
      {28, "9", 29, "GameDate 5/9/2000 is no date of week 1"},
      {27, "31", 0, ""},  // 31 August is a season's first day too
      {28, "2", 29, "GameDate 5/2/2000 is no date of week 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " = " + c.value);
    std::vector<std::string> edited = lines;
    edited[static_cast<std::size_t>(c.line - 1)] = c.value;
    WriteBytes(dir.File("saved.dat"), JoinLines(edited));
    ExpectRestoreRefusal(c.expected.empty() ? 0 : c.reportedLine, c.expected);
  }
}

// A file from outside is checked as Restore Game reads a saved game, and a refusal names
// the file as the player knows it, not by where the check read it.
TEST_F(SavedGameTest, ACheckedFileIsRefusedUnderItsOwnName) {
  const std::string good = SaveFilled(19, 2);
  struct Case {
    std::string bytes;
    std::string report;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {good, ""},
      // The reader stops after the last item, as Restore Game does.
      {good + "text after the last line\r\n", ""},
      {"9\r\n1\r\n", "my save.dat line 1: ManagerDivision 9 is out of range 1..4"},
      {std::string(5000, 'x'), "cannot read my save.dat: line 1 is longer than 4096 bytes"},
  };
  const std::string offered = dir.File("offered.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    WriteBytes(offered, c.bytes);
    try {
      CheckSavedGame(offered, "my save.dat");
      EXPECT_EQ(c.report, "") << "accepted";
    } catch (const SavedGameRefused& refused) {
      EXPECT_EQ(refused.Report(), c.report);
    }
  }
}

TEST_F(SavedGameTest, MissingFileIsFatalWithItsPathAndReason) {
  ProgramRun run(dir);
  try {
    RestoreGame(run.game);
    ADD_FAILURE() << "restored";
  } catch (const FatalFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot open " + dir.Prefix() + "saved.dat: No such file or directory");
  }
}

}  // namespace
}  // namespace zelvorn
