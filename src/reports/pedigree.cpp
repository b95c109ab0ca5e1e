#include "reports/pedigree.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

namespace kl3::pedigree {

namespace {

using chart::Box;
using chart::Line;
using chart::Page;
using chart::TextRun;
using chart::TextStyle;

// The grid: the heading's rows, then the generations' rows, then the notes.
constexpr int kTop = 4, kHeight = 80, kNoteRow = kTop + kHeight, kLegendRow = kNoteRow + 1;
constexpr int kBoxWidth = 14, kColumnPitch = 15, kInner = kBoxWidth - 2;
constexpr int kContinuationCol = kColumnPitch * 4 + kBoxWidth, kContinuationWidth = 4;
constexpr int kLabelWidth = 2;  // "b.", "m.", "d."
constexpr int kLastGeneration = kGenerationsPerChart;

int firstOf(int generation) {
    return 1 << (generation - 1);
}

// The tallest box of a generation: its slot less a row, so that the boxes of a column stay
// apart; in the last two generations, where a row is dear, boxes stand one under the other.
int tallestBox(int generation) {
    if (generation >= kLastGeneration - 1) return kHeight >> (generation - 1);
    return std::min(14, (kHeight >> (generation - 1)) - 1);
}

// One chart under way: who it starts from and the line of descendants above that person.
struct Pending {
    int person;
    int firstGeneration;
    int fromChart, fromPosition;
    std::vector<int> line;  // the people from the first chart's person down to this one's
};

class ChartBuilder {
public:
    ChartBuilder(int generations, const AncestorLookup& lookup)
        : generations_(generations), lookup_(lookup) {}

    PedigreeCharts build(int person) {
        if (!lookup_(person) || generations_ < 1) return std::move(out_);
        chartOf_[person] = 1;
        queue_.push_back({person, 1, 0, 0, {}});
        while (!queue_.empty()) {
            const Pending next = std::move(queue_.front());
            queue_.pop_front();
            out_.charts.push_back(chartFor(next));
        }
        return std::move(out_);
    }

private:
    PedigreeChart chartFor(const Pending& p) {
        PedigreeChart c;
        c.number = static_cast<int>(out_.charts.size()) + 1;
        c.generations = std::min(kGenerationsPerChart, generations_ - p.firstGeneration + 1);
        c.fromChart = p.fromChart;
        c.fromPosition = p.fromPosition;
        std::array<std::vector<int>, kPositions + 1> lines;
        c.slots[1].person = lookup_(p.person);
        lines[1] = p.line;
        lines[1].push_back(p.person);
        for (int pos = 1; pos < firstOf(c.generations); ++pos) {
            const Slot& child = c.slots[static_cast<std::size_t>(pos)];
            if (!child.person || child.loop) continue;
            addParent(c, lines, pos, 2 * pos, child.person->father);
            addParent(c, lines, pos, 2 * pos + 1, child.person->mother);
        }
        if (p.firstGeneration + c.generations - 1 < generations_)
            for (int pos = firstOf(c.generations); pos < 2 * firstOf(c.generations); ++pos)
                continueFrom(c, pos, p.firstGeneration + c.generations - 1, lines);
        return c;
    }

    void addParent(PedigreeChart& c, std::array<std::vector<int>, kPositions + 1>& lines,
                   int childPos, int pos, int number) {
        const Ancestry* parent = lookup_(number);
        if (!parent) return;
        Slot& slot = c.slots[static_cast<std::size_t>(pos)];
        slot.person = parent;
        const std::vector<int>& line = lines[static_cast<std::size_t>(childPos)];
        if (std::find(line.begin(), line.end(), number) != line.end()) {
            slot.loop = true;
            out_.notes.push_back({c.number, pos,
                                  "PED " + std::to_string(number) + " " + parent->facts.name.text +
                                      " is among their own ancestors (Chart " +
                                      std::to_string(c.number) + ", No. " + std::to_string(pos) +
                                      "): not followed further"});
            return;
        }
        lines[static_cast<std::size_t>(pos)] = line;
        lines[static_cast<std::size_t>(pos)].push_back(number);
    }

    void continueFrom(PedigreeChart& c, int pos, int generation,
                      const std::array<std::vector<int>, kPositions + 1>& lines) {
        Slot& slot = c.slots[static_cast<std::size_t>(pos)];
        if (!slot.person || slot.loop) return;
        if (!lookup_(slot.person->father) && !lookup_(slot.person->mother)) return;
        const int number = slot.person->number;
        if (const auto known = chartOf_.find(number); known != chartOf_.end()) {
            slot.continuesOn = known->second;
            return;
        }
        slot.continuesOn = chartOf_[number] = ++assigned_;
        std::vector<int> line = lines[static_cast<std::size_t>(pos)];
        line.pop_back();  // the chart's own person is added as its first
        queue_.push_back({number, generation, c.number, pos, std::move(line)});
    }

