#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace zelvorn {

// A key the terminal library has already recognised from its escape sequence.
enum class NamedKey {
  kUp,
  kDown,
  kLeft,
  kRight,
  kCtrlLeft,
  kCtrlRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kEnter,
  kBackspace,
  kF1,  // kF1..kF12 follow each other
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

// F1..F12 by number.
NamedKey FunctionKey(int number);

// Turns what a terminal sends (characters and recognised keys) into the game's one-byte
// key codes, one code per key press. Escape is held back until it is clear whether it
// stands alone or begins an Alt key or an escape sequence the terminal library did not
// know: the caller says so with EndOfBurst once no more input is waiting.
class KeyDecoder {
 public:
  // Where characters arrive as UTF-8, a character of 128..255 is a typed character
  // (an accented letter); only a terminal of single bytes marks Alt by the eighth bit.
  explicit KeyDecoder(bool eighthBitIsAlt = false) : eighthBitIsAlt_(eighthBitIsAlt) {}
  void Feed(char32_t character);
  void Feed(NamedKey key);
  // No more input is waiting: whatever is held back is taken as typed.
  void EndOfBurst();
  // True while a held Escape or an unfinished sequence waits for the next input.
  bool Holding() const { return !held_.empty(); }
  // The next decoded key, oldest first.
  std::optional<uint8_t> Take();

 private:
  void Emit(uint8_t code) { keys_.push_back(code); }
  void FeedFresh(char32_t character);
  void FinishSequence(char32_t final);

  // Escape and what followed it so far: "\x1b", "\x1b[1;5" or "\x1bO".
  std::u32string held_;
  std::deque<uint8_t> keys_;
  bool eighthBitIsAlt_;
};

}  // namespace zelvorn
