/*
 * Holds what a simulated player saw and the game's state before and after a step against the
 * game's rules, and turns each broken rule into a finding. Referee::Check builds a Checker for a
 * step; its Run picks the checks by the menu choice made and by whether the step ended the game.
 * The checks rebuild the expected outcome from the earlier state and from text cut out of the
 * screens, then compare it with the later state. Tallies that outlive a step (the saving flag, the
 * sponsorship ledger, the training and wear-off counts) stay in the Referee, so the steps have to
 * be passed in the order they were played. Finish is meant for the end, when the tallies are large
 * enough to judge rates of chance.
 */
#include "soak/rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/table_index.h"
#include "soak/screen_text.h"

namespace zelvorn::soak {

namespace {

// The rules as the game states them, written out here on their own.
constexpr int kSeasonEndCounter = 37;
// Week demands that all three weekly screens are absent at this count and present at the others,
// and WeekMoney leaves out the joining player there.
constexpr int kShortWeekCounter = 36;  // the week without a tip, an offer or a statement
// Matches are counted 2..37 each season: the last match week carries a return week beyond
// it into the next season's counting, 36 weeks on.
constexpr int kLastMatchCounter = 37;
constexpr int kSaveLimit = 10;
// Compared with the age before the season's end adds its year: a player of 39 turns 40 and stays,
// and he is due to retire a season later.
constexpr int kRetirementAge = 40;
// The seven terms add up to 287, the exact number of 5 ms pauses showing a dash that Ending
// expects.
constexpr int kGoodbyeSteps = 38 + 39 + 40 + 41 + 42 + 43 + 44;

// LiveMatch recognises a minute by a pause of exactly this many milliseconds, so a wrong value
// here would report each minute as an unknown pause. Speeds other than 1 and 2 fall to 65.
int MinuteDelayFor(int speed) {
  return speed == 1 ? 250 : speed == 2 ? 125 : 65;
}
// True for 5, 10, 15, 20, 25 and 30, hence at most six trainings in a season, which is what the
// seven entries of the wear-off table in SeasonSquad (0 to 6) allow for.
bool TrainingWeek(int counter) {
  return counter >= 5 && counter <= 30 && counter % 5 == 0;
}
// A price, a wage or an amount of the top division, or of the three below it.
int64_t SkillPrice(int division, int skill) {
  // The skill is widened before the multiplication, so the product is formed in 64 bits. Skill 9
  // is worth 9,000,000 in division 1 and 900,000 in the divisions below.
  return static_cast<int64_t>(skill) * (division == 1 ? 1000000 : 100000);
}
// Skill 5 earns 50,000 in division 1 and 500 below it. Against SkillPrice that is a hundredth and
// a thousandth of the price, the same ratios Transfer expects when a contract screen opens.
int64_t SkillWages(int division, int skill) {
  return static_cast<int64_t>(skill) * (division == 1 ? 10000 : 100);
}
// The state counts divisions from 1 but the title of division 2 is "division 1", so a number shown
// on screen is one lower than the index into Teams.
std::string DivisionTitle(int division) {
  return division == 1 ? "premier league" : "division " + std::to_string(division - 1);
}

std::string Str(int64_t n) {
  return std::to_string(n);
}

// With keepersOnly the goals of players in other positions are passed over. The second bound keeps
// the walk inside the squad's array even when the state carries a size beyond its capacity, since
// a checker has to survive a broken state.
int64_t Sum(const GameState& s, bool keepersOnly) {
  int64_t goals = 0;
  for (int place = 1; place <= s.SquadSize && place <= kMaxSquadSize; ++place) {
    if (!keepersOnly || s.Squad[place].Position.Str() == "Keeper") {
      goals += s.Squad[place].GoalsScored;
    }
  }
  return goals;
}

// The places of the manager's squad by name, for the names borne by one player only.
std::map<std::string, int> UniquePlaces(const GameState& s) {
  std::map<std::string, int> places;
  // Names met more than once are collected here and removed after the loop. Erasing one at its
  // second appearance would let a third bearer of the name enter the map again as if he were
  // unique.
  std::set<std::string> twice;
  for (int place = 1; place <= s.SquadSize && place <= kMaxSquadSize; ++place) {
    const std::string name = s.ManagersClub().PlayerNames[place].Str();
    if (!places.emplace(name, place).second) twice.insert(name);
  }
  for (const std::string& name : twice) places.erase(name);
  return places;
}

// A club of a division by name, or 0.
int SlotNamed(const GameState& s, int division, const std::string& name) {
  // The name has to match in full, and the lowest matching slot wins. Slots start at 1, which
  // leaves 0 free to mean that no club of the division bears the name.
  for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
    if (s.Teams[division][slot].Name.Str() == name) return slot;
  }
  return 0;
}
bool ClubHasPlayer(const TeamRecord& club, const std::string& name) {
  for (int place = 1; place <= kLeaguePlayers; ++place) {
    if (club.PlayerNames[place].Str() == name) return true;
  }
  return false;
}

// The fixtures and the cursor once the quarter turn of a menu choice has been made: the
// table is turned at the first choice of weeks 10, 19 and 28.
struct TurnedTable {
  IndexedArray<int16_t, 1, kFixtureEntries> fixtures;
  int cursor = 1;
};
// Works out what the table should be after a choice, from the state before it, and changes nothing
// in that state. Fixtures, Week, WeekResults and Match share it, so they agree on which club is at
// home.
TurnedTable AfterQuarterTurn(const GameState& s) {
  TurnedTable table{s.Fixtures, s.FixtureCursor};
  const int week = s.GameDate.Week;
  bool turned = s.QuarterTurned;
  if (week == 11 || week == 20 || week == 29) turned = false;
  // The state's own flag tells whether the turn was already made in this week; a second choice in
  // week 10 therefore gets the table back as it stands.
  if ((week == 10 || week == 19 || week == 28) && !turned) {
    for (int k = 1; k <= kFixtureEntries / 2; ++k) {
      // Entries come in pairs, the odd one at home and the even one away. Exchanging 1 with 2, 3
      // with 4 and so on keeps the same opponents and swaps their grounds.
      std::swap(table.fixtures[2 * k - 1], table.fixtures[2 * k]);
    }
    // The turned table is played again from its first pair, so the cursor has to go back together
    // with the swap.
    table.cursor = 1;
  }
  return table;
}

// Takes the date by value and returns the moved copy. 25 February 2001 becomes day 32, is past 28
// and turns into 4 March; in 2000 the month has 29 days and the result is 3 March. The week number
// simply goes up by one; its return to 1 belongs to the checks of a new season.
Date WeekLater(Date date) {
  static constexpr int kDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 borrows January's length, which keeps the table lookup in range; the
  // date itself keeps its odd month, so the comparison can still show it.
  const int month = date.Month >= 1 && date.Month <= 12 ? date.Month : 1;
  const int days = kDays[month] + (month == 2 && date.Year % 4 == 0 ? 1 : 0);
  date.Day = static_cast<int16_t>(date.Day + 7);
  ++date.Week;
  if (date.Day > days) {
    date.Day = static_cast<int16_t>(date.Day - days);
    if (++date.Month > 12) {
      date.Month = 1;
      ++date.Year;
    }
  }
  return date;
}

// A typed amount: blanks, a sign and decimal digits, or "$" and hexadecimal ones; anything
// else, or a number past 32 bits, is 0.
int64_t TypedAmount(const std::string& text) {
  std::size_t at = text.find_first_not_of(' ');
  // Empty input and input of blanks count as zero, which a bid or a loan then treats as an amount
  // of nothing.
  if (at == std::string::npos) return 0;
  int sign = 1;
  // The sign stands before the "$", so "-$1F" gives -31 while "$-1F" gives 0, because the minus is
  // then no digit. A blank after the digits also makes the whole text 0.
  if (text[at] == '+' || text[at] == '-') sign = text[at++] == '-' ? -1 : 1;
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at >= text.size()) return 0;
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
    const int digit = c >= '0' && c <= '9'                 ? c - '0'
                      : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                           : -1;
    if (digit < 0) return 0;
    value = value * base + digit;
    // Leaving as soon as the value passes 2147483648 keeps the running product far from the limit
    // of 64 bits. That one value is let through because with a minus it is the smallest 32-bit
    // number; without one the last line turns it into 0.
    if (value > INT32_MAX + int64_t{1}) return 0;
  }
  value *= sign;
  return value < INT32_MIN || value > INT32_MAX ? 0 : value;
}

// The weekly interest: 9.99 per cent a year, a twelfth of it each week, to the nearest pound.
int64_t WeeklyInterest(int64_t owed) {
  // The factor comes to 0.008325, so 1,000,000 owed costs 8,325 a week, and 10,000 owed costs
  // 83.25, booked as 83. Adding a half before the floor does the rounding.
  return static_cast<int64_t>(std::floor(static_cast<double>(owed) * (9.99 / 12 / 100) + 0.5));
}

// What the first payment of a sponsorship brings besides its weekly part: the little that
// thirty-six parts of some round amounts miss.
int64_t FirstPaymentExtra(int64_t thousands) {
  // The argument is in thousands. 2,000,000 over 36 weeks is 55,555 a week, or 1,999,980 in all,
  // which leaves 20; 1,000,000 gives 27,777 a week and leaves 28. WeekMoney also uses a result
  // above 0 as the sign that the contract must be paid out to the last pound.
  switch (thousands) {
    case 2000:
      return 20;
    case 1500:
      return 24;
    case 3000:
      return 12;
    case 1000:
      return 28;
    default:
      return 0;
  }
}

std::string PositionOfLine(int line) {
  // The order matters twice: it follows the columns of kLineEnds, and it is the order in which
  // Transfer expects the market to be grouped. The index is not checked, so callers must keep it
  // within 0 to 3.
  static const char* kLines[] = {"Keeper", "Defender", "Midfield", "Forward"};
  return kLines[line];
}

// Where each formation's lines stand: the last place of keeper, defence, midfield, attack.
constexpr int kLineEnds[6][4] = {{0, 0, 0, 0},  {1, 5, 9, 11},  {1, 5, 8, 11},
                                 {1, 6, 9, 11}, {1, 6, 10, 11}, {1, 4, 9, 11}};

// The squad as an arrangement by formation leaves it: a place holds a player of its line's
// position unless no available one stood behind the line.
std::string ArrangementFault(const GameState& s) {
  const int formation = s.Formation;
  // The formation indexes kLineEnds below, so a value outside 1 to 5 is reported and the rest is
  // left out.
  if (formation < 1 || formation > 5) return "formation " + Str(formation);
  int first = 1;
  for (int line = 0; line < 4; ++line) {
    const int last = kLineEnds[formation][line];
    const std::string position = PositionOfLine(line);
    for (int place = first; place <= last; ++place) {
      if (s.Squad[place].Position.Str() == position) continue;
      // The search begins right behind the line. In formation 1 the defence holds places 2 to 5,
      // so a midfielder at 4 is a fault if an available defender stands at 6 or later. If the
      // defenders behind the line are injured or sent off, he may stay.
      const int searchFrom = line == 0 ? 2 : last + 1;
      for (int k = searchFrom; k <= s.SquadSize; ++k) {
        if (s.Squad[k].Position.Str() == position && s.Squad[k].Status == kAvailable) {
          return "place " + Str(place) + " holds a " + s.Squad[place].Position.Str() +
                 " though the available " + position + " at " + Str(k) + " could take it";
        }
      }
    }
    first = last + 1;
  }
  // An empty text means no fault, which is how Arrangements reads the result.
  return "";
}

