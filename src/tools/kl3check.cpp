// kl3-check [--repair] DATABASE: reports every inconsistency between the records of a
// database, one line each; exit status 0 when there is none, 1 when there are, 2 when the
// database could not be read. It writes nothing unless asked to repair.

#include <iostream>
#include <string_view>
#include <vector>

#include "family/check.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return kl3::checkMain(args, std::cout, std::cerr);
}
