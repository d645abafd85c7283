#include "shell/main_menu.h"

#include <iterator>

#include "console/console.h"
#include "console/layout.h"
#include "finance/loans.h"
#include "finance/sponsors_screen.h"
#include "matchday/fixtures.h"
#include "season/fitness.h"
#include "shell/credits.h"
#include "shell/options_menu.h"
#include "shell/save_game_screen.h"
#include "squad/view_squad.h"
#include "transfers/transfer_menu.h"
#include "week/match_week.h"
#include "week/season_end.h"

namespace zelvorn {

namespace {
constexpr int16_t kSeasonOver = kSeasonWeeks + 1;

// The whole main menu: an entry added here gets its row, its choice number and its place
// in the main loop.
constexpr MainMenuEntry kMainMenu[] = {
    {"Play Match", PlayMatchWeek}, {"Fitness", FitnessTraining},      {"Loan", LoanMenu},
    {"View Squad", ViewSquad},     {"Transfer Market", TransferMenu}, {"Sponsors", SponsorsScreen},
    {"Options", OptionsMenu},      {"Save Game", SaveGame},           {"Exit", ConfirmExit},
};
constexpr int16_t kMenuEntryCount = static_cast<int16_t>(std::size(kMainMenu));
constexpr int16_t kLastMenuRow = kFirstMainMenuRow + kMenuEntryCount - 1;

// Play Match counts the week, and as the choice left over from start-up or a season's
// end it draws the fixtures.
constexpr int16_t kPlayMatch = 1;
static_assert(kMainMenu[kPlayMatch - 1].action == PlayMatchWeek);

int Digits(int value) {
  return value > 9 ? 2 : 1;
}
}  // namespace

std::span<const MainMenuEntry> MainMenuEntries() {
  return kMainMenu;
}

void MenuStep(Game& game) {
  GameState& state = game.state;
  // After start-up and after the match that ends a season the last choice is "Play
  // Match", so a season's table is drawn exactly once, before its first menu.
  if (state.MatchCounter == 1 && state.MenuChoice == kPlayMatch) {
    BuildFixtures(game);
  }
  MainMenu(game, state.MainMenuRow);
  state.MenuChoice = static_cast<int16_t>(state.MainMenuRow - kFirstMainMenuRow + 1);
  if (state.MenuChoice == kPlayMatch) ++state.MatchCounter;
  CheckQuarterTurn(game);
}

void MainMenu(Game& game, int16_t& row) {
  Console& console = game.console;
  console.ClearWorkArea();
  ShowDateBox(console, game.state);
  console.RainbowTitle("Zelvorn", 9);
  int menuRow = kFirstMainMenuRow;
  for (const MainMenuEntry& entry : kMainMenu) {
    console.WriteCentred(entry.label, menuRow++, game.state.MainColour);
  }
  console.MenuSelect(kFirstMainMenuRow, kLastMenuRow, false, row);
  console.ClearWorkArea();
}

int DateColumn(const Date& date) {
  return 75 - Digits(date.Day) - Digits(date.Month);
}

void ShowDateBox(Console& console, const GameState& state) {
  const Date& date = state.GameDate;
  using namespace layout;
  console.GotoXY(kDateColumn - 1, kDateRow);
  console.Write("          ");
  console.GotoXY(DateColumn(date), kDateRow);
  console.SetTextColour(state.MainColour);
  console.Write(IntToText(date.Day));
  console.SetTextColour(state.EmphasisColour);
  console.Write("/");
  console.SetTextColour(state.MainColour);
  console.Write(IntToText(date.Month));
  console.SetTextColour(state.EmphasisColour);
  console.Write("/");
  console.SetTextColour(state.MainColour);
  console.Write(IntToText(date.Year));
  console.GotoXY(kWeekColumn, kWeekRow);
  console.Write("      ");
  console.GotoXY(date.Week > 9 ? kWeekColumn : kWeekColumn + 1, kWeekRow);
  console.Write("Week " + IntToText(date.Week));
}

void ConfirmExit(Game& game) {
  Console& console = game.console;
  console.ClearWorkArea();
  console.WriteCentred("Are you sure you want to exit", 12, game.state.MainColour);
  if (console.AskYesNo(14)) {
    Farewell(game.console, game.state, "Goodbye");
    game.state.ExitConfirmed = true;
  }
}

void MainLoop(Game& game) {
  GameState& state = game.state;
  while (!state.ExitConfirmed) {
    while (!state.ExitConfirmed && state.MatchCounter != kSeasonOver) {
      MenuStep(game);
      kMainMenu[state.MenuChoice - 1].action(game);
    }
    if (!state.ExitConfirmed) {
      EndOfSeason(game);
    }
  }
}

}  // namespace zelvorn