    int generations_;
    const AncestorLookup& lookup_;
    PedigreeCharts out_;
    std::deque<Pending> queue_;
    std::map<int, int> chartOf_;  // a person -> the chart of their ancestors
    int assigned_ = 1;
};

// Words into at most `count` lines of `width`; the last line takes what is left.
std::vector<std::string> wrapped(const std::string& text, std::size_t width, int count) {
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        std::string& line = lines.back();
        const bool fits = line.empty() || line.size() + 1 + word.size() <= width;
        if (!fits && static_cast<int>(lines.size()) < count) {
            lines.push_back(word);
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
        at = end + 1;
    }
    return lines;
}

// A name in two lines of a box: the longest form whose words fit them.
std::vector<std::string> wrappedName(const Shown& name) {
    std::vector<std::string> lines;
    for (const std::string& form : chart::formsOf({0, 0, 0, name.text, {}, name.shorter})) {
        lines = wrapped(form, kInner, 2);
        if (std::all_of(lines.begin(), lines.end(),
                        [](const std::string& l) { return l.size() <= std::size_t{kInner}; }))
            break;
    }
    return lines;
}

// The rows of one person's box, gathered before the box is placed: each text's row counts
// from the box's first inner row.
class BoxText {
public:
    explicit BoxText(int maxRows) : maxRows_(maxRows) {}

