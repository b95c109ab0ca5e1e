#pragma once
// The text renderer: a chart's page as rows of code page 437 characters, boxes and lines in the
// single-line box characters, for the screen and the printer alike.

#include <string>
#include <vector>

#include "reports/chart.h"

namespace kl3::chart {

// The character that ends a text shortened to its width.
inline constexpr char kTextEllipsis = '\xaf';  // "»"

// What stands on the printer for the arrow and the other glyphs of control codes.
inline constexpr char kPrinterArrow = '>';

// The page's rows, each `columns` characters wide.
std::vector<std::string> renderRows(const Page& page, int columns, int rows);

// The whole chart as a printer takes it: each page's rows without their trailing blanks,
// ended by CR LF, a form feed after each page; no other control code.
std::string printerText(const Chart& chart);

}  // namespace kl3::chart
