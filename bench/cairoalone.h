#pragma once
// A chart's boxes, lines and texts (each in its first form) drawn without the model's renderer:
// the same pages, cell size, font and order, with cairo's own text call (nothing measured,
// nothing fitted). What a chart benchmark measures its PDF against.

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

#include "platform/cp437.h"
#include "reports/pdfchart.h"

namespace kl3::bench {

inline cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The document's bytes.
inline std::string cairoAlonePdf(const chart::Chart& c) {
    const chart::PaperSize size = chart::sizeOf(chart::Paper::Letter);
    const double cw = (size.width - 2 * chart::kMargin) / c.columns;
    const double ch = (size.height - 2 * chart::kMargin) / c.rows;
    auto x = [&](double col) { return chart::kMargin + col * cw; };
    auto y = [&](double row) { return chart::kMargin + row * ch; };
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendTo, &pdf, size.width, size.height);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, ch * 0.78);
    for (const chart::Page& page : c.pages) {
        for (const chart::Line& l : page.lines) {
            cairo_move_to(cr, x(l.col1 + 0.5), y(l.row1 + 0.5));
            cairo_line_to(cr, x(l.col2 + 0.5), y(l.row2 + 0.5));
        }
        cairo_stroke(cr);
        for (const chart::Box& b : page.boxes) {
            cairo_rectangle(cr, x(b.col + 0.5), y(b.row + 0.5), (b.width - 1) * cw,
                            (b.height - 1) * ch);
            cairo_stroke(cr);
        }
        for (const chart::TextRun& t : page.texts) {
            cairo_move_to(cr, x(t.col), y(t.row + 0.8));
            cairo_show_text(cr, cp437::toUtf8(t.text).c_str());
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return pdf;
}

}  // namespace kl3::bench
