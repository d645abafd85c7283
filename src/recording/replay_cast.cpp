#include "recording/replay_cast.h"

#include <array>
#include <optional>
#include <string_view>

#include "console/frame_writer.h"
#include "console/palette.h"

namespace zelvorn {

namespace {

// The game's colours 0..7 as the ANSI colours count them (red 1, blue 4); the light
// colours are eight further on in both.
constexpr std::array<int, 8> kAnsiColours = {0, 4, 2, 6, 1, 5, 3, 7};

ShownScreen ShownInAnsi(const Screen& screen) {
  ShownScreen shown;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const int colour = cell.colour & 0x0f;
      Look look;
      look.foreground = kAnsiColours[static_cast<std::size_t>(colour % palette::kLightOffset)] +
                        (colour >= palette::kLightOffset ? palette::kLightOffset : 0);
      look.background = kAnsiColours[static_cast<std::size_t>(cell.background % 8)];
      look.blink = (cell.colour & kBlink) != 0;
      shown[Index(row - 1)][Index(column - 1)] = ShownCell{cell.ch, look};
    }
  }
  return shown;
}

// The text as a JSON string: UTF-8 stands as it is, control bytes as escapes.
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') {
      json += '\\';
      json += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      constexpr std::string_view kHex = "0123456789abcdef";
      json += "\\u00";
      json += kHex[static_cast<unsigned char>(ch) >> 4];
      json += kHex[static_cast<unsigned char>(ch) & 0x0f];
    } else {
      json += ch;
    }
  }
  return json + '"';
}

// An event of output at its time, in seconds to the millisecond.
std::string Event(int64_t atMs, std::string_view output) {
  std::string millis = std::to_string(atMs % 1000);
  millis.insert(0, 3 - millis.size(), '0');
  return "[" + std::to_string(atMs / 1000) + '.' + millis + ", \"o\", " + JsonString(output) +
         "]\n";
}

}  // namespace

ReplayEnd WriteReplayCast(const Recording& recording, const std::string& dataDir,
                          const PlayGame& play, RecordingOutput& out) {
  out.Write(
      "{\"version\": 2, \"width\": 80, \"height\": 25, \"env\": {\"TERM\": \"xterm-256color\"}}\n",
      "");
  FrameWriter writer(AnsiCodes());
  const Look blank{kAnsiColours[palette::kLightGray], kAnsiColours[palette::kBlack]};
  // The film starts on a cleared screen without a cursor, in the game's blank.
  out.Write(Event(0, "\x1b[?25l\x1b[0;37;40m\x1b[2J"), "");
  writer.Cleared(blank, 0, 0, kScreenColumns, kScreenRows);
  return ReplayToEnd(recording, dataDir, play, [&](const Screen& screen, int64_t atMs) {
    const std::string frame = writer.Frame(ShownInAnsi(screen), std::nullopt);
    if (!frame.empty()) out.Write(Event(atMs, frame), "");
  });
}

}  // namespace zelvorn
