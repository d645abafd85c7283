#pragma once

#include <cstdint>
#include <string>

#include "console/palette.h"
#include "state/indexed_array.h"
#include "state/text.h"

namespace zelvorn {

inline constexpr int kDivisions = 4;
inline constexpr int kClubsPerDivision = 10;
inline constexpr int kMaxSquadSize = 21;
inline constexpr int kMinSquadSize = 17;
// Places 1..11 of the squad are the team, 12..16 the substitutes, the rest reserves.
inline constexpr int kTeamPlaces = 11;
inline constexpr int kLastSubstitute = 16;
inline constexpr int kLeaguePlayers = 19;  // player names per club in the league file
inline constexpr int kTransferListings = 53;
inline constexpr int kMarketListings = 30;  // listings 31..53 are reserves
inline constexpr int kTransferReserves = 23;
inline constexpr int kSponsorCount = 16;
inline constexpr int kStatementCapacity = 10;
inline constexpr int kRefereeCount = 13;
inline constexpr int kFixtureEntries = 90;
inline constexpr int kSeasonWeeks = 36;
// The longest a player is ever out: an injury of seven weeks.
inline constexpr int kLongestAbsenceWeeks = 7;
// A quarter is nine match weeks, turned at the menu of weeks 10, 19 and 28.
inline constexpr int kQuarterWeeks = 9;
// The first week of the second, third or fourth quarter: its menu turns home and away.
inline constexpr bool IsQuarterTurnWeek(int week) {
  return week > 1 && week < kSeasonWeeks && (week - 1) % kQuarterWeeks == 0;
}
// Every season starts in August; the first one is 2000/2001.
inline constexpr int kSeasonStartMonth = 8;
inline constexpr int kFirstSeasonYear = 2000;
// The main menu's first entry, "Play Match", stands on this row; the shell's table of
// entries gives the rest.
inline constexpr int16_t kFirstMainMenuRow = 12;

struct TeamRecord {
  Text<15> Name;
  int16_t Played = 0;
  int16_t Won = 0;
  int16_t Drawn = 0;
  int16_t Lost = 0;
  int16_t GoalsFor = 0;
  int16_t GoalsAgainst = 0;
  int16_t Points = 0;
  int16_t MatchGoals = 0;
  Text<20> ManagerName;
  IndexedArray<Text<11>, 1, kMaxSquadSize> PlayerNames;
  bool operator==(const TeamRecord&) const = default;
};

// A player of the manager's own squad; other clubs have names only.
struct PlayerRecord {
  Text<8> Position;
  Text<8> Morale;
  int32_t Price = 0;
  int32_t Wages = 0;
  int16_t Skill = 0;
  int16_t GoalsScored = 0;
  int16_t Age = 0;
  int16_t ContractYears = 0;
  int16_t GamesOff = 0;
  char Status = '\0';  // '0' available, 'i' injured, 's' suspended
  int16_t ReturnWeek = 0;
  bool IsCaptain = false;
  bool operator==(const PlayerRecord&) const = default;
};

inline constexpr char kAvailable = '0';
inline constexpr char kInjured = 'i';
inline constexpr char kSuspended = 's';

// Only an available player can be picked, swapped, sold, made captain or moved into the side.
inline bool IsAvailable(const PlayerRecord& player) {
  return player.Status == kAvailable;
}

// The positions by their number in PositionNames.
inline constexpr int kKeeper = 1;
inline constexpr int kDefender = 2;
inline constexpr int kMidfielder = 3;
inline constexpr int kForward = 4;

struct TransferListing {
  Text<11> Name;
  int32_t Price = 0;
  Text<15> Team;
  Text<8> Position;
  int16_t Skill = 0;
  bool operator==(const TransferListing&) const = default;
};

struct SponsorOffer {
  Text<10> Name;
  int32_t Amount = 0;
  bool operator==(const SponsorOffer&) const = default;
};

// A player of another club of the manager's division who offers to join this week.
struct JoiningPlayer {
  int16_t Division = 0;
  int16_t Slot = 0;
  int16_t Place = 0;  // of his name among his club's PlayerNames
  int16_t Skill = 0;
  int32_t Price = 0;
  int32_t Wages = 0;
  Text<8> Position;
};

struct StatementEntry {
  int16_t Day = 0;
  int16_t Month = 0;
  int16_t Year = 0;
  int16_t Week = 0;
  Text<10> Activity;
  int32_t PaidOut = 0;
  int32_t PaidIn = 0;
  int32_t BalanceAfter = 0;
  bool operator==(const StatementEntry&) const = default;
};

struct Date {
  int16_t Day = 0;
  int16_t Month = 0;
  int16_t Year = 0;
  int16_t Week = 0;
  bool operator==(const Date&) const = default;
};

struct MatchSideStats {
  int16_t ShotsOnTarget = 0;
  int16_t ShotsOffTarget = 0;
  int16_t Penalties = 0;
  int16_t Injured = 0;
  int16_t SentOff = 0;
  bool operator==(const MatchSideStats&) const = default;
};

struct LeagueTableRow {
  int16_t Points = 0;
  int16_t ClubSlot = 0;
  bool IsManagersClub = false;
  bool operator==(const LeagueTableRow&) const = default;
};

// MatchMode: the manager's match is played live with commentary, or only its result shown.
inline constexpr int16_t kCommentaryOn = 1;
inline constexpr int16_t kCommentaryOff = 2;

// What one screen leaves for a later one within a run. No saved game holds any of it: a
// restored game starts it afresh, as start-up does.
struct ScratchState {
  // The match of the week, and the table after it, which the manager's information shows
  // until the next match.
  IndexedArray<MatchSideStats, 1, 2> MatchStats;
  IndexedArray<LeagueTableRow, 1, kClubsPerDivision> LeagueTable;
  // The item of "Edit Names", kept while the Options menu is open.
  int16_t EditNamesChoice = 0;
  // Working tables of the generators and the season's end.
  IndexedArray<bool, 2, 4> PositionBag;
  IndexedArray<int16_t, 1, kDivisions> ChampionSlot;
  IndexedArray<int16_t, 1, kDivisions - 1> BottomSlot;
  JoiningPlayer JoiningOffer;
};

// The whole game: one instance lives from start-up to exit. Everything starts zero, false
// or empty except the settings given a value here.
struct GameState {
  // Settings that change at run time.
  int16_t MainColour = palette::kBrown;
  int16_t EmphasisColour = palette::kRed;
  int16_t SquadSize = 19;
  // Directory prefix of every data file, ending in "/". Kept whole: a cut path would
  // open the wrong files.
  std::string DataDir;
  // Directory prefix of saved.dat, ending in "/": the data folder itself, or the player's
  // own folder when the data is an installed game's, which nobody may write to; empty
  // when the player has no folder for it.
  std::string SaveDir;
  // The player's own folder need not exist before the first save, which makes it private,
  // and a new saved.dat in it too.
  bool MakeSaveDir = false;
  // How the screens name the saved game where its path would mislead; empty for none. A
  // replay saves in a scratch folder of a random name, which no replayed screen may show
  // (two replays of one game must show the same), and a browser's player knows no folders.
  std::string ShownSave;

