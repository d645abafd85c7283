// The floor under the game's key-to-screen latency: a program that only reads a key in
// raw mode and answers it with one small write, on the same pseudo-terminal.

#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  const char ready[] = "ready\r\n";
  if (write(STDOUT_FILENO, ready, sizeof ready - 1) < 0) return 1;
  char key = 0;
  // Ctrl-C (3) ends it, as it ends the game.
  while (read(STDIN_FILENO, &key, 1) == 1 && key != 3) {
    const char answer[] = {'\x1b', '[', 'H', key};
    if (write(STDOUT_FILENO, answer, sizeof answer) < 0) break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
