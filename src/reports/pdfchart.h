#pragma once
// The PDF renderer: a chart drawn with cairo, its texts set with pango in one font (DejaVu
// Sans, embedded) so that the geometry is the same on every machine. The grid of the chart is
// scaled to the paper's printable area; a text is measured before it is placed and shortened
// with an ellipsis only where it cannot fit its width.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "reports/chart.h"

namespace kl3::chart {

enum class Paper { Letter, A4 };

struct PaperSize {
    double width, height;  // points
};
PaperSize sizeOf(Paper paper);

// A paper name as Debian's tools spell it ("a4", "letter"); none for another.
std::optional<Paper> paperNamed(std::string_view name);
// The system's paper: the first word of `file` (/etc/papersize), Letter when it names none.
Paper systemPaper(const std::filesystem::path& file = "/etc/papersize");

// The margin kept on every side: what a printer keeps free.
inline constexpr double kMargin = 36.0;  // half an inch

// The chart as the bytes of a PDF document, one page per page of the chart.
std::string pdfDocument(const Chart& chart, Paper paper);

}  // namespace kl3::chart
