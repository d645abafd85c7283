/*
 * Lets the player pick a club from four divisions shown two to a page. SelectClub redraws the page
 * and runs the menu until a club row is chosen; the top row only turns the page. The row and page
 * together then give the division and slot.
 */
#include "shell/select_club.h"

#include "state/narrowing.h"

namespace zelvorn {

namespace {

constexpr int kListRow = 3;  // "More" or "Back"; the clubs follow on rows 4..23
constexpr int kListBottom = 23;

void ShowClubPage(Console& console, const GameState& state, int page) {
  console.ClearWorkArea();
  console.WriteCentred("Select your team", 1, state.EmphasisColour);
  console.WriteCentred(page == 1 ? "More" : "Back", kListRow, state.EmphasisColour);
  const int firstDivision = page == 1 ? 1 : 3;
  for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
    console.WriteCentred(state.Teams[firstDivision][slot].Name, kListRow + slot, state.MainColour);
    console.WriteCentred(state.Teams[firstDivision + 1][slot].Name,
                         kListRow + kClubsPerDivision + slot, state.MainColour);
  }
}

}  // namespace

ChosenClub SelectClub(Game& game) {
  int16_t row = kListRow;  // kept when the page changes
  int page = 1;
  for (;;) {
    ShowClubPage(game.console, game.state, page);
    game.console.MenuSelect(kListRow, kListBottom, true, row);
    if (row != kListRow) break;
    page = page == 1 ? 2 : 1;
  }
  const int choice = row - kListRow;  // 1..20
  const int firstDivision = page == 1 ? 1 : 3;
  game.console.ClearWorkArea();
  // The first ten choices belong to the page's upper division, the rest to the next one: row 17 on
  // page 2 is choice 14, so division 4, slot 4.
  return {To16(choice <= kClubsPerDivision ? firstDivision : firstDivision + 1),
          To16(choice <= kClubsPerDivision ? choice : choice - kClubsPerDivision)};
}

}  // namespace zelvorn
