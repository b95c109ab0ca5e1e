// The yardstick for process start-up: the least a curses program on our terminal does to show
// one screen (take the terminal, draw 80x25 cells, bring them out, give the terminal back), so
// that a program's start against it shows what our own start-up adds, not what curses costs.
#include <curses.h>

#include <clocale>
#include <cstdio>

int main() {
    std::setlocale(LC_CTYPE, "");
    SCREEN* screen = ::newterm(nullptr, stdout, stdin);
    if (!screen) return 1;
    for (int r = 0; r < 24; ++r) ::mvprintw(r, 0, "%-80s", "Bare screen");
    // The bottom-right cell is left out: writing it would scroll the screen.
    ::mvprintw(24, 0, "%-79s", "Ready to Select");
    ::refresh();
    ::endwin();
    ::delscreen(screen);
    return 0;
}
