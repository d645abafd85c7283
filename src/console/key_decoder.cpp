#include "console/key_decoder.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/utf8.h"

namespace zelvorn {

namespace {

constexpr char32_t kEscapeCharacter = 0x1b;
constexpr char32_t kCsiIntroducer = '[';
constexpr char32_t kSs3Introducer = 'O';
constexpr char32_t kMetaBit = 0x80;
// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl).
constexpr int kNoModifier = 1;
constexpr int kShiftModifier = 2;
constexpr int kCtrlModifier = 5;

// PC scan codes of the letter keys, a..z.
constexpr std::array<uint8_t, 26> kLetterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};

// A character that shows as itself: Alt with it has no code of its own.
bool IsPrintable(char32_t character) {
  return (character >= 0x20 && character < 0x7f) || character >= 0xa0;
}

std::optional<uint8_t> AltScanCode(char32_t character) {
  if (character >= 'a' && character <= 'z') return kLetterScanCodes[character - 'a'];
  if (character >= 'A' && character <= 'Z') return kLetterScanCodes[character - 'A'];
  return std::nullopt;
}

uint8_t CodeOf(NamedKey key) {
  switch (key) {
    case NamedKey::kUp:
      return key::kUp;
    case NamedKey::kDown:
      return key::kDown;
    case NamedKey::kLeft:
      return key::kLeft;
    case NamedKey::kRight:
      return key::kRight;
    case NamedKey::kCtrlLeft:
      return key::kCtrlLeft;
    case NamedKey::kCtrlRight:
      return key::kCtrlRight;
    case NamedKey::kHome:
      return 71;
    case NamedKey::kEnd:
      return 79;
    case NamedKey::kPageUp:
      return 73;
    case NamedKey::kPageDown:
      return 81;
    case NamedKey::kInsert:
      return 82;
    case NamedKey::kDelete:
      return 83;
    case NamedKey::kEnter:
      return key::kEnter;
    case NamedKey::kBackspace:
      return key::kBackspace;
    case NamedKey::kF11:
      return 133;
    case NamedKey::kF12:
      return 134;
    default:  // F1..F10 have the scan codes 59..68
      return static_cast<uint8_t>(59 + static_cast<int>(key) - static_cast<int>(NamedKey::kF1));
  }
}

// The key of a final letter shared by CSI and SS3 sequences ("\x1b[A", "\x1bOA").
std::optional<NamedKey> LetterKey(char32_t final) {
  switch (final) {
    case 'A':
      return NamedKey::kUp;
    case 'B':
      return NamedKey::kDown;
    case 'C':
      return NamedKey::kRight;
    case 'D':
      return NamedKey::kLeft;
    case 'H':
      return NamedKey::kHome;
    case 'F':
      return NamedKey::kEnd;
    case 'P':
      return NamedKey::kF1;
    case 'Q':
      return NamedKey::kF2;
    case 'R':
      return NamedKey::kF3;
    case 'S':
      return NamedKey::kF4;
    default:
      return std::nullopt;
  }
}

// The key of a "\x1b[n~" sequence.
std::optional<NamedKey> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return NamedKey::kHome;
    case 2:
      return NamedKey::kInsert;
    case 3:
      return NamedKey::kDelete;
    case 4:
    case 8:
      return NamedKey::kEnd;
    case 5:
      return NamedKey::kPageUp;
    case 6:
      return NamedKey::kPageDown;
    case 23:
      return NamedKey::kF11;
    case 24:
      return NamedKey::kF12;
    default:
      break;
  }
  // F1..F5 are 11..15 and F6..F10 are 17..21: 16 is left out.
  if (number >= 11 && number <= 15) return FunctionKey(number - 10);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11);
  return std::nullopt;
}

// The numbers of a parameter text such as "1;5"; a missing number counts as 1.
std::array<int, 2> SequenceParameters(std::u32string_view text) {
  std::array<int, 2> numbers = {1, 1};
  std::size_t index = 0;
  int value = -1;
  for (const char32_t c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + static_cast<int>(c - '0');
      if (value > 1000) value = 1000;  // garbage, but kept from overflowing
    } else if (c == ';') {
      if (index < numbers.size() && value >= 0) numbers[index] = value;
      ++index;
      value = -1;
    } else {
      return {0, 0};  // private or intermediate bytes: no key of ours
    }
  }
  if (index < numbers.size() && value >= 0) numbers[index] = value;
  return numbers;
}

// A key with a modifier: Shift changes nothing, Ctrl has codes of its own for Left and
// Right only; every other combination is no key of the game.
std::optional<NamedKey> WithModifier(std::optional<NamedKey> key, int modifier) {
  if (!key || modifier == kNoModifier || modifier == kShiftModifier) return key;
  if (modifier == kCtrlModifier && key == NamedKey::kLeft) return NamedKey::kCtrlLeft;
  if (modifier == kCtrlModifier && key == NamedKey::kRight) return NamedKey::kCtrlRight;
  return std::nullopt;
}

}  // namespace

