/*
 * Makes one chart without the terminal screens: the arguments become a Request, the database is
 * opened, and the chart goes out as a PDF file or as printer text. The chart's own options are not
 * kept in the Request; parsing hands them to the ChartModule, which must be the same object that
 * later builds the chart. Failures come back as an exit status with a line on the error stream,
 * and the chart's notes go to that stream too, so standard output carries only the chart.
 */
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
    std::optional<chart::Paper> paper;
};

void usage(const ModuleTexts& t, std::ostream& err) {
    err << "usage: " << t.program << " [--paper a4|letter] " << t.options
        << " --pdf OUT.pdf DATABASE PED-NUMBER\n"
        << "       " << t.program << " " << t.options << " --text DATABASE PED-NUMBER\n";
}

// The request the arguments make, the chart's own options given to it; none, with the reason
// on `err`, for arguments it cannot read.
std::optional<Request> parse(ChartModule& kind, const std::vector<std::string>& args,
                             std::ostream& err) {
    const ModuleTexts& t = kind.texts();
    Request r;
    std::vector<std::string> words;
    bool mode = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option at the end of the line without its value fails this test and, unless the
        // chart's module takes it, ends in the usage message through the "--" test below.
        if (a == "--paper" && hasValue) {
            r.paper = chart::paperNamed(args[++i]);
            if (!r.paper) {
                err << t.program << ": no such paper: " << args[i] << " (a4 or letter)\n";
                return std::nullopt;
            }
        } else if (a == "--pdf" && hasValue) {
            r.pdf = mode = true;
            r.out = args[++i];
        } else if (a == "--text") {
            // Leaves `pdf` as it is, so with both --pdf and --text given, in either order, the PDF
            // is written.
            mode = true;
        } else if (const int taken = kind.commandOption(args, i); taken > 0) {
            // The loop's own ++i counts for one of them: 2 taken at i = 0 moves i to 1 here and to
            // 2 for the next round.
            i += static_cast<std::size_t>(taken - 1);
        } else if (taken < 0 || a.starts_with("--")) {
            usage(t, err);
            return std::nullopt;
        } else {
            words.push_back(a);
        }
    }
    // An output must be named, and exactly two plain words must remain: the database, then the PED
    // number.
    if (!mode || words.size() != 2) {
        usage(t, err);
        return std::nullopt;
    }
    r.database = upper(words[0]);
    r.person = static_cast<int>(integerValue(words[1]));
    return r;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    // Ten characters of MM-DD-YYYY and the terminating zero.
    char text[11];
    std::strftime(text, sizeof text, "%m-%d-%Y", std::localtime(&now));
    return text;
}

Lines readInfo(const DosFiles& files, const std::string& name, int count) {
    Lines lines(count);
    const std::vector<std::string> read = files.readLines(name, count);
    // Lines counts from 1 and the vector from 0; readLines must give back at least `count` lines.
    for (int i = 1; i <= count; ++i) lines(i) = read[static_cast<std::size_t>(i - 1)];
    return lines;
}

// The database's label set; the program information file is read only where the DI file does
// not choose it, and a data directory without one shows the plain labels.
LabelSet labelSetFor(const DosFiles& files, const Lines& di) {
    if (shownText(di(8)) == "Y") return labelSetNamed(di(7));
    try {
        return labelSetOf(readInfo(files, "PROGINFO.KL3", kPiLines), di);
    } catch (const BasicError&) {
        // Any BasicError while reading or choosing ends here, not just a missing file.
        return LabelSet::Other;
    }
}

int run(ChartModule& kind, const Request& r, const std::filesystem::path& dir, std::ostream& out,
        std::ostream& err) {
    const char* program = kind.texts().program;
    const DosFiles files(dir, {});
    const Lines di = readInfo(files, r.database + ".DBI", kDiLines);
    ModuleDatabase data;
    data.open(files, r.database, di);
    // Checked before the chart is built, so a number that names nobody ends with status 1 and no
    // output.
    if (!data.people()(r.person)) {
        err << program << ": PED record " << r.person << " of " << r.database << " is no person\n";
        return 1;
    }
    const chart::Chart c =
        kind.chart({data, r.person, {r.database, today()}, labelSetFor(files, di)});
    // Returning here keeps an existing PDF from being replaced by an empty one.
    if (c.pages.empty()) {
        err << program << ": nothing to chart for PED record " << r.person
            << " with these options\n";
        return 1;
    }
    if (r.pdf) {
        // A relative output path is taken from the data directory, which need not be the current
        // one.
        const std::filesystem::path file = r.out.is_absolute() ? r.out : dir / r.out;
        replaceFile(file, chart::pdfDocument(c, r.paper.value_or(chart::systemPaper())));
    } else {
        out << chart::printerText(c);
    }
    // Notes do not change the status: the chart has been written.
    for (const std::string& note : c.notes) err << program << ": note: " << note << "\n";
    return 0;
}

}  // namespace

int chartCommand(ChartModule& kind, const std::vector<std::string>& args,
                 const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    const char* program = kind.texts().program;
    const std::optional<Request> request = parse(kind, args, err);
    if (!request) return 2;
    try {
        // A database error is reported with the database's name, any other standard exception with
        // its text alone; both give status 1.
        return run(kind, *request, dir, out, err);
    } catch (const BasicError& e) {
        err << program << ": " << request->database << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << program << ": " << e.what() << "\n";
        return 1;
    }
}

int runChartCommand(ChartModule& kind, int argc, char** argv) {
    // Skips the program's name; argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return chartCommand(kind, args, std::filesystem::current_path(), std::cout, std::cerr);
}

}  // namespace kl3
