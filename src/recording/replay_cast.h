#pragma once

#include <string>

#include "recording/recording_file.h"
#include "recording/recording_output.h"
#include "recording/replay_check.h"

namespace zelvorn {

// A replay as a film anybody can watch without the game: an asciicast v2 file (the
// terminal-recording format of asciinema's player) of 80 x 25 cells in UTF-8, each frame
// the output a terminal of the usual ANSI codes needs to show it, at the time the replay
// showed it: the game's own pauses, and kReplayKeyPauseMs before each recorded
// key, as a replay on the terminal shows them at speed 1.
//
// Replays the recording with no terminal, as ReplayToEnd does, writing the film to out as
// it goes, and returns where the replay ended.
ReplayEnd WriteReplayCast(const Recording& recording, const std::string& dataDir,
                          const PlayGame& play, RecordingOutput& out);

}  // namespace zelvorn
