#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The View Squad screen for the manager's club: the squad list with a
// cursor, the key-help panel and the statistics panel. Enter picks a player and swaps him
// with the next one picked; the Alt keys sell, choose the captain, show the fixtures, the
// help, the manager's information and the tactics, and step the formation. Escape leaves.
void ViewSquad(Game& game);

// The screen row of place 1: the list is centred on row 13 whatever the squad's size.
int SquadListTop(const GameState& state);
// The title, the exit line and the squad list of the manager's club. After Alt+T
// only the list is cleared; after any other key the whole work area.
void DrawSquadList(Console& console, const GameState& state, uint8_t lastKey);
// The left-hand panel: the Alt keys and the formation.
void KeyHelpPanel(Console& console, const GameState& state);

}  // namespace zelvorn
