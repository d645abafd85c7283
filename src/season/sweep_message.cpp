/*
 * Shows one or two centred messages, with a bright letter running along each, until the space bar
 * is pressed. Each frame writes the texts, then the bright letters, waits, and moves the letters
 * on. The lines only view their texts, so the caller's strings must last until the call returns.
 */
#include "season/sweep_message.h"

#include "console/keys.h"
#include "console/palette.h"

namespace zelvorn {

namespace {

// A message and the letter of it shown bright, bouncing between its two ends.
class SweepLine {
 public:
  SweepLine(std::string_view text, int row, bool fromLastLetter)
      : text_(text),
        row_(row),
        start_(Console::CentreColumn(text)),
        letter_(fromLastLetter ? Last() : 0),
        step_(fromLastLetter ? -1 : 1) {}

  void WriteText(Console& console, const GameState& state) const {
    console.WriteAt(text_, start_, row_, state.MainColour);
  }
  void WriteBrightLetter(Console& console, const GameState& state) const {
    if (text_.empty()) return;
    console.WriteAt(text_.substr(static_cast<std::size_t>(letter_), 1), start_ + letter_, row_,
                    state.EmphasisColour);
  }
  // A one-letter message has nowhere to run: its letter stays where it is.
  void Move() {
    if (Last() <= 0) return;
    // The turn is decided before the step, so the letter never leaves the text: three letters give
    // 0, 1, 2, 1, 0.
    if (letter_ == Last()) step_ = -1;
    if (letter_ == 0) step_ = 1;
    letter_ += step_;
  }

 private:
  int Last() const { return static_cast<int>(text_.size()) - 1; }

  // Declared first because the constructor sets letter_ through Last(), which reads the text.
  std::string_view text_;
  int row_;
  int start_;
  int letter_;
  int step_;
};

template <std::size_t N>
void Sweep(Console& console, const GameState& state, SweepLine (&lines)[N]) {
  uint8_t key = 0;
  while (key != key::kSpace) {
    console.RainbowTitle("Press the spacebar to continue", 24);
    for (const SweepLine& line : lines) line.WriteText(console, state);
    // Written over the plain texts, which have just put the previous bright letter back to the
    // main colour.
    for (const SweepLine& line : lines) line.WriteBrightLetter(console, state);
    console.GotoXY(1, 25);
    console.SetTextColour(palette::kBlack);
    console.Delay(ScrollDelay);
    for (SweepLine& line : lines) line.Move();
    // Polling keeps the letters moving while no key is pressed; a key other than space is read and
    // dropped.
    if (console.KeyWaiting()) key = console.GetKey();
  }
}

}  // namespace

void SweepMessage(Console& console, const GameState& state, std::string_view text) {
  SweepLine lines[] = {SweepLine(text, 12, false)};
  Sweep(console, state, lines);
}

void SweepMessagePair(Console& console, const GameState& state, std::string_view text1,
                      std::string_view text2) {
  SweepLine lines[] = {SweepLine(text1, 12, false), SweepLine(text2, 14, true)};
  Sweep(console, state, lines);
}

}  // namespace zelvorn
