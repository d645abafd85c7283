#include "season/weekly_tips.h"

#include "season/sweep_message.h"
#include "state/text_file.h"

namespace zelvorn {

namespace {
constexpr int kTipCount = 13;
constexpr int kTipLength = 69;
}  // namespace

void WeeklyTips(Game& game) {
  Console& console = game.console;
  // Read afresh every week, so an edited file shows at once; a short file gives empty tips.
  TextFile file;
  TextFileOp(file, FileOperation::kReset, game.state.DataDir + TipsFileName);
  IndexedArray<Text<kTipLength>, 1, kTipCount> tips;
  for (Text<kTipLength>& tip : tips) file.Read(tip);
  console.ClearWorkArea();
  console.WriteCentred(tips[game.RandomBetween(1, kTipCount)], 14, game.state.EmphasisColour);
  SweepMessage(game, "Tips of the Week");
  console.ClearWorkArea();
  TextFileOp(file, FileOperation::kClose);
}

}  // namespace zelvorn