// The pitch of the tactics screen: column and row of each place, by formation.
constexpr int kPitch[6][12][2] = {
    {},
    {{},
     {38, 21},
     {16, 16},
     {31, 16},
     {46, 16},
     {61, 16},
     {16, 11},
     {31, 11},
     {46, 11},
     {61, 11},
     {31, 6},
     {46, 6}},
    {{},
     {38, 21},
     {16, 16},
     {31, 16},
     {46, 16},
     {61, 16},
     {24, 11},
     {39, 11},
     {54, 11},
     {24, 6},
     {39, 6},
     {54, 6}},
    {{},
     {38, 21},
     {9, 14},
     {24, 16},
     {39, 16},
     {54, 16},
     {68, 14},
     {24, 11},
     {39, 11},
     {54, 11},
     {31, 6},
     {46, 6}},
    {{},
     {38, 21},
     {9, 14},
     {24, 16},
     {39, 16},
     {54, 16},
     {69, 14},
     {15, 11},
     {30, 11},
     {45, 11},
     {60, 11},
     {38, 6}},
    {{},
     {38, 21},
     {24, 16},
     {39, 16},
     {54, 16},
     {7, 9},
     {22, 11},
     {37, 11},
     {52, 11},
     {67, 9},
     {31, 6},
     {46, 6}},
};

}  // namespace

// One step held to the rules; each finding names its rule.
class Checker {
 public:
  // Both references are kept rather than copied, so the referee and the step must outlive the
  // checker. Referee::Check meets this by running it within a single expression.
  Checker(Referee& referee, const Step& step) : r_(referee), step_(step) {}

  std::vector<Finding> Run();

 private:
  // The check is counted before it is judged, so the tally also covers rules that held. The text
  // in what is built by the caller whether or not the rule holds, which is why messages that quote
  // a screen must guard against a null glimpse themselves.
  void Require(const char* rule, bool holds, const std::string& what) {
    ++r_.checks_[rule];
    if (!holds) findings_.push_back({rule, what});
  }
  // Gives a pointer into the step's own list, or null if the screen was not met from that index
  // on. Callers test it before use, since a missing screen is itself often a finding.
  const Glimpse* First(const std::string& screen, std::size_t from = 0) const {
    for (std::size_t i = from; i < step_.seen.size(); ++i) {
      if (step_.seen[i].screen == screen) return &step_.seen[i];
    }
    return nullptr;
  }
  // Valid only for a pointer that came from step_.seen, because the index is the distance from the
  // start of that array.
  std::size_t IndexOf(const Glimpse* glimpse) const {
    return static_cast<std::size_t>(glimpse - step_.seen.data());
  }
  // Finds the screen that answered the given one. Pauses in between are stepped over, as they are
  // recorded in the same list; null means that no further screen was met.
  const Glimpse* Next(const Glimpse* glimpse) const {
    const std::size_t at = IndexOf(glimpse) + 1;
    for (std::size_t i = at; i < step_.seen.size(); ++i) {
      if (step_.seen[i].screen != "pause") return &step_.seen[i];
    }
    return nullptr;
  }
  bool Saw(const std::string& screen) const { return First(screen) != nullptr; }
  // The tip of the week arrives on a "sweep" screen too, so the screen's name is not enough and
  // the text " won " in row 12 has to tell the two apart.
  const Glimpse* SeasonOutcome() const {
    for (const Glimpse& g : step_.seen) {
      if (g.screen == "sweep" && g.rows[12].find(" won ") != std::string::npos) return &g;
    }
    return nullptr;
  }

  void Start();
  void Fixtures();
  void Week();
  void WeekResults(const GameState& end);
  void Match(const GameState& header, const GameState& end, int counter);
  // The manager's match: the slots of both sides and the goals of each.
  struct Score {
    // Both are slots in the manager's division, the goals beside them being the week's gain in
    // GoalsFor rather than figures read off a screen.
    int home = 0;
    int away = 0;
    int homeGoals = 0;
    int awayGoals = 0;
  };
  void LiveMatch(const GameState& header, const Score& score,
                 const std::array<std::array<int, 5>, 3>& report);
  void WeekMoney(const GameState& header, const GameState& end, int counter);
  void JoinOffer(const GameState& end, int64_t& paid);
  void SeasonEnd(const GameState& end);
  void SeasonSquad(const GameState& pre);
  void Training();
  void Loan();
  void Sales();
  void Arrangements();
  void Transfer();
  void Sponsors();
  void Save();
  void Ending();
  void Colours();

  Referee& r_;
  const Step& step_;
  std::vector<Finding> findings_;
};

// Good for one call, since the findings are moved out at the end. The checks of arrangements and
// sales come before the test for an ended game because they rely on the states kept with the
// glimpses and so apply to an unfinished step too.
std::vector<Finding> Checker::Run() {
  if (step_.choice == 0) {
    Start();
  } else {
    Arrangements();
    Sales();
  }
  // A step that ended the game has no later menu, so what compares step_.after with the earlier
  // state has to be left out.
  if (!step_.endedBy.empty()) {
    Ending();
    return std::move(findings_);
  }
  Colours();
  switch (step_.choice) {
    case 1:
      Week();
      break;
    case 2:
      Training();
      break;
    case 3:
      Loan();
      break;
    case 5:
      Transfer();
      break;
    case 6:
      Sponsors();
      break;
    case 8:
      Save();
      break;
    default:
      break;
  }
  // A match week moves the cursor and may end the season, so Week makes its own comparison of the
  // fixtures. Choice 0 has no earlier menu to compare with.
  if (step_.choice >= 2) Fixtures();
  return std::move(findings_);
}

void Checker::Start() {
  // These three are set before the return below, so a restored game resets them as well. Save
  // needs to know that the run's beginning was seen, a new run has not saved yet, and a
  // sponsorship already running cannot be added up from its first payment.
  r_.runKnown_ = true;
  r_.savedThisRun_ = false;
  r_.ledgerOpen_ = false;
  // A restored game may hold nearly any money, date and squad, so the opening values apply to a
  // new game that reached its first menu.
  if (!step_.newGame || !step_.endedBy.empty()) return;
  const GameState& s = step_.after;
  const bool top = s.ManagerDivision == 1;
  Require("new game",
          s.Balance == (top ? 20000000 : 2500000) && s.CreditLimit == (top ? 10000000 : 2500000) &&
              s.LoanOwed == 0,
          "a new game in division " + Str(s.ManagerDivision) + " starts with " + Str(s.Balance) +
              ", limit " + Str(s.CreditLimit));
  Require(
      "new game",
      s.GameDate.Month == 8 && s.GameDate.Year == 2000 && s.GameDate.Week == 1 && s.SquadSize == 19,
      "a new game starts on " + Str(s.GameDate.Day) + "/" + Str(s.GameDate.Month) + "/" +
          Str(s.GameDate.Year) + " with " + Str(s.SquadSize) + " players");
  int unavailable = 0;
  for (int place = 1; place <= s.SquadSize; ++place) {
    const PlayerRecord& p = s.Squad[place];
    // The first eleven match the lines of formation 1: a keeper, four defenders, four midfielders
    // and two forwards, with a second keeper at 12. The empty text stands for the places from 13
    // on, where any position except keeper passes.
    const std::string expected = place == 1 || place == 12 ? "Keeper"
                                 : place <= 5              ? "Defender"
                                 : place <= 9              ? "Midfield"
                                 : place <= 11             ? "Forward"
                                                           : "";
    Require("new game",
            (expected.empty() ? p.Position.Str() != "Keeper" : p.Position.Str() == expected) &&
                p.Price == SkillPrice(s.ManagerDivision, p.Skill) &&
                p.Wages == SkillWages(s.ManagerDivision, p.Skill) && p.Age >= 18 && p.Age <= 40,
            "new player at place " + Str(place) + ": " + p.Position.Str() + ", skill " +
                Str(p.Skill) + ", price " + Str(p.Price) + ", age " + Str(p.Age));
    if (p.Status != kAvailable) {
      ++unavailable;
      // The return week is counted from week 1, so three games off mean a return in week 4. Since
      // 19 players are expected, the absent ones sit at places 17 to 19, clear of the first eleven
      // and the second keeper.
      Require("new game", place >= 17 && p.ReturnWeek == 1 + p.GamesOff,
              "a new squad's place " + Str(place) + " is unavailable, back in week " +
                  Str(p.ReturnWeek));
    }
  }
  Require("new game", unavailable == 1 || unavailable == 2,
          Str(unavailable) + " of a new squad unavailable");
}

// Every menu choice turns home and away at the quarter's first choice, and nothing else
// changes the table within a season.
void Checker::Fixtures() {
  const TurnedTable table = AfterQuarterTurn(step_.before);
  // The expected table is worked out from the state before the choice. If it equals the old one, a
  // difference means that the table changed without cause; otherwise it means that the turn was
  // missed, and the message says which.
  Require("quarter turn", step_.after.Fixtures == table.fixtures,
          "the fixtures after a choice in week " + Str(step_.before.GameDate.Week) +
              (table.fixtures == step_.before.Fixtures ? " changed" : " were not turned"));
  Require("quarter turn", step_.after.FixtureCursor == table.cursor,
          "fixture cursor " + Str(step_.after.FixtureCursor) + " after a choice, not " +
              Str(table.cursor));
}

void Checker::Week() {
  // The earlier menu still shows the last week counted, so the match being played has the next
  // number. A season opens at 1, which gives its first match the number 2 and its thirty-sixth the
  // number 37.
  const int counter = step_.before.MatchCounter + 1;
  const Glimpse* outcome = SeasonOutcome();
  if (counter == kSeasonEndCounter) {
    Require("season end", outcome != nullptr && outcome->state != nullptr,
            "the 36th match of the season ended without the season's outcome");
    // The rest of the week's checks would need the state from before the season was closed, and
    // that state comes with the outcome screen.
    if (outcome == nullptr || outcome->state == nullptr) return;
  } else {
    Require("season end", outcome == nullptr,
            "a season's outcome after match week " + Str(counter));
    const TurnedTable table = AfterQuarterTurn(step_.before);
    IndexedArray<int16_t, 1, kFixtureEntries> fixtures = table.fixtures;
    Require("quarter turn", step_.after.Fixtures == fixtures,
            "the fixtures changed in match week " + Str(counter));
    // A week uses ten entries, five matches of two clubs. This holds for weeks within a season; at
    // a season's end the cursor must stand at 1 again, which SeasonEnd checks.
    Require("quarter turn", step_.after.FixtureCursor == table.cursor + 10,
            "fixture cursor " + Str(step_.after.FixtureCursor) + " after a week from " +
                Str(table.cursor));
  }
  // The state at the end of the week: the next menu's, or that before the season's end.
  const GameState& end = counter == kSeasonEndCounter ? *outcome->state : step_.after;
  Require("calendar", end.GameDate == WeekLater(step_.before.GameDate),
          "a week from " + Str(step_.before.GameDate.Day) + "/" + Str(step_.before.GameDate.Month) +
              "/" + Str(step_.before.GameDate.Year) + " is " + Str(end.GameDate.Day) + "/" +
              Str(end.GameDate.Month) + "/" + Str(end.GameDate.Year) + " week " +
              Str(end.GameDate.Week));
  WeekResults(end);
  const Glimpse* header = First("match header");
  Require("match week", header != nullptr && header->state != nullptr,
          "a match week without its match header");
  // The header's state is the starting point for casualties, scorers and money, so without it the
  // two checks below have nothing to compare with.
  if (header == nullptr || header->state == nullptr) return;
  Match(*header->state, end, counter);
  WeekMoney(*header->state, end, counter);

  const bool shortWeek = counter == kShortWeekCounter;
  bool tips = false;
  for (const Glimpse& g : step_.seen) {
    tips =
        tips || (g.screen == "sweep" && g.rows[12].find("Tips of the Week") != std::string::npos);
  }
  // Each of the three must differ from shortWeek: shown when the week is an ordinary one, absent
  // when it is the short one. One screen out of step is enough to break the rule.
  Require(
      "weekly screens",
      tips != shortWeek && Saw("offer to join") != shortWeek && Saw("bank statement") != shortWeek,
      "week " + Str(counter) + (shortWeek ? " showed" : " left out") +
          " the tip, the offer or the statement");
  Require("weekly screens", Saw("fitness due") == TrainingWeek(counter),
          "the fitness notice " + std::string(Saw("fitness due") ? "in" : "missing in") + " week " +
              Str(counter));
  // Comes last and takes the state at the outcome, so the 36th match has already been checked as
  // an ordinary week before the season's turn is looked at.
  if (counter == kSeasonEndCounter) SeasonEnd(end);
}

