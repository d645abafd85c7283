/*
 * Builds a score line as coloured pieces that carry their own blanks, so goals of 2 and 1 read
 * "Home 2 1 Away".
 */
#include "matchday/match_text.h"

namespace zelvorn {

std::vector<ColouredText> ScoreLine(const GameState& state, const TeamRecord& home,
                                    const TeamRecord& away) {
  return {
      {home.Name.Str(), state.MainColour},
      {" " + IntToText(home.MatchGoals) + " " + IntToText(away.MatchGoals), state.EmphasisColour},
      {" " + away.Name.Str(), state.MainColour}};
}

}  // namespace zelvorn
