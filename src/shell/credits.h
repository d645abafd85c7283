#pragma once

#include <cstdint>
#include <string_view>

#include "state/game.h"

namespace zelvorn {

// Timings in milliseconds: each highlight step of the credits, the pause before the
// farewell text comes apart, and each step of a letter running off.
inline constexpr int16_t IntroLetterDelay = 150;
inline constexpr int16_t GoodbyePause = 1500;
inline constexpr int16_t GoodbyeStepDelay = 5;

// The credits at start-up; Escape skips what is left of them. True when it did.
bool ShowIntro(Console& console, const GameState& state);
// One text of the credits with a highlight running across it letter by letter. True when
// Escape cut it short.
bool SweepText(Console& console, const GameState& state, std::string_view text);
// Takes the text apart from its end, each letter running off to the right as a dash.
void Farewell(Console& console, const GameState& state, std::string_view text);

}  // namespace zelvorn