void Checker::WeekResults(const GameState& end) {
  const GameState& before = step_.before;
  const TurnedTable table = AfterQuarterTurn(before);
  const int division = before.ManagerDivision;
  std::vector<std::pair<int, int>> goals(kClubsPerDivision + 1);  // division's: for, against
  for (int d = 1; d <= kDivisions; ++d) {
    // The same five pairs apply to all divisions, since the entries are slot numbers and not
    // clubs. The second bound keeps the away entry j + 1 inside the table if the cursor stands too
    // far on.
    for (int j = table.cursor; j < table.cursor + 10 && j + 1 <= kFixtureEntries; j += 2) {
      const int home = table.fixtures[j];
      const int away = table.fixtures[j + 1];
      // Slots index Teams, so a pair with a number outside the division is passed over instead of
      // being read.
      if (home < 1 || home > 10 || away < 1 || away > 10) continue;
      const TeamRecord& h0 = before.Teams[d][home];
      const TeamRecord& a0 = before.Teams[d][away];
      const TeamRecord& h1 = end.Teams[d][home];
      const TeamRecord& a1 = end.Teams[d][away];
      // The score is recovered as the growth in goals since the last menu, not from a screen. The
      // other records and the screens are then measured against it.
      const int hg = h1.GoalsFor - h0.GoalsFor;
      const int ag = a1.GoalsFor - a0.GoalsFor;
      const int win = hg > ag, draw = hg == ag, loss = hg < ag;
      const std::string match = h1.Name.Str() + " " + Str(hg) + " " + a1.Name.Str() + " " + Str(ag);
      // What one club scored must be what the other conceded, so a goal entered on one side alone
      // shows up here.
      Require("league records",
              hg >= 0 && ag >= 0 && h1.GoalsAgainst - h0.GoalsAgainst == ag &&
                  a1.GoalsAgainst - a0.GoalsAgainst == hg,
              match + ": goals for and against do not match");
      // The three outcomes are 0 or 1 and exactly one of them is 1. For a 2-1 the home club must
      // gain one win and the away club one loss, with a match played for both.
      Require("league records",
              h1.Played - h0.Played == 1 && a1.Played - a0.Played == 1 && h1.Won - h0.Won == win &&
                  h1.Drawn - h0.Drawn == draw && h1.Lost - h0.Lost == loss &&
                  a1.Won - a0.Won == loss && a1.Drawn - a0.Drawn == draw &&
                  a1.Lost - a0.Lost == win,
              match + ": the results counted are not the score's");
      // Three points for a win and one for a draw: a 2-1 adds 3 and 0, a 1-1 adds 1 and 1.
      Require("league records",
              h1.Points - h0.Points == 3 * win + draw && a1.Points - a0.Points == 3 * loss + draw,
              match + ": worth " + Str(h1.Points - h0.Points) + " and " +
                  Str(a1.Points - a0.Points) + " points");
      if (d == division) {
        goals[Index(home)] = {hg, ag};
        goals[Index(away)] = {ag, hg};
        const Glimpse* results = First("results");
        if (results != nullptr) {
          // The pairs stand in fixture order from row 13 down, so the second match, two entries
          // past the cursor, is on row 14. Rebuilding the row with single blanks lets it be
          // compared with the text of the match.
          const std::string& row = results->rows[Index(13 + (j - table.cursor) / 2)];
          const std::string shown = Trim(Dotless(Cut(row, 20, 17))) + " " + Trim(Cut(row, 37, 3)) +
                                    " " + Trim(Dotless(Cut(row, 42, 17))) + " " +
                                    Trim(Cut(row, 59, 3));
          Require("results screen", shown == match,
                  "the results show \"" + shown + "\" for " + match);
        }
      }
    }
  }
  // The table: clubs by points, an exchange sort leaving clubs level as it leaves them.
  std::array<int, kClubsPerDivision + 1> order{};
  for (int i = 1; i <= kClubsPerDivision; ++i) order[Index(i)] = i;
  // The exchanges must be repeated exactly as they are, because they decide the order of level
  // clubs. With points 1, 1, 3 in slots 1, 2, 3 the third club changes places with the first,
  // giving 3, 2, 1; a stable sort would give 3, 1, 2 and report a fault that is none.
  for (int j = 1; j <= kClubsPerDivision; ++j) {
    for (int k = j; k <= kClubsPerDivision; ++k) {
      if (end.Teams[division][order[Index(j)]].Points <
          end.Teams[division][order[Index(k)]].Points) {
        std::swap(order[Index(j)], order[Index(k)]);
      }
    }
  }
  const Glimpse* tableScreen = First("league table");
  Require("league table", tableScreen != nullptr, "a match week without its table");
  if (tableScreen == nullptr) return;
  for (int i = 1; i <= kClubsPerDivision; ++i) {
    const TeamRecord& club = end.Teams[division][order[Index(i)]];
    std::string expected = club.Name.Str();
    for (const int n : {club.Played, club.Won, club.Drawn, club.Lost, club.GoalsFor,
                        club.GoalsAgainst, club.Points}) {
      expected += " " + Str(n);
    }
    const std::string& row = tableScreen->rows[Index(11 + i)];
    std::string shown = Trim(Dotless(Cut(row, 17, 17)));
    // The seven numbers stand in columns of four from 34 on, in the order in which the expected
    // line was put together: played, won, drawn, lost, goals for, goals against and points.
    for (int field = 0; field < 7; ++field) shown += " " + Trim(Cut(row, 34 + 4 * field, 4));
    Require("league table", shown == expected,
            "line " + Str(i) + " of the table reads \"" + shown + "\", not \"" + expected + "\"");
  }
}

void Checker::Match(const GameState& header, const GameState& end, int counter) {
  const GameState& before = step_.before;
  const int division = before.ManagerDivision;
  const TurnedTable table = AfterQuarterTurn(before);
  int home = 0;
  int away = 0;
  // Looks for the manager's slot among the week's ten entries. An odd entry is the home club and
  // its opponent follows it; an even entry is the away club and its opponent stands before it.
  for (int j = table.cursor; j < table.cursor + 10; ++j) {
    if (table.fixtures[j] != before.ManagerSlot) continue;
    home = j % 2 == 1 ? table.fixtures[j] : table.fixtures[j - 1];
    away = j % 2 == 1 ? table.fixtures[j + 1] : table.fixtures[j];
  }
  if (home == 0) return;  // the fixtures' own check reports a table without the club
  const int homeGoals = end.Teams[division][home].GoalsFor - before.Teams[division][home].GoalsFor;
  const int awayGoals = end.Teams[division][away].GoalsFor - before.Teams[division][away].GoalsFor;
  const std::string homeName = before.Teams[division][home].Name.Str();
  const std::string awayName = before.Teams[division][away].Name.Str();
  const Glimpse* fullTime = First("full time");
  const std::string score = homeName + " " + Str(homeGoals) + " " + Str(awayGoals) + " " + awayName;
  // Here both goal counts stand between the names, as in "A 2 1 B", unlike the results screen
  // where each count follows its own club.
  Require("full time", fullTime != nullptr && Trim(fullTime->rows[13]) == score,
          "full time shows \"" + (fullTime ? Trim(fullTime->rows[13]) : "") + "\" for " + score);

  // The report's statistics: [side][shots on, shots off, penalties, injured, sent off].
  const Glimpse* report = First("match report");
  Require("match statistics", report != nullptr && report->state != nullptr,
          "a match week without its report");
  if (report == nullptr || report->state == nullptr) return;
  // The first index is 1 for the home side and 2 for the away side, with 0 left empty so that the
  // sides keep their numbers. The report lists the five figures on rows 12 to 16.
  std::array<std::array<int, 5>, 3> stats{};
  for (int line = 0; line < 5; ++line) {
    stats[1][Index(line)] = static_cast<int>(NumberIn(Cut(report->rows[Index(12 + line)], 25, 4)));
    stats[2][Index(line)] = static_cast<int>(NumberIn(Cut(report->rows[Index(12 + line)], 55, 4)));
  }
  // The mode is read at the match header, so it is the setting this match was played under.
  const bool live = header.MatchMode == kCommentaryOn;
  bool sawLive = false;
  for (const Glimpse& g : step_.seen)
    sawLive =
        sawLive || g.screen == "live match" || (g.screen == "pause" && Has(g.rows[10], " mins"));
  Require("commentary", sawLive == live,
          std::string("the match was ") + (sawLive ? "shown live" : "not shown") +
              " with commentary " + (live ? "on" : "off"));
  if (live) {
    LiveMatch(header, Score{home, away, homeGoals, awayGoals}, stats);
  } else {
    // Pairs of sent off and injured. At most three players are lost to a side, with two of one
    // kind and one of the other at worst; three of a kind or two of each do not pass.
    static const std::set<std::pair<int, int>> kCasualties = {{1, 0}, {0, 1}, {0, 0}, {1, 1},
                                                              {2, 0}, {0, 2}, {2, 1}, {1, 2}};
    for (int side = 1; side <= 2; ++side) {
      const int goals = side == 1 ? homeGoals : awayGoals;
      const auto& s = stats[Index(side)];
      // A match not shown live leaves no commentary to count, so its figures are held to ranges. A
      // side with 2 goals must have 3 to 5 shots on target, 1 to 4 off target and at most one
      // penalty.
      Require("match statistics",
              s[0] - goals >= 1 && s[0] - goals <= 3 && s[1] >= 1 && s[1] <= 4 && s[2] >= 0 &&
                  s[2] <= 1 && kCasualties.contains({s[4], s[3]}),
              "a quick result's statistics for side " + Str(side) + " with " + Str(goals) +
                  " goals: " + Str(s[0]) + " " + Str(s[1]) + " " + Str(s[2]) + " " + Str(s[3]) +
                  " " + Str(s[4]));
    }
  }
  // Man of the match: any of the eleven of either side.
  const std::string man = Trim(report->rows[22]);
  bool among = false;
  for (const int club : {home, away}) {
    for (int place = 1; place <= kTeamPlaces; ++place) {
      among = among || report->state->Teams[division][club].PlayerNames[place].Str() == man;
    }
  }
  Require("man of the match", among, "man of the match \"" + man + "\" played for neither side");

  // Scorers: each goal of the manager's side is credited to one of his players, never to
  // a keeper.
  const bool managerHome = home == before.ManagerSlot;
  const int own = managerHome ? homeGoals : awayGoals;
  if (counter != kSeasonEndCounter) {
    // Totals are compared instead of single players because places may change within the week. A
    // player who joined after the match does not disturb the sum, as JoinOffer demands that he
    // arrives with no goals.
    Require(
        "scorers", Sum(end, false) - Sum(header, false) == own,
        Str(Sum(end, false) - Sum(header, false)) + " goals credited for " + Str(own) + " scored");
    Require("scorers", Sum(end, true) == Sum(header, true), "a keeper was credited with a goal");
  }

  // The week's casualties and returns, followed by name.
  const int side = managerHome ? 1 : 2;
  const auto then = UniquePlaces(header);
  const auto now = UniquePlaces(end);
  // Players whose name is shared are missing from the maps, so the totals of casualties can be
  // trusted to match the report only if no name was dropped.
  const bool allUnique = static_cast<int>(then.size()) == header.SquadSize;
  int injured = 0;
  int sentOff = 0;
  for (const auto& [name, place] : then) {
    const auto at = now.find(name);
    if (at == now.end()) continue;
    const PlayerRecord& was = header.Squad[place];
    const PlayerRecord& is = end.Squad[at->second];
    // A return that lies beyond the last match is counted in the next season's weeks. Three games
    // missed from week 37 would end in week 40, which is carried over as week 4; a return week up
    // to 37 stays as it is.
    const auto carried = [&](int returnWeek) {
      return counter == kLastMatchCounter && returnWeek > kLastMatchCounter ? returnWeek - 36
                                                                            : returnWeek;
    };
    if (was.Status == kAvailable && is.Status != kAvailable) {
      const int weeks = is.GamesOff;
      const bool injury = is.Status == kInjured;
      (injury ? injured : sentOff) += 1;
      // An injury costs 2 to 7 games and a sending-off 2 to 5. Sent off in week 10 for three games
      // means back after week 13.
      Require("casualties",
              is.ReturnWeek == carried(counter + weeks) && weeks >= 2 && weeks <= (injury ? 7 : 5),
              name + (injury ? " injured" : " sent off") + " in week " + Str(counter) + " misses " +
                  Str(weeks) + " and is back after week " + Str(is.ReturnWeek));
    } else if (was.Status != kAvailable) {
      // His return week has now been played, so all three fields must be cleared together; a
      // leftover return week or count would make him look half absent.
      if (was.ReturnWeek == counter) {
        Require("returns", is.Status == kAvailable && is.ReturnWeek == 0 && is.GamesOff == 0,
                name + " is not back after his return week " + Str(counter));
      } else {
        const int returnWeek = carried(was.ReturnWeek);
        // While he is out the games left go down by one a week and do not fall below 0. With a
        // return in week 13 and 3 games off after week 10, he has 2 after week 11, 1 after week
        // 12, and is back after week 13.
        Require("returns",
                is.Status == was.Status && is.ReturnWeek == returnWeek &&
                    is.GamesOff == std::max(0, was.GamesOff - 1),
                name + " out until week " + Str(was.ReturnWeek) + " (" + Str(was.GamesOff) +
                    " games off) is then " + std::string(1, is.Status) + " until " +
                    Str(is.ReturnWeek) + " (" + Str(is.GamesOff) + ")");
      }
    }
  }
  if (allUnique && static_cast<int>(now.size()) == end.SquadSize) {
    // Compares the casualties counted from the squad with the report's figures for the manager's
    // side, injured at index 3 and sent off at index 4. Names unique both before and after ensure
    // that nobody was missed.
    Require("casualties", injured == stats[Index(side)][3] && sentOff == stats[Index(side)][4],
            Str(injured) + " injured and " + Str(sentOff) + " sent off, the report says " +
                Str(stats[Index(side)][3]) + " and " + Str(stats[Index(side)][4]));
  }
}

