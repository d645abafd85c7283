#pragma once

#include <map>
#include <string>
#include <vector>

#include "soak/observation.h"

namespace zelvorn::soak {

// A broken rule: the rule's name and what was seen.
struct Finding {
  std::string rule;
  std::string what;
};

// Holds each step the player saw against the game's rules, each stated here afresh from
// what the rule says and never by asking the game's own code: the results and the
// tables, the match and its statistics, the fixtures and the calendar, the money of every
// payment, bids and sales, the season's end, training, saving and the farewell. Where a
// result rests on a draw it checks what the draw cannot change; where a rule holds over
// many draws (one player in six gains at a training) it checks the count at the end.
class Referee {
 public:
  // The broken rules of one step, in the order the steps came.
  std::vector<Finding> Check(const Step& step);
  // What only the whole run shows: the rates of the chance rules.
  std::vector<Finding> Finish();
  // How often each rule was held to a case.
  const std::map<std::string, int>& Checks() const { return checks_; }

 private:
  friend class Checker;
  std::map<std::string, int> checks_;
  // A run's saves: whether this run has counted one, this season.
  bool runKnown_ = false;
  bool savedThisRun_ = false;
  // The sponsorship being paid: the weeks paid and what they brought in.
  bool ledgerOpen_ = false;
  int paymentsSeen_ = 0;
  int64_t paidSoFar_ = 0;
  // Trainings: players who could gain a point and those who did.
  int trainees_ = 0;
  int gains_ = 0;
  // Season ends: the skill losses expected from the wear-off's chances and those seen.
  double lossesExpected_ = 0;
  double lossesVariance_ = 0;
  int losses_ = 0;
};

}  // namespace zelvorn::soak
