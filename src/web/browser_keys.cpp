#include "web/browser_keys.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "console/keys.h"
#include "console/utf8.h"

namespace zelvorn {

namespace {

constexpr uint8_t kEscapeByte = 0x1b;
// Ctrl with a letter is the letter's place in the alphabet: Ctrl-A is 1.
constexpr uint8_t kCtrlOffset = 'a' - 1;

std::optional<NamedKey> NamedKeyOf(std::string_view name, bool ctrl) {
  static constexpr std::pair<std::string_view, NamedKey> kNames[] = {
      {"ArrowUp", NamedKey::kUp},          {"ArrowDown", NamedKey::kDown},
      {"ArrowLeft", NamedKey::kLeft},      {"ArrowRight", NamedKey::kRight},
      {"Home", NamedKey::kHome},           {"End", NamedKey::kEnd},
      {"PageUp", NamedKey::kPageUp},       {"PageDown", NamedKey::kPageDown},
      {"Insert", NamedKey::kInsert},       {"Delete", NamedKey::kDelete},
      {"Backspace", NamedKey::kBackspace},
  };
  if (ctrl && name == "ArrowLeft") return NamedKey::kCtrlLeft;
  if (ctrl && name == "ArrowRight") return NamedKey::kCtrlRight;
  if (ctrl) return std::nullopt;  // the game knows no other Ctrl with a named key
  for (const auto& [known, key] : kNames) {
    if (name == known) return key;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int number = 0;
    for (const char digit : name.substr(1)) {
      if (digit < '0' || digit > '9') return std::nullopt;
      number = number * 10 + (digit - '0');
    }
    if (number >= 1 && number <= 12) return FunctionKey(number);
  }
  return std::nullopt;
}

// The bytes a terminal sends for a few named keys that are plain characters there.
std::optional<uint8_t> ControlByteOf(std::string_view name) {
  if (name == "Enter") return key::kEnter;
  if (name == "Escape") return key::kEscape;
  if (name == "Tab") return key::kTab;
  return std::nullopt;
}

// Ctrl with one of [, \, ], ^ or _ is the control byte a terminal sends for it (Ctrl-_ is 31),
// whichever key of the layout types the character.
std::optional<uint8_t> ControlByteOfCharacter(std::string_view name) {
  constexpr uint8_t kControlMask = 0x1f;
  if (name.size() == 1 && std::string_view("[\\]^_").find(name[0]) != std::string_view::npos) {
    return static_cast<uint8_t>(name[0] & kControlMask);
  }
  return std::nullopt;
}

// The letter of a letter key whatever the layout and Alt make it type ("KeyS" is s):
// Alt with a letter on some systems types another character altogether.
std::optional<char> LetterOfCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  return std::nullopt;
}

// One character, as typed: its UTF-8 is all of the key name.
bool IsOneCharacter(std::string_view name) {
  if (name.empty()) return false;
  const auto lead = static_cast<uint8_t>(name[0]);
  return (lead < 0x80 ? 1 : Utf8Length(lead)) == name.size();
}

void FeedBytes(KeyDecoder& decoder, std::string_view bytes) {
  for (const char byte : bytes) decoder.FeedByte(static_cast<uint8_t>(byte));
}

void FeedPress(KeyDecoder& decoder, const BrowserKey& press) {
  if (const auto named = NamedKeyOf(press.key, press.ctrl)) {
    if (press.alt) return;
    decoder.Feed(*named);
    return;
  }
  if (const auto control = ControlByteOf(press.key)) {
    if (press.ctrl || press.alt) return;
    decoder.FeedByte(*control);
    return;
  }
  const std::optional<char> letter = LetterOfCode(press.code);
  if (press.alt) {
    if (press.ctrl || !letter) return;
    decoder.FeedByte(kEscapeByte);
    decoder.FeedByte(static_cast<uint8_t>(*letter));
    return;
  }
  if (press.ctrl) {
    if (letter) {
      decoder.FeedByte(static_cast<uint8_t>(*letter - kCtrlOffset));
    } else if (const auto control = ControlByteOfCharacter(press.key)) {
      decoder.FeedByte(*control);
    }
    return;
  }
  if (IsOneCharacter(press.key)) FeedBytes(decoder, press.key);
}

}  // namespace

void FeedBrowserKey(KeyDecoder& decoder, const BrowserKey& press) {
  FeedPress(decoder, press);
  decoder.EndOfBurst();
}

}  // namespace zelvorn
