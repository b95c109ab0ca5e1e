#pragma once
// A chart from the command line, for scripting: in the data directory,
//   kl3pedpr --pdf OUT.pdf DATABASE PED-NUMBER   the charts as a PDF file
//   kl3pedpr --text DATABASE PED-NUMBER          the printer's text on standard output
// with --paper a4|letter (the system's paper otherwise) and --generations N (5 otherwise).

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace kl3 {

enum class ChartKind { Pedigree };

// Runs the command on the data directory `dir`; returns the exit status (0 done, 1 the database
// or the person could not be read or the file not written, 2 a usage error), the reason on
// `err`.
int chartCommand(ChartKind kind, const std::vector<std::string>& args,
                 const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

// The same for main's arguments, in the current directory, on standard output and error.
int runChartCommand(ChartKind kind, int argc, char** argv);

}  // namespace kl3
