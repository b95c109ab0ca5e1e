// The yardstick for process start-up: a C++ program that draws one 80x25 screen and exits.
#include <cstdio>

int main() {
    std::printf("\x1b[H\x1b[2J");
    for (int r = 1; r <= 24; ++r) std::printf("%-79s\r\n", "Bare screen");
    std::printf("Ready to Select");
    std::fflush(stdout);
    return 0;
}
