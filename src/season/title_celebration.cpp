#include "season/title_celebration.h"

#include <array>

#include "console/palette.h"
#include "console/screen.h"

namespace zelvorn {

namespace {
struct HashRun {
  int fromColumn;
  int toColumn;
  int row;
  bool outerColour;  // false: the dark colour c1, true: the bright colour c2
};

// The emblem: a dark cup rim above a bright bowl, with bright handles on row 10.
constexpr std::array<HashRun, 10> kEmblem = {{
    {36, 44, 6, false},
    {34, 46, 7, false},
    {31, 49, 8, false},
    {28, 52, 9, false},
    {28, 32, 10, true},
    {33, 47, 10, false},
    {48, 52, 10, true},
    {31, 49, 11, true},
    {34, 46, 12, true},
    {36, 44, 13, true},
}};
}  // namespace

void TitleCelebration(Game& game) {
  Console& console = game.console;
  console.SetTextColour(palette::kBlack);
  console.ClearWorkArea();
  do {
    console.WriteCentred("You have won the cup", 21, game.state.EmphasisColour + kBlink);
    const int dark = game.RandomBetween(palette::kBlue, palette::kLightGray);
    const int bright = game.RandomBetween(palette::kDarkGray, palette::kWhite);
    for (const HashRun& run : kEmblem) {
      DrawHashRun(console, run.fromColumn, run.toColumn, run.row, run.outerColour ? bright : dark);
    }
    console.Delay(CupFlashDelay);
  } while (!console.KeyWaiting());
  ++game.state.LeaguesWon;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) columns along a row
void DrawHashRun(Console& console, int fromColumn, int toColumn, int row, int colour) {
  console.SetTextColour(colour);
  for (int column = fromColumn; column <= toColumn; ++column) {
    console.GotoXY(column, row);
    console.Write("#");
  }
}

}  // namespace zelvorn
