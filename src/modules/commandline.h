#pragma once
// A chart from the command line, for scripting: in the data directory,
//   kl3pedpr --pdf OUT.pdf DATABASE PED-NUMBER   the charts as a PDF file
//   kl3pedpr --text DATABASE PED-NUMBER          the printer's text on standard output
// (kl3grppr and kl3despr alike) with --paper a4|letter (the system's paper otherwise) and the
// chart's own options: --generations N for the pedigree and the descendants, --spouse
// PED-NUMBER and --no-notes for the group sheets.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "modules/chartmodule.h"

namespace kl3 {

// Runs the command on the data directory `dir`; returns the exit status (0 done, 1 the database
// or the person could not be read or the file not written, 2 a usage error), the reason on
// `err`.
int chartCommand(ChartModule& kind, const std::vector<std::string>& args,
                 const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

// The same for main's arguments, in the current directory, on standard output and error.
int runChartCommand(ChartModule& kind, int argc, char** argv);

}  // namespace kl3
