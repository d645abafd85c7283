#include "squad/captain_mark.h"

namespace zelvorn {

void WriteCaptainMark(Game& game) {
  Console& console = game.console;
  const GameState& state = game.state;
  console.SetTextColour(state.MainColour);
  console.Write("(");
  console.SetTextColour(state.EmphasisColour);
  console.Write("c");
  console.SetTextColour(state.MainColour);
  console.Write(")");
}

}  // namespace zelvorn
