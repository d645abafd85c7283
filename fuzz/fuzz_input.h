#pragma once

// What the fuzz targets share: a player that needs no one at the keyboard and a data
// directory of their own, so that the readers get their input as a real file through
// the game's one door to the file system.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/answering_terminal.h"

namespace zelvorn::fuzz {

// A player in a hurry, who needs no one at the keyboard.
inline constexpr test::AnsweringTerminal::Player kHurried =
    test::AnsweringTerminal::Player::kHurried;

// A fresh directory, on a memory file system where there is one (a save syncs to disk),
// removed when the fuzzer exits. Ends in "/" like the game's DataDir.
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zelvorn-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    static const std::string made = pattern;
    std::atexit([] { std::filesystem::remove_all(made); });
    return pattern + "/";
  }();
  return dir;
}

inline void WriteFile(const std::string& path, const uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace zelvorn::fuzz
