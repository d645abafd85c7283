/*
 * Tests that the Referee stays silent on a genuine game and speaks up when the game is wrong. One
 * short soak is played and recorded step by step, and both tests share that recording. The first
 * test feeds it unchanged to one Referee, which must find nothing. The second takes each fault in
 * a table, alters a copy of the first step that fits it, and expects the rule named beside the
 * fault among that step's findings. The genuine steps must never change, since each fault starts
 * again from them, so changes go to a copied step and, for a glimpse's state, to a cloned state.
 */
#include "soak/rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "soak/screen_text.h"
#include "soak/soak_player.h"

namespace zelvorn::soak {
namespace {

namespace fs = std::filesystem;

// The steps of a short soak, as its player saw them: a genuine game to doctor.
const std::vector<Step>& GenuineSteps() {
  // The soak is played on the first call only. Later calls return the same recording, so the many
  // passes over it cost no further games.
  static const std::vector<Step> steps = [] {
    std::vector<Step> seen;
    const fs::path folder = PrepareSoakFolder(1);
    {
      // The inner block ends the player's life before the folder is removed, so nothing of the
      // player is still using the folder when it goes.
      SoakPlayer player(1, 3, folder.string());
      // The callback has to be set before Play, and it copies each step because the reference is
      // only promised for the length of the call.
      player.onStep = [&](const Step& step) { seen.push_back(step); };
      player.Play();
    }
    fs::remove_all(folder);
    return seen;
  }();
  return steps;
}

// Choice 1 moves the match counter on by one, and the two predicates split it at 37: a counter of
// 35 before the step gives 36 and is a week, while 36 gives 37 and is a season end. A step that
// ended the run is neither.
bool IsWeek(const Step& s) {
  return s.choice == 1 && s.endedBy.empty() && s.before.MatchCounter + 1 != 37;
}
bool IsSeasonEnd(const Step& s) {
  return s.choice == 1 && s.endedBy.empty() && s.before.MatchCounter + 1 == 37;
}
// Gives the first glimpse of that name, or null when the step never showed it. The pointer goes
// into the step's own list, so it is lost once a glimpse is added or erased.
Glimpse* Find(Step& s, const std::string& screen) {
  for (Glimpse& g : s.seen) {
    if (g.screen == screen) return &g;
  }
  return nullptr;
}
// A glimpse's state, changed.
void Doctor(Glimpse& g, const std::function<void(GameState&)>& change) {
  // Copied steps share their glimpses' states with the recording. Cloning before the change keeps
  // the fault inside the one copy; writing through the old pointer would spoil the genuine steps
  // for every later fault.
  auto state = std::make_shared<GameState>(*g.state);
  change(*state);
  g.state = state;
}
// Reads the mode from the state at the match header, and a step without that header counts as not
// live.
bool Live(Step& s) {
  const Glimpse* header = Find(s, "match header");
  return header != nullptr && header->state->MatchMode == kCommentaryOn;
}
// The player of the squad at the match's kick-off who bears the name of the player at
// this place after the week, when only one does.
const PlayerRecord* AtKickOff(Step& s, int place) {
  // The header glimpse is used without a check, so a caller must first make sure the step has one.
  const GameState& header = *Find(s, "match header")->state;
  const std::string name = s.after.ManagersClub().PlayerNames[place].Str();
  const PlayerRecord* found = nullptr;
  for (int p = 1; p <= header.SquadSize; ++p) {
    if (header.ManagersClub().PlayerNames[p].Str() != name) continue;
    // A second player of the same name makes the match ambiguous, so the answer is null rather
    // than a guess. Names are compared because a player may hold another place after the week than
    // at kick-off.
    if (found != nullptr) return nullptr;
    found = &header.Squad[p];
  }
  return found;
}

// One fault of the game as the soak would see it: a step changed as the fault would have
// changed it, and the rule that must report it. A doctoring gives nothing for a step it
// does not fit; the first step it fits is doctored.
struct Doctoring {
  // Shown in the trace of a failing test, so it reads as a description of the fault.
  const char* fault;
  // Must match the text of Finding::rule exactly, as the test compares the two as strings.
  const char* rule;
  // Returns true only when the step now carries the fault. It works on a fresh copy, so a false
  // return may leave changes behind; that copy is dropped.
  std::function<bool(Step&)> apply;
};

const std::vector<Doctoring>& Doctorings() {
  static const std::vector<Doctoring> doctorings = {
      {"a drawn match worth three points", "league records",
       [](Step& s) {
         if (!IsWeek(s)) return false;
         for (int d = 1; d <= kDivisions; ++d) {
           for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
             TeamRecord& club = s.after.Teams[d][slot];
             // One draw more than before the week marks a club that has just drawn. Its one point
             // is already counted, so two more make three: a club going from 20 to 21 is set to
             // 23.
             if (club.Drawn == s.before.Teams[d][slot].Drawn + 1) {
               club.Points = static_cast<int16_t>(club.Points + 2);
               return true;
             }
           }
         }
         return false;
       }},
      {"the table out of its order", "league table",
       [](Step& s) {
         Glimpse* table = IsWeek(s) ? Find(s, "league table") : nullptr;
         // Two equal rows would look the same after the swap, so such a step is passed over.
         if (table == nullptr || table->rows[12] == table->rows[13]) return false;
         std::swap(table->rows[12], table->rows[13]);
         return true;
       }},
      {"a result shown that was not played", "results screen",
       [](Step& s) {
         Glimpse* results = IsWeek(s) ? Find(s, "results") : nullptr;
         if (results == nullptr) return false;
         char& goals = results->rows[13][38];
         // Changes a single digit and keeps it a digit: 2 becomes 3, and 9 becomes 8.
         goals = goals == '9' ? '8' : static_cast<char>(goals + 1);
         return true;
       }},
      {"a man of the match from neither side", "man of the match",
       [](Step& s) {
         Glimpse* report = IsWeek(s) ? Find(s, "match report") : nullptr;
         if (report == nullptr) return false;
         report->rows[22] = "                              A. Stranger";
         return true;
       }},
      {"shots on target the match never had", "match statistics",
       [](Step& s) {
         Glimpse* report = IsWeek(s) ? Find(s, "match report") : nullptr;
         if (report == nullptr) return false;
         // Replaces three characters with three, so the rest of the row keeps its columns.
         report->rows[12].replace(24, 3, "9  ");
         return true;
       }},
      {"a goal the commentary never told", "live match",
       [](Step& s) {
         if (!IsWeek(s) || !Live(s)) return false;
         for (auto g = s.seen.begin(); g != s.seen.end(); ++g) {
           // Takes away one three-second pause and leaves the result as it was. Erasing
           // invalidates the loop's iterator, so the function returns at once.
           if (g->screen == "pause" && g->pauseMs == 3000) {
             s.seen.erase(g);
             return true;
           }
         }
         return false;
       }},
      {"a match of the wrong speed", "live match",
       [](Step& s) {
         if (!IsWeek(s) || !Live(s)) return false;
         // The new speed differs from the old one whatever it was: 1 becomes 3 and anything else
         // becomes 1. The pauses already recorded stay those of the real speed.
         Doctor(*Find(s, "match header"),
                [](GameState& state) { state.MatchSpeed = state.MatchSpeed == 1 ? 3 : 1; });
         return true;
       }},
      {"commentary shown when it is off", "commentary",
       [](Step& s) {
         if (!IsWeek(s) || !Live(s)) return false;
         Doctor(*Find(s, "match header"),
                [](GameState& state) { state.MatchMode = kCommentaryOff; });
         return true;
       }},
      {"a goal credited to a player who did not score", "scorers",
       [](Step& s) {
         if (!IsWeek(s)) return false;
         ++s.after.Squad[10].GoalsScored;
         return true;
       }},
      {"an injury that keeps a player out one week", "casualties",
       [](Step& s) {
         const Glimpse* header = IsWeek(s) ? Find(s, "match header") : nullptr;
         if (header == nullptr) return false;
         const int counter = s.before.MatchCounter + 1;
         for (int p = 1; p <= s.after.SquadSize; ++p) {
           PlayerRecord& player = s.after.Squad[p];
           const PlayerRecord* before = AtKickOff(s, p);
           // Only a fresh injury fits: available at kick-off and injured after the match.
           if (player.Status == kInjured && before != nullptr && before->Status == kAvailable) {
             player.GamesOff = 1;
             // Both fields are set to agree with each other. After match 12 the player misses one
             // game and his return week is 13, so the short length is the only thing out of place.
             player.ReturnWeek = static_cast<int16_t>(counter + 1);
             return true;
           }
         }
         return false;
       }},
      {"a player back before his return week", "returns",
       [](Step& s) {
         const Glimpse* header = IsWeek(s) ? Find(s, "match header") : nullptr;
         if (header == nullptr) return false;
         const int counter = s.before.MatchCounter + 1;
         for (int p = 1; p <= s.after.SquadSize; ++p) {
           PlayerRecord& player = s.after.Squad[p];
           const PlayerRecord* before = AtKickOff(s, p);
           // The player must be out both at kick-off and after the week, and not due back in this
           // one, or making him available would be right.
           if (player.Status != kAvailable && before != nullptr && before->Status != kAvailable &&
               before->ReturnWeek != counter) {
             player.Status = kAvailable;
             return true;
           }
         }
         return false;
       }},
      {"the quarter turn left out", "quarter turn",
       [](Step& s) {
         if (s.before.GameDate.Week != 10 || s.before.QuarterTurned || s.choice == 0 ||
             !s.endedBy.empty()) {
           return false;
         }
         // Only the fixtures go back to what they were; everything else the step changed stays.
         s.after.Fixtures = s.before.Fixtures;
         return true;
       }},
      {"eight days in a week", "calendar",
       [](Step& s) {
         if (!IsWeek(s)) return false;
         ++s.after.GameDate.Day;
         return true;
       }},
      {"a week without its bank statement", "weekly screens",
       [](Step& s) {
         if (!IsWeek(s)) return false;
         Glimpse* statement = Find(s, "bank statement");
         if (statement == nullptr) return false;
         // Renaming the glimpse instead of erasing it keeps the number and order of the screens.
         statement->screen = "sweep";
         return true;
       }},
      {"interest on the wrong balance", "interest",
       [](Step& s) {
         const Glimpse* header = IsWeek(s) ? Find(s, "match header") : nullptr;
         if (header == nullptr || header->state->LoanOwed <= 0) return false;
         // Takes a month of 9.99 per cent a year on the balance instead of the loan, rounded to
         // the nearest pound: a balance of 1,000,000 gives 8,325.
         const int32_t onBalance =
             static_cast<int32_t>(std::floor(header->state->Balance * (9.99 / 12 / 100) + 0.5));
         for (StatementEntry& line : s.after.Statement) {
           if (line.Activity.Str() == "Interest" && line.PaidOut != onBalance) {
             // The balance moves by the same difference as the statement line, so the sums still
             // agree and the fault lies in the interest itself. If 8,000 was charged and 8,325 is
             // written, the balance falls by 325.
             s.after.Balance += line.PaidOut - onBalance;
             line.PaidOut = onBalance;
             return true;
           }
         }
         return false;
       }},
      {"a sponsor paying a pound short", "sponsor payment",
       [](Step& s) {
         if (!IsWeek(s)) return false;
         for (StatementEntry& line : s.after.Statement) {
           // The statement can hold sponsor lines of other weeks, so the week is compared too.
           if (line.Activity.Str() == "Sponsor" && line.Week == s.after.GameDate.Week) {
             --line.PaidIn;
             return true;
           }
         }
         return false;
       }},
      {"money from nowhere in a match week", "money of the week",
       [](Step& s) {
         if (!IsWeek(s)) return false;
         ++s.after.Balance;
         return true;
       }},
      {"an offer priced off its skill", "join offer",
       [](Step& s) {
         Glimpse* offer = IsWeek(s) ? Find(s, "offer to join") : nullptr;
         if (offer == nullptr) return false;
         for (std::string* row : {&offer->rows[12], &offer->rows[13]}) {
           // The phrase may stand on either of two rows. It is nine characters long, so the
           // skill's digit comes nine places after its start.
           const std::size_t at = row->find("level is ");
           if (at == std::string::npos) continue;
           char& skill = (*row)[at + 9];
           skill = skill == '9' ? '1' : static_cast<char>(skill + 1);
           return true;
         }
         return false;
       }},
      {"a training that gives two points", "training",
       [](Step& s) {
         if (s.choice != 2 || Find(s, "fitness held") == nullptr) return false;
         for (int p = 1; p <= s.after.SquadSize; ++p) {
           // The limit of 7 keeps the raised skill at 9 or below. The new value is built from the
           // skill before the step, so the gain is exactly two whatever the training really gave.
           if (s.before.Squad[p].Skill <= 7) {
             s.after.Squad[p].Skill = static_cast<int16_t>(s.before.Squad[p].Skill + 2);
             return true;
           }
         }
         return false;
       }},
      {"a loan beyond the credit limit", "loan rule",
       [](Step& s) {
         if (s.choice != 3) return false;
         for (std::size_t i = 0; i + 1 < s.seen.size(); ++i) {
           // The money screen straight after the request shows that the loan was granted. Typing
           // one pound over the limit then makes it a granted loan that breaks the rule: 50,001 on
           // a limit of 50,000.
           if (s.seen[i].screen == "obtain loan" && s.seen[i + 1].screen == "money after loan") {
             s.seen[i].typed = std::to_string(s.seen[i].state->CreditLimit + 1);
             return true;
           }
         }
         return false;
       }},
      {"a sale at the wrong price", "sale",
       [](Step& s) {
         Glimpse* offer = Find(s, "sell offer");
         if (offer == nullptr || offer->state == nullptr) return false;
         const std::size_t pound = offer->rows[12].find(cp437::kPound);
         // A digit put straight after the pound sign changes the price shown: 50,000 becomes
         // 150,000.
         offer->rows[12].insert(pound + 1, "1");
         return true;
       }},
      {"a squad left out of its formation", "formation",
       [](Step& s) {
         Glimpse* tactics = Find(s, "tactics");
         if (tactics == nullptr) return false;
         // Place 2 stands in defence in every formation; an available defender waits.
         Doctor(*tactics, [](GameState& state) {
           state.Squad[2].Position = "Forward";
           state.Squad[state.SquadSize].Position = "Defender";
           state.Squad[state.SquadSize].Status = kAvailable;
         });
         return true;
       }},
      {"a tactics picture a column out", "tactics screen",
       [](Step& s) {
         Glimpse* tactics = Find(s, "tactics");
         if (tactics == nullptr) return false;
         tactics->rows[21].insert(0, " ");
         return true;
       }},
      {"a bid accepted below half the price, or a refused one accepted", "bid rule",
       [](Step& s) {
         Glimpse* bid = s.choice == 5 ? Find(s, "bid") : nullptr;
         Glimpse* answer = Find(s, "bid answered");
         if (bid == nullptr || answer == nullptr) return false;
         if (answer->rows[12].find(" has joined ") != std::string::npos) {
           // An accepted bid is lowered to two fifths of the price, which is under half: 40,000
           // for a player at 100,000. A refused bid has its answer rewritten as an acceptance
           // instead, so either outcome of a genuine bid can serve.
           bid->typed = std::to_string(PoundsIn(bid->rows[12]) * 2 / 5);
         } else {
           answer->rows[12] =
               Trim(bid->rows[10]) + " has joined " + s.before.ManagersClub().Name.Str();
         }
         return true;
       }},
      {"a player bought at another price than the bid, or money gone on a refused one", "purchase",
       [](Step& s) {
         if (s.choice != 5 || Find(s, "bid") == nullptr) return false;
         // A squad one larger means the bid succeeded, and the newcomer stands in the last place.
         if (s.after.SquadSize == s.before.SquadSize + 1) {
           s.after.Squad[s.after.SquadSize].Price += 1;
         } else {
           s.after.Balance -= 1;
         }
         return true;
       }},
      {"a market not grouped by position", "market",
       [](Step& s) {
         Glimpse* market = Find(s, "transfer market");
         if (market == nullptr) return false;
         Doctor(*market, [](GameState& state) {
           std::swap(state.TransferList[1], state.TransferList[kMarketListings]);
         });
         return true;
       }},
      {"a sponsor signed for another sum", "sponsor signing",
       [](Step& s) {
         if (s.choice != 6 || Find(s, "sponsoring") == nullptr) return false;
         s.after.SponsorAmount += 100000;
         return true;
       }},
      {"an eleventh run of a season allowed to save", "save limit",
       [](Step& s) {
         Glimpse* refused = s.choice == 8 ? Find(s, "save refused") : nullptr;
         if (refused == nullptr) return false;
         refused->screen = "saving game";
         return true;
       }},
      {"promotion of the second club", "promotion and relegation",
       [](Step& s) {
         if (!IsSeasonEnd(s)) return false;
         for (Glimpse& g : s.seen) {
           // Several glimpses of a season end may be sweeps; the one telling who won is the one
           // whose state is changed.
           if (g.screen != "sweep" || g.rows[12].find(" won ") == std::string::npos) continue;
           // Give the runner-up of division 1 (the second division) the most points.
           Doctor(g, [](GameState& state) {
             int best = 1;
             for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
               if (state.Teams[2][slot].Points >= state.Teams[2][best].Points) best = slot;
             }
             // The runner-up's search must start from a slot other than the best, or the champion
             // could be taken for second. On equal points the later slot is taken in both
             // searches.
             int second = best == 1 ? 2 : 1;
             for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
               if (slot != best && state.Teams[2][slot].Points >= state.Teams[2][second].Points) {
                 second = slot;
               }
             }
             // With 70 and 65 points at the top, the second club goes to 71, so the club that
             // really went up is no longer first in the state.
             state.Teams[2][second].Points = static_cast<int16_t>(state.Teams[2][best].Points + 1);
           });
           return true;
         }
         return false;
       }},
      {"a player retiring at 39, or one of 40 playing on", "retirement",
       [](Step& s) {
         if (!IsSeasonEnd(s)) return false;
         const Glimpse* retirement = Find(s, "retirement");
         // Without a retirement that season, the first player is made 40 and plays on.
         const std::string row = retirement ? Trim(retirement->rows[12]) : "";
         // The name is the part of the row before the screen's own wording, which is matched
         // letter for letter.
         const std::string name = retirement ? row.substr(0, row.find(" is getting to old"))
                                             : s.before.ManagersClub().PlayerNames[1].Str();
         const int16_t age = retirement ? 39 : 40;
         for (Glimpse& g : s.seen) {
           if (g.screen != "sweep" || g.rows[12].find(" won ") == std::string::npos) continue;
           bool found = false;
           Doctor(g, [&](GameState& state) {
             for (int p = 1; p <= state.SquadSize; ++p) {
               // Once a player has been changed, others of the same name are left alone.
               if (state.ManagersClub().PlayerNames[p].Str() == name && !found) {
                 state.Squad[p].Age = age;
                 found = true;
               }
             }
           });
           // When nobody in the squad bears the name, nothing was doctored and the search goes on
           // to later steps.
           return found;
         }
         return false;
       }},
      {"a contract that did not run down", "contracts",
       [](Step& s) {
         if (!IsSeasonEnd(s)) return false;
         for (int p = 1; p <= s.after.SquadSize; ++p) {
           if (s.after.Squad[p].ContractYears < 7 && s.after.Squad[p].Age > 19) {
             ++s.after.Squad[p].ContractYears;
             return true;
           }
         }
         return false;
       }},
      {"two points of skill worn off", "wear-off",
       [](Step& s) {
         if (!IsSeasonEnd(s)) return false;
         s.after.Squad[1].Skill = static_cast<int16_t>(s.after.Squad[1].Skill - 2);
         return true;
       }},
      {"a title counted that was not won", "manager's club moves",
       [](Step& s) {
         if (!IsSeasonEnd(s)) return false;
         ++s.after.LeaguesWon;
         return true;
       }},
      {"a new season starting in September", "new season",
       [](Step& s) {
         if (!IsSeasonEnd(s)) return false;
         s.after.GameDate.Month = 9;
         return true;
       }},
      {"a menu drawn in the other colour", "colours",
       [](Step& s) {
         if (!s.endedBy.empty()) return false;
         // Set before the comparison below; if both colours are the same the step is refused and
         // its copy dropped.
         s.menuTextColour = s.after.EmphasisColour;
         return s.after.EmphasisColour != s.after.MainColour;
       }},
      {"a farewell without its Goodbye", "farewell",
       [](Step& s) {
         if (s.endedBy != "exit") return false;
         for (Glimpse& g : s.seen) {
           if (g.screen == "pause" && g.pauseMs == 1500) g.rows[12].clear();
         }
         return true;
       }},
      {"Ctrl-C leaving the game on screen", "ctrl-c",
       [](Step& s) {
         if (s.endedBy != "ctrl-c at a key wait") return false;
         s.finalBlank = false;
         return true;
       }},
      {"a new game with the other divisions' money", "new game",
       [](Step& s) {
         if (s.choice != 0 || !s.newGame || !s.endedBy.empty()) return false;
         // The starting sums are crossed over between division 1 and the others.
         s.after.Balance = s.after.ManagerDivision == 1 ? 2500000 : 20000000;
         return true;
       }},
  };
  return doctorings;
}

