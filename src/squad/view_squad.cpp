/*
 * Runs the squad screen as a loop: mark the name under the cursor, draw both side panels, wait for
 * a key, act on it, then wrap the cursor. The cursor and the pick are held as screen rows and
 * turned into squad places through the row of place 1, which depends on the squad's size. Commands
 * change the game state directly or open another screen, and then the list is drawn afresh, which
 * also drops a pick. The panels need no such call, as each pass of the loop draws them again.
 */
#include "squad/view_squad.h"

#include "console/keys.h"
#include "console/palette.h"
#include "console/text_format.h"
#include "squad/captain_mark.h"
#include "squad/fixture_list.h"
#include "squad/formation.h"
#include "squad/help_page.h"
#include "squad/manager_information.h"
#include "squad/player_stats_panel.h"
#include "squad/select_captain.h"
#include "squad/sell_player.h"
#include "squad/squad_places.h"
#include "squad/tactics_screen.h"

namespace zelvorn {

namespace {

constexpr int kNumberColumn = 33;
constexpr int kNameColumn = 36;
constexpr int kStatusColumn = 52;

// The cursor and the pick of one opening of the screen.
struct SquadCursor {
  // Both top and row are screen rows: with top 5, row 8 is place 4.
  int top = 0;
  int row = 0;
  int page = 1;
  bool picked = false;
  // 0 while nothing is picked, which matches no row of the list, so the name the cursor leaves
  // goes back to the main colour.
  int pickedRow = 0;
};

const Text<11>& NameAt(const GameState& state, int place) {
  return state.ManagersClub().PlayerNames[place];
}

// The pick is dropped because the new list shows no name emphasised and its places may hold other
// players.
void Redraw(Game& game, uint8_t key, SquadCursor& cursor) {
  DrawSquadList(game.console, game.state, key);
  cursor.picked = false;
  cursor.pickedRow = 0;
}

// Enter: the first available player is picked, the second is swapped with him. A player
// who is out can be neither, and leaves an earlier pick standing.
void PickOrSwap(Game& game, int place, SquadCursor& cursor) {
  GameState& state = game.state;
  if (!IsAvailable(state.Squad[place])) return;
  if (!cursor.picked) {
    game.console.WriteAt(NameAt(state, place), kNameColumn, cursor.row, state.EmphasisColour);
    cursor.pickedRow = cursor.row;
    cursor.picked = true;
    return;
  }
  // The row still converts with the current top: a sale, which can move it, also drops the pick.
  const int first = cursor.pickedRow - cursor.top + 1;
  // IsCaptain travels inside the swapped record, but CaptainIndex is a place number and has to be
  // moved separately. Enter twice on the same name swaps it with itself and so just cancels the
  // pick.
  FollowCaptain(state.CaptainIndex, first, place);
  SwapSquadPlaces(state, first, place);
  Redraw(game, key::kEnter, cursor);
}

}  // namespace

int SquadListTop(const GameState& state) {
  // The halving rounds down: 16 players fill rows 5 to 20, and 15 fill rows 6 to 20.
  return 13 - state.SquadSize / 2;
}

void DrawSquadList(Console& console, const GameState& state, uint8_t lastKey) {
  // Stepping the formation leaves the panels standing and redraws only the list.
  if (lastKey == key::kAltT) {
    // Takes out names, captain marks and status boxes; the place numbers to the left stay, as a
    // new formation does not change the squad's size.
    console.ClearArea(kNameColumn, 3, kStatusColumn, 23);
  } else {
    console.ClearWorkArea();
  }
  console.RainbowTitle("View Squad", 1);
  console.DrawColourBar(35, 2, 10);
  console.WriteMarkupCentred("#1Press #2ESCAPE#1 to exit", 25);
  const int top = SquadListTop(state);
  for (int place = 1; place <= state.SquadSize; ++place) {
    const int row = top + place - 1;
    const PlayerRecord& player = state.Squad[place];
    const Text<11>& name = NameAt(state, place);
    console.WriteAt(RightAligned(place, 2), kNumberColumn, row, state.EmphasisColour);
    console.WriteAt(name, kNameColumn, row, state.MainColour);
    if (player.IsCaptain) {
      // Leaves one blank after the name: six letters fill columns 36 to 41 and the mark starts at
      // 43.
      console.GotoXY(kNameColumn + 1 + static_cast<int>(name.Size()), row);
      WriteCaptainMark(console, state);
    }
    if (!IsAvailable(player)) {
      console.DrawKeyBox(kStatusColumn, row, kStatusColumn, row, state.MainColour,
                         state.EmphasisColour, player.Status);
    }
  }
}

void KeyHelpPanel(Console& console, const GameState& state) {
  console.WriteAt("Press the required", 8, 9, state.MainColour);
  console.WriteAt("Alt", 14, 10, state.EmphasisColour);
  console.WriteAt("Key", 18, 10, state.MainColour);
  struct KeyLine {
    const char* key;
    const char* command;
    int row;
  };
  constexpr KeyLine kKeyLines[] = {
      {"Alt+S", "-  Sell Player", 12},      {"Alt+C", "-  Select Captain", 13},
      {"Alt+F", "-  View Fixtures", 14},    {"Alt+H", "-  Display Help", 16},
      {"Alt+I", "-  View Information", 17}, {"Alt+V", "-  View Tactics", 19},
      {"Alt+T", "-  Select Tactics", 20},
  };
  for (const KeyLine& line : kKeyLines) {
    console.WriteAt(line.key, 4, line.row, state.EmphasisColour);
    console.WriteAt(line.command, 11, line.row, state.MainColour);
  }
  console.WriteAt(FormationNames[state.Formation], 18, 21, state.EmphasisColour);
}

void ViewSquad(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  // A reference, so stepping the formation changes the game state at once and lasts after the
  // screen closes.
  int16_t& formation = state.Formation;
  ArrangeFormation(state, formation);
  SquadCursor cursor;
  cursor.top = SquadListTop(state);
  cursor.row = cursor.top;
  // The screen opens on a cleared work area: any key but Alt+T clears it.
  DrawSquadList(console, state, key::kEnter);
  uint8_t key = 0;
  do {
    // The wrap at the end of the loop keeps row inside the list, so place stays within
    // 1..SquadSize.
    const int place = cursor.row - cursor.top + 1;
    console.WriteAt(NameAt(state, place), kNameColumn, cursor.row, state.EmphasisColour);
    KeyHelpPanel(console, state);
    PlayerStatsPanel(console, state, place, cursor.page == 1);
    key = console.GetKey();
    // The two pages label different lines, so a page change clears the panel's body.
    if (key == key::kLeft || key == key::kRight) console.ClearArea(58, 12, 79, 19);
    // The cursor leaves the name; a picked name keeps its emphasis.
    if (cursor.pickedRow != cursor.row) {
      console.WriteAt(NameAt(state, place), kNameColumn, cursor.row, state.MainColour);
    }
    console.SetTextColour(palette::kBlack);
    switch (key) {
      case key::kUp:
        --cursor.row;
        break;
      case key::kDown:
        ++cursor.row;
        break;
      case key::kLeft:
        cursor.page = 1;
        break;
      case key::kRight:
        cursor.page = 2;
        break;
      case key::kEnter:
        PickOrSwap(game, place, cursor);
        break;
      case key::kAltS:
        SellPlayer(game, static_cast<int16_t>(place));
        // Redrawn even when nothing is sold, since the offer or refusal has covered the list and a
        // declined offer still rearranges the squad.
        Redraw(game, key, cursor);
        // A sale shortens the list, which then starts lower down.
        cursor.top = SquadListTop(state);
        break;
      case key::kAltC:
        SelectCaptain(game, static_cast<int16_t>(place));
        Redraw(game, key, cursor);
        break;
      case key::kAltF:
        ShowFixtures(console, state);
        Redraw(game, key, cursor);
        break;
      case key::kAltH:
        HelpPage(console, state);
        Redraw(game, key, cursor);
        break;
      case key::kAltI:
        ManagerInformation(console, state);
        Redraw(game, key, cursor);
        break;
      case key::kAltV:
        // Swaps made with Enter may have broken the formation's lines, so they are restored before
        // the pitch is shown.
        ArrangeFormation(state, formation);
        ShowTactics(console, state, PitchLayoutOf(formation));
        Redraw(game, key, cursor);
        break;
      case key::kAltT:
        // Steps 1 to 2 and so on up to 5, then back to 1, as 5 % 5 + 1 is 1.
        formation = static_cast<int16_t>(formation % kFormations + 1);
        ArrangeFormation(state, formation);
        Redraw(game, key, cursor);
        break;
      default:
        break;  // any other key only redraws the panels
    }
    // Worked out after the command, since a sale changes both top and size; the check then also
    // catches a cursor left outside the shorter list.
    const int bottom = cursor.top + state.SquadSize - 1;
    if (cursor.row < cursor.top) {
      cursor.row = bottom;
    } else if (cursor.row > bottom) {
      cursor.row = cursor.top;
    }
  } while (key != key::kEscape);
  console.SetTextColour(palette::kBlack);
}

}  // namespace zelvorn
