#pragma once

namespace zelvorn {

// The rules this game plays by: every rule, text and draw that a recorded game's answers
// were given to. It goes up exactly when a game played by the same keys ends otherwise,
// which is when a golden trace (tests/golden) or a stored recording's dump
// (tests/recordings) moves; tests/rules.sums holds their digests under this number, and a
// test fails when one moves without the other. A recording replays in any version of the
// game that plays its rules.
inline constexpr int kRulesNumber = 1;

}  // namespace zelvorn
