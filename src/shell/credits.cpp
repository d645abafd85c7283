/*
 * Animates the opening and closing texts letter by letter on a single row. The delays block, so
 * each function returns only when its animation has ended or, in the opening, when Escape is read.
 */
#include "shell/credits.h"

#include <string>

#include "console/keys.h"
#include "console/palette.h"

namespace zelvorn {

namespace {
constexpr int kCreditsRow = 12;
// The highlight's stay is waited out in small steps so that Escape is noticed at once.
constexpr int kKeyCheckStep = 10;
}  // namespace

// The first true stops the chain, so one Escape skips the remaining texts as well.
bool ShowIntro(Console& console, const GameState& state) {
  return SweepText(console, state, "Dunmarrow") || SweepText(console, state, "Presents") ||
         SweepText(console, state, "Zelvorn");
}

bool SweepText(Console& console, const GameState& state, std::string_view text) {
  console.BlankScreen();
  const int start = Console::CentreColumn(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Rewriting the whole text in the main colour also takes the highlight off the previous
    // letter.
    console.WriteAt(text, start, kCreditsRow, state.MainColour);
    console.WriteAt(text.substr(i, 1), start + static_cast<int>(i), kCreditsRow,
                    state.EmphasisColour);
    console.GotoXY(1, kScreenRows);
    console.SetTextColour(palette::kBlack);
    for (int step = 0; step < IntroLetterDelay / kKeyCheckStep; ++step) {
      console.Delay(kKeyCheckStep);
      // The 150 ms stay is 15 steps of 10 ms. Any other key is read and dropped.
      if (console.KeyWaiting() && console.GetKey() == key::kEscape) return true;
    }
  }
  console.BlankScreen();
  return false;
}

void Farewell(Console& console, const GameState& state, std::string_view text) {
  // Worked out once from the full text, so the shrinking rest stays in place instead of being
  // centred anew.
  const int start = Console::CentreColumn(text);
  std::string remaining(text);
  for (std::size_t i = 1; i <= text.size(); ++i) {
    console.ClearWorkArea();
    console.WriteAt(remaining, start, kCreditsRow, state.MainColour);
    if (i == 1) {
      console.SetTextColour(palette::kBlack);
      console.GotoXY(1, kScreenRows);
      console.Delay(GoodbyePause);
    }
    remaining.pop_back();
    // The column of the letter just removed: with start 30 and 5 letters, the first dash sets out
    // from column 34, over the last letter.
    const int column = start + static_cast<int>(remaining.size());
    for (int x = column; x <= kScreenColumns; ++x) {
      console.WriteAt("-", x, kCreditsRow, state.EmphasisColour);
      console.GotoXY(1, kScreenRows);
      console.Delay(GoodbyeStepDelay);
      console.WriteAt(" ", x, kCreditsRow, state.EmphasisColour);
    }
    console.SetTextColour(palette::kBlack);
  }
}

}  // namespace zelvorn
