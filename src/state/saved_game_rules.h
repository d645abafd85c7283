#pragma once

#include <optional>
#include <string>

#include "state/game_state.h"

namespace zelvorn {

// Rules that items of a saved game follow together at every main menu a real game reaches.
// A file that breaks one was not written by the game: played on, it would mark one player
// captain and let the rules take another, pay a sponsor nobody signed, or keep a player
// out for ever.

// An item at fault and the line of the file it stands on.
struct ItemFault {
  int line;
  std::string what;
};

// Where the squad's items stand in the file.
struct SquadLines {
  int captainIndex = 0;
  IndexedArray<int, 1, kMaxSquadSize> isCaptain{};
  IndexedArray<int, 1, kMaxSquadSize> status{};
};

// Exactly one player carries the captain's flag, the one at CaptainIndex, and he is
// available; or, when nobody of the team was available to take it, no flag and index 0.
std::optional<ItemFault> CaptaincyFault(const GameState& s, const SquadLines& lines);

// An injured or suspended player is back in a week still to come, at most the longest
// absence after the counter: a return week the counter never meets keeps him out for ever.
// The return weeks of a game that carries them a week early pass too.
std::optional<std::string> AbsenceFault(const PlayerRecord& player, int place,
                                        int16_t matchCounter);

// AbsenceFault lets through the return weeks carried a week early, at the menus of counters
// 36 and 1; this puts them in this game's counting, where they are met: a week of this
// season or the next, or a player back whose week has passed.
void CarryEarlyCarriedReturnWeeks(GameState& s);

// The credit limit is the one of the manager's division: nothing else ever sets it.
std::optional<std::string> CreditLimitFault(int32_t creditLimit, int16_t division);

// Where the running sponsorship's items stand in the file.
struct SponsorshipLines {
  int name = 0;
  int amount = 0;
  int endWeek = 0;
  int paymentsLeft = 0;
};

// As a signing leaves them and the weeks since: with no sponsorship running there is no
// end week and all 36 payments are to come; a running one is a sponsor's name with an
// amount it offers, ends in a week of the season, and has as many payments left as weeks
// remain to its end week.
std::optional<ItemFault> SponsorshipFault(const GameState& s, const SponsorshipLines& lines);

}  // namespace zelvorn
