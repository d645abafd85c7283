/*
 * Runs a four-entry keyboard menu that edits the two colours of the game state in place. Each pass
 * redraws the menu from the state, waits for one key, applies it to the highlighted row or its
 * colour, then clamps. A change therefore shows on the next pass, and leaving through "Continue"
 * has nothing left to save.
 */
#include "shell/change_colours.h"

#include <utility>

#include "console/keys.h"
#include "console/palette.h"
#include "shell/main_menu.h"
#include "state/clamp.h"

namespace zelvorn {

namespace {
constexpr int16_t kColour1Row = 12;
constexpr int16_t kColour2Row = 15;
constexpr int16_t kInvertRow = 18;
constexpr int16_t kContinueRow = 19;
// Black would hide the text, so the colours run from 1 to 15 and stop at both ends.
constexpr int16_t kFirstColour = palette::kBlue;
constexpr int16_t kLastColour = palette::kWhite;
}  // namespace

void ChangeColours(Game& game) {
  GameState& state = game.state;
  Console& console = game.console;
  console.ClearWorkArea();
  int16_t row = kContinueRow;
  uint8_t key = 0;
  do {
    // Colour names differ in length, so the old ones are wiped before shorter ones are drawn.
    console.ClearArea(32, kColour1Row, 48, kContinueRow);
    const auto colourOf = [&](int16_t entry) {
      return entry == row ? state.EmphasisColour : state.MainColour;
    };
    ShowDateBox(game.console, game.state);
    console.WriteCentred("Choose Colour 1", kColour1Row, colourOf(kColour1Row));
    console.WriteCentred(ColourNames[state.MainColour], kColour1Row + 1, state.MainColour);
    console.WriteCentred("Choose Colour 2", kColour2Row, colourOf(kColour2Row));
    console.WriteCentred(ColourNames[state.EmphasisColour], kColour2Row + 1, state.EmphasisColour);
    console.WriteCentred("Invert", kInvertRow, colourOf(kInvertRow));
    console.WriteCentred("Continue", kContinueRow, colourOf(kContinueRow));
    key = console.GetKey();
    // "Invert" and "Continue" stand on neighbouring rows, the others 3 apart.
    if (key == key::kUp) row = static_cast<int16_t>(row == kContinueRow ? kInvertRow : row - 3);
    // From 15 the row goes to 18, then to 19. A step past an end, 12 to 9 or 19 to 22, is pulled
    // back by the clamp below.
    if (key == key::kDown) row = static_cast<int16_t>(row == kInvertRow ? kContinueRow : row + 3);
    // Null on "Invert" and "Continue", where Left and Right change nothing.
    int16_t* colour = row == kColour1Row   ? &state.MainColour
                      : row == kColour2Row ? &state.EmphasisColour
                                           : nullptr;
    if (colour != nullptr && key == key::kLeft) --*colour;
    if (colour != nullptr && key == key::kRight) ++*colour;
    if (row == kInvertRow && key == key::kEnter) std::swap(state.MainColour, state.EmphasisColour);
    Clamp(row, kColour1Row, kContinueRow);
    // The names are looked up by colour number, so both colours must be in range before the next
    // pass: Right on 15 gives 16, which becomes 15 again.
    Clamp(state.EmphasisColour, kFirstColour, kLastColour);
    Clamp(state.MainColour, kFirstColour, kLastColour);
  } while (!(key == key::kEnter && row == kContinueRow));
  console.ClearWorkArea();
}

}  // namespace zelvorn
