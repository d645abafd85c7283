#pragma once

#include <string>

#include "console/key_decoder.h"

namespace zelvorn {

// A key press as the browser reports it: the key's name or the character it types
// ("ArrowUp", "Enter", "s", "£"), the physical key ("KeyS") and the modifiers held.
struct BrowserKey {
  std::string key;
  std::string code;
  bool ctrl = false;
  bool alt = false;
};

// Feeds a browser key press into the decoder as a terminal would have sent it, so that
// the browser and the terminal give the game the same codes: Alt with a letter is Escape
// and the letter, Ctrl with a letter is its control byte, a character is its UTF-8, a
// named key is the decoder's own. A press that means nothing to the game (Shift alone,
// Ctrl with a digit) feeds nothing. Each press is whole: a lone Escape is Escape at once.
void FeedBrowserKey(KeyDecoder& decoder, const BrowserKey& press);

}  // namespace zelvorn
