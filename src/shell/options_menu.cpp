/*
 * Runs the options screen as a loop that draws, waits for one key and applies it to the selected
 * row. Left and Right change a setting through the pointer from SettingOnRow, Up and Down move the
 * row, and RunOptionEntry acts on Enter. The row and the settings may step out of range within a
 * pass; they are clamped at its end, before DrawOptions uses the settings as indexes again.
 */
#include "shell/options_menu.h"

#include "console/keys.h"
#include "console/palette.h"
#include "shell/change_colours.h"
#include "shell/name_editors.h"
#include "state/clamp.h"

namespace zelvorn {

namespace {
constexpr int16_t kCommentaryRow = 11;
constexpr int16_t kSpeedRow = 13;
constexpr int16_t kEditNamesRow = 15;
constexpr int16_t kColoursRow = 18;
constexpr int16_t kOptionsContinueRow = 21;
constexpr int kLabelColumn = 29;
constexpr int kValueColumn = 48;

// The setting Left and Right change on a row, or none.
int16_t* SettingOnRow(GameState& state, int16_t row) {
  if (row == kCommentaryRow) return &state.MatchMode;
  if (row == kSpeedRow) return &state.MatchSpeed;
  if (row == kEditNamesRow) return &state.scratch.EditNamesChoice;
  return nullptr;
}

void DrawOptions(Console& console, const GameState& state, int16_t selected) {
  const auto colourOf = [&](int16_t row) {
    return row == selected ? state.EmphasisColour : state.MainColour;
  };
  console.WriteCentred("Options Menu", 7, state.EmphasisColour);
  console.WriteAt("Match Commentary", kLabelColumn, kCommentaryRow, state.MainColour);
  console.WriteAt("Match Speed", kLabelColumn, kSpeedRow, state.MainColour);
  console.WriteAt("Edit Names", kLabelColumn, kEditNamesRow, state.MainColour);
  // The old values are wiped first, since a shorter text written over a longer one would leave its
  // tail standing.
  console.ClearArea(kValueColumn, kCommentaryRow, 55, kEditNamesRow);
  console.WriteAt(OnOffNames[state.MatchMode], kValueColumn, kCommentaryRow,
                  colourOf(kCommentaryRow));
  console.WriteAt(SpeedNames[state.MatchSpeed], kValueColumn, kSpeedRow, colourOf(kSpeedRow));
  console.WriteAt(EditNamesNames[state.scratch.EditNamesChoice], kValueColumn, kEditNamesRow,
                  colourOf(kEditNamesRow));
  console.WriteCentred("Change Colours", kColoursRow, colourOf(kColoursRow));
  console.WriteCentred("Continue", kOptionsContinueRow, colourOf(kOptionsContinueRow));
}
}  // namespace

void OptionsMenu(Game& game) {
  GameState& state = game.state;
  Console& console = game.console;
  console.ClearWorkArea();
  int16_t row = kOptionsContinueRow;
  // The choice starts at the first kind of name on each visit, which also gives the first draw a
  // valid index.
  state.scratch.EditNamesChoice = 1;
  uint8_t key = 0;
  do {
    DrawOptions(game.console, game.state, row);
    console.GotoXY(1, kScreenRows);
    key = console.GetKey();
    if (int16_t* setting = SettingOnRow(state, row)) {
      // No limit is checked here: Right at speed 3 makes it 4, and the clamp below brings it back
      // to 3 before it is drawn.
      if (key == key::kLeft) --*setting;
      if (key == key::kRight) ++*setting;
    }
    // The rows stand 2 apart down to "Edit Names", then 3 apart.
    if (key == key::kUp) row = static_cast<int16_t>(row - (row <= kEditNamesRow ? 2 : 3));
    // Down goes from 11 to 13, 15, 18 and 21; a further step gives 24, which the clamp returns to
    // 21.
    if (key == key::kDown) row = static_cast<int16_t>(row + (row <= kSpeedRow ? 2 : 3));
    // A pass handles a single key, so on Enter the row has not moved and is still one that was on
    // the screen.
    RunOptionEntry(game, row, key);
    Clamp(row, kCommentaryRow, kOptionsContinueRow);
    Clamp<int16_t>(state.MatchMode, kCommentaryOn, kCommentaryOff);
    Clamp<int16_t>(state.MatchSpeed, 1, 3);
    Clamp<int16_t>(state.scratch.EditNamesChoice, 1, 3);
  } while (!(key == key::kEnter && row == kOptionsContinueRow));
  console.SetTextColour(palette::kBlack);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) the row, then its key
void RunOptionEntry(Game& game, int16_t row, uint8_t key) {
  if (key != key::kEnter) return;
  Console& console = game.console;
  // EditManagerName writes its prompt without clearing anything, so the options have to be wiped
  // before it is called.
  console.ClearWorkArea();
  if (row == kEditNamesRow) {
    switch (game.state.scratch.EditNamesChoice) {
      case 1:
        EditClubName(game);
        break;
      case 2:
        EditPlayerName(game);
        break;
      case 3:
        EditManagerName(game);
        break;
      default:
        break;
    }
  }
  if (row == kColoursRow) ChangeColours(game);
  // Enter on "Continue" passes through here too, so the work area is already empty when the loop
  // in OptionsMenu ends.
  console.ClearWorkArea();
}

}  // namespace zelvorn