// The live match told from its pauses: a minute's tick, the commentary's lines and the
// half time, each held for its own time.
void Checker::LiveMatch(const GameState& header, const Score& score,
                        const std::array<std::array<int, 5>, 3>& report) {
  const int division = header.ManagerDivision;
  const int home = score.home;
  const int away = score.away;
  const int homeGoals = score.homeGoals;
  const int awayGoals = score.awayGoals;
  const std::string names[3] = {"", header.Teams[division][home].Name.Str(),
                                header.Teams[division][away].Name.Str()};
  const int tick = MinuteDelayFor(header.MatchSpeed);
  // [side][goals, bar, post or miss, penalties, injured, sent off]
  std::array<std::array<int, 6>, 3> seen{};
  int minutes = 0;
  int halfTimes = 0;
  bool inMatch = false;
  for (const Glimpse& g : step_.seen) {
    // The step also holds pauses from before and after the match. Only those between the match
    // header and full time belong to the commentary.
    if (g.screen == "match header") inMatch = true;
    if (g.screen == "full time") inMatch = false;
    if (!inMatch || g.screen != "pause") continue;
    const std::string line = Trim(g.rows[12]);
    int side = 0;
    std::string phrase;
    for (int s = 1; s <= 2; ++s) {
      if (line.rfind(names[s] + " ", 0) == 0 && phrase.size() <= line.size() - names[s].size()) {
        side = s;
        phrase = line.substr(names[s].size() + 1);
      }
    }
    if (g.pauseMs == tick && Has(g.rows[10], " mins")) {
      ++minutes;
      // The clock is compared with the ticks counted so far, so a skipped or repeated minute shows
      // at once, and the numbers on the screen have to start at 1.
      Require("live match", Trim(g.rows[10]) == Str(minutes) + " mins",
              "the clock shows \"" + Trim(g.rows[10]) + "\" in minute " + Str(minutes));
    } else if (g.pauseMs == 2000 && Trim(g.rows[10]) == "Half Time") {
      ++halfTimes;
      // Half time has to follow the tick of minute 45; a match that stops earlier or later breaks
      // the rule even if its total length is right.
      Require("live match", minutes == 45, "half time after minute " + Str(minutes));
    } else if (g.pauseMs == 3000 && side > 0 && phrase == "scored a goal") {
      ++seen[Index(side)][0];
    } else if (g.pauseMs == 1500 && line == "A player runs up to take the penalty") {
    } else if (g.pauseMs == 1500 && side > 0) {
      // Each phrase names the column of seen it adds to. Two phrases count as a shot off target,
      // and -1 marks the free kick, which is a known line but enters no statistic.
      static const std::map<std::string, int> kPhrases = {
          {"hit the bar", 1},     {"just missed the post", 2}, {"have missed", 2},
          {"have a penalty", 3},  {"got a man injured", 4},    {"got a man sent off", 5},
          {"have a freekick", -1}};
      const auto kind = kPhrases.find(phrase);
      Require("live match", kind != kPhrases.end(), "the commentary says \"" + line + "\"");
      if (kind != kPhrases.end() && kind->second > 0) ++seen[Index(side)][Index(kind->second)];
    } else {
      // A pause that fits none of the kinds above is a finding, whether its text or its length is
      // wrong. That is how a goal held for 1500 ms instead of 3000 comes to light: its phrase is
      // not in the table.
      Require("live match", false,
              "a pause of " + Str(g.pauseMs) + " ms at \"" + Trim(g.rows[10]) + "\" / \"" + line +
                  "\" in a match at the minute's pause of " + Str(tick));
    }
  }
  // Full length is one to four minutes beyond 90, with a single half time.
  Require("live match", minutes >= 91 && minutes <= 94 && halfTimes == 1,
          "a live match of " + Str(minutes) + " minutes with " + Str(halfTimes) + " half times");
  for (int s = 1; s <= 2; ++s) {
    const int goals = s == 1 ? homeGoals : awayGoals;
    const auto& r = report[Index(s)];
    const auto& told = seen[Index(s)];
    Require("live match", told[0] == goals,
            names[s] + " scored " + Str(goals) + " but the commentary told of " + Str(told[0]));
    // A hit on the bar counts as a shot on target alongside the goals: 2 goals and 1 bar make 3 on
    // the report. The remaining four figures must equal their own counts one to one.
    Require("match statistics",
            r[0] == told[0] + told[1] && r[1] == told[2] && r[2] == told[3] && r[3] == told[4] &&
                r[4] == told[5],
            names[s] + "'s statistics " + Str(r[0]) + " " + Str(r[1]) + " " + Str(r[2]) + " " +
                Str(r[3]) + " " + Str(r[4]) + " are not the commentary's " +
                Str(told[0] + told[1]) + " " + Str(told[2]) + " " + Str(told[3]) + " " +
                Str(told[4]) + " " + Str(told[5]));
  }
}

// The week's money: the interest on the loan (an overdraft then written off), a player
// who joined, and the sponsor's weekly part, each booked.
void Checker::WeekMoney(const GameState& header, const GameState& end, int counter) {
  // A line booked on the match's day (interest), or on the next week's (the sponsor, who
  // pays once the calendar has moved on).
  const auto booked = [&](const std::string& activity, const Date& date) -> const StatementEntry* {
    // The last line that fits both activity and full date wins. The result points into end's
    // statement and is null if nothing was booked, which callers read as not paid.
    const StatementEntry* found = nullptr;
    for (int i = 1; i <= end.StatementCount && i <= kStatementCapacity; ++i) {
      const StatementEntry& e = end.Statement[i];
      if (e.Activity.Str() == activity && Date{e.Day, e.Month, e.Year, e.Week} == date) {
        found = &e;
      }
    }
    return found;
  };
  // Follows the balance from the match header through interest, write-off, purchase and sponsor,
  // in that order; the result is compared with the next state at the end.
  int64_t balance = header.Balance;
  const int64_t owed = header.LoanOwed;
  Require("interest", end.LoanOwed == owed, "the loan changed in a match week");
  const StatementEntry* interestLine = booked("Interest", step_.before.GameDate);
  if (owed > 0) {
    const int64_t interest = WeeklyInterest(owed);
    Require("interest", interestLine != nullptr && interestLine->PaidOut == interest,
            "interest on " + Str(owed) + " owed booked as " +
                (interestLine ? Str(interestLine->PaidOut) : std::string("nothing")) + ", not " +
                Str(interest));
    balance -= interest;
  } else {
    Require("interest", interestLine == nullptr, "interest booked with nothing owed");
  }
  // The write-off comes after the interest and before the other bookings. With 5,000 in hand and
  // 8,325 of interest the balance stands at 0, and a sponsor's payment is then added to 0 and not
  // to -3,325.
  if (balance <= 0) balance = 0;
  int64_t joined = 0;
  // Stays 0 unless JoinOffer confirms that the player really joined, so a declined or refused
  // offer costs nothing here.
  if (counter != kShortWeekCounter) JoinOffer(end, joined);
  balance -= joined;

  if (header.SponsorEndWeek != 0) {
    int64_t amount = header.SponsorAmount;
    int64_t extra = 0;
    // A full count of payments marks the first one. The amount is then cut to whole thousands
    // before it is divided, and the extra for some round sums is added.
    if (header.PaymentsLeft == kSeasonWeeks) {
      extra = FirstPaymentExtra(amount / 1000);
      amount = amount / 1000 * 1000;
    }
    const int64_t weekly = amount / kSeasonWeeks;
    const StatementEntry* line = booked("Sponsor", end.GameDate);
    // The statement line carries the weekly part alone. The extra of the first payment goes into
    // the balance without showing in PaidIn, so the two are checked apart.
    Require("sponsor payment", line != nullptr && line->PaidIn == weekly,
            "a sponsor's weekly part of " + Str(header.SponsorAmount) + " booked as " +
                (line ? Str(line->PaidIn) : std::string("nothing")));
    balance += weekly + extra;
    // The second condition is needed for a contract signed at count 1: its end week is 1, but
    // matches are counted from 2, so only the last of the 36 payments, in week 37, can end it.
    const bool ends = counter == header.SponsorEndWeek || header.PaymentsLeft == 1;
    // At the end the count goes back to 36, ready for the next signing, and does not stay at 0.
    // Until then it falls by one a week.
    Require("sponsor payment",
            ends ? !end.SponsorActive && end.SponsorEndWeek == 0 && end.PaymentsLeft == 36
                 : end.SponsorActive && end.PaymentsLeft == header.PaymentsLeft - 1,
            "after week " + Str(counter) + " of a sponsorship ending in " +
                Str(header.SponsorEndWeek) + ": " + Str(end.PaymentsLeft) + " payments left");
    Require("sponsor payment", Saw("sponsorship over") == ends,
            "the sponsorship's end " + std::string(ends ? "not told" : "told too early"));
    // The ledger is open if the signing was seen in this run. Without the first payment a total
    // would be short through no fault of the game.
    if (r_.ledgerOpen_) {
      ++r_.paymentsSeen_;
      r_.paidSoFar_ += weekly + extra;
      if (ends) {
        const int64_t whole = r_.paidSoFar_;
        const int64_t contract = header.SponsorAmount;
        const bool round = FirstPaymentExtra(contract / 1000) > 0;
        // A contract of 2,000,000 must pay out in full: 36 times 55,555 and the extra 20. One of
        // 1,200,000 has no extra, so 36 times 33,333, or 1,199,988, is right for it.
        Require("sponsor total",
                r_.paymentsSeen_ == 36 && (round ? whole == contract : whole == contract / 36 * 36),
                "a sponsorship of " + Str(contract) + " paid " + Str(whole) + " in " +
                    Str(r_.paymentsSeen_) + " parts");
        r_.ledgerOpen_ = false;
      }
    }
  } else {
    Require("sponsor payment", booked("Sponsor", end.GameDate) == nullptr,
            "a sponsor paid with no sponsorship running");
  }
  // A last test over the sum of all steps, which also catches money that moved without any of the
  // bookings above.
  Require("money of the week", end.Balance == balance,
          "the week leaves " + Str(end.Balance) + " from " + Str(header.Balance) +
              " where interest, purchases and the sponsor make " + Str(balance));
}

