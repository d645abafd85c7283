/*
 * Gives gtest a readable form of the game's records for its failure messages. Gtest finds PrintTo
 * through the namespace of its argument, so the overloads have to stay in zelvorn beside the
 * records, and a test has to include them before it compares any. A field added to a record needs
 * adding here too, or two records that differ only in it print alike.
 */
#pragma once

#include <ostream>

#include "state/game_state.h"

// How gtest shows the records of the game state when two of them differ: every field by
// name, so a failing comparison of whole records says which field it was.
namespace zelvorn {

// Takes a Text of any capacity; the quotes make an empty text or blanks at its end visible.
template <std::size_t N>
void PrintTo(const Text<N>& text, std::ostream* out) {
  *out << '"' << text.Str() << '"';
}

inline void PrintTo(const TeamRecord& r, std::ostream* out) {
  *out << "{Name \"" << r.Name.Str() << "\" Played " << r.Played << " Won " << r.Won << " Drawn "
       << r.Drawn << " Lost " << r.Lost << " GoalsFor " << r.GoalsFor << " GoalsAgainst "
       << r.GoalsAgainst << " Points " << r.Points << " MatchGoals " << r.MatchGoals
       << " ManagerName \"" << r.ManagerName.Str() << "\" PlayerNames";
  // Each name has its own quotes, so an empty slot still prints as "" and the place of a differing
  // name can be counted.
  for (const auto& name : r.PlayerNames) *out << " \"" << name.Str() << '"';
  *out << '}';
}

// Status is cast to int, so the message holds its number.
inline void PrintTo(const PlayerRecord& r, std::ostream* out) {
  *out << "{Position \"" << r.Position.Str() << "\" Morale \"" << r.Morale.Str() << "\" Price "
       << r.Price << " Wages " << r.Wages << " Skill " << r.Skill << " GoalsScored "
       << r.GoalsScored << " Age " << r.Age << " ContractYears " << r.ContractYears << " GamesOff "
       << r.GamesOff << " Status " << static_cast<int>(r.Status) << " ReturnWeek " << r.ReturnWeek
       << " IsCaptain " << r.IsCaptain << '}';
}

inline void PrintTo(const TransferListing& r, std::ostream* out) {
  *out << "{Name \"" << r.Name.Str() << "\" Price " << r.Price << " Team \"" << r.Team.Str()
       << "\" Position \"" << r.Position.Str() << "\" Skill " << r.Skill << '}';
}

// An offer of 500 from Sponsor 1 prints as {Name "Sponsor 1" Amount 500}.
inline void PrintTo(const SponsorOffer& r, std::ostream* out) {
  *out << "{Name \"" << r.Name.Str() << "\" Amount " << r.Amount << '}';
}

inline void PrintTo(const StatementEntry& r, std::ostream* out) {
  *out << "{Day " << r.Day << " Month " << r.Month << " Year " << r.Year << " Week " << r.Week
       << " Activity \"" << r.Activity.Str() << "\" PaidOut " << r.PaidOut << " PaidIn " << r.PaidIn
       << " BalanceAfter " << r.BalanceAfter << '}';
}

inline void PrintTo(const Date& r, std::ostream* out) {
  *out << "{Day " << r.Day << " Month " << r.Month << " Year " << r.Year << " Week " << r.Week
       << '}';
}

inline void PrintTo(const MatchSideStats& r, std::ostream* out) {
  *out << "{ShotsOnTarget " << r.ShotsOnTarget << " ShotsOffTarget " << r.ShotsOffTarget
       << " Penalties " << r.Penalties << " Injured " << r.Injured << " SentOff " << r.SentOff
       << '}';
}

inline void PrintTo(const LeagueTableRow& r, std::ostream* out) {
  *out << "{Points " << r.Points << " ClubSlot " << r.ClubSlot << " IsManagersClub "
       << r.IsManagersClub << '}';
}

}  // namespace zelvorn
