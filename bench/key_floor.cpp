// The yardstick for key latency: the least a curses program on our terminal does to show a
// key (read it with curses in raw mode, keypad off, so nothing waits on an Esc; write one short
// line; bring it out), so that a program's time from key to screen against it shows what our
// own key handling adds, not what the pseudo-terminal and curses cost.
#include <curses.h>

#include <clocale>

int main() {
    std::setlocale(LC_CTYPE, "");
    SCREEN* screen = ::newterm(nullptr, stdout, stdin);
    if (!screen) return 1;
    raw();
    noecho();
    nonl();
    mvaddstr(0, 0, "Ready for keys");
    refresh();
    for (int n = 1;; ++n) {
        const int key = getch();
        if (key == ERR) break;
        mvprintw(1, 0, "key %d: %d   ", n, key);
        refresh();
    }
    endwin();
    ::delscreen(screen);
    return 0;
}
