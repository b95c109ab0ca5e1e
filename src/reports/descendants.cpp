/*
 * Turns linked person records into a flat list of descendants and spouses, then sets that list on
 * pages. Walk goes depth first with its own stack of frames, so a long line of descent does not
 * deepen the call stack, and it lists a person before their children. layout() makes one block of
 * each item and hands the blocks to a PageFlow, which breaks pages between them. Items hold
 * pointers to the persons and unions the lookup returned, so those records must stay in place
 * until the layout is done.
 */
#include "reports/descendants.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kl3::descendants {

namespace {

using chart::Block;
using chart::TextStyle;

constexpr int kColumns = chart::kFlowColumns;
constexpr int kIndent = 3;                  // each generation this much further right
constexpr int kDeepest = 12;                // from this generation on, no further
// Counted in characters, the leading "..." included.
constexpr std::size_t kLongestNumber = 30;  // a number longer shows its end
constexpr int kSpouseLabel = 4;             // "sp. "

// One descendant whose unions are being listed: which union, which child comes next.
struct Frame {
    const Person* person;
    std::string number;
    int generation;
    // The position to resume at when the frames above this one are gone.
    std::size_t unionAt = 0, childAt = 0;
    // Runs on across unions: after two children of the first union, the first child of the second
    // is number 3.
    int childCount = 0;
    bool spouseListed = false;
};

// Good for one run, which moves the result out. It keeps only a reference to the lookup, which
// must outlive it.
class Walk {
public:
    Walk(int generations, const Lookup& lookup) : generations_(generations), lookup_(lookup) {}

    // An unknown person or fewer than one generation gives an empty list.
    Descendants run(int number) {
        const Person* person = lookup_(number);
        if (!person || generations_ < 1) return std::move(out_);
        descend(person, "1", 1);
        while (!stack_.empty()) step();
        return std::move(out_);
    }

private:
    // Called only for a person not yet in listed_, so nobody is expanded twice and the walk ends
    // even where the records make a circle. The number is copied into the item and the map before
    // it is moved into the frame.
    void descend(const Person* p, std::string number, int generation) {
        out_.items.push_back({generation, number, p, nullptr, "", false});
        ++out_.people;
        listed_.emplace(p->number, number);
        onLine_.insert(p->number);
        stack_.push_back({p, std::move(number), generation});
    }

    // Advances the top frame by one move: drop a finished person, go on to the next union, or take
    // one child. A union's spouse is listed on the first visit, ahead of its children.
    void step() {
        Frame& f = stack_.back();
        if (f.unionAt >= f.person->unions.size()) {
            // Leaving the line but staying in listed_ makes a later meeting a repeat, not a
            // circle.
            onLine_.erase(f.person->number);
            stack_.pop_back();
            return;
        }
        const Union& u = f.person->unions[f.unionAt];
        if (!f.spouseListed) {
            f.spouseListed = true;
            // A union with neither a spouse nor a marriage date gets no item, yet its children are
            // still followed.
            if (u.spouse || !u.married.empty())
                out_.items.push_back({f.generation, "", lookup_(u.spouse), &u, "", false});
        }
        // The limit stops children, not spouses: with 2 generations, the children's spouses are
        // listed but no grandchildren.
        if (f.generation >= generations_ || f.childAt >= u.children.size()) {
            ++f.unionAt;
            f.childAt = 0;
            f.spouseListed = false;
            return;
        }
        // childAt moves on before the lookup, so a child without a record is passed over and uses
        // up no number.
        const Person* child = lookup_(u.children[f.childAt++]);
        if (!child) return;
        std::string number = f.number + "." + std::to_string(++f.childCount);
        const int generation = f.generation + 1;
        // Must come before the search in listed_, which also holds everyone on the current line
        // and would report a circle as a plain repeat.
        if (onLine_.count(child->number)) {
            out_.notes.push_back("PED " + std::to_string(child->number) + " " +
                                 child->facts.name.text + " is among their own descendants (No. " +
                                 number + "): not followed further");
            out_.items.push_back({generation, std::move(number), child, nullptr, "", true});
        } else if (const auto seen = listed_.find(child->number); seen != listed_.end()) {
            out_.items.push_back({generation, std::move(number), child, nullptr, seen->second});
        } else {
            descend(child, std::move(number), generation);  // f is not used after this
        }
    }

