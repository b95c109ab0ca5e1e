// kl3-init DIR: prepares a data directory that both programs run on. It never overwrites a
// file that is already there, and says what it created.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared/defaults.h"

namespace fs = std::filesystem;

namespace {

bool createFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::printf("kept     %s (already there)\n", path.c_str());
        return true;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "kl3-init: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::printf("created  %s\n", path.c_str());
    return true;
}

std::string lineFile(const kl3::Lines& lines) {
    std::string bytes;
    for (const auto& l : kl3::linesOf(lines)) bytes += l + "\r\n";
    return bytes;
}

std::string now(const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: kl3-init DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "kl3-init: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = createFile(dir / "PROGINFO.KL3", lineFile(kl3::defaultProgramInfo()));
    ok &= createFile(dir / "DISK1.KL3", "");
    ok &= createFile(dir / "PTRCODE1.KL3", lineFile(kl3::defaultPrinterCodes()));
    ok &= createFile(dir / "PTRCODE2.KL3", lineFile(kl3::defaultPrinterCodes()));
    ok &= createFile(dir / "FAMILY.DBI",
                     lineFile(kl3::defaultDatabaseInfo(now("%m-%d-%Y"), now("%H:%M:%S"))));
    for (const char* ext : {".PED", ".GRP", ".ADR"}) ok &= createFile(dir / ("FAMILY" + std::string(ext)), "");
    return ok ? 0 : 1;
}
