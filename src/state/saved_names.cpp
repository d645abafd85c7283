#include "state/saved_names.h"

#include <memory>

#include "state/digest.h"
#include "state/fatal_error.h"

namespace zelvorn {

namespace {

constexpr std::string_view kFormat = "zelvorn-names 1";

// Every club's places above the squad size, in club order: a file of one saved game is
// read back in the order it was written.
template <typename Visit>
void ForEachUnsavedName(int16_t squadSize, Visit visit) {
  for (int division = 1; division <= kDivisions; ++division) {
    for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
      for (int place = squadSize + 1; place <= kLeaguePlayers; ++place) {
        visit(division, slot, place);
      }
    }
  }
}

}  // namespace

std::string SavedNamesPath(const std::string& savedGamePath) {
  return savedGamePath + ".names";
}

void WriteSavedNames(const GameState& state, const std::string& savedGamePath,
                     std::string_view savedBytes, const RewriteFault& fault) {
  TextFile file(fault);
  if (state.MakeSaveDir) file.MakeNewFilePrivate();
  TextFileOp(file, FileOperation::kRewrite, SavedNamesPath(savedGamePath));
  file.WriteLine(kFormat);
  file.WriteLine(DigestOf(savedBytes));
  ForEachUnsavedName(state.SquadSize, [&](int division, int slot, int place) {
    file.Write(state.Teams[division][slot].PlayerNames[place]);
  });
  TextFileOp(file, FileOperation::kClose);
}

bool ReadSavedNames(GameState& restored, const std::string& savedGamePath,
                    std::string_view savedBytes) {
  // Read aside first: a file that stops half-way gives nothing.
  auto names = std::make_unique<decltype(restored.Teams)>(restored.Teams);
  try {
    TextFile file;
    TextFileOp(file, FileOperation::kReset, SavedNamesPath(savedGamePath));
    if (file.ReadLine() != kFormat || file.ReadLine() != DigestOf(savedBytes)) return false;
    bool whole = true;
    ForEachUnsavedName(restored.SquadSize, [&](int division, int slot, int place) {
      (*names)[division][slot].PlayerNames[place] = file.ReadLine();
      whole = whole && !file.LineCut();
    });
    if (!whole || !file.AtEnd()) return false;
  } catch (const FatalFileError&) {
    return false;  // none there, or none the game can read: the league file serves
  }
  ForEachUnsavedName(restored.SquadSize, [&](int division, int slot, int place) {
    // The manager's own places above the squad stay empty, as the saved game had them.
    if (division == restored.ManagerDivision && slot == restored.ManagerSlot) return;
    restored.Teams[division][slot].PlayerNames[place] = (*names)[division][slot].PlayerNames[place];
  });
  return true;
}

}  // namespace zelvorn
