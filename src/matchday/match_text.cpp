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

std::string ScoreLineMarkup(const TeamRecord& home, const TeamRecord& away) {
  return "#1" + home.Name.Str() + "#2 " + IntToText(home.MatchGoals) + " " +
         IntToText(away.MatchGoals) + "#1 " + away.Name.Str();
}

}  // namespace zelvorn
