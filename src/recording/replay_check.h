#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "recording/recording_file.h"
#include "recording/replay_terminal.h"
#include "state/folders.h"
#include "state/game.h"

namespace zelvorn {

// Where a replay with no terminal left the game: its state as a saved game holds it (every
// item, in the file's form) and the screen it showed last. A game that ended before its
// manager had a club has no state a saved game could hold: the screen is all there is.
struct ReplayEnd {
  std::optional<std::string> savedGame;
  Screen lastScreen;
};

// What a replay needs of the program: the game's whole run, on the game the replay made
// for its terminal, in the given folders.
using PlayGame = std::function<void(Game& game, const GameFolders& folders)>;

// Replays the recording to its end, at once, played by play with the data files of
// dataDir and its saves in a ReplayFolder. Throws ReplayLeftRecording when the game asks
// what the recording holds no answer to, or ends before the recording does.
// Each screen it shows is told to seen, with its time.
ReplayEnd ReplayToEnd(const Recording& recording, const std::string& dataDir, const PlayGame& play,
                      const FrameSeen& seen = {});

// One line for the end of a replay: the digest of its saved game and the characters of its
// last screen.
std::string ReplayDigest(const ReplayEnd& end);

// What the digest is made of, readable: the saved game's lines, then the last screen's
// rows, in UTF-8. Two of them compared tell what moved a digest.
std::string ReplayDump(const ReplayEnd& end);

}  // namespace zelvorn
