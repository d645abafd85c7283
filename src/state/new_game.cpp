/*
 * Builds the start of a new game on top of the loaded league file. SetUpNewGame runs the steps in
 * order: start values, squad, captain, absences, sponsors, transfer market. They share the one
 * GameState and the one random generator, so moving or adding a draw changes the whole game that a
 * given seed produces. The manager's division, set beforehand, decides the scale of money and
 * which clubs supply the market.
 */
#include "state/new_game.h"

#include "state/captain.h"
#include "state/narrowing.h"
#include "state/players.h"

namespace zelvorn {

namespace {

// A sponsor offers 3 to 10 steps of a million in the Premier League, of 100,000 elsewhere.
constexpr int kLeastSponsorSteps = 3;
constexpr int kMostSponsorSteps = 10;
int32_t SponsorAmountStep(int division) {
  return division == 1 ? 1000000 : 100000;
}

}  // namespace

void SetUpNewGame(Game& game, std::string_view managerName) {
  GameState& state = game.state;
  state.ManagersClub().ManagerName = managerName.empty() ? "Unknown" : managerName;
  // Comes before the draws below because it sets MatchCounter, from which InitialUnavailable
  // counts the return weeks.
  InitNewGameState(game);
  // The squad must reach place 19, since InitialUnavailable marks players at places 17 to 19.
  for (int place = 1; place <= state.SquadSize; ++place) {
    CreateSquadPlayer(game, To16(place));
  }
  AppointCaptain(game);
  // Must follow the squad's creation, which would set these players back to available.
  InitialUnavailable(game, state.MatchCounter);
  ShuffleSponsors(game);
  FillTransferList(game);
}

int32_t CreditLimitOf(int16_t division) {
  return division == 1 ? 10000000 : 2500000;
}

void StartFinances(GameState& state, int16_t division) {
  state.Balance = division == 1 ? 20000000 : 2500000;
  state.CreditLimit = CreditLimitOf(division);
  state.LoanOwed = 0;
}

void InitNewGameState(Game& game) {
  GameState& state = game.state;
  const int16_t division = state.ManagerDivision;
  state.FitnessAvailable = true;
  state.Formation = 1;
  state.LeaguesWon = 0;
  state.MatchCounter = 1;
  state.FixtureCursor = 1;
  state.TrainingCount = 0;
  state.SaveCount = 0;
  state.QuarterStartWeek = 1;
  state.Quarter = 1;
  StartFinances(state, division);
  // Any day from 1 to 31 is valid, as the season starts in August.
  state.GameDate.Day = To16(game.RandomBetween(1, 31));
  state.GameDate.Month = kSeasonStartMonth;
  state.GameDate.Year = kFirstSeasonYear;
  state.GameDate.Week = 1;
  state.MatchMode = kCommentaryOn;
  state.MatchSpeed = 2;
  state.scratch.EditNamesChoice = 1;
  state.SeasonYears[1] = state.GameDate.Year;
  state.SeasonYears[2] = To16(state.GameDate.Year + 1);
  // No sponsor yet.
  state.SponsorEndWeek = 0;
  state.PaymentsLeft = 36;
  state.SponsorActive = false;
  state.SponsorName = "";
  state.TransferMarketRow = 10;
  state.TransferMarketTop = 0;
}

void FillTransferList(Game& game) {
  GameState& state = game.state;
  const int16_t division = state.ManagerDivision;
  const int16_t slot = state.ManagerSlot;
  // No player is listed twice: one flag per (division, slot, place).
  IndexedArray<IndexedArray<IndexedArray<bool, 1, kLeaguePlayers>, 1, kClubsPerDivision>, 1,
               kDivisions>
      listed{};
  // Draws are repeated until they hit a free player. That ends, because even the Premier League
  // offers 9 clubs of 19 players, 171 for 53 listings.
  for (TransferListing& listing : state.TransferList) {
    int place = 0;
    int fromDivision = 0;
    int fromSlot = 0;
    do {
      place = game.RandomBetween(1, kLeaguePlayers);
      if (division == 1) {
        // The other nine clubs of the Premier League.
        fromDivision = 1;
        do {
          fromSlot = game.RandomBetween(1, kClubsPerDivision);
        } while (fromSlot == slot);
      } else {
        // The two other lower divisions, never from a club with the manager's slot number.
        do {
          // Both are drawn again after a miss. A manager in division 3, slot 4 gets players from
          // divisions 2 and 4, from slots other than 4.
          fromSlot = game.RandomBetween(1, kClubsPerDivision);
          fromDivision = game.RandomBetween(2, kDivisions);
        } while (fromDivision == division || fromSlot == slot);
      }
    } while (listed[fromDivision][fromSlot][place]);
    listed[fromDivision][fromSlot][place] = true;
    // Other clubs' players have only names, so the skill is invented here.
    const int skill = game.RandomBetween(1, 9);
    const TeamRecord& club = state.Teams[fromDivision][fromSlot];
    listing.Name = club.PlayerNames[place];
    listing.Team = club.Name;
    // The price follows the seller's division: skill 7 costs 7,000,000 from the Premier League and
    // 700,000 from below.
    listing.Price = PriceForSkill(To16(fromDivision), To16(skill));
    listing.Skill = To16(skill);
    listing.Position = PositionForPlace(game, place);
  }
}

void InitialUnavailable(Game& game, int16_t matchCounter) {
  constexpr int kFirstReserve = 17;
  constexpr int kLastReserve = 19;
  IndexedArray<bool, kFirstReserve, kLastReserve> drawn{};
  // At most two of the three places are taken, so the search for a free one ends.
  const int count = game.RandomBetween(1, 2);
  for (int i = 0; i < count; ++i) {
    const char letter = game.RandomBetween(1, 2) == 1 ? kSuspended : kInjured;
    int place = 0;
    do {
      place = game.RandomBetween(kFirstReserve, kLastReserve);
    } while (drawn[place]);
    drawn[place] = true;
    PlayerRecord& player = game.state.Squad[place];
    player.Status = letter;
    // An injury keeps a player out longer than a suspension.
    const int weeks = game.RandomBetween(1, letter == kInjured ? kLongestAbsenceWeeks : 5);
    player.GamesOff = To16(weeks);
    // With matchCounter 1 and 4 weeks out, the player returns in week 5.
    player.ReturnWeek = To16(matchCounter + weeks);
  }
}

void ShuffleSponsors(Game& game) {
  const int16_t division = game.state.ManagerDivision;
  auto& sponsors = game.state.Sponsors;
  IndexedArray<Text<10>, 1, kSponsorCount> names;
  // The names are copied first because the loop below overwrites the list it draws from.
  for (int i = 1; i <= kSponsorCount; ++i) names[i] = sponsors[i].Name;
  IndexedArray<bool, 1, kSponsorCount> taken{};
  for (int i = 1; i <= kSponsorCount; ++i) {
    int pick = 0;
    // Taken names are drawn again, so each name is used exactly once.
    do {
      pick = game.RandomBetween(1, kSponsorCount);
    } while (taken[pick]);
    taken[pick] = true;
    sponsors[i].Name = names[pick];
    sponsors[i].Amount =
        game.RandomBetween(kLeastSponsorSteps, kMostSponsorSteps) * SponsorAmountStep(division);
  }
}

bool IsSponsorAmount(int32_t amount) {
  // Division 2 stands for all lower divisions, which share one step. 1,000,000 passes as ten small
  // steps; 2,000,000 fails, being two large steps or twenty small ones; zero fails too.
  for (const int division : {1, 2}) {
    const int32_t step = SponsorAmountStep(division);
    if (amount % step == 0 && amount / step >= kLeastSponsorSteps &&
        amount / step <= kMostSponsorSteps) {
      return true;
    }
  }
  return false;
}

}  // namespace zelvorn
