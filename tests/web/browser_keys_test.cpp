#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"

namespace zelvorn {
namespace {

std::vector<uint8_t> CodesOf(const std::vector<BrowserKey>& presses) {
  KeyDecoder decoder;
  std::vector<uint8_t> codes;
  for (const BrowserKey& press : presses) {
    FeedBrowserKey(decoder, press);
    while (const auto code = decoder.Take()) codes.push_back(*code);
  }
  return codes;
}

struct PressCase {
  const char* what;
  BrowserKey press;
  std::vector<uint8_t> codes;
};

TEST(BrowserKeysTest, EachPressGivesTheTerminalGamesCode) {
  const std::vector<PressCase> cases = {
      {"Escape alone", {"Escape", "Escape"}, {key::kEscape}},
      {"Enter", {"Enter", "Enter"}, {key::kEnter}},
      {"Backspace", {"Backspace", "Backspace"}, {key::kBackspace}},
      {"Tab", {"Tab", "Tab"}, {key::kTab}},
      {"Space", {" ", "Space"}, {key::kSpace}},
      {"an arrow", {"ArrowUp", "ArrowUp"}, {key::kUp}},
      {"Ctrl+Left", {"ArrowLeft", "ArrowLeft", true}, {key::kCtrlLeft}},
      {"Ctrl+Right", {"ArrowRight", "ArrowRight", true}, {key::kCtrlRight}},
      {"a letter", {"y", "KeyY"}, {key::kLowerY}},
      {"a capital", {"N", "KeyN"}, {'N'}},
      {"a digit", {"1", "Digit1"}, {key::kOne}},
      {"a plain twin", {"!", "Digit1"}, {key::kAltF}},
      {"the pound sign", {"£", "Digit3"}, {key::kPound}},
      {"Alt with a letter", {"s", "KeyS", false, true}, {key::kAltS}},
      // Where Alt with a letter types another character, the physical key still counts.
      {"Alt with a letter typing ß", {"ß", "KeyS", false, true}, {key::kAltS}},
      {"Alt with a capital", {"T", "KeyT", false, true}, {key::kAltT}},
      {"Ctrl with a letter", {"c", "KeyC", true}, {key::kCtrlC}},
      {"Ctrl-T, the twin of Alt+T", {"t", "KeyT", true}, {key::kAltT}},
      {"Ctrl-_, the twin of Alt+S", {"_", "Minus", true}, {key::kAltS}},
      {"Ctrl-_ where another key types _", {"_", "Digit8", true}, {key::kAltS}},
      {"F1", {"F1", "F1"}, {59}},
      {"Shift alone", {"Shift", "ShiftLeft"}, {}},
      {"Alt alone", {"Alt", "AltLeft", false, true}, {}},
      {"Caps Lock", {"CapsLock", "CapsLock"}, {}},
      {"Ctrl with a digit", {"1", "Digit1", true}, {}},
      {"Alt with a digit", {"1", "Digit1", false, true}, {}},
      {"Alt with Enter", {"Enter", "Enter", false, true}, {}},
      {"Ctrl with an up arrow", {"ArrowUp", "ArrowUp", true}, {}},
      {"a dead key", {"Dead", "Quote"}, {}},
      {"a key past F12", {"F13", "F13"}, {}},
  };
  for (const PressCase& c : cases) {
    EXPECT_EQ(CodesOf({c.press}), c.codes) << c.what;
  }
}

TEST(BrowserKeysTest, APressWithoutMeaningLeavesTheKeysAroundIt) {
  const std::vector<BrowserKey> presses = {{"Escape", "Escape"},
                                           {"Shift", "ShiftLeft"},
                                           {"t", "KeyT"},
                                           {"1", "Digit1", true},
                                           {"ArrowDown", "ArrowDown"}};
  // Escape stays Escape: the press after it is a key of its own, not Alt with it.
  EXPECT_EQ(CodesOf(presses), (std::vector<uint8_t>{key::kEscape, 't', key::kDown}));
}

}  // namespace
}  // namespace zelvorn
