// kl3-init [--sample] DIR: prepares a data directory that both programs run on. It never
// overwrites a file that is already there, and says what it created. With --sample a new
// database FAMILY gets a small sample family.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/defaults.h"
#include "records/records.h"
#include "records/sample.h"

namespace fs = std::filesystem;

namespace {

enum class Made { Created, Kept, Failed };

Made createFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::printf("kept     %s (already there)\n", path.c_str());
        return Made::Kept;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "kl3-init: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return Made::Failed;
    }
    std::printf("created  %s\n", path.c_str());
    return Made::Created;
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

// Writes the sample family into the new, empty database and its counts into the DI file.
bool writeSample(const fs::path& dir, const kl3::Lines& pi, kl3::Lines di,
                 const std::string& date) {
    try {
        kl3::DosFiles files(dir, {});
        kl3::Database db;
        db.settings = kl3::makeRecordSettings(pi, di, date);
        db.openDatabaseFiles(files, pi(1));
        kl3::writeSampleFamily(db, kl3::dateFormatFor(pi, di));
        di(18) = kl3::numberLine(db.PedCount);
        di(19) = kl3::numberLine(db.GrpCount);
        di(20) = kl3::numberLine(db.AdrCount);
        files.rewriteLines(pi(1) + ".DBI", kl3::linesOf(di));
        std::printf("wrote    a sample family of %d people into %s\n", db.PedCount, pi(1).c_str());
        return true;
    } catch (const kl3::BasicError& e) {
        std::fprintf(stderr, "kl3-init: writing the sample failed with error %d\n", e.number);
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool sample = argc == 3 && std::strcmp(argv[1], "--sample") == 0;
    if ((argc != 2 && !sample) || argv[argc - 1][0] == '-') {
        std::fprintf(stderr, "usage: kl3-init [--sample] DIR\n");
        return 2;
    }
    const fs::path dir = argv[argc - 1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "kl3-init: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const kl3::Lines pi = kl3::defaultProgramInfo();
    const std::string date = now("%m-%d-%Y");
    const kl3::Lines di = kl3::defaultDatabaseInfo(date, now("%H:%M:%S"));
    bool ok = true;
    auto make = [&](const std::string& name, const std::string& bytes) {
        const Made m = createFile(dir / name, bytes);
        ok &= m != Made::Failed;
        return m == Made::Created;
    };
    make("PROGINFO.KL3", lineFile(pi));
    make("DISK1.KL3", "");
    make("PTRCODE1.KL3", lineFile(kl3::defaultPrinterCodes()));
    make("PTRCODE2.KL3", lineFile(kl3::defaultPrinterCodes()));
    bool fresh = make(pi(1) + ".DBI", lineFile(di));
    for (const char* ext : {".PED", ".GRP", ".ADR"}) fresh &= make(pi(1) + ext, "");
    if (sample && fresh && ok) ok = writeSample(dir, pi, di, date);
    if (sample && !fresh)
        std::printf("kept     the database %s as it is: no sample written\n", pi(1).c_str());
    return ok ? 0 : 1;
}
