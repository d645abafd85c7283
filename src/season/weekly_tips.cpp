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
  // Read afresh every week, so an edited file shows at once, and only as far as the tip
  // drawn; a short file gives empty tips.
  TextFile file;
  TextFileOp(file, FileOperation::kReset, game.state.DataDir + TipsFileName);
  const int chosen = game.RandomBetween(1, kTipCount);
  Text<kTipLength> tip;
  for (int i = 1; i <= chosen; ++i) file.Read(tip);
  console.ClearWorkArea();
  console.WriteCentred(tip, 14, game.state.EmphasisColour);
  SweepMessage(console, game.state, "Tips of the Week");
  console.ClearWorkArea();
  TextFileOp(file, FileOperation::kClose);
}

}  // namespace zelvorn
