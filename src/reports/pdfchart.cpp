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
void unref(void* object) {
    g_object_unref(object);
}
using Surface = std::unique_ptr<cairo_surface_t, Freed<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freed<cairo_t, cairo_destroy>>;
using Object = std::unique_ptr<void, Freed<void, unref>>;
using Font =
    std::unique_ptr<PangoFontDescription, Freed<PangoFontDescription, pango_font_description_free>>;
using Item = std::unique_ptr<PangoItem, Freed<PangoItem, pango_item_free>>;
using Glyphs = std::unique_ptr<PangoGlyphString, Freed<PangoGlyphString, pango_glyph_string_free>>;

constexpr const char* kEllipsis = "\u2026";

// One font at one size, shaping a line of text at a time. The texts are one script in one
// font that holds every glyph of code page 437, so a line is one run: it is shaped as it is,
// without the itemizing and line breaking of a layout, which would cost more than drawing it.
class Shaper {
public:
    Shaper(PangoContext* context, double size, PangoWeight weight)
        : item_(pango_item_new()), glyphs_(pango_glyph_string_new()) {
        Font font(pango_font_description_new());
        pango_font_description_set_family(font.get(), kFont);
        pango_font_description_set_weight(font.get(), weight);
        pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
        PangoFont* loaded = pango_context_load_font(context, font.get());
        if (!loaded) throw std::runtime_error("the font DejaVu Sans is not installed");
        item_->analysis.font = loaded;  // the item owns it
        item_->analysis.script = PANGO_SCRIPT_LATIN;
        item_->analysis.language = pango_language_from_string("en");
        PangoFontMetrics* metrics = pango_font_get_metrics(loaded, nullptr);
        ascent_ = double(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
        height_ = ascent_ + double(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
        pango_font_metrics_unref(metrics);
    }

    // The width of the text, which is then the one shown.
    double shape(const std::string& utf8) {
        text_ = utf8;
        item_->offset = 0;
        item_->length = static_cast<int>(text_.size());
        item_->num_chars = static_cast<int>(g_utf8_strlen(text_.c_str(), -1));
        pango_shape_full(text_.c_str(), item_->length, text_.c_str(), item_->length,
                         &item_->analysis, glyphs_.get());
        return double(pango_glyph_string_get_width(glyphs_.get())) / PANGO_SCALE;
    }
    // The text last shaped, its baseline at y.
    void show(cairo_t* cr, double x, double y) {
        PangoGlyphItem run{item_.get(), glyphs_.get()};
        cairo_move_to(cr, x, y);
        pango_cairo_show_glyph_item(cr, text_.c_str(), &run);
    }
    double ascent() const { return ascent_; }
    double height() const { return height_; }

private:
    Item item_;
    Glyphs glyphs_;
    std::string text_;
    double ascent_ = 0, height_ = 0;
};

class PageDrawer {
public:
    PageDrawer(cairo_t* cr, const Frame& frame)
        : cr_(cr),
          f_(frame),
          context_(pango_cairo_create_context(cr)),
          // One size for every text of a kind, so that a row of boxes reads alike.
          normal_(context(), frame.cellHeight * 0.78, PANGO_WEIGHT_NORMAL),
          bold_(context(), frame.cellHeight * 0.82, PANGO_WEIGHT_BOLD),
          heading_(context(), frame.cellHeight * 1.5, PANGO_WEIGHT_BOLD) {}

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
    PangoContext* context() { return static_cast<PangoContext*>(context_.get()); }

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

    // The longest form that fits the width, measured; else the longest start of the shortest
    // that fits with the ellipsis after it.
    double fit(Shaper& shaper, const TextRun& t, double room) {
        const std::vector<std::string> forms = formsOf(t);
        for (const std::string& form : forms)
            if (const double width = shaper.shape(cp437::toUtf8(form)); width <= room) return width;
        const std::string& last = forms.back();
        auto cut = [&](std::size_t n) {
            const std::string start = last.substr(0, n);
            return shaper.shape(cp437::toUtf8(start.substr(0, start.find_last_not_of(' ') + 1)) +
                                kEllipsis);
        };
        std::size_t fits = 0, fails = last.size();  // a start of `fails` characters is too wide
        while (fails - fits > 1) {
            const std::size_t mid = (fits + fails) / 2;
            (cut(mid) <= room ? fits : fails) = mid;
        }
        return cut(fits);
    }

    // Centred on its row (a heading on its row and the next).
    void text(const TextRun& t) {
        const bool heading = t.style == TextStyle::Heading;
        Shaper& shaper = heading ? heading_ : t.style == TextStyle::Bold ? bold_ : normal_;
        const double width = fit(shaper, t, t.width * f_.cellWidth);
        const double rows = heading ? 2.0 : 1.0;
        const double top = f_.y(t.row) + (rows * f_.cellHeight - shaper.height()) / 2;
        if (t.style == TextStyle::Label) {
            // The border it stands on stops either side of it.
            cairo_rectangle(cr_, f_.x(t.col), top, width, shaper.height());
            cairo_set_source_rgb(cr_, 1, 1, 1);
            cairo_fill(cr_);
            cairo_set_source_rgb(cr_, 0.05, 0.05, 0.05);
        }
        shaper.show(cr_, f_.x(t.col), top + shaper.ascent());
    }

    cairo_t* cr_;
    Frame f_;
    Object context_;
    Shaper normal_, bold_, heading_;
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