// Reads the offer back from its text and follows the answer. paid is written only once the joining
// has been confirmed, so the caller's 0 stands on the other ways out.
void Checker::JoinOffer(const GameState& end, int64_t& paid) {
  const Glimpse* offer = First("offer to join");
  if (offer == nullptr || offer->state == nullptr) return;
  const GameState& s = *offer->state;
  // A long offer carries the player's worth over to the second row.
  const std::string row12 = Trim(offer->rows[12]) + " " + Trim(offer->rows[13]);
  // Both names refer to the two rows joined together, so skill and position are found whether or
  // not a long offer has pushed them further along.
  const std::string& row13 = row12;
  const std::size_t of = row12.find(" of ");
  const std::size_t wants = row12.find(" wants to join ");
  const std::size_t worth = row12.find(". He's worth ");
  Require("join offer",
          of != std::string::npos && wants != std::string::npos && worth != std::string::npos,
          "an offer reads \"" + row12 + "\"");
  if (of == std::string::npos || wants == std::string::npos || worth == std::string::npos) return;
  const std::string name = row12.substr(0, of);
  const std::string club = row12.substr(of + 4, wants - of - 4);
  const int64_t price = PoundsIn(row12.substr(worth));
  const std::size_t skillAt = row13.find("his skill level is ");
  const std::size_t positionAt = row13.find(" and his position is ");
  const int skill =
      skillAt == std::string::npos ? 0 : static_cast<int>(NumberIn(row13.substr(skillAt + 19)));
  // The 21 is the length of the phrase searched for, and the length leaves out one closing
  // character, so what remains is the bare position.
  const std::string position = positionAt == std::string::npos
                                   ? ""
                                   : row13.substr(positionAt + 21, row13.size() - positionAt - 22);
  const int division = s.ManagerDivision;
  const int slot = SlotNamed(s, division, club);
  Require("join offer",
          slot != 0 && slot != s.ManagerSlot && ClubHasPlayer(s.Teams[division][slot], name),
          name + " of " + club + " is no player of another club of the division");
  Require("join offer",
          skill >= 1 && skill <= 9 && price == SkillPrice(division, skill) &&
              (position == "Keeper" || position == "Defender" || position == "Midfield" ||
               position == "Forward"),
          "an offer of skill " + Str(skill) + " at " + Str(price) + " as \"" + position + "\"");
  // The next screen tells whether the offer was taken. Anything but an answer means that it was
  // declined, and then the squad must have kept its size.
  const Glimpse* answer = Next(offer);
  if (answer == nullptr || answer->screen != "bid answered") {
    Require("join offer", end.SquadSize == s.SquadSize, "a declined offer changed the squad");
    return;
  }
  const std::string told = Trim(answer->rows[12]);
  // The order of the cases matters: with a full squad and too little money the game speaks of the
  // squad. A balance equal to the price is enough to buy.
  const std::string expected =
      s.SquadSize == kMaxSquadSize ? "Your squad is full, you'll have to sell a player"
      : s.Balance < price          ? "You haven't got enough money"
                                   : name + " has joined " + s.ManagersClub().Name.Str();
  Require("join offer", told == expected,
          "taking the offer says \"" + told + "\", not \"" + expected + "\"");
  if (told != expected || expected.find(" has joined ") == std::string::npos) return;
  paid = price;
  const int place = s.SquadSize + 1;
  // A newcomer goes right behind the last player, so his record is looked for at the old size plus
  // one. An offer to a squad of 19 is checked at place 20.
  const PlayerRecord& p = end.Squad[place];
  Require("join offer",
          end.ManagersClub().PlayerNames[place].Str() == name && p.Position.Str() == position &&
              p.Price == price && p.Skill == skill && p.Wages == SkillWages(division, skill) &&
              p.Age >= 18 && p.Age <= 40 && p.ContractYears >= 1 && p.ContractYears <= 7 &&
              p.Status == kAvailable && p.GoalsScored == 0,
          name + " joined with " + p.Position.Str() + ", price " + Str(p.Price) + ", skill " +
              Str(p.Skill) + ", wages " + Str(p.Wages) + ", age " + Str(p.Age));
}

void Checker::SeasonEnd(const GameState& pre) {
  const GameState& after = step_.after;
  // Saves are counted by season, so the first save after this point counts anew, even in the same
  // run.
  r_.savedThisRun_ = false;
  // Champions and bottom clubs by points alone, a tie going to the higher slot.
  int champion[kDivisions + 1] = {};
  int bottom[kDivisions + 1] = {};
  for (int d = 1; d <= kDivisions; ++d) {
    champion[d] = bottom[d] = 1;
    for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
      const int points = pre.Teams[d][slot].Points;
      // Taking over on equality makes the later slot win a tie: with slots 3 and 7 level at the
      // top, 7 is champion. The bottom club is found in the same way.
      if (points >= pre.Teams[d][champion[d]].Points) champion[d] = slot;
      if (points <= pre.Teams[d][bottom[d]].Points) bottom[d] = slot;
    }
  }
  const int division = pre.ManagerDivision;
  const Glimpse* outcome = SeasonOutcome();
  const std::string won = pre.Teams[division][champion[division]].Name.Str() + " won " +
                          (division == 1 ? "the premier league" : DivisionTitle(division));
  Require("champions", Trim(outcome->rows[12]) == won,
          "the season's outcome reads \"" + Trim(outcome->rows[12]) + "\", not \"" + won + "\"");
  if (division < kDivisions) {
    // The division below has the index division + 1, and its title is one lower, so the number
    // shown is the present index: clubs leaving division 1 go "to division 1". The last division
    // sends nobody down and has no such row.
    const std::string down = pre.Teams[division][bottom[division]].Name.Str() +
                             " are relegated to division " + Str(division);
    Require("champions", Trim(outcome->rows[14]) == down,
            "the season's outcome reads \"" + Trim(outcome->rows[14]) + "\", not \"" + down + "\"");
  }
  // One club up and one down between neighbouring divisions, each taking the other's slot.
  auto names = [](const GameState& s, int d, int slot) {
    // Club and manager are joined into one text, so a club that moved without its manager is
    // noticed.
    return s.Teams[d][slot].Name.Str() + "/" + s.Teams[d][slot].ManagerName.Str();
  };
  std::map<std::pair<int, int>, std::string> expected;
  for (int d = 1; d <= kDivisions; ++d) {
    for (int slot = 1; slot <= kClubsPerDivision; ++slot) expected[{d, slot}] = names(pre, d, slot);
  }
  for (int d = 1; d < kDivisions; ++d) {
    // Works on the slots found before the move. The champion of the lower division and the bottom
    // club of the upper one change places directly, so clubs that neither rise nor fall must keep
    // their slots.
    std::swap(expected[{d + 1, champion[d + 1]}], expected[{d, bottom[d]}]);
  }
  for (const auto& [where, name] : expected) {
    Require("promotion and relegation", names(after, where.first, where.second) == name,
            "division " + Str(where.first) + " slot " + Str(where.second) + " holds " +
                names(after, where.first, where.second) + ", not " + name);
  }
  // The manager follows his club, with a title, and new money across the top line.
  const int slot = pre.ManagerSlot;
  int newDivision = division;
  int newSlot = slot;
  // A title rules out relegation. The champion of division 3 in slot 4 goes to division 2, into
  // the slot its bottom club leaves; the champion of division 1 has nowhere to rise and keeps his
  // place.
  const bool title = slot == champion[division];
  if (title && division > 1) {
    newDivision = division - 1;
    newSlot = bottom[division - 1];
  } else if (!title && division < kDivisions && slot == bottom[division]) {
    newDivision = division + 1;
    newSlot = champion[division + 1];
  }
  Require("manager's club moves",
          after.ManagerDivision == newDivision && after.ManagerSlot == newSlot,
          "the manager of " + Str(division) + "/" + Str(slot) + " went to " +
              Str(after.ManagerDivision) + "/" + Str(after.ManagerSlot) + ", not " +
              Str(newDivision) + "/" + Str(newSlot));
  Require("manager's club moves",
          Saw("title") == title && after.LeaguesWon == pre.LeaguesWon + (title ? 1 : 0),
          std::string(title ? "a title" : "no title") + " and " + Str(after.LeaguesWon) +
              " leagues won after " + Str(pre.LeaguesWon));
  // Only a move into or out of division 1 counts as crossing, since prices, wages and money change
  // scale there. Going from division 3 to 2 leaves money and market alone.
  const bool crossed = (division == 1) != (newDivision == 1);
  if (crossed) {
    const bool top = newDivision == 1;
    Require("manager's club moves",
            after.Balance == (top ? 20000000 : 2500000) &&
                after.CreditLimit == (top ? 10000000 : 2500000) && after.LoanOwed == 0,
            "across the top line the money is " + Str(after.Balance) + ", limit " +
                Str(after.CreditLimit) + ", loan " + Str(after.LoanOwed));
    for (int i = 1; i <= kTransferListings; ++i) {
      const TransferListing& l = after.TransferList[i];
      bool fromAllowed = false;
      for (int d = 1; d <= kDivisions; ++d) {
        // After a rise the market must come from clubs of division 1; after a fall, from the lower
        // divisions without the manager's new one. The price is held to the same side of the line,
        // where division 2 stands for the lower scale.
        const bool allowed = top ? d == 1 : d != 1 && d != newDivision;
        const int from = SlotNamed(after, d, l.Team.Str());
        fromAllowed = fromAllowed || (allowed && from != 0 && from != newSlot &&
                                      ClubHasPlayer(after.Teams[d][from], l.Name.Str()));
      }
      Require("manager's club moves", fromAllowed && l.Price == SkillPrice(top ? 1 : 2, l.Skill),
              "listing " + Str(i) + " " + l.Name.Str() + " of " + l.Team.Str() + " at " +
                  Str(l.Price) + " after the move to division " + Str(newDivision));
    }
  } else {
    Require("manager's club moves",
            after.Balance == pre.Balance && after.CreditLimit == pre.CreditLimit &&
                after.LoanOwed == pre.LoanOwed && after.TransferList == pre.TransferList,
            "the money or the market changed at a season's end within the lower divisions");
  }
  // The new season's calendar and counters.
  bool cleared = true;
  for (int d = 1; d <= kDivisions; ++d) {
    for (int s = 1; s <= kClubsPerDivision; ++s) {
      const TeamRecord& c = after.Teams[d][s];
      cleared = cleared && c.Played == 0 && c.Won == 0 && c.Drawn == 0 && c.Lost == 0 &&
                c.GoalsFor == 0 && c.GoalsAgainst == 0 && c.Points == 0;
    }
  }
  // The calendar year must stay the same: a season begun in August 2000 closes its 36 weeks in
  // spring 2001, and the next one starts in August 2001. SeasonYears moves on by one, while the
  // counters and the goals scored start afresh.
  Require("new season",
          after.GameDate.Month == 8 && after.GameDate.Week == 1 && after.GameDate.Day >= 1 &&
              after.GameDate.Day <= 31 && after.GameDate.Year == pre.GameDate.Year &&
              after.SeasonYears[1] == pre.SeasonYears[1] + 1 && after.MatchCounter == 1 &&
              after.FixtureCursor == 1 && after.Quarter == 1 && after.QuarterStartWeek == 1 &&
              after.TrainingCount == 0 && after.SaveCount == 0 && cleared && Sum(after, false) == 0,
          "the new season starts on " + Str(after.GameDate.Day) + "/" + Str(after.GameDate.Month) +
              "/" + Str(after.GameDate.Year) + " counter " + Str(after.MatchCounter) +
              (cleared ? "" : " with league records left"));
  SeasonSquad(pre);
}

