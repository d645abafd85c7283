#include "matchday/match_text.h"

#include "console/console.h"

namespace zelvorn {

namespace {
constexpr std::size_t kDottedWidth = 17;
}  // namespace

std::string DottedName(std::string_view name) {
  std::string text(name);
  if (text.size() < kDottedWidth) text.append(kDottedWidth - text.size(), '.');
  return text;
}

std::string RightAligned(int value, int width) {
  std::string text = IntToText(value);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::vector<ColouredText> ScoreLine(const GameState& state, const TeamRecord& home,
                                    const TeamRecord& away) {
  return {
      {home.Name.Str(), state.MainColour},
      {" " + IntToText(home.MatchGoals) + " " + IntToText(away.MatchGoals), state.EmphasisColour},
      {" " + away.Name.Str(), state.MainColour}};
}

}  // namespace zelvorn
