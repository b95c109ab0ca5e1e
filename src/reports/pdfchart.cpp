#include "reports/pdfchart.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/cp437.h"

namespace kl3::chart {

namespace {

constexpr const char* kFont = "DejaVu Sans";

// Where the grid lies on the page: the size of a cell and the corner of cell (0, 0).
struct Frame {
    double left, top, cellWidth, cellHeight;
    double x(double col) const { return left + col * cellWidth; }
    double y(double row) const { return top + row * cellHeight; }
    // The centre of a cell: where box borders and lines run.
    double cx(int col) const { return x(col + 0.5); }
    double cy(int row) const { return y(row + 0.5); }
};

Frame frameFor(const Chart& chart, PaperSize size) {
    return {kMargin, kMargin, (size.width - 2 * kMargin) / chart.columns,
            (size.height - 2 * kMargin) / chart.rows};
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

template <class T, void (*Free)(T*)>
struct Freed {
    void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Freed<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freed<cairo_t, cairo_destroy>>;
void unrefLayout(PangoLayout* layout) {
    g_object_unref(layout);
}
using Layout = std::unique_ptr<PangoLayout, Freed<PangoLayout, unrefLayout>>;
using Font =
    std::unique_ptr<PangoFontDescription, Freed<PangoFontDescription, pango_font_description_free>>;

class PageDrawer {
public:
    PageDrawer(cairo_t* cr, const Frame& frame) : cr_(cr), f_(frame) {
        // One size for every text of a kind, so that a row of boxes reads alike.
        normal_ = font(frame.cellHeight * 0.78, PANGO_WEIGHT_NORMAL);
        bold_ = font(frame.cellHeight * 0.82, PANGO_WEIGHT_BOLD);
        heading_ = font(frame.cellHeight * 1.5, PANGO_WEIGHT_BOLD);
    }

    void draw(const Page& page) {
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
        cairo_set_source_rgb(cr_, 0.35, 0.35, 0.35);
        cairo_set_line_width(cr_, 0.7);
        for (const Line& l : page.lines) {
            cairo_move_to(cr_, f_.cx(l.col1), f_.cy(l.row1));
            cairo_line_to(cr_, f_.cx(l.col2), f_.cy(l.row2));
        }
        cairo_stroke(cr_);
        for (const Box& b : page.boxes) box(b);
        cairo_set_source_rgb(cr_, 0.05, 0.05, 0.05);
        for (const TextRun& t : page.texts) text(t);
    }

private:
    Font font(double size, PangoWeight weight) {
        Font font(pango_font_description_new());
        pango_font_description_set_family(font.get(), kFont);
        pango_font_description_set_weight(font.get(), weight);
        pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
        return font;
    }

    void box(const Box& b) {
        const double x = f_.cx(b.col), y = f_.cy(b.row);
        const double w = f_.cx(b.right()) - x, h = f_.cy(b.bottom()) - y;
        cairo_rectangle(cr_, x, y, w, h);
        cairo_set_source_rgb(cr_, 0.985, 0.975, 0.95);
        cairo_fill_preserve(cr_);
        cairo_set_source_rgb(cr_, 0.25, 0.25, 0.25);
        cairo_set_line_width(cr_, 0.9);
        cairo_stroke(cr_);
    }

    // Set in its width: the longest form that fits there, else the shortest ellipsized at the
    // width; centred on its row (a heading on its row and the next).
    void text(const TextRun& t) {
        const bool heading = t.style == TextStyle::Heading;
        const Font& font = heading ? heading_ : t.style == TextStyle::Bold ? bold_ : normal_;
        Layout layout(pango_cairo_create_layout(cr_));
        pango_layout_set_font_description(layout.get(), font.get());
        pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
        const int room = static_cast<int>(t.width * f_.cellWidth * PANGO_SCALE);
        const std::vector<std::string> forms = formsOf(t);
        for (const std::string& form : forms) {
            const std::string utf8 = cp437::toUtf8(form);
            pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
            int width = 0;
            pango_layout_get_size(layout.get(), &width, nullptr);
            if (width <= room) break;
        }
        pango_layout_set_width(layout.get(), room);
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
        int width = 0, height = 0;
        pango_layout_get_size(layout.get(), &width, &height);
        const double rows = heading ? 2.0 : 1.0;
        const double y = f_.y(t.row) + (rows * f_.cellHeight - double(height) / PANGO_SCALE) / 2;
        if (t.style == TextStyle::Label) {
            // The border it stands on stops either side of it.
            cairo_rectangle(cr_, f_.x(t.col), y, double(width) / PANGO_SCALE,
                            double(height) / PANGO_SCALE);
            cairo_set_source_rgb(cr_, 1, 1, 1);
            cairo_fill(cr_);
            cairo_set_source_rgb(cr_, 0.05, 0.05, 0.05);
        }
        cairo_move_to(cr_, f_.x(t.col), y);
        pango_cairo_show_layout(cr_, layout.get());
    }

    cairo_t* cr_;
    Frame f_;
    Font normal_, bold_, heading_;
};

}  // namespace

PaperSize sizeOf(Paper paper) {
    return paper == Paper::A4 ? PaperSize{595.276, 841.890} : PaperSize{612.0, 792.0};
}

std::optional<Paper> paperNamed(std::string_view name) {
    std::string lower;
    for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "a4") return Paper::A4;
    if (lower == "letter") return Paper::Letter;
    return std::nullopt;
}

Paper systemPaper(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    return paperNamed(word).value_or(Paper::Letter);
}

std::string pdfDocument(const Chart& chart, Paper paper) {
    const PaperSize size = sizeOf(paper);
    std::string bytes;
    Surface surface(cairo_pdf_surface_create_for_stream(appendTo, &bytes, size.width, size.height));
    const std::string title = cp437::toUtf8(chart.title);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Kinship Ledger");
    {
        Context cr(cairo_create(surface.get()));
        PageDrawer drawer(cr.get(), frameFor(chart, size));
        for (const Page& page : chart.pages) {
            drawer.draw(page);
            cairo_show_page(cr.get());
        }
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
    return bytes;
}

}  // namespace kl3::chart