NamedKey FunctionKey(int number) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + number - 1);
}

void KeyDecoder::FeedByte(uint8_t byte) {
  if (!utf8_.empty()) {
    if (ContinuesUtf8(utf8_, byte)) {
      utf8_.push_back(static_cast<char>(byte));
      if (utf8_.size() == Utf8Length(static_cast<uint8_t>(utf8_[0]))) {
        const char32_t character = Utf8Value(utf8_);
        utf8_.clear();
        Feed(character);
      }
      return;
    }
    DropPartialCharacter();
  }
  if (byte < 0x80) {
    Feed(static_cast<char32_t>(byte));
  } else if (Utf8Length(byte) > 0) {
    utf8_.push_back(static_cast<char>(byte));
  } else {
    NotUtf8(byte);
  }
}

// The start of a character that the next byte broke off: its bytes are no UTF-8.
void KeyDecoder::DropPartialCharacter() {
  const std::string bytes = std::move(utf8_);
  utf8_.clear();
  for (const char byte : bytes) NotUtf8(static_cast<uint8_t>(byte));
}

void KeyDecoder::NotUtf8(uint8_t byte) {
  // A terminal that marks Alt by the eighth bit sends the key + 128: a letter has its
  // scan code, Alt with any other key is none. Elsewhere the byte is garbage and goes
  // alone, without what follows it.
  if (!eighthBitIsAlt_) return;
  if (const auto alt = AltScanCode(static_cast<char32_t>(byte - kMetaBit))) Emit(*alt);
}

// Alt with a key: a letter has its scan code; a key that shows as a character has no code
// of its own with Alt, and the press is one the game ignores, not Escape and the key.
void KeyDecoder::FeedAlt(char32_t character) {
  if (const auto alt = AltScanCode(character)) {
    Emit(*alt);
  } else if (!IsPrintable(character)) {
    // Escape and then Enter, Backspace or a control key typed at once: two keys.
    Emit(key::kEscape);
    FeedFresh(character);
  }
}

void KeyDecoder::Feed(char32_t character) {
  if (held_.empty()) {
    FeedFresh(character);
    return;
  }
  if (held_.size() == 1) {
    if (character == kCsiIntroducer || character == kSs3Introducer) {
      held_ += character;
      return;
    }
    held_.clear();
    if (character == kEscapeCharacter) {
      Emit(key::kEscape);
      FeedFresh(character);
      return;
    }
    FeedAlt(character);
    return;
  }
  const bool csi = held_[1] == kCsiIntroducer;
  if (csi && character >= 0x20 && character <= 0x3f) {
    held_ += character;
    return;
  }
  if (csi && character >= 0x40 && character <= 0x7e) {
    FinishSequence(character);
    return;
  }
  if (!csi && (LetterKey(character) || character == 'M')) {
    FinishSequence(character);
    return;
  }
  // The sequence is broken off. After "\x1bO" that was Alt+O followed by a key of its own;
  // a broken CSI sequence is garbage and goes.
  const bool altO = !csi;
  held_.clear();
  if (altO) Emit(*AltScanCode(kSs3Introducer));
  FeedFresh(character);
}

void KeyDecoder::Feed(NamedKey key) {
  // A lone Escape typed just before is a key of its own; a broken sequence is dropped.
  if (held_.size() == 1) Emit(key::kEscape);
  held_.clear();
  Emit(CodeOf(key));
}

void KeyDecoder::EndOfBurst() {
  DropPartialCharacter();
  if (held_.size() == 1) {
    Emit(key::kEscape);
  } else if (held_ == std::u32string{kEscapeCharacter, kSs3Introducer}) {
    Emit(*AltScanCode(kSs3Introducer));
  }
  // "\x1b[" alone is Alt with "[", which is no key of the game.
  held_.clear();
}

std::optional<uint8_t> KeyDecoder::Take() {
  if (keys_.empty()) return std::nullopt;
  const uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

void KeyDecoder::FeedFresh(char32_t character) {
  if (character == kEscapeCharacter) {
    held_ = kEscapeCharacter;
  } else if (character == '\r' || character == '\n') {
    Emit(key::kEnter);
  } else if (character == 0x7f || character == 0x08) {
    Emit(key::kBackspace);
  } else if (character < 0x80) {
    Emit(static_cast<uint8_t>(character));
  } else if (const auto byte = Cp437HighByte(character)) {
    Emit(*byte);
  }
}

void KeyDecoder::FinishSequence(char32_t final) {
  const bool csi = held_[1] == kCsiIntroducer;
  const std::u32string_view parameters = std::u32string_view(held_).substr(2);
  std::optional<NamedKey> key;
  if (!csi) {
    key = final == 'M' ? std::optional(NamedKey::kEnter) : LetterKey(final);
  } else {
    const auto [first, second] = SequenceParameters(parameters);
    key = final == '~' ? WithModifier(TildeKey(first), second)
                       : WithModifier(LetterKey(final), second);
  }
  held_.clear();
  if (key) Emit(CodeOf(*key));
}

}  // namespace zelvorn
