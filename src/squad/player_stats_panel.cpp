/*
 * Draws six labelled facts about one player as a grid of two columns and three rows. The page
 * functions turn a player's record into label and value texts, and PlayerStatsPanel picks one
 * page, wipes the old values and places the new ones. Nothing is kept between calls, so the caller
 * says each time which place and which page to show.
 */
#include "squad/player_stats_panel.h"

#include <array>
#include <string>

#include "console/palette.h"
#include "finance/money_text.h"

namespace zelvorn {

namespace {

constexpr int kStatsLeftColumn = 58;
constexpr int kStatsRightColumn = 71;
constexpr int kRightEdge = 79;
constexpr std::array<int, 3> kLabelRows = {12, 15, 18};

struct PanelItem {
  const char* label;
  std::string value;
};
// Left and right item of each of the three label rows.
using PanelPage = std::array<PanelItem, 6>;

// The name comes in separately because it is taken from the club's PlayerNames, not from the
// record.
PanelPage FirstPage(const PlayerRecord& player, std::string_view name) {
  return {{{"Name", std::string(name)},
           {"Skill", IntToText(player.Skill)},
           {"Position", player.Position.Str()},
           {"Morale", player.Morale.Str()},
           {"Price", PoundsText(player.Price)},
           {"Contract", IntToText(player.ContractYears) + " year(s)"}}};
}

PanelPage SecondPage(const PlayerRecord& player) {
  // The squad records keep no bookings or sendings-off, so both always read 0.
  return {{{"Wages", PoundsText(player.Wages)},
           {"Age", IntToText(player.Age)},
           {"Scored", IntToText(player.GoalsScored)},
           {"Games Off", IntToText(player.GamesOff) + " week(s)"},
           {"Bookings", "0"},
           {"Sent Off", "0"}}};
}

}  // namespace

void PlayerStatsPanel(Console& console, const GameState& state, int place, bool firstPage) {
  const PlayerRecord& player = state.Squad[place];
  console.WritePageIndicator(62, 21, firstPage ? 1 : 2, 2);
  console.WriteAt("Players", 64, 9, state.EmphasisColour);
  console.WriteAt("Statistics", 63, 10, state.MainColour);
  // Without this a shorter value would leave the tail of the previous one on screen.
  for (int row : kLabelRows) console.ClearArea(kStatsLeftColumn, row + 1, kRightEdge, row + 1);

  const PanelPage page =
      firstPage ? FirstPage(player, state.ManagersClub().PlayerNames[place]) : SecondPage(player);
  for (std::size_t i = 0; i < page.size(); ++i) {
    // Even items go left and odd ones right: item 3 has its label at column 71, row 15, and its
    // value on row 16.
    const int column = i % 2 == 0 ? kStatsLeftColumn : kStatsRightColumn;
    const int row = kLabelRows[i / 2];
    console.WriteAt(page[i].label, column, row, state.EmphasisColour);
    console.WriteAt(page[i].value, column, row + 1, state.MainColour);
  }
  console.GotoXY(1, kScreenRows);
  console.SetTextColour(palette::kBlack);
}

}  // namespace zelvorn
