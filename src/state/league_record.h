#pragma once

#include <string>
#include <string_view>

#include "state/game_state.h"

namespace zelvorn {

// A club's league record as the league table and the manager's information show it: the
// games played, won, drawn and lost, the goals for and against and the points, each
// right-aligned in four columns, under this header.
inline constexpr std::string_view kLeagueRecordHeader = "p   w   d   l   f   a  pts";
std::string LeagueRecordColumns(const TeamRecord& club);

}  // namespace zelvorn
