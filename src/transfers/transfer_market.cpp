/*
 * Runs the list screen on which a transfer listing is picked, and groups the market for it.
 * ShowTransferMarket regroups before drawing, since the number it returns indexes the regrouped
 * array that the contract and bid steps then read. Its loop draws the page, waits for a key and
 * moves two values: the highlighted screen row and the count of listings before the page. Both are
 * loaded from GameState at the start and stored back at the end.
 */
#include "transfers/transfer_market.h"

#include <string>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/palette.h"
#include "console/text_format.h"
#include "state/clamp.h"

namespace zelvorn {

namespace {

constexpr int kPageSize = 10;
constexpr int kPages = 3;
constexpr int kFirstRow = 10;
constexpr int kLastRow = 19;
// The largest page offset, 30 - 10 = 20: an offset counts the listings before the page, so it is
// 0, 10 or 20.
constexpr int kLastTop = kMarketListings - kPageSize;

void ClearListings(Console& console) {
  console.ClearArea(14, kFirstRow, 68, kLastRow);
}

void ShowFrame(Game& game) {
  Console& console = game.console;
  const int emphasis = game.state.EmphasisColour;
  console.ClearWorkArea();
  console.RainbowTitle("Transfer Market", 4);
  console.DrawColourBar(33, 5, 15);
  console.WriteAt("Name", 14, 8, emphasis);
  console.WriteAt("Price", 28, 8, emphasis);
  console.WriteAt("Team", 37, 8, emphasis);
  console.WriteAt("Position", 54, 8, emphasis);
  console.WriteAt("Skill", 65, 8, emphasis);
  console.WriteMarkupCentred("#1Press #2ESCAPE#1 to exit", 25);
  console.WriteMarkupCentred(std::string("#1Use #2") + cp437::kLeftTriangle + " " +
                                 cp437::kRightTriangle + "#1 keys to change pages",
                             24);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) row, then top listing
void ShowPage(Console& console, const GameState& state, int row, int top) {
  console.WritePageIndicator(34, 22, top / kPageSize + 1, kPages);
  for (int i = 1; i <= kPageSize; ++i) {
    const int screenRow = kFirstRow - 1 + i;
    const int colour = screenRow == row ? state.EmphasisColour : state.MainColour;
    const TransferListing& listing = state.TransferList[top + i];
    console.WriteAt(listing.Name, 14, screenRow, colour);
    console.WriteAt(RightAligned(listing.Price, 7), 27, screenRow, colour);
    console.WriteAt(listing.Team, 37, screenRow, colour);
    console.WriteAt(listing.Position, 54, screenRow, colour);
    console.WriteAt(IntToText(listing.Skill), 67, screenRow, colour);
  }
}

}  // namespace

void GroupMarketByPosition(Game& game) {
  auto& list = game.state.TransferList;
  // Collected apart from list, because later passes still read entries that writing in place would
  // have overwritten.
  IndexedArray<TransferListing, 1, kMarketListings> grouped;
  int next = 1;
  for (const Text<8>& position : PositionNames) {
    for (int i = 1; i <= kMarketListings; ++i) {
      if (list[i].Position == position) grouped[next++] = list[i];
    }
  }
  // Every listing holds one of the four positions (a restored file is checked for it), so
  // the market keeps its thirty.
  for (int i = 1; i <= kMarketListings; ++i) list[i] = grouped[i];
}

int ShowTransferMarket(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  int row = state.TransferMarketRow;
  int top = state.TransferMarketTop;
  GroupMarketByPosition(game);
  ShowFrame(game);
  uint8_t key = 0;
  do {
    ShowPage(game.console, game.state, row, top);
    console.GotoXY(1, 25);
    key = console.GetKey();
    if (key == key::kLeft || key == key::kRight) ClearListings(console);
    if (key == key::kEscape) break;
    // Up and Down run on past the ends of a page into the next one.
    if (key == key::kUp && --row < kFirstRow && top != 0) {
      // Up on row 10 of the second page makes row 9, so row becomes 19 and top 0; on the first
      // page the clamp below restores row 10.
      row = kLastRow;
      top -= kPageSize;
      ClearListings(console);
    }
    if (key == key::kDown && ++row > kLastRow && top != kLastTop) {
      row = kFirstRow;
      top += kPageSize;
      ClearListings(console);
    }
    if (key == key::kLeft && top > 0) top -= kPageSize;
    // On the last page top goes from 20 to 30 and the clamp brings it back to 20.
    if (key == key::kRight && top <= kLastTop) top += kPageSize;
    Clamp(row, kFirstRow, kLastRow);
    Clamp(top, 0, kLastTop);
  } while (key != key::kEnter);
  state.TransferMarketRow = static_cast<int16_t>(row);
  state.TransferMarketTop = static_cast<int16_t>(top);
  console.SetTextColour(palette::kBlack);
  if (key == key::kEscape) return 0;
  // The place on the page plus the listings before it: row 12 with top 10 gives 12 - 9 + 10 = 13.
  return row - (kFirstRow - 1) + top;
}

}  // namespace zelvorn
