/*
 * Examines a whole game state at a menu and returns the broken rules as lines of text, without
 * changing the state. One entry point runs seven groups of checks that share a collector, so that
 * findings add up instead of ending the look at the first. Those checks need a single state; the
 * Continuity object remembers club names, sponsor names and the manager's players from one call to
 * the next and compares them. A deliberate club rename must be passed to it before the following
 * check, or it is reported.
 */
#include "soak/invariants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "console/table_index.h"

namespace zelvorn::soak {

namespace {

// Collects the broken rules of one look at the state.
class Findings {
 public:
  // Goes on after a failure, so one look can report several broken rules. The text is built by the
  // caller even when the rule holds, so building it must be valid in both cases.
  void Require(bool holds, const std::string& what) {
    if (!holds) lines_.push_back(what);
  }
  void InRange(const char* name, int64_t value, int64_t lo, int64_t hi) {
    Require(value >= lo && value <= hi, std::string(name) + " is " + std::to_string(value) +
                                            ", not in " + std::to_string(lo) + ".." +
                                            std::to_string(hi));
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

template <typename Table>
bool OneOf(const Table& table, const std::string& text) {
  return std::any_of(table.begin(), table.end(),
                     [&](const auto& entry) { return entry.Str() == text; });
}

std::string Where(int division, int slot) {
  return "club " + std::to_string(division) + "/" + std::to_string(slot);
}

void CheckSettings(const GameState& s, Findings& f) {
  f.InRange("MainColour", s.MainColour, 1, 15);
  f.InRange("EmphasisColour", s.EmphasisColour, 1, 15);
  f.InRange("MatchMode", s.MatchMode, 1, 2);
  f.InRange("MatchSpeed", s.MatchSpeed, 1, 3);
  f.InRange("ManagerDivision", s.ManagerDivision, 1, kDivisions);
  f.InRange("ManagerSlot", s.ManagerSlot, 1, kClubsPerDivision);
  f.InRange("Formation", s.Formation, 1, 5);
  f.InRange("TrainingCount", s.TrainingCount, 0, 6);
  // The eleventh run of a season counts its refused save too.
  f.InRange("SaveCount", s.SaveCount, 0, 11);
  f.InRange("MainMenuRow", s.MainMenuRow, 12, 20);
  f.InRange("MenuChoice", s.MenuChoice, 1, 9);
  f.InRange("LeaguesWon", s.LeaguesWon, 0, INT16_MAX);
  f.InRange("TransferMarketRow", s.TransferMarketRow, 10, 19);
  f.Require(s.TransferMarketTop == 0 || s.TransferMarketTop == 10 || s.TransferMarketTop == 20,
            "TransferMarketTop is " + std::to_string(s.TransferMarketTop));
}

void CheckSquad(const GameState& s, Findings& f) {
  f.InRange("SquadSize", s.SquadSize, kMinSquadSize, kMaxSquadSize);
  // The loops below use the size as an index limit, so with a size out of range only that one
  // finding is made here.
  if (s.SquadSize < kMinSquadSize || s.SquadSize > kMaxSquadSize) return;
  const TeamRecord& club = s.ManagersClub();
  int captains = 0;
  int captainPlace = 0;
  bool availableInTeam = false;
  for (int place = 1; place <= s.SquadSize; ++place) {
    const PlayerRecord& p = s.Squad[place];
    const std::string who = "squad place " + std::to_string(place) + " ";
    f.Require(!club.PlayerNames[place].Empty(), who + "has no name");
    f.Require(OneOf(PositionNames, p.Position.Str()),
              who + "position \"" + p.Position.Str() + "\"");
    f.Require(OneOf(MoraleNames, p.Morale.Str()), who + "morale \"" + p.Morale.Str() + "\"");
    // Training stops at 9; the close season's wear-off may take a skill below 1.
    f.Require(p.Skill <= 9, who + "skill " + std::to_string(p.Skill));
    // Drawn at 18..40 and a year older each season. There is no ceiling: a player of 40
    // who moves up into a retiree's place is not tested again that season, and may be
    // spared so again the next.
    f.Require(p.Age >= 18, who + "age " + std::to_string(p.Age));
    f.Require(p.ContractYears >= 1 && p.ContractYears <= 7,
              who + "contract " + std::to_string(p.ContractYears));
    f.Require(p.Price > 0 && p.Wages > 0, who + "price or wages not positive");
    f.Require(p.GoalsScored >= 0 && p.GamesOff >= 0, who + "negative goals or games off");
    f.Require(p.Status == kAvailable || p.Status == kInjured || p.Status == kSuspended,
              who + "status '" + std::string(1, p.Status) + "'");
    // A renewed contract makes a player available at once and leaves his return week
    // standing, so only the unavailable are held to theirs.
    if (p.Status == kAvailable) {
      if (place <= kTeamPlaces) availableInTeam = true;
    } else {
      f.Require(p.ReturnWeek > 0, who + "unavailable without a return week");
    }
    if (p.IsCaptain) {
      ++captains;
      captainPlace = place;
    }
  }
  // A shrinking squad must not leave the captain's flag behind on a place no longer in use.
  for (int place = s.SquadSize + 1; place <= kMaxSquadSize; ++place) {
    f.Require(!s.Squad[place].IsCaptain, "a captain beyond the squad at " + std::to_string(place));
  }
  f.Require(captains <= 1, std::to_string(captains) + " captains");
  if (captains == 1) {
    f.Require(s.CaptainIndex == captainPlace, "CaptainIndex " + std::to_string(s.CaptainIndex) +
                                                  " but the captain is at " +
                                                  std::to_string(captainPlace));
  } else {
    // Having no captain is allowed only while none of the players at places 1 to 11 is available.
    f.Require(!availableInTeam, "no captain though places 1..11 hold an available player");
  }
}

void CheckClubs(const GameState& s, Findings& f) {
  // In the menu of week w the clubs have w - 1 matches behind them: none in week 1, nine in week
  // 10.
  const int played = s.GameDate.Week - 1;
  std::set<std::string> names;
  std::vector<std::string> nameless;  // "club d/s place"
  for (int d = 1; d <= kDivisions; ++d) {
    int goalsFor = 0;
    int goalsAgainst = 0;
    int won = 0;
    int lost = 0;
    for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
      const TeamRecord& c = s.Teams[d][slot];
      const std::string who = Where(d, slot) + " ";
      f.Require(!c.Name.Empty() && !c.ManagerName.Empty(), who + "without a name or manager");
      names.insert(c.Name.Str());
      f.Require(c.Played == played, who + "played " + std::to_string(c.Played) + " in week " +
                                        std::to_string(s.GameDate.Week));
      f.Require(c.Played == c.Won + c.Drawn + c.Lost, who + "played is not won + drawn + lost");
      // A club with 5 wins and 2 draws has 3 x 5 + 2 = 17 points.
      f.Require(c.Points == 3 * c.Won + c.Drawn, who + "points are not 3 x won + drawn");
      const bool own = d == s.ManagerDivision && slot == s.ManagerSlot;
      const int named = own ? s.SquadSize : kLeaguePlayers;
      for (int place = 1; place <= named; ++place) {
        if (c.PlayerNames[place].Empty()) nameless.push_back(who + std::to_string(place));
      }
      goalsFor += c.GoalsFor;
      goalsAgainst += c.GoalsAgainst;
      won += c.Won;
      lost += c.Lost;
    }
    const std::string division = "division " + std::to_string(d) + " ";
    // Clubs meet only within their division, so a 2-1 adds 3 to both goal sums, and one club's win
    // is another's loss.
    f.Require(goalsFor == goalsAgainst, division + "goals for and against differ");
    f.Require(won == lost, division + "wins and losses differ");
  }
  // All gaps are reported in one line. The test for an empty list inside the text is needed
  // because the text is built even when nothing is missing, and front() on an empty vector is
  // undefined.
  f.Require(nameless.empty(), std::to_string(nameless.size()) + " players without a name, " +
                                  (nameless.empty() ? "" : "the first at " + nameless.front()));
  f.Require(names.size() == kDivisions * kClubsPerDivision,
            std::to_string(names.size()) + " different club names");
}

// The calendar at a main menu of week w: the quarter is turned at the first choice of
// weeks 10, 19 and 28, so their first menu still shows the quarter before.
void CheckCalendar(const GameState& s, Findings& f) {
  const Date& date = s.GameDate;
  const int week = date.Week;
  f.Require(s.MatchCounter == week,
            "MatchCounter " + std::to_string(s.MatchCounter) + " in week " + std::to_string(week));
  f.InRange("Week", week, 1, kSeasonWeeks);
  f.InRange("Month", date.Month, 1, 12);
  const bool leap = date.Year % 4 == 0;
  constexpr std::array<int, 13> kMonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month out of range has been reported above and must not index the table.
  if (date.Month >= 1 && date.Month <= 12) {
    f.InRange("Day", date.Day, 1,
              kMonthDays[Index(date.Month)] + (date.Month == 2 && leap ? 1 : 0));
  }
  f.Require(s.SeasonYears[2] == s.SeasonYears[1] + 1, "season years not one apart");
  f.Require(date.Year == s.SeasonYears[1] || date.Year == s.SeasonYears[2],
            "year " + std::to_string(date.Year) + " outside the season");
  // In week 10 before the turn the quarter is 9 / 9 = 1, starting in week 1; after the turn it is
  // 1 + 9 / 9 = 2, starting in week 10. Other weeks have nothing pending: week 12 gives 1 + 11 / 9
  // = 2.
  const bool turnPending = (week == 10 || week == 19 || week == 28) && !s.QuarterTurned;
  const int quarter = turnPending ? (week - 1) / kQuarterWeeks : 1 + (week - 1) / kQuarterWeeks;
  const int start = 1 + kQuarterWeeks * (quarter - 1);
  f.Require(s.Quarter == quarter && s.QuarterStartWeek == start,
            "quarter " + std::to_string(s.Quarter) + " from week " +
                std::to_string(s.QuarterStartWeek) + " in week " + std::to_string(week));
  // Ten fixture entries are used up each week, counted from the quarter's start: the cursor is 1
  // in week 10 after the turn and 21 in week 12, but 91 in week 10 while the turn is pending, just
  // past the ninety entries.
  f.Require(
      s.FixtureCursor == 1 + 10 * (week - start),
      "FixtureCursor " + std::to_string(s.FixtureCursor) + " in week " + std::to_string(week));
}

void CheckFixtures(const GameState& s, Findings& f) {
  std::set<std::pair<int, int>> pairs;
  int managerAtHome = 0;
  for (int round = 0; round < 9; ++round) {
    std::set<int> slots;
    for (int i = 1; i <= 10; ++i) slots.insert(s.Fixtures[10 * round + i]);
    // Ten different whole numbers with 1 as lowest and 10 as highest can only be 1 to 10, so each
    // club plays once in the round.
    f.Require(slots.size() == 10 && *slots.begin() == 1 && *slots.rbegin() == 10,
              "round " + std::to_string(round + 1) + " is no pairing of the ten clubs");
    for (int k = 1; k <= 5; ++k) {
      const int home = s.Fixtures[10 * round + 2 * k - 1];
      const int away = s.Fixtures[10 * round + 2 * k];
      // The lower slot goes first, so 3 at home to 7 and 7 at home to 3 count as the same couple.
      pairs.insert({std::min(home, away), std::max(home, away)});
      if (home == s.ManagerSlot) ++managerAtHome;
    }
  }
  // Ten clubs form 10 x 9 / 2 = 45 couples and nine rounds of five matches make 45 pairings, so 45
  // different ones mean that no couple meets twice.
  f.Require(pairs.size() == 45,
            "the rounds pair only " + std::to_string(pairs.size()) + " of the 45 couples");
  f.Require(managerAtHome == 4 || managerAtHome == 5,
            "the manager's club at home " + std::to_string(managerAtHome) + " times");
}

void CheckMoney(const GameState& s, bool afterWeek, Findings& f) {
  // Purchases and repayments are refused beyond the balance, and the week's interest
  // writes an overdraft off: the balance is never below nothing at a menu.
  if (afterWeek) f.Require(s.Balance >= 0, "balance " + std::to_string(s.Balance));
  f.Require(s.Balance >= 0, "balance " + std::to_string(s.Balance) + " at a menu");
  f.Require(s.LoanOwed >= 0, "loan " + std::to_string(s.LoanOwed));
  f.Require(s.CreditLimit == (s.ManagerDivision == 1 ? 10000000 : 2500000),
            "credit limit " + std::to_string(s.CreditLimit));
  f.InRange("StatementCount", s.StatementCount, 0, kStatementCapacity);
  // Starts at the second line, since each is compared with the one before. The extra limit keeps
  // the loop within the table when the count itself is out of range.
  for (int i = 2; i <= s.StatementCount && i <= kStatementCapacity; ++i) {
    const StatementEntry& before = s.Statement[i - 1];
    const StatementEntry& entry = s.Statement[i];
    int64_t balance = before.BalanceAfter;
    // An interest line may show the overdraft that the week then writes off.
    if (before.Activity.Str() == "Interest" && balance < 0) balance = 0;
    // The end of a season that moves the club into or out of the top division sets the
    // money afresh without a line; the chain starts again in August.
    const auto seasonOf = [](const StatementEntry& line) {
      // A season is named by the year it starts in: August 2000 and March 2001 both give 2000.
      return line.Month >= kSeasonStartMonth ? line.Year : line.Year - 1;
    };
    if (seasonOf(entry) != seasonOf(before)) continue;
    // The first weekly part of a sponsorship of a round yearly amount also brings in, not
    // booked, the little that thirty-six equal parts miss.
    const int64_t unbooked = entry.BalanceAfter - (balance - entry.PaidOut + entry.PaidIn);
    const bool sponsorRemainder =
        entry.Activity.Str() == "Sponsor" &&
        (unbooked == 12 || unbooked == 20 || unbooked == 24 || unbooked == 28);
    f.Require(unbooked == 0 || sponsorRemainder,
              "statement line " + std::to_string(i) + " (" + entry.Activity.Str() + " out " +
                  std::to_string(entry.PaidOut) + " in " + std::to_string(entry.PaidIn) +
                  " balance " + std::to_string(entry.BalanceAfter) +
                  ") does not follow from the one before (" + before.Activity.Str() + " balance " +
                  std::to_string(before.BalanceAfter) + ")");
  }
  for (const SponsorOffer& offer : s.Sponsors) {
    // Offers are drawn each week for the division of that week, so the first menu after a
    // promotion may still show the old division's.
    const bool millions =
        offer.Amount % 1000000 == 0 && offer.Amount / 1000000 >= 3 && offer.Amount / 1000000 <= 10;
    // Counts in steps of 100,000, from 300,000 to 1,000,000; an offer of 2,000,000 fits neither
    // scale and is reported.
    const bool hundreds =
        offer.Amount % 100000 == 0 && offer.Amount / 100000 >= 3 && offer.Amount / 100000 <= 10;
    f.Require(millions || hundreds, "sponsor offer " + std::to_string(offer.Amount));
  }
  // Checked only while a sponsorship runs: a new game has none and an end week of 0, which would
  // break the second range.
  if (s.SponsorActive) {
    f.InRange("PaymentsLeft", s.PaymentsLeft, 1, kSeasonWeeks);
    f.InRange("SponsorEndWeek", s.SponsorEndWeek, 1, kSeasonWeeks);
  }
}

void CheckMarket(const GameState& s, Findings& f) {
  for (int i = 1; i <= kTransferListings; ++i) {
    const TransferListing& l = s.TransferList[i];
    const std::string who = "listing " + std::to_string(i) + " ";
    f.Require(!l.Name.Empty() && !l.Team.Empty(), who + "without a name or club");
    f.Require(OneOf(PositionNames, l.Position.Str()),
              who + "position \"" + l.Position.Str() + "\"");
    f.Require(l.Skill >= 1 && l.Skill <= 9, who + "skill " + std::to_string(l.Skill));
    f.Require(l.Price == l.Skill * 1000000 || l.Price == l.Skill * 100000,
              who + "price " + std::to_string(l.Price));
  }
}

}  // namespace

// The order of the groups decides only the order of the lines, as none relies on another's result.
// The flag matters to the money checks alone.
std::vector<std::string> CheckInvariants(const GameState& state, bool afterWeek) {
  Findings findings;
  CheckSettings(state, findings);
  CheckSquad(state, findings);
  CheckClubs(state, findings);
  CheckCalendar(state, findings);
  CheckFixtures(state, findings);
  CheckMoney(state, afterWeek, findings);
  CheckMarket(state, findings);
  return findings.Take();
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) old name, then new
void Continuity::RenamedClub(const std::string& from, const std::string& to) {
  // Erases through the iterator to remove a single entry; erasing by value would take out each
  // club with that name.
  const auto at = clubs_.find(from);
  if (at != clubs_.end()) clubs_.erase(at);
  clubs_.insert(to);
}

// Compares the state with that of the call before, then keeps the new one for the next. It is kept
// even when a rule was broken, so a change is reported once and not at every later call.
std::vector<std::string> Continuity::Check(const GameState& state) {
  Findings f;
  std::multiset<std::string> clubs;
  for (const auto& division : state.Teams) {
    for (const TeamRecord& club : division) clubs.insert(club.Name.Str());
  }
  std::multiset<std::string> sponsors;
  for (const SponsorOffer& offer : state.Sponsors) sponsors.insert(offer.Name.Str());
  if (started_) {
    std::vector<std::string> gone;
    // Both multisets iterate in sorted order, as set_difference requires. If "Club 1-1" turned
    // into "Northgate", the first list gets the old name and the second the new one.
    std::set_difference(clubs_.begin(), clubs_.end(), clubs.begin(), clubs.end(),
                        std::back_inserter(gone));
    std::vector<std::string> come;
    std::set_difference(clubs.begin(), clubs.end(), clubs_.begin(), clubs_.end(),
                        std::back_inserter(come));
    // Names are compared without their places, so clubs may change divisions between calls.
    f.Require(clubs == clubs_,
              "the forty club names changed: " + (gone.empty() ? "" : gone.front()) + " became " +
                  (come.empty() ? "" : come.front()));
    f.Require(sponsors == sponsors_, "the sixteen sponsor names changed");
  }
  started_ = true;
  clubs_ = clubs;
  sponsors_ = sponsors;

  const TeamRecord& club = state.ManagersClub();
  // Players are recognised by name, so a name borne by two in the squad cannot be followed and is
  // left out below.
  std::map<std::string, int> count;
  for (int place = 1; place <= state.SquadSize && place <= kMaxSquadSize; ++place) {
    ++count[club.PlayerNames[place].Str()];
  }
  std::map<std::string, Seen> players;
  for (int place = 1; place <= state.SquadSize && place <= kMaxSquadSize; ++place) {
    const std::string name = club.PlayerNames[place].Str();
    if (count[name] != 1) continue;
    const PlayerRecord& p = state.Squad[place];
    const Seen now{p.Position.Str(), p.Age, state.SeasonYears[1]};
    const auto before = players_.find(name);
    // Seasons passed since the last look: a player seen at 27 in the season of 2000 must be 28 in
    // that of 2001, and still 27 later in the same season.
    const int seasons = before == players_.end() ? 0 : now.season - before->second.season;
    // A player of 40 retires at the season's end, and his replacement's name, copied from
    // another club, may be the same.
    const bool retired = seasons > 0 && before->second.age >= 40;
    if (before != players_.end() && !retired) {
      f.Require(now.position == before->second.position && now.age == before->second.age + seasons,
                name + " no longer has his own record (" + before->second.position + ", " +
                    std::to_string(before->second.age) + " then; " + now.position + ", " +
                    std::to_string(now.age) + " now)");
    }
    players.emplace(name, now);
  }
  // Replaces the whole memory, so a player who has left is forgotten and counts as new if he or a
  // namesake joins later.
  players_ = std::move(players);
  return f.Take();
}

}  // namespace zelvorn::soak
