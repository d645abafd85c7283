#include "squad/help_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "state/text_file.h"

namespace zelvorn {

namespace {

constexpr int kHelpLines = 22;
constexpr int kFirstHelpRow = 6;
constexpr int kLastRow = 23;  // page 1 ends here, after line 18
constexpr int kTextColumn = 4;
constexpr int kPages = 2;
// The lines that begin an item on page 1; page 2 begins one more.
constexpr std::array<int, 5> kFirstPageItemLines = {1, 4, 8, 11, 15};
constexpr int kSecondPageItemLine = 19;
// Line 15 stands on row 20: the file leaves blanks at columns 25 and 30 for the two
// status letters, drawn as they appear in the squad list.
constexpr int kStatusRow = 20;
constexpr int kInjuredColumn = 25;
constexpr int kSuspendedColumn = 30;

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) a line, then its page
bool BeginsItem(int line, int page) {
  if (page == 1) {
    return std::find(kFirstPageItemLines.begin(), kFirstPageItemLines.end(), line) !=
           kFirstPageItemLines.end();
  }
  return line == kSecondPageItemLine;
}

}  // namespace

void HelpPage(Console& console, const GameState& state) {
  console.ClearWorkArea();
  console.WriteCentred("Help Page", 2, state.EmphasisColour);
  console.WriteCentred("For View Squad", 3, state.EmphasisColour);

  TextFile file;
  TextFileOp(file, FileOperation::kReset, state.DataDir + HelpFileName);
  int row = kFirstHelpRow;
  int page = 1;
  int item = 1;
  for (int line = 1; line <= kHelpLines; ++line) {
    Text<80> text;
    file.Read(text);
    if (BeginsItem(line, page)) {
      console.WriteAt(IntToText(item) + ".", 1, row, state.EmphasisColour);
      ++item;
    }
    console.WriteAt(text, kTextColumn, row, state.MainColour);
    if (page == 1) {
      // Drawn after every line, so the line on their row cannot cover them.
      console.DrawKeyBox(kInjuredColumn, kStatusRow, kInjuredColumn, kStatusRow, state.MainColour,
                         state.EmphasisColour, kInjured);
      console.DrawKeyBox(kSuspendedColumn, kStatusRow, kSuspendedColumn, kStatusRow,
                         state.MainColour, state.EmphasisColour, kSuspended);
      console.GotoXY(1, kScreenRows);
    }
    if (row == kLastRow) {
      console.GetKey();
      console.ClearArea(1, kFirstHelpRow, kScreenColumns, kLastRow + 1);
      ++page;
      row = kFirstHelpRow;
    } else {
      ++row;
    }
    console.WritePageIndicator(34, kScreenRows, page, kPages);
  }
  TextFileOp(file, FileOperation::kClose);
  console.GotoXY(1, kScreenRows);
  console.GetKey();
}

}  // namespace zelvorn