  IndexedArray<IndexedArray<TeamRecord, 1, kClubsPerDivision>, 1, kDivisions> Teams;
  IndexedArray<PlayerRecord, 1, kMaxSquadSize> Squad;

  IndexedArray<TransferListing, 1, kTransferListings> TransferList;
  IndexedArray<bool, 1, kTransferReserves> ReserveUsed;
  int16_t TransferMarketRow = 0;  // 10..19 in a game
  int16_t TransferMarketTop = 0;  // 0, 10 or 20

  IndexedArray<SponsorOffer, 1, kSponsorCount> Sponsors;
  Text<10> SponsorName;
  int32_t SponsorAmount = 0;
  int16_t SponsorEndWeek = 0;
  bool SponsorActive = false;
  int16_t PaymentsLeft = 0;

  int32_t Balance = 0;
  int32_t LoanOwed = 0;
  int32_t CreditLimit = 0;

  IndexedArray<StatementEntry, 1, kStatementCapacity> Statement;
  IndexedArray<Text<10>, 1, kRefereeCount> Referees;

  // Calendar and fixtures.
  Date GameDate;
  IndexedArray<int16_t, 1, 2> SeasonYears;
  IndexedArray<int16_t, 1, kFixtureEntries> Fixtures;
  int16_t FixtureCursor = 0;
  int16_t QuarterStartWeek = 0;
  int16_t Quarter = 0;
  bool QuarterTurned = false;
  IndexedArray<int16_t, 1, 12> MonthDays{};

