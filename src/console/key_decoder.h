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
  // Bytes that form UTF-8 are read as their character in any locale: terminals send UTF-8
  // whatever the locale says. Where the locale is not UTF-8, a byte of 128..255 that is no
  // part of UTF-8 is a key with Alt, marked by the eighth bit; elsewhere it is dropped.
  explicit KeyDecoder(bool eighthBitIsAlt = false) : eighthBitIsAlt_(eighthBitIsAlt) {}
  // One byte as the terminal sent it.
  void FeedByte(uint8_t byte);
  void Feed(NamedKey key);
  // No more input is waiting: whatever is held back is taken as typed.
  void EndOfBurst();
  // True while a held Escape, an unfinished sequence or the first bytes of a character
  // wait for the next input.
  bool Holding() const { return !held_.empty() || !utf8_.empty(); }
  // The next decoded key, oldest first.
  std::optional<uint8_t> Take();

 private:
  void Emit(uint8_t code) { keys_.push_back(code); }
  void Feed(char32_t character);
  void FeedFresh(char32_t character);
  void FeedAlt(char32_t character);
  void NotUtf8(uint8_t byte);
  void DropPartialCharacter();
  void FinishSequence(char32_t final);

  // Escape and what followed it so far: "\x1b", "\x1b[1;5" or "\x1bO".
  std::u32string held_;
  // The bytes so far of a character sent as UTF-8.
  std::string utf8_;
  std::deque<uint8_t> keys_;
  bool eighthBitIsAlt_;
};

}  // namespace zelvorn
