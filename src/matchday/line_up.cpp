/*
 * Shows the two team sheets of the manager's match one after the other. LineUpScreen draws the
 * referee and the opponent's captain by lot once, keeps them in a SheetOfMatch and hands them to
 * DrawSheet for each drawing, so they stay the same when a sheet comes back after the squad view.
 * Names and the manager's captain are read from the state each time, so a sheet drawn again shows
 * them as they are then.
 */
#include "matchday/line_up.h"

#include <string_view>

#include "console/keys.h"
#include "console/palette.h"
#include "console/text_format.h"
#include "squad/captain_mark.h"
#include "squad/view_squad.h"

namespace zelvorn {

namespace {

struct SheetOfMatch {
  Text<10> referee;
  int opponentCaptain;  // the place marked as captain on the other club's sheet
};

void DrawSheet(Console& console, const GameState& state, const TeamRecord& club, bool managersSheet,
               const SheetOfMatch& match) {
  console.ClearWorkArea();
  console.WriteCentred(club.Name, 6, state.EmphasisColour);
  console.WriteMarkupCentred("#1Press #2ESCAPE#1 to view squad", 25);
  // The referee's name comes from the league file and is shown as it is, "#" and all.
  console.WriteColouredCentred(
      {{"Referee ", state.EmphasisColour}, {match.referee.Str(), state.MainColour}}, 22);
  console.WriteAt("Manager", 45, 9, state.EmphasisColour);
  console.WriteAt(club.ManagerName, 45, 10, state.MainColour);
  for (int place = 1; place <= kTeamPlaces; ++place) {
    const int row = 8 + place;
    console.WriteAt(RightAligned(place, 2), 26, row, state.EmphasisColour);
    const std::string_view name = club.PlayerNames[place];
    console.WriteAt(name, 29, row, state.MainColour);
    // Only the manager knows his captain; the other side's is made up for the match.
    const bool captain =
        managersSheet ? state.Squad[place].IsCaptain : place == match.opponentCaptain;
    if (captain) {
      // The name starts in column 29, so one of 8 letters ends in column 36 and the mark goes to
      // column 38, after one blank.
      console.GotoXY(30 + static_cast<int>(name.size()), row);
      WriteCaptainMark(console, state);
    }
  }
  console.WriteAt("Substitutes", 45, 13, state.EmphasisColour);
  for (int place = kTeamPlaces + 1; place <= kLastSubstitute; ++place) {
    // Place 12 lands on row 15, two rows below the heading.
    const int row = place + 3;
    console.WriteAt(IntToText(place), 45, row, state.EmphasisColour);
    console.WriteAt(club.PlayerNames[place], 48, row, state.MainColour);
  }
}

}  // namespace

void LineUpScreen(Game& game, Pairing match) {
  Console& console = game.console;
  GameState& state = game.state;
  SheetOfMatch sheetOfMatch;
  // Both draws come before the loop; inside it, every Escape would change the referee and the
  // other captain.
  sheetOfMatch.referee = state.Referees[game.RandomBetween(1, kRefereeCount)];
  sheetOfMatch.opponentCaptain = game.RandomBetween(1, kTeamPlaces);
  // Only the home slot is compared, so the match has to be one of the manager's; otherwise the
  // away sheet would be marked with his captain.
  const int managersSheet = state.ManagerSlot == match.home ? 1 : 2;
  console.SetTextColour(palette::kBlack);
  int sheet = 1;
  for (;;) {
    const TeamRecord& club =
        state.Teams[state.ManagerDivision][sheet == 1 ? match.home : match.away];
    DrawSheet(console, state, club, sheet == managersSheet, sheetOfMatch);
    if (console.GetKey() == key::kEscape) {
      ViewSquad(game);
    } else if (sheet == 1) {
      sheet = 2;
    } else {
      break;
    }
  }
  console.SetTextColour(palette::kBlack);
}

}  // namespace zelvorn