TEST(SoakRules, HoldOnAGenuineGame) {
  // One Referee sees the whole game in order, because it carries counts from step to step, such as
  // sponsor payments and training gains.
  Referee referee;
  for (const Step& step : GenuineSteps()) {
    for (const Finding& finding : referee.Check(step)) {
      ADD_FAILURE() << "choice " << step.choice << ": [" << finding.rule << "] " << finding.what;
    }
  }
  // Comes after the last step, as the chance rules are judged on the totals of the run.
  EXPECT_TRUE(referee.Finish().empty());
  // A soak that stopped early would break no rule either, so the run must be long enough to mean
  // something.
  EXPECT_GT(GenuineSteps().size(), 300u);
}

TEST(SoakRules, ReportEachDoctoredObservation) {
  for (const Doctoring& doctoring : Doctorings()) {
    SCOPED_TRACE(doctoring.fault);
    // Each fault gets a new Referee, so no fault's counts reach the next.
    Referee referee;
    bool doctored = false;
    std::vector<Finding> findings;
    for (const Step& step : GenuineSteps()) {
      if (!doctored) {
        Step copy = step;
        if (doctoring.apply(copy)) {
          doctored = true;
          findings = referee.Check(copy);
          // The doctored step stands in for the genuine one, which must not be checked as well or
          // the step would be counted twice.
          continue;
        }
      }
      // Genuine steps are still fed in so that the Referee's running counts are right when the
      // doctored step arrives. Their findings are not looked at here.
      referee.Check(step);
    }
    // A fault that fits no step would otherwise prove nothing, so it fails the test.
    EXPECT_TRUE(doctored) << "the soak saw no step this fault could change";
    bool reported = false;
    // A fault may break other rules too; it is enough that the named one is among the findings.
    for (const Finding& finding : findings) reported = reported || finding.rule == doctoring.rule;
    EXPECT_TRUE(reported) << "not reported as \"" << doctoring.rule << "\"";
  }
}

}  // namespace
}  // namespace zelvorn::soak
