#include "modules/commandline.h"

#include <ctime>
#include <iostream>
#include <optional>

#include "modules/moduledata.h"
#include "platform/errors.h"
#include "records/numbers.h"
#include "reports/pdfchart.h"
#include "reports/textchart.h"

namespace kl3 {

namespace {

struct Request {
    bool pdf = false;
    std::filesystem::path out;
    std::string database;
    int person = 0;
    int generations = 5;
    std::optional<chart::Paper> paper;
};

constexpr const char* kUsage =
    "usage: kl3pedpr [--paper a4|letter] [--generations N] --pdf OUT.pdf DATABASE PED-NUMBER\n"
    "       kl3pedpr [--generations N] --text DATABASE PED-NUMBER\n";

// The request the arguments make; none, with the reason on `err`, for arguments it cannot read.
std::optional<Request> parse(const std::vector<std::string>& args, std::ostream& err) {
    Request r;
    std::vector<std::string> words;
    bool mode = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--paper" && hasValue) {
            r.paper = chart::paperNamed(args[++i]);
            if (!r.paper) {
                err << "kl3pedpr: no such paper: " << args[i] << " (a4 or letter)\n";
                return std::nullopt;
            }
        } else if (a == "--generations" && hasValue) {
            r.generations = static_cast<int>(integerValue(args[++i]));
        } else if (a == "--pdf" && hasValue) {
            r.pdf = mode = true;
            r.out = args[++i];
        } else if (a == "--text") {
            mode = true;
        } else {
            words.push_back(a);
        }
    }
    if (!mode || words.size() != 2 || r.generations < 1 || r.generations > 99) {
        err << kUsage;
        return std::nullopt;
    }
    r.database = upper(words[0]);
    r.person = static_cast<int>(integerValue(words[1]));
    return r;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[11];
    std::strftime(text, sizeof text, "%m-%d-%Y", std::localtime(&now));
    return text;
}

int run(const Request& r, const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    const DosFiles files(dir, {});
    Lines di(kDiLines);
    const std::vector<std::string> lines = files.readLines(r.database + ".DBI", kDiLines);
    for (int i = 1; i <= kDiLines; ++i) di(i) = lines[static_cast<std::size_t>(i - 1)];
    ModuleDatabase data;
    data.open(files, r.database, di);
    if (!data.people()(r.person)) {
        err << "kl3pedpr: PED record " << r.person << " of " << r.database << " is no person\n";
        return 1;
    }
    const chart::Chart c = pedigreeChart(data, r.person, r.generations, r.database, today());
    if (r.pdf) {
        const std::filesystem::path file = r.out.is_absolute() ? r.out : dir / r.out;
        replaceFile(file, chart::pdfDocument(c, r.paper.value_or(chart::systemPaper())));
    } else {
        out << chart::printerText(c);
    }
    for (const std::string& note : c.notes) err << "kl3pedpr: note: " << note << "\n";
    return 0;
}

}  // namespace

int chartCommand(ChartKind, const std::vector<std::string>& args, const std::filesystem::path& dir,
                 std::ostream& out, std::ostream& err) {
    const std::optional<Request> request = parse(args, err);
    if (!request) return 2;
    try {
        return run(*request, dir, out, err);
    } catch (const BasicError& e) {
        err << "kl3pedpr: " << request->database << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "kl3pedpr: " << e.what() << "\n";
        return 1;
    }
}

int runChartCommand(ChartKind kind, int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return chartCommand(kind, args, std::filesystem::current_path(), std::cout, std::cerr);
}

}  // namespace kl3
