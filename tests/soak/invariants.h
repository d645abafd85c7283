#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace zelvorn::soak {

// What the rules of the game promise of its state whenever the main menu is shown; each
// broken promise is one line. afterWeek adds what holds only once a match week is over.
std::vector<std::string> CheckInvariants(const GameState& state, bool afterWeek);

// What must carry over from one main menu to the next: the forty clubs and the sixteen
// sponsors keep their names (as far as the player renamed none), and every player keeps
// his own record, which only grows a year older at the end of a season.
class Continuity {
 public:
  // A club the player renamed, from the old name to the new one.
  void RenamedClub(const std::string& from, const std::string& to);
  // A player renamed or sold: whoever bears the name next need not have his record.
  void Forget(const std::string& player) { players_.erase(player); }
  std::vector<std::string> Check(const GameState& state);

 private:
  struct Seen {
    std::string position;
    int age = 0;
    int season = 0;
  };
  bool started_ = false;
  std::multiset<std::string> clubs_;
  std::multiset<std::string> sponsors_;
  std::map<std::string, Seen> players_;  // the manager's players of unique name
};

}  // namespace zelvorn::soak