// The squad at a season's end: contracts a year shorter or renewed, the training worn
// off, a year older, and those of 40 retired for a newcomer from another club.
void Checker::SeasonSquad(const GameState& pre) {
  const GameState& after = step_.after;
  // Where the manager's club now stands; whether it went to the right place is the moves'
  // own rule.
  const int division = after.ManagerDivision;
  const int slot = after.ManagerSlot;
  std::vector<const Glimpse*> renewals;
  std::vector<const Glimpse*> retirements;
  for (const Glimpse& g : step_.seen) {
    if (g.screen == "contract renewed") renewals.push_back(&g);
    if (g.screen == "retirement") retirements.push_back(&g);
  }
  const int size = pre.SquadSize;
  struct Expected {
    std::string name;
    int place = 0;  // in the squad before, or 0 for a newcomer
    int years = 0;  // the contract, once run down or renewed
    std::string club;
  };
  // The squad as it should be, built from the state before: first contracts, then retirements
  // change this list, and the real squad is compared with it at the end, place by place.
  std::vector<Expected> squad;
  std::size_t renewal = 0;
  for (int place = 1; place <= size; ++place) {
    const std::string name = pre.ManagersClub().PlayerNames[place].Str();
    int years = pre.Squad[place].ContractYears - 1;
    if (years <= 0) {
      // The notices come in the order of the places, so one index walks along with the squad. A
      // notice for the wrong name is not used up and will also show in the count after the loop.
      const bool told = renewal < renewals.size() &&
                        Trim(renewals[renewal]->rows[12]) == name + " contract has ran out";
      Require("contracts", told,
              name + "'s contract ran out untold" +
                  (renewal < renewals.size() ? " (told: " + Trim(renewals[renewal]->rows[12]) + ")"
                                             : ""));
      if (told) {
        years = static_cast<int>(NumberIn(Trim(renewals[renewal]->rows[13]).substr(19)));
        // Contracts with one year left run out here and must be renewed for 3, 5 or 7 years; the
        // term told is what the new record has to hold.
        Require("contracts", years == 3 || years == 5 || years == 7,
                name + " renewed for " + Str(years) + " years");
        ++renewal;
      }
    }
    squad.push_back({name, place, years, ""});
  }
  Require("contracts", renewal == renewals.size(),
          Str(static_cast<int64_t>(renewals.size() - renewal)) +
              " renewals of contracts that had not run out");
  // Retirement: whoever stands at a place is tested, and who moves up into a retiree's
  // place is not tested again that season. Players are told apart by name, so a squad in
  // which two bear one name is left to the other checks.
  std::set<std::string> names;
  for (const Expected& e : squad) names.insert(e.name);
  if (names.size() != squad.size()) return;
  std::size_t retired = 0;
  // Erasing shifts the later players down by one while i still goes up. In A, B, C with A
  // retiring, the list becomes B, C and the newcomer; the next test is of C, and B is passed over.
  // The newcomer at the end is reached in his turn.
  for (std::size_t i = 0; i < squad.size(); ++i) {
    const Expected& player = squad[i];
    const bool known = player.place != 0;
    const bool announced = retired < retirements.size() && Trim(retirements[retired]->rows[12]) ==
                                                               player.name + " is getting to old";
    // A newcomer's age is not in the state before the season's end, so for him the notice itself
    // is taken as the answer. For the others age and notice have to agree both ways.
    const bool old = known ? pre.Squad[player.place].Age >= kRetirementAge : announced;
    Require("retirement", old == announced,
            player.name + (known ? " aged " + Str(pre.Squad[player.place].Age) : " the newcomer") +
                (announced ? " retired" : " played on"));
    if (!announced) continue;
    const std::string row15 = Trim(retirements[retired]->rows[15]);
    const std::size_t of = row15.find(" of ");
    const std::size_t swap = row15.find(" is going to swap places");
    ++retired;
    if (of == std::string::npos || swap == std::string::npos) {
      Require("retirement", false, "a retirement reads \"" + row15 + "\"");
      return;
    }
    const std::string newcomer = row15.substr(0, of);
    // If the newcomer bears a name already met, the players can no longer be told apart by name,
    // and the remaining comparison is given up without a finding.
    if (!names.insert(newcomer).second) return;
    squad.erase(squad.begin() + static_cast<std::ptrdiff_t>(i));
    squad.push_back({newcomer, 0, 0, row15.substr(of + 4, swap - of - 4)});
  }
  Require("retirement", retired == retirements.size(), "a retirement of nobody of 40");
  // Trainings wear off: a bound for each count of them, a chance of one in the bound.
  static constexpr int kBounds[] = {0, 8, 6, 4, 3, 3, 2};
  // The count is clamped because it picks an entry of kBounds, which ends at six trainings.
  const int trainings = std::clamp<int>(pre.TrainingCount, 0, 6);
  // Bounded by both sizes, so a squad that came out too short is not read beyond its end; the
  // difference in size is reported after the loop.
  for (std::size_t i = 0; i < squad.size() && static_cast<int>(i) < after.SquadSize; ++i) {
    const Expected& e = squad[i];
    const int place = static_cast<int>(i) + 1;
    const PlayerRecord& p = after.Squad[place];
    const std::string name = after.ManagersClub().PlayerNames[place].Str();
    Require("retirement", name == e.name,
            "place " + Str(place) + " holds " + name + " where " + e.name + " should stand");
    if (name != e.name) continue;
    if (e.place == 0) {
      const int from = after.ManagerDivision == 1 ? 1 : 0;
      bool allowed = false;
      for (int d = 1; d <= kDivisions; ++d) {
        const int s = SlotNamed(after, d, e.club);
        const bool divisionAllowed = from == 1 ? d == 1 : d != 1;
        allowed = allowed || (divisionAllowed && s != 0 && s != slot &&
                              ClubHasPlayer(after.Teams[d][s], e.name));
      }
      Require("retirement", allowed, e.name + " of " + e.club + " may not take a retiree's place");
      // A newcomer arrives at 18 to 40 and is made a year older with the rest, hence 19 to 41. No
      // keeper may come this way, and price and wages follow the scale of the division the manager
      // is in now.
      Require("retirement",
              p.Position.Str() != "Keeper" && p.Skill >= 1 && p.Skill <= 9 &&
                  p.Price == SkillPrice(division, p.Skill) &&
                  p.Wages == SkillWages(division, p.Skill) && p.Age >= 19 && p.Age <= 41 &&
                  p.ContractYears >= 1 && p.ContractYears <= 7 && p.Status == kAvailable,
              "newcomer " + e.name + ": " + p.Position.Str() + ", skill " + Str(p.Skill) +
                  ", price " + Str(p.Price) + ", age " + Str(p.Age));
      continue;
    }
    const PlayerRecord& was = pre.Squad[e.place];
    const bool renewed = was.ContractYears <= 1;
    // A renewal also makes the player available, whatever kept him out before. Without a renewal
    // his status must pass through the season's end untouched.
    Require("contracts",
            p.ContractYears == e.years && (!renewed || p.Status == kAvailable) &&
                (renewed || p.Status == was.Status),
            e.name + ": contract " + Str(was.ContractYears) + " then " + Str(p.ContractYears) +
                ", status " + std::string(1, p.Status));
    Require("retirement", p.Age == was.Age + 1,
            e.name + " aged " + Str(was.Age) + " is now " + Str(p.Age));
    const int lost = was.Skill - p.Skill;
    // In division 1 a skill below 5 is spared, elsewhere it counts from 1, and without any
    // training nothing wears off. The division is the one after the move. A loss is exactly 3 or
    // none: a 5 in division 1 stays 5 or becomes 2.
    const bool mayLose = trainings > 0 && (division == 1 ? was.Skill >= 5 : was.Skill >= 1);
    Require("wear-off", lost == 0 || (lost == 3 && mayLose),
            e.name + " of skill " + Str(was.Skill) + " lost " + Str(lost) + " after " +
                Str(trainings) + " trainings in division " + Str(division));
    if (mayLose) {
      // Three trainings have the bound 4, a chance of one in four; six have the bound 2, an even
      // chance. mayLose implies at least one training, so the 0 at the head of the table is not
      // divided by.
      const double chance = 1.0 / kBounds[trainings];
      r_.lossesExpected_ += chance;
      // Players have different chances from season to season, so both the expected number and the
      // variance are added up one by one; Finish compares the losses with the two sums.
      r_.lossesVariance_ += chance * (1 - chance);
      r_.losses_ += lost == 3 ? 1 : 0;
    }
  }
  Require("retirement", after.SquadSize == size,
          "the squad of " + Str(size) + " is " + Str(after.SquadSize) + " after the retirements");
}

