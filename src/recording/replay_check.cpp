#include "recording/replay_check.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "console/cp437.h"
#include "console/utf8.h"
#include "recording/recording_file.h"
#include "recording/recording_start.h"
#include "recording/replay_terminal.h"
#include "state/digest.h"
#include "state/game_state.h"
#include "state/saved_game.h"

namespace zelvorn {

namespace {

std::string ScreenRow(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) {
    text.push_back(static_cast<char>(screen.At(column, row).ch));
  }
  return text;
}

std::string Utf8Text(std::string_view bytes) {
  std::string text;
  for (const char ch : bytes) AppendUtf8(text, Cp437Glyph(static_cast<uint8_t>(ch)));
  return text;
}

// The manager has a club once one was chosen or restored; before that the state holds
// the league alone, and the saved game's items (the club's first) do not exist yet.
bool HasClub(const GameState& state) {
  return state.ManagerDivision >= 1 && state.ManagerDivision <= kDivisions &&
         state.ManagerSlot >= 1 && state.ManagerSlot <= kClubsPerDivision;
}

// Stands in the dump, and in the digest, for the state of a game that has none yet.
constexpr std::string_view kNoClubYet = "-- no club chosen yet --\n";
constexpr std::string_view kScreenMark = "-- the last screen --\n";

}  // namespace

ReplayEnd ReplayToEnd(const Recording& recording, const std::string& dataDir, const PlayGame& play,
                      const FrameSeen& seen) {
  ReplayFolder folder(recording.header);
  CheckTerminal terminal(recording, seen);
  auto game = std::make_unique<Game>(terminal, recording.header.seed);
  try {
    play(*game, folder.Folders(dataDir));
    if (!terminal.AllAnswered())
      throw ReplayLeftRecording("the game ended before the recording did");
  } catch (const RecordingEnded&) {
    // The game stands where the recorded one stood at its last key.
  }
  if (!HasClub(game->state)) return {std::nullopt, terminal.LastShown()};
  const std::filesystem::path saved = folder.Path() / "replay-end.dat";
  WriteSavedGame(game->state, saved.string());
  return {FileText(saved).value_or(""), terminal.LastShown()};
}

std::string ReplayDigest(const ReplayEnd& end) {
  std::string digested(end.savedGame ? *end.savedGame : kNoClubYet);
  for (int row = 1; row <= kScreenRows; ++row) digested += ScreenRow(end.lastScreen, row);
  return DigestOf(digested);
}

std::string ReplayDump(const ReplayEnd& end) {
  std::string dump;
  if (!end.savedGame) dump += kNoClubYet;
  std::istringstream lines(end.savedGame.value_or(""));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    dump += Utf8Text(line) + '\n';
  }
  dump += kScreenMark;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string text = ScreenRow(end.lastScreen, row);
    text.erase(text.find_last_not_of(' ') + 1);
    dump += Utf8Text(text) + '\n';
  }
  return dump;
}

}  // namespace zelvorn
