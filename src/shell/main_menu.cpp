#include "shell/main_menu.h"

#include <array>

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
constexpr int kFirstMenuRow = 12;
constexpr int kLastMenuRow = 20;
constexpr int16_t kPlayMatch = 1;
constexpr int16_t kSeasonOver = kSeasonWeeks + 1;

void OpenViewSquad(Game& game) {
  GameState& state = game.state;
  ViewSquad(game, state.ManagerDivision, state.ManagerSlot, state.CaptainIndex, state.Formation,
            state.LeaguesWon);
}

void Exit(Game& game) {
  ConfirmExit(game, game.state.ExitConfirmed);
}

void Fitness(Game& game) {
  GameState& state = game.state;
  FitnessTraining(game, state.MatchCounter, state.FitnessAvailable, state.TrainingCount);
}

void Options(Game& game) {
  OptionsMenu(game, game.state.ManagerSlot, game.state.ManagerDivision);
}

// The operation of each main-menu entry, by choice 1..9.
using MenuEntry = void (*)(Game&);
constexpr std::array<MenuEntry, 9> kMenuEntries = {
    PlayMatchWeek,   // "Play Match"
    Fitness,         // "Fitness"
    LoanMenu,        // "Loan"
    OpenViewSquad,   // "View Squad"
    TransferMenu,    // "Transfer Market"
    SponsorsScreen,  // "Sponsors"
    Options,         // "Options"
    SaveGame,        // "Save Game"
    Exit,            // "Exit"
};

int Digits(int value) {
  return value > 9 ? 2 : 1;
}
}  // namespace

void MenuStep(Game& game) {
  GameState& state = game.state;
  // After start-up and after the match that ends a season the last choice is "Play
  // Match", so a season's table is drawn exactly once, before its first menu.
  if (state.MatchCounter == 1 && state.MenuChoice == kPlayMatch) {
    BuildFixtures(game, state.ManagerSlot);
  }
  MainMenu(game, state.MainMenuRow);
  state.MenuChoice = static_cast<int16_t>(state.MainMenuRow - (kFirstMenuRow - 1));
  if (state.MenuChoice == kPlayMatch) ++state.MatchCounter;
  CheckQuarterTurn(game, state.FixtureCursor, state.QuarterTurned);
}

void MainMenu(Game& game, int16_t& row) {
  Console& console = game.console;
  console.ClearWorkArea();
  ShowDateBox(game);
  console.RainbowTitle("Zelvorn", 9);
  for (int i = 1; i <= 9; ++i) {
    console.WriteCentred(MainMenuItems[i], kFirstMenuRow - 1 + i, game.state.MainColour);
  }
  console.MenuSelect(kFirstMenuRow, kLastMenuRow, false, row);
  console.ClearWorkArea();
}

int DateColumn(const Date& date) {
  return 75 - Digits(date.Day) - Digits(date.Month);
}

void ShowDateBox(Game& game) {
  Console& console = game.console;
  const GameState& state = game.state;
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

void ConfirmExit(Game& game, bool& exitConfirmed) {
  Console& console = game.console;
  console.ClearWorkArea();
  console.WriteCentred("Are you sure you want to exit", 12, game.state.MainColour);
  if (console.AskYesNo(14)) {
    Farewell(game, "Goodbye");
    exitConfirmed = true;
  }
}

void MainLoop(Game& game) {
  GameState& state = game.state;
  while (!state.ExitConfirmed) {
    while (!state.ExitConfirmed && state.MatchCounter != kSeasonOver) {
      MenuStep(game);
      kMenuEntries[static_cast<std::size_t>(state.MenuChoice - 1)](game);
    }
    if (!state.ExitConfirmed) {
      EndOfSeason(game);
    }
  }
}

}  // namespace zelvorn
