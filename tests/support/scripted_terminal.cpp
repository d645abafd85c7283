/*
 * Stands in for keyboard, display and clock. Keys queue up with the time each falls due, and the
 * clock moves on only in Sleep and in a ReadKey that has to wait. The free functions below read
 * rows of a screen as text.
 */
#include "support/scripted_terminal.h"

#include <stdexcept>

namespace zelvorn {

void ScriptedTerminal::Show(const Screen& screen) {
  shown_ = screen;
  ++showCount_;
}

bool ScriptedTerminal::KeyWaiting() {
  // Only the front key counts: one pressed for time 0 behind a PressAt of 500 stays hidden until
  // the first is read.
  return !keys_.empty() && keys_.front().atMs <= nowMs_;
}

uint8_t ScriptedTerminal::ReadKey() {
  if (keys_.empty()) {
    throw std::runtime_error("scripted terminal: the game waits for a key but none is left");
  }
  // A blocking read waits, on the virtual clock, until the next key is due.
  if (keys_.front().atMs > nowMs_) nowMs_ = keys_.front().atMs;
  const uint8_t code = keys_.front().code;
  keys_.pop_front();
  return code;
}

void ScriptedTerminal::Sleep(int milliseconds) {
  nowMs_ += milliseconds;
  if (onSleep) onSleep(*this);
}

void ScriptedTerminal::Press(std::initializer_list<uint8_t> keys) {
  for (uint8_t key : keys) keys_.push_back({0, key});
}

void ScriptedTerminal::Type(std::string_view text) {
  for (char ch : text) keys_.push_back({0, static_cast<uint8_t>(ch)});
}

void ScriptedTerminal::PressAt(int64_t atMs, uint8_t key) {
  keys_.push_back({atMs, key});
}

std::string Cells(const Screen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    // The raw byte of the cell, not UTF-8, so the text has one char a column.
    text.push_back(static_cast<char>(screen.At(column, row).ch));
  }
  return text;
}

std::string Row(const Screen& screen, int row) {
  std::string text = Cells(screen, row, 1, kScreenColumns);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Trimmed(const Screen& screen, int row) {
  const std::string text = Row(screen, row);
  const std::size_t first = text.find_first_not_of(' ');
  // A blank row has no first character, and substr(npos) would throw.
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace zelvorn
