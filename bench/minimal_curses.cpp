// The floor under the game's start-up: the least a curses program does to show a frame,
// on the same pseudo-terminal and the same curses library. Any key ends it.

#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  mvaddstr(12, 35, "Dunmarrow");
  refresh();
  getch();
  endwin();
  return 0;
}
