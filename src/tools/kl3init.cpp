// kl3-init [--sample] [--database NAME] DIR: makes a data directory ready for both programs,
// around the databases it already holds. It never overwrites a file that is already there,
// and says what it created and what it kept.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "records/datadir.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: kl3-init [--sample] [--database NAME] DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    kl3::DataDirRequest request;
    bool haveDir = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--sample") {
            request.sample = true;
        } else if (arg == "--database" && i + 1 < argc && argv[i + 1][0] != '\0') {
            request.database = argv[++i];
        } else if (arg.starts_with('-') || haveDir) {
            return usage();
        } else {
            request.dir = arg;
            haveDir = true;
        }
    }
    if (!haveDir) return usage();
    return kl3::prepareDataDirectory(request, std::cout, std::cerr);
}