    int generations_;
    const Lookup& lookup_;
    Descendants out_;
    std::vector<Frame> stack_;
    std::unordered_map<int, std::string> listed_;  // a descendant -> their first number
    std::unordered_set<int> onLine_;               // the descendants above the one listed
};

// "b. 03-14-1905 Boston, Suffolk, Massachusetts"; nothing where neither is known.
std::string eventText(const char* label, const std::string& date, const std::string& place) {
    if (date.empty() && place.empty()) return {};
    return label + (date.empty() ? "" : " " + date) + (place.empty() ? "" : " " + place);
}

// Has two entries in every case; an unknown event is an empty string, which eventRows passes over.
std::vector<std::string> lifeTexts(const pedigree::PersonFacts& f) {
    return {eventText("b.", f.born, f.bornPlace.text), eventText("d.", f.died, f.diedPlace.text)};
}

std::string shownNumber(const std::string& number) {
    if (number.size() <= kLongestNumber) return number;
    // Three dots and the last 27 characters make 30. The end is kept because it tells near
    // relatives apart.
    return "..." + number.substr(number.size() - (kLongestNumber - 3));
}

int indentOf(int generation) {
    // Generation 1 starts at column 0, 2 at 3 and 12 at 33; later ones stay at 33.
    return kIndent * (std::min(generation, kDeepest) - 1);
}

// Where a descendant's name starts: after the number, so that their lines and their spouses'
// stand under the name.
int nameColumn(const Item& item) {
    // "1.1.2" in generation 3 gives 6 + 5 + 1 = 12. At most it is 33 + 30 + 1 = 64, which leaves
    // 14 columns for the name.
    return indentOf(item.generation) + static_cast<int>(shownNumber(item.number).size()) + 1;
}

void textRow(Block& b, int col, std::string text, TextStyle style = TextStyle::Normal) {
    // No text, no row: an item without known events takes no blank line.
    if (text.empty()) return;
    b.text(col, kColumns - col, std::move(text), style);
    b.endRow();
}

void nameRow(Block& b, int col, const pedigree::Shown& name) {
    b.text(col, kColumns - col, name.text, TextStyle::Bold, name.shorter);
    b.endRow();
}

// The events one after another, "; " between them, on as few rows from `col` as hold them
// whole.
void eventRows(Block& b, int col, const std::vector<std::string>& events) {
    const auto width = static_cast<std::size_t>(kColumns - col);
    std::string row;
    for (const std::string& e : events) {
        if (e.empty()) continue;
        // The 2 is for the "; ". From column 12 the width is 66, so events of 30 and 34 characters
        // share a row and 30 and 35 do not. An event too long by itself still gets its own row,
        // and the renderer shortens it.
        if (!row.empty() && row.size() + 2 + e.size() > width) {
            textRow(b, col, std::move(row));
            row.clear();
        }
        row += (row.empty() ? "" : "; ") + e;
    }
    textRow(b, col, std::move(row));
}

Block descendantBlock(const Item& item) {
    Block b;
    const int col = nameColumn(item);
    const std::string number = shownNumber(item.number);
    // Leaves the row open, so that the name lands beside the number.
    b.text(indentOf(item.generation), static_cast<int>(number.size()), number, TextStyle::Bold);
    nameRow(b, col, item.person->facts.name);
    if (item.loop)
        textRow(b, col, "Among their own descendants: see the note");
    else if (!item.listedAt.empty())
        textRow(b, col, "Descendants listed at No. " + item.listedAt);
    else
        eventRows(b, col, lifeTexts(item.person->facts));
    return b;
}

// Reads item.marriage without a test, as the walk sets it on each spouse item. Where the person is
// null the marriage is still shown, under "unknown".
Block spouseBlock(const Item& item, int col) {
    Block b;
    b.text(col, kSpouseLabel, "sp.");
    nameRow(b, col + kSpouseLabel,
            item.person ? item.person->facts.name : pedigree::Shown("unknown"));
    std::vector<std::string> events = {
        eventText("m.", item.marriage->married, item.marriage->marriedPlace.text)};
    if (item.person) {
        const std::vector<std::string> life = lifeTexts(item.person->facts);
        events.insert(events.end(), life.begin(), life.end());
    }
    eventRows(b, col + kSpouseLabel, events);
    return b;
}

}  // namespace

Descendants descendants(int person, int generations, const Lookup& lookup) {
    return Walk(generations, lookup).run(person);
}

chart::Chart layout(const Descendants& list, const Heading& heading) {
    chart::Chart out;
    out.columns = kColumns;
    out.rows = chart::kFlowRows;
    out.notes = list.notes;
    if (list.items.empty()) return out;
    // Set before the first put, which opens a page and so runs the heading that reads it.
    out.title = "Descendants of " + list.items.front().person->facts.name.text;
    const std::string subtitle = heading.database + " database, " + heading.date;
    chart::PageFlow flow(out, chart::kFlowTop, [&](chart::Page& page) {
        chart::heading(page, kColumns, out.title, "", subtitle);
    });
    int spouseCol = 0;
    for (const Item& item : list.items) {
        if (item.number.empty()) {
            flow.put(spouseBlock(item, spouseCol));
        } else {
            spouseCol = nameColumn(item);
            flow.put(descendantBlock(item));
        }
    }
    Block notes;
    for (const std::string& n : list.notes) textRow(notes, 0, "Note: " + n, TextStyle::Bold);
    if (notes.rows()) {
        flow.skip(1);
        flow.put(notes);
    }
    // Page numbers go in columns 62 to 77 of the subtitle's row; the subtitle is held to 61 cells
    // and ends before them.
    chart::numberPages(out, flow.firstPage(), kColumns - 16, 2, 16);
    return out;
}

}  // namespace kl3::descendants
