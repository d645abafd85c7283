/*
 * Joins seven counts into one line, in the order of kLeagueRecordHeader's letters; a change to one
 * needs the same in the other.
 */
#include "state/league_record.h"

#include "console/text_format.h"

namespace zelvorn {

namespace {
constexpr int kColumnWidth = 4;
}  // namespace

std::string LeagueRecordColumns(const TeamRecord& club) {
  std::string line;
  for (int count : {club.Played, club.Won, club.Drawn, club.Lost, club.GoalsFor, club.GoalsAgainst,
                    club.Points}) {
    line += RightAligned(count, kColumnWidth);
  }
  return line;
}

}  // namespace zelvorn