void Checker::Training() {
  const GameState& before = step_.before;
  const GameState& after = step_.after;
  // Two conditions must meet: the week is one for training, and the flag shows that it has not
  // been used.
  const bool due = before.FitnessAvailable && TrainingWeek(before.MatchCounter);
  Require("training", Saw("fitness held") == due && Saw("no fitness") == !due,
          std::string("training ") + (Saw("fitness held") ? "held" : "refused") + " in week " +
              Str(before.MatchCounter) + (before.FitnessAvailable ? "" : " after the week's"));
  // The choice uses up the flag even if the training was refused, while the count rises only for
  // one that was held.
  Require("training",
          !after.FitnessAvailable && after.TrainingCount == before.TrainingCount + (due ? 1 : 0),
          "trainings " + Str(before.TrainingCount) + " then " + Str(after.TrainingCount));
  for (int place = 1; place <= before.SquadSize; ++place) {
    const PlayerRecord& was = before.Squad[place];
    const PlayerRecord& is = after.Squad[place];
    const int gain = is.Skill - was.Skill;
    // Putting the old skill into a copy of the new record lets one comparison cover the other
    // fields: whatever else changed at a training makes the two unequal.
    PlayerRecord same = is;
    same.Skill = was.Skill;
    Require("training", same == was && (gain == 0 || (due && gain == 1 && was.Skill < 9)),
            "place " + Str(place) + " of skill " + Str(was.Skill) + " went to " + Str(is.Skill) +
                (due ? " at a training" : " without one"));
    // Players at skill 9 cannot gain, so counting them would pull the measured rate below the one
    // in six that Finish expects.
    if (due && was.Skill < 9) {
      ++r_.trainees_;
      r_.gains_ += gain == 1 ? 1 : 0;
    }
  }
}

void Checker::Loan() {
  const GameState& before = step_.before;
  const GameState& after = step_.after;
  // Holds the amount last accepted. The screens are walked in order, so a refused amount leaves it
  // alone and a new try that is accepted sets it.
  int64_t change = 0;
  bool obtain = true;
  for (std::size_t i = 0; i < step_.seen.size(); ++i) {
    const Glimpse& g = step_.seen[i];
    if ((g.screen != "obtain loan" && g.screen != "pay loan") || g.state == nullptr) continue;
    obtain = g.screen == "obtain loan";
    const GameState& s = *g.state;
    const int64_t amount = TypedAmount(g.typed);
    // For borrowing, the limit is held against the amount and against the debt separately, not
    // against their sum. With a limit of 2,500,000 and 2,000,000 owed, another 1,000,000 passes;
    // after that a typed amount is refused. Repaying fails beyond the debt or beyond the balance.
    // Typing nothing counts as 0 and is accepted.
    const bool refuse = obtain ? amount < 0 || amount > s.CreditLimit ||
                                     (s.LoanOwed >= s.CreditLimit && !g.typed.empty())
                               : amount > s.LoanOwed || amount > s.Balance || amount < 0;
    const Glimpse* next = Next(&g);
    const bool refused = next != nullptr && next->screen == "loan refused";
    Require("loan rule", refused == refuse,
            std::string(obtain ? "borrowing " : "repaying ") + Str(amount) + " owing " +
                Str(s.LoanOwed) + " with " + Str(s.Balance) + " and a limit of " +
                Str(s.CreditLimit) + (refused ? " was refused" : " was accepted"));
    if (!refused) change = amount;
  }
  // A loan raises balance and debt by the same amount and a repayment lowers both, so one sign
  // serves the two comparisons.
  const int64_t sign = obtain ? 1 : -1;
  Require("loan",
          after.Balance == before.Balance + sign * change &&
              after.LoanOwed == before.LoanOwed + sign * change,
          "a loan of " + Str(sign * change) + " leaves " + Str(after.Balance) + " and owes " +
              Str(after.LoanOwed) + " from " + Str(before.Balance) + " and " +
              Str(before.LoanOwed));
  if (change != 0) {
    // The booking should be the newest line. The clamp keeps the index valid if the count is 0 or
    // lies beyond the statement's capacity.
    const StatementEntry& line =
        after.Statement[std::clamp<int>(after.StatementCount, 1, kStatementCapacity)];
    Require("loan",
            line.Activity.Str() == (obtain ? "Loan" : "Paid Loan") &&
                (obtain ? line.PaidIn : line.PaidOut) == change &&
                line.BalanceAfter == after.Balance,
            "a loan booked as " + line.Activity.Str() + " " + Str(line.PaidOut) + "/" +
                Str(line.PaidIn));
  }
  const Glimpse* money = First("money after loan");
  if (money != nullptr) {
    Require(
        "loan",
        PoundsIn(money->rows[11]) == after.Balance && PoundsIn(money->rows[14]) == after.LoanOwed,
        "the money after a loan shows " + Trim(money->rows[11]) + " and " + Trim(money->rows[14]));
  }
}

// A sale: the offer is the player's price from a club of the division, paid in full.
void Checker::Sales() {
  int64_t paid = 0;
  int sold = 0;
  // A buyer's entry is overwritten by a later sale to the same club, because the check at the end
  // looks at one place of that club, the sixteenth, where the player sold last must stand.
  std::map<std::string, std::string> lastToBuyer;
  for (const Glimpse& g : step_.seen) {
    if (g.screen != "sell offer" || g.state == nullptr) continue;
    const GameState& s = *g.state;
    const std::string row = Trim(g.rows[12]);
    const std::size_t offer = row.find(" offer ");
    // Searched from the right, so the last " for " separates the price from the player's name.
    const std::size_t forAt = row.rfind(" for ");
    if (offer == std::string::npos || forAt == std::string::npos) {
      Require("sale", false, "a sale offer reads \"" + row + "\"");
      continue;
    }
    const std::string buyer = row.substr(0, offer);
    const std::string name = row.substr(forAt + 5);
    const int64_t price = PoundsIn(row.substr(offer));
    const int buyerSlot = SlotNamed(s, s.ManagerDivision, buyer);
    Require("sale", buyerSlot != 0 && buyerSlot != s.ManagerSlot,
            buyer + " offers for a player of " + s.ManagersClub().Name.Str());
    const auto places = UniquePlaces(s);
    const auto at = places.find(name);
    // With two players of one name it is unclear whose price is meant, so the price is compared
    // for unique names alone.
    if (at != places.end()) {
      const PlayerRecord& p = s.Squad[at->second];
      Require("sale", price == p.Price && p.Status == kAvailable && s.SquadSize > kMinSquadSize,
              buyer + " offers " + Str(price) + " for " + name + " priced " + Str(p.Price) +
                  " in a squad of " + Str(s.SquadSize));
    }
    const Glimpse* next = Next(&g);
    if (next != nullptr && next->screen == "sold") {
      Require("sale",
              Trim(next->rows[12]) ==
                  name + " has been sold for " + Trim(row.substr(offer + 7, forAt - offer - 7)),
              "the sale reads \"" + Trim(next->rows[12]) + "\"");
      paid += price;
      ++sold;
      lastToBuyer[buyer] = name;
    }
  }
  // The sums hold for the selling choice by itself; under other choices the balance and the squad
  // may change for other reasons. An ended step has no later state to add up against.
  if (step_.choice != 4 || !step_.endedBy.empty()) return;
  const GameState& after = step_.after;
  Require("sale",
          after.Balance == step_.before.Balance + paid &&
              after.SquadSize == step_.before.SquadSize - sold,
          Str(sold) + " sales for " + Str(paid) + " leave " + Str(after.Balance) + " from " +
              Str(step_.before.Balance));
  for (const auto& [buyer, name] : lastToBuyer) {
    const int slot = SlotNamed(after, after.ManagerDivision, buyer);
    Require("sale",
            slot != 0 && after.Teams[after.ManagerDivision][slot].PlayerNames[16].Str() == name,
            buyer + " does not list " + name + " as its sixteenth player");
  }
}

// Wherever the game has just arranged the squad by formation: View Squad opened, a sale
// offered, the tactics shown.
void Checker::Arrangements() {
  // A step starts from the main menu, so a squad view met first counts as freshly opened.
  std::string previous = "main menu";
  for (const Glimpse& g : step_.seen) {
    if (g.screen == "pause") continue;
    // The squad view also appears after screens that do not arrange the players, so the screen
    // before it decides. Pauses are skipped above without becoming the previous screen.
    const bool arranged =
        g.screen == "tactics" ||
        (g.screen == "view squad" && (previous == "main menu" || previous == "line-up" ||
                                      previous == "sold" || previous == "sell offer"));
    if (arranged && g.state != nullptr) {
      const std::string fault = ArrangementFault(*g.state);
      Require("formation", fault.empty(),
              "formation " + Str(g.state->Formation) + " on \"" + g.screen + "\": " + fault);
    }
    if (g.screen == "tactics" && g.state != nullptr) {
      const GameState& s = *g.state;
      // An odd formation was already reported by ArrangementFault; the clamp merely keeps the
      // pitch table in range.
      const int formation = std::clamp<int>(s.Formation, 1, 5);
      for (int place = 1; place <= kTeamPlaces; ++place) {
        const std::string name = s.ManagersClub().PlayerNames[place].Str();
        const int length = static_cast<int>(name.size());
        // The number stands above the middle of the name. For place 2 of formation 1, based at
        // column 16 and row 16, a name of six letters puts the number at column 18 and the name at
        // column 16 of row 17. With seven letters the number stays at 18 and the name starts at
        // 15; at places 10 and 11 an odd length does not shift the name.
        const int column = kPitch[formation][place][0] + length / 2 - 1;
        const int row = kPitch[formation][place][1];
        const int nameColumn =
            kPitch[formation][place][0] + (place <= 9 && length % 2 == 1 ? -1 : 0);
        Require(
            "tactics screen",
            Cut(g.rows[Index(row)], column, static_cast<int>(Str(place).size())) == Str(place) &&
                Cut(g.rows[Index(row + 1)], nameColumn, length) == name,
            "place " + Str(place) + " of " + Str(formation) + " is not drawn at " + Str(column) +
                "," + Str(row));
      }
    }
    previous = g.screen;
  }
}