    void line(Shown text, TextStyle style = TextStyle::Normal) {
        add(0, kInner, std::move(text), style);
        ++rows_;
    }
    // "b." and the date; under the date the place, where asked for.
    void event(const char* label, const std::string& date, const Shown& place, bool withPlace) {
        if (date.empty() && place.empty()) return;
        add(0, kLabelWidth, std::string(label), TextStyle::Normal);
        add(kLabelWidth, kInner - kLabelWidth, date, TextStyle::Normal);
        ++rows_;
        if (!withPlace || place.empty()) return;
        add(kLabelWidth, kInner - kLabelWidth, place, TextStyle::Normal);
        ++rows_;
    }
    int rows() const { return std::min(rows_, maxRows_); }
    // The texts inside a box whose top left corner is at col, row.
    void place(Page& page, int col, int row) const {
        for (TextRun t : texts_) {
            if (t.row >= maxRows_) continue;
            t.col += col + 1;
            t.row += row + 1;
            page.texts.push_back(std::move(t));
        }
    }

private:
    void add(int col, int width, Shown text, TextStyle style) {
        texts_.push_back({col, rows_, width, std::move(text.text), style, std::move(text.shorter)});
    }
    int maxRows_;
    int rows_ = 0;
    std::vector<TextRun> texts_;
};

// The user's own chart numbers, where set: "Ch 3 No 5 →7".
std::string ownNumbering(const PersonFacts& f) {
    std::string text;
    auto add = [&](const char* label, int n) {
        if (n == 0) return;
        if (!text.empty()) text += ' ';
        text += label + std::to_string(n);
    };
    add("Ch ", f.ownChart);
    add("No ", f.ownNumber);
    add("\x1a", f.ownContinuation);
    return text;
}

// The marriage a box shows: a father's to the mother beside him, else the first.
const Marriage* marriageShown(const PersonFacts& f, int wife) {
    for (const Marriage& m : f.marriages)
        if (wife && m.spouse == wife) return &m;
    return f.marriages.empty() ? nullptr : &f.marriages.front();
}

// The box of a position, `height` rows high, in the middle of its slot.
Box boxAt(int position, int height) {
    const int g = generationOf(position);
    const int slotHeight = kHeight >> (g - 1);
    const int index = position - firstOf(g);
    return {(g - 1) * kColumnPitch, kTop + index * slotHeight + (slotHeight - height) / 2,
            kBoxWidth, height};
}

// The person's box and texts; the box is returned for the lines.
Box personBox(Page& page, int pos, const Slot& slot, int wife) {
    const PersonFacts& f = slot.person->facts;
    const int generation = generationOf(pos);
    const bool last = generation == kLastGeneration;
    BoxText text(tallestBox(generation) - 2);
    // Where the column is wide enough for two lines of a name, its words are wrapped; else
    // its shorter forms stand in.
    if (generation <= 3) {
        for (std::string& l : wrappedName(f.name)) text.line(l, TextStyle::Bold);
    } else {
        text.line(f.name, TextStyle::Bold);
    }
    if (slot.loop) {
        text.line(std::string("Own ancestor:"));
        text.line(std::string("see the note"));
    } else {
        text.event("b.", f.born, f.bornPlace, !last);
        // A couple's marriage stands with the husband, and with the chart's own person.
        if (const Marriage* m = marriageShown(f, wife); m && !last && (pos == 1 || pos % 2 == 0))
            text.event("m.", m->date, m->place, !last);
        text.event("d.", f.died, f.diedPlace, !last);
        if (const std::string own = ownNumbering(f); !own.empty() && !last) text.line(own);
    }
    const Box box = boxAt(pos, last ? tallestBox(generation) : std::max(text.rows(), 3) + 2);
    page.boxes.push_back(box);
    page.texts.push_back(
        {box.col + 1, box.row, 4, " " + std::to_string(pos) + " ", TextStyle::Label});
    text.place(page, box.col, box.row);
    return box;
}

int anchorRow(const Box& b) {
    return b.row + b.height / 2;
}

// The child's line to the bracket of its parents: out of its box's right side to the column of
// its parents' left sides, where one line joins the father's box above to the mother's below.
void connectParents(Page& page, const Box& child, const Box* father, const Box* mother) {
    if (!father && !mother) return;
    const int cy = anchorRow(child), bar = child.right() + 2;
    page.lines.push_back({child.right(), cy, bar, cy});
    const int top = father ? father->bottom() : cy;
    const int bottom = mother ? mother->row : cy;
    if (top < bottom) page.lines.push_back({bar, top, bar, bottom});
}

void heading(Page& page, const PedigreeChart& c, const Heading& h) {
    // The chart's own person in its title, where the title has room for the name.
    const Shown& name = c.slots[1].person->facts.name;
    std::vector<std::string> titles;
    for (const std::string& form : name.shorter) titles.push_back("Pedigree Chart of " + form);
    titles.push_back("Pedigree Chart");
    page.texts.push_back({0, 0, 56, "Pedigree Chart of " + name.text, TextStyle::Heading, titles});
    page.texts.push_back(
        {kColumns - 16, 0, 16, "Chart No. " + std::to_string(c.number), TextStyle::Bold});
    page.texts.push_back({0, 2, 40, h.database + " database, " + h.date, TextStyle::Normal});
    if (c.fromChart)
        page.texts.push_back({kColumns - 32, 2, 32,
                              "No. 1 is No. " + std::to_string(c.fromPosition) + " of Chart " +
                                  std::to_string(c.fromChart),
                              TextStyle::Normal});
}

Page pageOf(const PedigreeChart& c, const Heading& h, const std::vector<LoopNote>& notes) {
    Page page;
    heading(page, c, h);
    std::array<std::optional<Box>, kPositions + 1> boxes;
    bool continues = false;
    // The last generation first, so that each child's parents have their boxes.
    for (int pos = kPositions; pos >= 1; --pos) {
        const Slot& slot = c.slots[static_cast<std::size_t>(pos)];
        if (!slot.person) continue;
        const Slot* wife = pos % 2 == 0 ? &c.slots[static_cast<std::size_t>(pos + 1)] : nullptr;
        const Box box = personBox(page, pos, slot, wife && wife->person ? wife->person->number : 0);
        boxes[static_cast<std::size_t>(pos)] = box;
        if (pos < firstOf(kLastGeneration)) {
            const auto& father = boxes[static_cast<std::size_t>(2 * pos)];
            const auto& mother = boxes[static_cast<std::size_t>(2 * pos + 1)];
            connectParents(page, box, father ? &*father : nullptr, mother ? &*mother : nullptr);
        }
        if (slot.continuesOn) {
            continues = true;
            page.texts.push_back({kContinuationCol, anchorRow(box), kContinuationWidth,
                                  "\x1a" + std::to_string(slot.continuesOn), TextStyle::Bold});
        }
    }
    const auto note = std::find_if(notes.begin(), notes.end(),
                                   [&](const LoopNote& n) { return n.chart == c.number; });
    if (note != notes.end())
        page.texts.push_back({0, kNoteRow, kColumns, "Note: " + note->text, TextStyle::Bold});
    if (continues)
        page.texts.push_back({0, kLegendRow, kColumns,
                              "\x1an after a box: that person's ancestors go on on Chart No. n",
                              TextStyle::Normal});
    return page;
}

}  // namespace

int generationOf(int position) {
    int g = 0;
    for (; position > 0; position >>= 1) ++g;
    return g;
}

PedigreeCharts pedigreeCharts(int person, int generations, const AncestorLookup& lookup) {
    return ChartBuilder(generations, lookup).build(person);
}

chart::Chart layout(const PedigreeCharts& charts, const Heading& heading) {
    chart::Chart out;
    out.columns = kColumns;
    out.rows = kRows;
    for (const LoopNote& n : charts.notes) out.notes.push_back(n.text);
    if (!charts.charts.empty())
        out.title = "Pedigree Chart of " + charts.charts.front().slots[1].person->facts.name.text;
    for (const PedigreeChart& c : charts.charts)
        out.pages.push_back(pageOf(c, heading, charts.notes));
    return out;
}

}  // namespace kl3::pedigree
