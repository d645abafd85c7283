#include "state/saved_game_rules.h"

#include "state/new_game.h"

namespace zelvorn {

namespace {

std::string Indexed(const char* item, int index) {
  return std::string(item) + "[" + std::to_string(index) + "]";
}

// The last match week of a season runs with the counter at 36 + 1.
constexpr int kLastMatchCounter = kSeasonWeeks + 1;

// A return week carried into the next season a week early: by taking 36 off at the week of
// counter 36 (so at its menu a player hurt late in the season is due back in week 1..7), and
// so never carried for a player hurt in the last week (due back in week 39..44 at the new
// season's first menu), nor back for one due after that week (left at week 1). This game
// carries at the last week instead, but a game that carries early writes sound saved games
// too, and they are taken.
bool EarlyCarriedReturnWeek(const PlayerRecord& player, int16_t matchCounter) {
  const int returnWeek = player.ReturnWeek;
  if (matchCounter == kSeasonWeeks) return returnWeek >= 1 && returnWeek <= kLongestAbsenceWeeks;
  if (matchCounter != 1) return false;
  return returnWeek == 1 ||
         (returnWeek >= kLastMatchCounter + 2 && returnWeek <= kLastMatchCounter + 7);
}

}  // namespace

std::optional<ItemFault> CaptaincyFault(const GameState& s, const SquadLines& lines) {
  int captain = 0;
  for (int place = 1; place <= s.SquadSize; ++place) {
    if (!s.Squad[place].IsCaptain) continue;
    if (captain != 0) {
      return ItemFault{lines.isCaptain[place], Indexed("Squad.IsCaptain", place) +
                                                   " makes a second captain beside place " +
                                                   std::to_string(captain)};
    }
    captain = place;
  }
  if (captain != s.CaptainIndex) {
    if (captain == 0) {
      return ItemFault{lines.captainIndex, "CaptainIndex " + std::to_string(s.CaptainIndex) +
                                               " names a player who is not captain"};
    }
    return ItemFault{lines.isCaptain[captain], Indexed("Squad.IsCaptain", captain) +
                                                   " is set but CaptainIndex is " +
                                                   std::to_string(s.CaptainIndex)};
  }
  if (captain != 0 && s.Squad[captain].Status != kAvailable) {
    return ItemFault{lines.status[captain],
                     Indexed("Squad.Status", captain) + " " + s.Squad[captain].Status +
                         " is the captain's: only an available player can be captain"};
  }
  return std::nullopt;
}

std::optional<std::string> AbsenceFault(const PlayerRecord& player, int place,
                                        int16_t matchCounter) {
  if (player.Status == kAvailable) return std::nullopt;
  const int first = matchCounter + 1;
  const int last = matchCounter + kLongestAbsenceWeeks;
  if (player.ReturnWeek >= first && player.ReturnWeek <= last) return std::nullopt;
  if (EarlyCarriedReturnWeek(player, matchCounter)) return std::nullopt;
  return Indexed("Squad.ReturnWeek", place) + " " + std::to_string(player.ReturnWeek) +
         " is no return week of a player out at week " + std::to_string(matchCounter) + " (" +
         std::to_string(first) + ".." + std::to_string(last) + ")";
}

void CarryEarlyCarriedReturnWeeks(GameState& s) {
  for (int place = 1; place <= s.SquadSize; ++place) {
    PlayerRecord& player = s.Squad[place];
    if (player.Status == kAvailable || !EarlyCarriedReturnWeek(player, s.MatchCounter)) {
      continue;
    }
    if (s.MatchCounter == kSeasonWeeks) {
      player.ReturnWeek = static_cast<int16_t>(player.ReturnWeek + kSeasonWeeks);
    } else if (player.ReturnWeek > kLastMatchCounter) {
      player.ReturnWeek = static_cast<int16_t>(player.ReturnWeek - kSeasonWeeks);
    } else {
      // Due back after the last week, which is over: he is back.
      player.Status = kAvailable;
      player.ReturnWeek = 0;
      player.GamesOff = 0;
    }
  }
}

std::optional<std::string> CreditLimitFault(int32_t creditLimit, int16_t division) {
  const int32_t limit = CreditLimitOf(division);
  if (creditLimit == limit) return std::nullopt;
  return "CreditLimit " + std::to_string(creditLimit) + " is not the credit limit of division " +
         std::to_string(division) + " (" + std::to_string(limit) + ")";
}

std::optional<ItemFault> SponsorshipFault(const GameState& s, const SponsorshipLines& lines) {
  if (!s.SponsorActive) {
    if (s.SponsorEndWeek != 0) {
      return ItemFault{lines.endWeek, "SponsorEndWeek " + std::to_string(s.SponsorEndWeek) +
                                          " is set with no sponsorship running"};
    }
    if (s.PaymentsLeft != kSeasonWeeks) {
      return ItemFault{lines.paymentsLeft, "PaymentsLeft " + std::to_string(s.PaymentsLeft) +
                                               " is not 36 with no sponsorship running"};
    }
    return std::nullopt;
  }
  bool known = false;
  for (const SponsorOffer& offer : s.Sponsors) known |= offer.Name == s.SponsorName;
  if (!known) {
    return ItemFault{lines.name, "SponsorName is none of the sponsors' names"};
  }
  if (!IsSponsorAmount(s.SponsorAmount)) {
    return ItemFault{lines.amount, "SponsorAmount " + std::to_string(s.SponsorAmount) +
                                       " is no amount a sponsor offers"};
  }
  if (s.SponsorEndWeek < 1 || s.SponsorEndWeek > kSeasonWeeks) {
    return ItemFault{lines.endWeek, "SponsorEndWeek " + std::to_string(s.SponsorEndWeek) +
                                        " is out of range 1..36 with a sponsorship running"};
  }
  // Signed at the menu of its end week, it is paid once a match week until the match week
  // of that counter a season on.
  const int weeksToEnd =
      ((s.SponsorEndWeek - s.MatchCounter) % kSeasonWeeks + kSeasonWeeks) % kSeasonWeeks;
  const int expected = weeksToEnd == 0 ? kSeasonWeeks : weeksToEnd;
  // Signed before a season's first match, with the end week 1 that no match week has, a
  // sponsorship counted by its end week alone pays on past its 36th payment, down below
  // zero, a season's 36 at a time. Such a saved game is taken; this game ends it at its
  // next payment.
  const bool paidOnPastItsEnd = s.SponsorEndWeek == 1 && s.PaymentsLeft < expected &&
                                (expected - s.PaymentsLeft) % kSeasonWeeks == 0;
  if (s.PaymentsLeft != expected && !paidOnPastItsEnd) {
    return ItemFault{lines.paymentsLeft, "PaymentsLeft " + std::to_string(s.PaymentsLeft) +
                                             " does not match a sponsorship ending in week " +
                                             std::to_string(s.SponsorEndWeek) + " at week " +
                                             std::to_string(s.MatchCounter) + " (" +
                                             std::to_string(expected) + " expected)"};
  }
  return std::nullopt;
}

}  // namespace zelvorn