void Checker::Transfer() {
  const GameState& before = step_.before;
  const GameState& after = step_.after;
  const Glimpse* market = First("transfer market");
  if (market != nullptr && market->state != nullptr) {
    // The highest line met so far. A listing of an earlier line after it breaks the grouping, and
    // an unknown position gets the rank 4, so anything known behind it fails.
    int rank = 0;
    bool grouped = true;
    for (int i = 1; i <= kMarketListings; ++i) {
      const std::string position = market->state->TransferList[i].Position.Str();
      int line = 0;
      while (line < 4 && PositionOfLine(line) != position) ++line;
      grouped = grouped && line >= rank;
      rank = std::max(rank, line);
    }
    Require("market", grouped, "the market is not grouped keepers, defenders, midfield, forwards");
  }
  const Glimpse* bid = First("bid");
  const Glimpse* contract = First("change contract");
  if (bid == nullptr || bid->state == nullptr) {
    Require("purchase", after.Balance == before.Balance && after.SquadSize == before.SquadSize,
            "a visit without a bid changed the money or the squad");
    return;
  }
  const GameState& s = *bid->state;
  const std::string name = Trim(bid->rows[10]);
  const int64_t price = PoundsIn(bid->rows[12]);
  const std::string position = Trim(bid->rows[14]);
  const int skill = static_cast<int>(NumberIn(bid->rows[16]));
  const int division = s.ManagerDivision;
  int years = 0;
  int64_t wage = 0;
  if (contract != nullptr) {
    // The opening wage follows from the price: 5,000,000 in division 1 gives 50,000, and 500,000
    // below it gives 500. The term opens at 3 years.
    Require("contract screen",
            NumberIn(Cut(contract->rows[12], 43, 13)) == 3 &&
                PoundsIn(contract->rows[14]) == price / (division == 1 ? 100 : 1000),
            "the contract for a price of " + Str(price) + " opens at " +
                Trim(Cut(contract->rows[12], 43, 13)) + " years, " + Trim(contract->rows[14]));
    // The contract screen is redrawn with every key, so the terms agreed are on its last picture.
    // What is shown there is brought into 1 to 7 years and into the wage range of the division
    // before the player's record is compared with it.
    years = std::clamp<int>(static_cast<int>(NumberIn(Cut(contract->last[12], 43, 13))), 1, 7);
    wage = PoundsIn(contract->last[14]);
    wage = division == 1 ? (wage <= 10000 ? 10000 : std::min<int64_t>(wage, 100000))
                         : (wage <= 100 ? 100 : std::min<int64_t>(wage, 1500));
  }
  // The bid: half the price, rounded up, to three times it; the first refusal that holds.
  const int64_t offered = TypedAmount(bid->typed);
  int used = 0;
  for (int k = 1; k <= kTransferReserves; ++k) used += s.ReserveUsed[k] ? 1 : 0;
  // The first case that holds gives the answer, so the order is part of the rule: reserves, squad,
  // money, then the bid. For a price of 500,000 bids from 250,000 to 1,500,000 are accepted.
  // Subtracting the halved price rounds an odd one up, so 5 needs at least 3.
  const std::string expected =
      used == kTransferReserves      ? "No more players can be bought"
      : s.SquadSize == kMaxSquadSize ? "Your squad is full, you'll have to sell a player"
      : s.Balance < offered          ? "You haven't got enough money"
      : offered > 3 * price          ? "The player is not worth that price"
      : offered < price - price / 2  ? "Your bid has not been accepted"
                                     : name + " has joined " + s.ManagersClub().Name.Str();
  const Glimpse* answer = Next(bid);
  const std::string told = answer == nullptr ? "" : Trim(answer->rows[12]);
  Require("bid rule", told == expected,
          "a bid of " + Str(offered) + " for " + Str(price) + " with " + Str(s.Balance) +
              " is answered \"" + told + "\", not \"" + expected + "\"");
  if (expected.find(" has joined ") == std::string::npos) {
    // A refusal must leave both as they were at the menu.
    Require("purchase", after.Balance == before.Balance && after.SquadSize == before.SquadSize,
            "a refused bid changed the money or the squad");
    return;
  }
  const int place = s.SquadSize + 1;
  const PlayerRecord& p = after.Squad[place];
  // The amount bid becomes the player's price, not the one he was listed at. If no contract screen
  // was shown, years and wage are not compared.
  Require("purchase",
          after.Balance == s.Balance - offered && after.SquadSize == place &&
              after.ManagersClub().PlayerNames[place].Str() == name && p.Price == offered &&
              p.Skill == skill && p.Position.Str() == position && p.Age >= 18 && p.Age <= 40 &&
              p.Status == kAvailable && p.GoalsScored == 0 &&
              (contract == nullptr || (p.ContractYears == years && p.Wages == wage)),
          name + " bought for " + Str(offered) + " joined at " + Str(p.Price) + ", " +
              Str(p.ContractYears) + " years at " + Str(p.Wages) + " (agreed " + Str(years) +
              " at " + Str(wage) + "), leaving " + Str(after.Balance));
  const StatementEntry& line =
      after.Statement[std::clamp<int>(after.StatementCount, 1, kStatementCapacity)];
  Require("purchase", line.Activity.Str() == "Transfer" && line.PaidOut == offered,
          "a purchase booked as " + line.Activity.Str() + " " + Str(line.PaidOut));
  // The listing bought gives way to a reserve not used before.
  std::multiset<std::string> expectedMarket;
  // A listing is known by name, club, position and price together. Using multisets makes the order
  // in the market irrelevant while equal listings still count separately.
  const auto key = [](const TransferListing& l) {
    return l.Name.Str() + "|" + l.Team.Str() + "|" + l.Position.Str() + "|" + Str(l.Price);
  };
  bool removed = false;
  for (int i = 1; i <= kMarketListings; ++i) {
    const TransferListing& l = s.TransferList[i];
    // The flag makes sure that one listing is taken out even if a second one looks the same.
    if (!removed && l.Name.Str() == name && l.Price == price && l.Position.Str() == position) {
      removed = true;
      continue;
    }
    expectedMarket.insert(key(l));
  }
  int newlyUsed = 0;
  for (int k = 1; k <= kTransferReserves; ++k) {
    // The reserves follow the market in the same list, so reserve k is entry kMarketListings + k.
    // Its text is taken from the state at the bid, before the listings move.
    if (after.ReserveUsed[k] && !s.ReserveUsed[k]) {
      ++newlyUsed;
      expectedMarket.insert(key(s.TransferList[kMarketListings + k]));
    }
  }
  std::multiset<std::string> market2;
  for (int i = 1; i <= kMarketListings; ++i) market2.insert(key(after.TransferList[i]));
  // One reserve has to be newly used and the market has to keep its size: the old listings without
  // the one bought, plus that reserve.
  Require("market", newlyUsed == 1 && market2 == expectedMarket,
          "a purchase used " + Str(newlyUsed) + " reserves and left a market of other listings");
}

void Checker::Sponsors() {
  const GameState& before = step_.before;
  const GameState& after = step_.after;
  const Glimpse* running = First("sponsor running");
  // The notice of a running sponsorship and the active flag have to agree in both directions.
  Require("sponsor signing", (running != nullptr) == before.SponsorActive,
          std::string("the sponsors' screen ") + (running ? "refused" : "offered") +
              " with a sponsorship " + (before.SponsorActive ? "running" : "over"));
  if (running != nullptr) {
    const std::string expected = "There is " + Str(before.PaymentsLeft) + " wk(s) of your " +
                                 before.SponsorName.Str() + " sponsorship left";
    Require("sponsor signing", Trim(running->rows[13]) == expected,
            "\"" + Trim(running->rows[13]) + "\" for \"" + expected + "\"");
  }
  const Glimpse* signing = First("sponsoring");
  if (signing == nullptr) {
    // Looking at the offers, or being turned away, must leave the sponsorship as it was.
    Require("sponsor signing",
            after.SponsorActive == before.SponsorActive &&
                after.SponsorName == before.SponsorName &&
                after.SponsorAmount == before.SponsorAmount,
            "the sponsorship changed without a signing");
    return;
  }
  const std::string row = Trim(signing->rows[12]);
  const std::string sponsor = row.substr(0, row.find(" is sponsoring "));
  const int64_t amount = PoundsIn(row);
  bool offered = false;
  // Name and amount have to match the same offer; the name of one with the amount of another does
  // not pass.
  for (int i = 1; i <= 4; ++i) {
    offered = offered ||
              (before.Sponsors[i].Name.Str() == sponsor && before.Sponsors[i].Amount == amount);
  }
  const int counter = before.MatchCounter;
  // From a count of 1 on this gives the present count, because 36 weeks later the numbering has
  // come round. Signed at 12, the payments run from 13 to 37, which is 25, and then from 2 to 12,
  // another 11. A count of 0 would give 36.
  const int endWeek = counter + 36 > 36 ? counter : counter + 36;
  Require("sponsor signing",
          offered && after.SponsorActive && after.SponsorName.Str() == sponsor &&
              after.SponsorAmount == amount && after.SponsorEndWeek == endWeek &&
              after.PaymentsLeft == 36 && PoundsIn(signing->rows[13]) == amount / 36,
          sponsor + " signed for " + Str(amount) + " ending in week " + Str(after.SponsorEndWeek) +
              " (" + Trim(signing->rows[13]) + ")");
  // WeekMoney adds up the payments from here until the contract ends; the two counters start anew
  // so that an earlier sponsorship does not enter the sum.
  r_.ledgerOpen_ = true;
  r_.paymentsSeen_ = 0;
  r_.paidSoFar_ = 0;
}

// Saves are counted by the runs that saved in a season; the eleventh such run is refused.
void Checker::Save() {
  const bool refused = Saw("save refused");
  Require("save limit", refused || Saw("saving game"), "a save neither made nor refused");
  // Without the beginning of the run it is unknown whether it has saved before, so the expected
  // count could be off by one.
  if (!r_.runKnown_) return;
  // A run adds to the count at its first save of the season and not at later ones. At a count of
  // 10, a new run expects 11, which is over the limit; the save is refused, yet the count still
  // becomes 11.
  const int expected = step_.before.SaveCount + (r_.savedThisRun_ ? 0 : 1);
  r_.savedThisRun_ = true;
  Require("save limit", step_.after.SaveCount == expected && refused == (expected > kSaveLimit),
          "save " + Str(expected) + " of the season " + (refused ? "refused" : "made") +
              ", the count now " + Str(step_.after.SaveCount));
}

// Every end of the game leaves a blank screen; a confirmed exit first takes "Goodbye"
// apart letter by letter.
void Checker::Ending() {
  if (step_.endedBy == "file error") return;
  // The prefix picks out Ctrl-C at a key wait. Ctrl-C during a pause and a file error are not held
  // to the blank screen here.
  if (step_.endedBy.rfind("ctrl-c at", 0) == 0 || step_.endedBy == "exit") {
    Require(step_.endedBy == "exit" ? "farewell" : "ctrl-c", step_.finalBlank,
            "the game ended (" + step_.endedBy + ") on a screen not blank");
  }
  if (step_.endedBy != "exit") return;
  int dashes = 0;
  bool goodbye = false;
  for (const Glimpse& g : step_.seen) {
    if (g.screen != "pause") continue;
    // Two things are looked for among the pauses: the whole word held for 1500 ms, and the short 5
    // ms steps with a dash in the same row. Their exact number shows that the farewell ran to its
    // end.
    if (g.pauseMs == 1500 && Trim(g.rows[12]) == "Goodbye") goodbye = true;
    if (g.pauseMs == 5 && Has(g.rows[12], "-")) ++dashes;
  }
  Require("farewell", goodbye && dashes == kGoodbyeSteps,
          "the farewell showed " + std::string(goodbye ? "" : "no ") + "Goodbye and " +
              Str(dashes) + " dash steps");
}

void Checker::Colours() {
  const GameState& s = step_.after;
  // The colours drawn on the later menu are compared with that menu's own state, so a change of
  // colours has to show at the very next menu.
  Require(
      "colours", step_.menuTextColour == s.MainColour && step_.menuDateColour == s.EmphasisColour,
      "the menu is drawn in " + Str(step_.menuTextColour) + " and " + Str(step_.menuDateColour) +
          " with colours " + Str(s.MainColour) + " and " + Str(s.EmphasisColour));
}

std::vector<Finding> Referee::Check(const Step& step) {
  return Checker(*this, step).Run();
}

// Judges by rate what single steps cannot, since one gain or one loss proves nothing. It reads the
// tallies without clearing them.
std::vector<Finding> Referee::Finish() {
  std::vector<Finding> findings;
  const auto require = [&](const char* rule, bool holds, const std::string& what) {
    ++checks_[rule];
    if (!holds) findings.push_back({rule, what});
  };
  // Below 300 trainees the spread is too wide to say much. At 300 the deviation is about 0.0215,
  // and five of them allow rates from about 0.06 to 0.27, so a sound game is very unlikely to be
  // reported.
  if (trainees_ >= 300) {
    const double p = 1.0 / 6;
    const double rate = static_cast<double>(gains_) / trainees_;
    require("training rate", std::abs(rate - p) <= 5 * std::sqrt(p * (1 - p) / trainees_),
            Str(gains_) + " of " + Str(trainees_) + " players gained at training, not one in six");
  }
  // The allowance grows with the summed variance, plus one player. With 120 players at one in
  // four, 30 losses are expected and the variance is 22.5, so 6 to 54 losses pass.
  if (lossesExpected_ >= 30) {
    require("wear-off rate",
            std::abs(losses_ - lossesExpected_) <= 5 * std::sqrt(lossesVariance_) + 1,
            Str(losses_) + " players lost skill where the chances make " +
                Str(static_cast<int64_t>(lossesExpected_)));
  }
  return findings;
}

}  // namespace zelvorn::soak
