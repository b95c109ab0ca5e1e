// The DOS name resolver on any name. The input is the name, as a program would pass it from a
// settings line or a user's typing. Every host path that comes back lies inside the current
// directory or the directory of a mapped drive, and every failure is one of the errors the
// recovery tables handle for a name.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "check.h"
#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "support/headless.h"

namespace {

namespace fs = std::filesystem;
using kl3::fuzz::check;

// A current directory and drive B:, each with a few files (one a name DOS cannot spell) and a
// directory; drive C: is mapped to a directory that does not exist.
struct Tree {
    Tree() : root(fs::canonical(dir.path())), current(root / "current"), driveB(root / "driveb") {
        for (const fs::path& d : {current / "SUB", current / "Data", driveB / "KL3"})
            fs::create_directories(d);
        for (const fs::path& file :
             {current / "FILE.TXT", current / "SUB" / "INNER.DAT", current / "notes.kl3",
              current / "a+b.txt", driveB / "KL3" / "FAMILY.PED"})
            std::ofstream(file) << "x";
    }
    bool inside(const fs::path& p) const {
        std::error_code ec;
        fs::path real = fs::weakly_canonical(p, ec);
        if (ec) real = p.lexically_normal();
        return within(real, current) || within(real, driveB);
    }
    static bool within(const fs::path& p, const fs::path& base) {
        const fs::path rel = p.lexically_relative(base);
        return !rel.empty() && *rel.begin() != "..";
    }
    kl3::test::TempDir dir;
    fs::path root, current, driveB;
};

// Runs one resolver call; a failure must carry a name error.
template <class Call>
void resolving(Call call) {
    try {
        call();
    } catch (const kl3::BasicError& e) {
        check(e.number == kl3::kFileNotFound || e.number == kl3::kBadFileName ||
              e.number == kl3::kDiskNotReady || e.number == kl3::kPathFileAccess ||
              e.number == kl3::kPathNotFound);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Tree tree;
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const kl3::DosFiles files(tree.current, {{'B', tree.driveB}, {'C', tree.root / "none"}});
    resolving([&] { check(tree.inside(files.resolve(name))); });
    resolving([&] { check(tree.inside(files.resolveDir(name))); });
    // A listed name opens: it is a file of the listed directory that the resolver finds.
    resolving([&] {
        const std::string_view prefix = name.substr(0, name.find_last_of("\\:") + 1);
        for (const auto& found : files.list(name)) {
            fs::path path;
            try {
                path = files.resolve(std::string(prefix) + found);
            } catch (const kl3::BasicError&) {
                check(false);
            }
            check(tree.inside(path) && fs::is_regular_file(path));
        }
    });
    return 0;
}
