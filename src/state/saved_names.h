#pragma once

#include <string>
#include <string_view>

#include "state/game_state.h"
#include "state/text_file.h"

namespace zelvorn {

// A saved game of fewer than the league's 19 players leaves the other clubs' names above
// its squad size out of its file, whose lines are fixed. They are kept beside it, in the
// file of its name and ".names", tied to the saved game's bytes by their digest, so that
// a restore gives back the names the clubs had, renamed ones and promoted clubs' alike.
std::string SavedNamesPath(const std::string& savedGamePath);

// Writes the names of state that its saved game, of the bytes savedBytes, leaves out; as
// a rewrite, so that a failure leaves the old file whole. Throws FileIoError.
void WriteSavedNames(const GameState& state, const std::string& savedGamePath,
                     std::string_view savedBytes, const RewriteFault& fault);

// Gives restored the names that the file beside its saved game, of the bytes savedBytes,
// keeps; false, with restored as it was, when there is no such file for these bytes.
bool ReadSavedNames(GameState& restored, const std::string& savedGamePath,
                    std::string_view savedBytes);

}  // namespace zelvorn
