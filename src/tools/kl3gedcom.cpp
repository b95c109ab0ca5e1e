// kl3-gedcom [--codepage 437|850] [--settings PROGINFO.KL3] DATABASE OUT.ged: writes one
// database as a GEDCOM 5.5.1 file in UTF-8 and says on standard output what it wrote and each
// problem it found. DATABASE names the database as kl3-check takes it: the path of its .DBI
// file, with or without the extension; the settings are the PROGINFO.KL3 beside it unless
// named. The database is only read, also while Data Entry has it open.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/export.h"
#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/datadir.h"
#include "records/defaults.h"
#include "records/numbers.h"
#include "records/records.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtensions[] = {".DBI", ".PED", ".GRP", ".ADR"};

struct Request {
    fs::path database, out, settings;
    std::string codepage = "437";
};

int usage() {
    std::fprintf(stderr,
                 "usage: kl3-gedcom [--codepage 437|850] [--settings PROGINFO.KL3] DATABASE "
                 "OUT.ged\n");
    return 2;
}

std::optional<Request> parse(int argc, char** argv) {
    Request r;
    std::vector<std::string_view> operands;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool valued = i + 1 < argc && argv[i + 1][0] != '\0';
        if (arg == "--codepage" && valued) {
            r.codepage = argv[++i];
        } else if (arg == "--settings" && valued) {
            r.settings = argv[++i];
        } else if (arg.starts_with('-')) {
            return std::nullopt;
        } else {
            operands.push_back(arg);
        }
    }
    if (operands.size() != 2) return std::nullopt;
    r.database = operands[0];
    r.out = fs::absolute(operands[1]);  // a bare file name is one in the current directory
    return r;
}

// Lines 1..n of a line file, those it lacks empty.
kl3::Lines linesOf(const kl3::DosFiles& files, const std::string& name, int n) {
    kl3::Lines lines(n);
    const std::vector<std::string> read = files.readAllLines(name);
    for (int i = 1; i <= n && i <= static_cast<int>(read.size()); ++i)
        lines(i) = read[static_cast<std::size_t>(i - 1)];
    return lines;
}

// The database's base name: the last part of the path, without the .DBI extension.
std::string baseName(const fs::path& database) {
    std::string name = database.filename().string();
    if (name.size() > 4 && kl3::sameName(name.substr(name.size() - 4), ".DBI"))
        name.resize(name.size() - 4);
    return name;
}

// DI(18) to DI(20) as record counts; the line that holds none, else 0.
// Whether writing `out` would touch the file `kept`: the same file, or a name beside it that
// DOS takes for the same (a second FAMILY.PED in other letters would stand for the database's).
bool sameFile(const fs::path& kept, const fs::path& out) {
    std::error_code ec;
    if (fs::equivalent(kept, out, ec)) return true;
    return kl3::sameName(kept.filename().string(), out.filename().string()) &&
           fs::weakly_canonical(kept.parent_path(), ec) ==
               fs::weakly_canonical(out.parent_path(), ec);
}

class Export {
public:
    explicit Export(Request r)
        : r_(std::move(r)),
          files_(r_.database.has_parent_path() ? r_.database.parent_path() : fs::path("."), {}),
          name_(baseName(r_.database)) {}

    int run() {
        const auto page = kl3::gedcom::CodePage::named(r_.codepage);
        if (!page) return fail("no code page " + r_.codepage + " (437 or 850)");
        if (!kl3::isDosBaseName(name_))
            return fail(r_.database.string() +
                        " names no database: give the path of its .DBI file, with or without "
                        "the extension");
        std::vector<fs::path> database;
        for (std::string_view ext : kExtensions) {
            database.push_back(files_.resolve(name_ + std::string(ext)));
            std::error_code ec;
            if (!fs::is_regular_file(database.back(), ec))
                return fail(r_.database.string() + " is no database: " +
                            database.back().filename().string() + " is missing");
        }
        const kl3::Lines di = linesOf(files_, name_ + ".DBI", kl3::kDiLines);
        if (const int line = kl3::badCountLine(di))
            return fail("DI(" + std::to_string(line) + ") holds \"" + di(line) +
                        "\", which is no record count");
        const kl3::Lines pi = settings(database);
        for (const fs::path& p : database)
            if (sameFile(p, r_.out)) return fail(r_.out.string() + " is a file of the database");
        if (!r_.settings.empty() && sameFile(r_.settings, r_.out))
            return fail(r_.out.string() + " is the settings file");

        kl3::gedcom::ExportSummary summary;
        std::optional<kl3::Family> family;
        try {
            family.emplace(kl3::gedcom::exportFamily(
                kl3::gedcom::readDatabase(files_, name_, di, summary.problems), summary.problems));
        } catch (const kl3::BasicError& e) {
            return fail("cannot read " + r_.database.string() + " (DOS error " +
                        std::to_string(e.number) + ")");
        }
        // The file appears whole, replacing any of that name, or not at all.
        try {
            kl3::replaceFileWith(r_.out, [&](const kl3::ContentWriter& write) {
                kl3::gedcom::writeGedcom(*family,
                                         kl3::gedcom::exportSettings(pi, di, kl3::upper(name_)),
                                         *page, summary, write);
            });
        } catch (const kl3::BasicError& e) {
            return fail("cannot write " + r_.out.string() + " (DOS error " +
                        std::to_string(e.number) + ")");
        }
        report(summary);
        return 0;
    }

    int fail(const std::string& why) const {
        std::cerr << "kl3-gedcom: " << why << "\n";
        return 1;
    }

private:
    // The PI lines: the file named, or PROGINFO.KL3 beside the database; without one, those of a
    // fresh installation, which is a problem.
    kl3::Lines settings(const std::vector<fs::path>& database) {
        if (!r_.settings.empty()) {
            const kl3::DosFiles there(
                r_.settings.has_parent_path() ? r_.settings.parent_path() : fs::path("."), {});
            return linesOf(there, r_.settings.filename().string(), kl3::kPiLines);
        }
        std::error_code ec;
        if (fs::is_regular_file(files_.resolve("PROGINFO.KL3"), ec)) {
            r_.settings = files_.resolve("PROGINFO.KL3");
            return linesOf(files_, "PROGINFO.KL3", kl3::kPiLines);
        }
        noSettings_ = "no PROGINFO.KL3 beside " + database.front().filename().string() +
                      ": where the DI file leaves a setting to it, a fresh installation's is used";
        return kl3::defaultProgramInfo(name_);
    }

    void report(const kl3::gedcom::ExportSummary& s) const {
        std::cout << "kl3-gedcom: " << r_.database.string() << " written to " << r_.out.string()
                  << "\n"
                  << "people: " << s.people << "\n"
                  << "families: " << s.families << "\n"
                  << "notes: " << s.notes << "\n"
                  << "sources: " << s.sources << "\n"
                  << "submitters: " << s.submitters << "\n"
                  << "problems: " << s.problems.size() + !noSettings_.empty() << "\n";
        if (!noSettings_.empty()) std::cout << "problem: " << noSettings_ << "\n";
        for (const std::string& p : s.problems) std::cout << "problem: " << p << "\n";
    }

    Request r_;
    kl3::DosFiles files_;
    std::string name_;
    std::string noSettings_;
};

}  // namespace

int main(int argc, char** argv) {
    const auto request = parse(argc, argv);
    if (!request) return usage();
    Export run(*request);
    try {
        return run.run();
    } catch (const kl3::BasicError& e) {  // the settings or the DI file, or a name DOS refuses
        return run.fail("cannot read " + request->database.string() +
                        " or its settings (DOS error " + std::to_string(e.number) + ")");
    }
}
