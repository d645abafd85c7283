#pragma once

// What the fuzz targets share: a terminal that needs no one at the keyboard and a data
// directory of their own, so that the readers get their input as a real file through
// the game's one door to the file system.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "console/keys.h"
#include "console/terminal.h"

namespace zelvorn::fuzz {

// Keys from a queue, then the space bar for every further wait.
class QueueTerminal : public Terminal {
 public:
  explicit QueueTerminal(std::initializer_list<uint8_t> keys = {}) : keys_(keys) {}
  void Show(const Screen&) override {}
  bool KeyWaiting() override { return !keys_.empty(); }
  uint8_t ReadKey() override {
    if (keys_.empty()) return key::kSpace;
    const uint8_t code = keys_.front();
    keys_.pop_front();
    return code;
  }
  void Sleep(int) override {}

 private:
  std::deque<uint8_t> keys_;
};

// A player who presses some keys first and then answers every wait at once: Enter and the
// space bar by turns, so that menus choose their current row (the main menu's is "Play
// Match" after a new game or a restore), Yes/No questions take their answer and "Press
// SPACEBAR" goes on.
class AnsweringTerminal : public QueueTerminal {
 public:
  using QueueTerminal::QueueTerminal;
  bool KeyWaiting() override { return true; }
  uint8_t ReadKey() override {
    if (QueueTerminal::KeyWaiting()) return QueueTerminal::ReadKey();
    enter_ = !enter_;
    return enter_ ? key::kEnter : key::kSpace;
  }

 private:
  bool enter_ = false;
};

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