  // Options.
  int16_t MatchMode = 0;   // kCommentaryOn or kCommentaryOff
  int16_t MatchSpeed = 0;  // 1 Slow, 2 Normal, 3 Fast

  // The running game: the main menu's place, the manager's club and side, the season's
  // counts and the number of statement lines. Each is changed by the operation whose rule
  // it is, wherever in the week that runs: a payment books its line and counts it, View
  // Squad sets the formation and the captain, the season's end counts the titles.
  int16_t MenuChoice = 0;   // not saved
  int16_t MainMenuRow = 0;  // not saved: kFirstMainMenuRow after start-up and a restore
  int16_t ManagerDivision = 0;
  int16_t ManagerSlot = 0;
  int16_t Formation = 0;
  int16_t CaptainIndex = 0;
  bool CaptainLost = false;  // not saved
  bool FitnessAvailable = false;
  int16_t TrainingCount = 0;
  int16_t SaveCount = 0;
  bool SavedThisSeason = false;  // not saved
  int16_t StatementCount = 0;
  int16_t LeaguesWon = 0;
  int16_t MatchCounter = 0;
  bool ExitConfirmed = false;  // not saved

  // Never saved.
  ScratchState scratch;

  GameState();
  TeamRecord& ManagersClub() { return Teams[ManagerDivision][ManagerSlot]; }
  const TeamRecord& ManagersClub() const { return Teams[ManagerDivision][ManagerSlot]; }
};

// Visits the forty clubs in the order the data files list them: division 1 slots 1..10,
// then divisions 2, 3 and 4.
template <typename Visit>
void ForEachClub(GameState& state, Visit visit) {
  for (int division = 1; division <= kDivisions; ++division) {
    for (int slot = 1; slot <= kClubsPerDivision; ++slot) visit(state.Teams[division][slot]);
  }
}

// Fixed tables: the texts are exactly these.
extern const IndexedArray<Text<8>, 1, 4> PositionNames;
inline bool IsKeeper(const PlayerRecord& player) {
  return player.Position == PositionNames[kKeeper];
}
extern const IndexedArray<Text<7>, 1, 3> MoraleNames;
extern const IndexedArray<Text<5>, 1, 5> FormationNames;
extern const IndexedArray<Text<20>, 1, 7> EventPhrases;
extern const IndexedArray<Text<2>, 1, 4> OrdinalSuffixes;
extern const IndexedArray<Text<9>, 1, 3> ContractExtras;
extern const IndexedArray<Text<12>, 1, 15> ColourNames;
extern const IndexedArray<Text<3>, 1, 2> OnOffNames;
extern const IndexedArray<Text<6>, 1, 3> SpeedNames;
extern const IndexedArray<Text<7>, 1, 3> EditNamesNames;
extern const IndexedArray<int16_t, 1, 4> SponsorColumnShift;

inline constexpr const char* SavedGameFileName = "saved.dat";
inline constexpr const char* LeagueFileName = "details.dat";
inline constexpr const char* HelpFileName = "help.txt";
inline constexpr const char* TipsFileName = "tips.txt";

// Timings in milliseconds; those of one screen only live with that screen.
inline constexpr int16_t ScrollDelay = 50;
inline constexpr int16_t CupFlashDelay = 100;

}  // namespace zelvorn
