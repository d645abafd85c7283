/*
 * Writes the mark in three pieces because the colour changes between them, and leaves the text
 * colour at MainColour.
 */
#include "squad/captain_mark.h"

namespace zelvorn {

void WriteCaptainMark(Console& console, const GameState& state) {
  console.SetTextColour(state.MainColour);
  console.Write("(");
  console.SetTextColour(state.EmphasisColour);
  console.Write("c");
  console.SetTextColour(state.MainColour);
  console.Write(")");
}

}  // namespace zelvorn
