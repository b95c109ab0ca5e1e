/*
 * Lays out family group sheets as labelled cards: the partners, each child, notes, sources and
 * preparers. The block functions turn one person or line into rows on fixed columns, and
 * sheetPages passes those blocks to card(), which draws the boxes and breaks pages. All sheets go
 * into one chart, but each has its own PageFlow that remembers where its pages begin. Page numbers
 * therefore start again with each sheet, and a sheet has to be numbered before the next one adds
 * pages.
 */
#include "reports/groupsheet.h"

namespace kl3::groupsheet {

namespace {

using chart::Block;
using chart::TextStyle;

// The columns inside a card: a label, a date, a place; a name beside its label.
constexpr int kColumns = chart::kFlowColumns;
// A card's box covers columns 0 to 77, so text in 2 to 75 leaves a blank cell inside each side
// border.
constexpr int kLeft = 2, kRight = kColumns - 2;  // texts run from kLeft to before kRight
constexpr int kDateCol = 14, kPlaceCol = 26;
// The - 1 keeps a blank cell between columns: labels fill 2 to 12, dates 14 to 24 and places 26 to
// 75.
constexpr int kLabelWidth = kDateCol - kLeft - 1, kDateWidth = kPlaceCol - kDateCol - 1;
// "PED " and four digits fill the 8 cells from column 68.
constexpr int kNumberCol = kRight - 8, kSexCol = kNumberCol - 9, kMarriedCol = kRight - 16;

// An event with neither date nor place takes no row. With only one of them, the other's cells stay
// blank and the columns still line up.
void eventRow(Block& b, const Event& e) {
    if (e.date.empty() && e.place.empty()) return;
    b.text(kLeft, kLabelWidth, e.label);
    b.text(kDateCol, kDateWidth, e.date);
    b.text(kPlaceCol, kRight - kPlaceCol, e.place);
    b.endRow();
}

// A labelled name on a row of its own: "Father", "Spouse".
void nameRow(Block& b, const std::string& label, const std::string& name, int width) {
    if (name.empty()) return;
    b.text(kLeft, kLabelWidth, label);
    b.text(kDateCol, width, name);
    b.endRow();
}

// The address lines beside one label, the phone beside its own.
void addressRows(Block& b, const Address& a) {
    // Only the first line carries the label. An empty line among them still takes a row, while an
    // empty phone takes none.
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        if (i == 0) b.text(kLeft, kLabelWidth, "Address");
        b.text(kDateCol, kRight - kDateCol, a.lines[i]);
        b.endRow();
    }
    nameRow(b, "Phone", a.phone, kRight - kDateCol);
}

// The first row of a person's card: the name, the sex where shown, the record number.
void nameLine(Block& b, const std::string& name, const std::string& sex, int number) {
    b.text(kLeft, kSexCol - kLeft - 1, name, TextStyle::Bold);
    if (!sex.empty()) b.text(kSexCol, kNumberCol - kSexCol - 1, sex);
    b.text(kNumberCol, kRight - kNumberCol, "PED " + std::to_string(number));
    b.endRow();
}

// `marriage` is null for a partner whose card should not show it. It stands between `events` and
// `later`, and is left out if it has neither date nor place.
Block partnerBlock(const Partner& p, const Event* marriage) {
    Block b;
    nameLine(b, p.name, "", p.number);
    for (const Event& e : p.events) eventRow(b, e);
    if (marriage) eventRow(b, *marriage);
    for (const Event& e : p.later) eventRow(b, e);
    nameRow(b, "Father", p.father, kRight - kDateCol);
    nameRow(b, "Mother", p.mother, kRight - kDateCol);
    addressRows(b, p.address);
    return b;
}

// Any other value is shown as it is, and an empty one leaves its cells blank.
std::string sexWord(const std::string& sex) {
    if (sex == "M") return "Male";
    if (sex == "F") return "Female";
    return sex;
}

Block childBlock(const Child& c) {
    Block b;
    nameLine(b, c.name, sexWord(c.sex), c.number);
    for (const Event& e : c.events) eventRow(b, e);
    for (const ChildSpouse& s : c.spouses) {
        b.text(kLeft, kLabelWidth, "Spouse");
        // The name has columns 14 to 58 and the marriage date starts at 60, so several spouses
        // line up under each other.
        b.text(kDateCol, kMarriedCol - kDateCol - 1, s.name);
        if (!s.married.empty()) b.text(kMarriedCol, kRight - kMarriedCol, "m. " + s.married);
        b.endRow();
    }
    addressRows(b, c.address);
    return b;
}

std::vector<Block> childBlocks(const std::vector<Child>& children) {
    std::vector<Block> out;
    for (const Child& c : children) out.push_back(childBlock(c));
    return out;
}

// One block for each line, so that a long card can go on to the next page between any two lines.
std::vector<Block> lineBlocks(const std::vector<std::string>& lines) {
    std::vector<Block> out;
    for (const std::string& l : lines) {
        Block b;
        b.text(kLeft, kRight - kLeft, l);
        b.endRow();
        out.push_back(std::move(b));
    }
    return out;
}

// Both preparers side by side, a line each for name, street, city and phone.
Block preparerBlock(const std::vector<Preparer>& preparers) {
    Block b;
    // Half of 74 is 37, so the second preparer starts at column 39 and each text has 36 cells,
    // with a blank one between the two.
    constexpr int kHalf = (kRight - kLeft) / 2;
    // Takes a pointer to a member, so one lambda sets all four fields. Preparers after the second
    // are not shown, and a row ends even when blank, which keeps the block at four rows.
    const auto row = [&](auto field) {
        for (std::size_t i = 0; i < preparers.size() && i < 2; ++i)
            b.text(kLeft + static_cast<int>(i) * kHalf, kHalf - 1, preparers[i].*field);
        b.endRow();
    };
    row(&Preparer::name);
    row(&Preparer::street);
    row(&Preparer::cityStateZip);
    row(&Preparer::phone);
    return b;
}

void sheetPages(chart::Chart& out, const Sheet& s, const Heading& h, int number, int count) {
    const std::string sheet =
        count > 1 ? "Sheet " + std::to_string(number) + " of " + std::to_string(count) : "";
    // A page after the first says whose sheet it goes on with.
    std::string couple;
    for (const Partner& p : s.partners) couple += (couple.empty() ? "" : " and ") + p.name;
    bool first = true;
    // The flow calls this whenever it opens a page, even in the middle of a card. The first call
    // prints the database and date and clears `first`, so later pages name the couple. What it
    // captures by reference must be declared before the flow.
    const auto heading = [&](chart::Page& page) {
        chart::heading(page, kColumns, "Family Group Sheet", sheet,
                       first ? h.database + " database, " + h.date : couple + " (continued)");
        first = false;
    };
    chart::PageFlow flow(out, chart::kFlowTop, heading);
    // Opens the first page at once, so a sheet without a single card still gets its heading.
    flow.newPage();
    // The couple's marriage goes on the first partner's card only, so it is not printed twice.
    for (std::size_t i = 0; i < s.partners.size(); ++i)
        chart::card(flow, s.partners[i].role,
                    {partnerBlock(s.partners[i], i == 0 ? &s.marriage : nullptr)});
    // The children's cards one under the other, as the rows of one list.
    std::vector<Block> children = childBlocks(s.children);
    // A gap of 0 sets each child's box directly under the one before; only the last leaves a blank
    // row. With three children the gaps are 0, 0 and 1.
    for (std::size_t i = 0; i < children.size(); ++i)
        chart::card(flow, "Child " + std::to_string(i + 1), {children[i]},
                    i + 1 < children.size() ? 0 : 1);
    chart::card(flow, "Notes", lineBlocks(s.notes));
    chart::card(flow, "Sources", lineBlocks(s.sources));
    // The test is needed because preparerBlock makes four rows even for an empty list, which would
    // draw an empty box.
    if (!s.preparers.empty()) chart::card(flow, "Prepared by", {preparerBlock(s.preparers)});
    chart::numberPages(out, flow.firstPage(), kColumns - 16, 2, 16);
}

}  // namespace

chart::Chart layout(const std::vector<Sheet>& sheets, const Heading& heading) {
    chart::Chart out;
    out.columns = kColumns;
    out.rows = chart::kFlowRows;
    // The title comes from the first partner of the first sheet and stays empty if there is none.
    // No sheets give a chart without pages.
    if (!sheets.empty() && !sheets.front().partners.empty())
        out.title = "Family Group Sheet of " + sheets.front().partners.front().name;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        sheetPages(out, sheets[i], heading, static_cast<int>(i) + 1,
                   static_cast<int>(sheets.size()));
    return out;
}

}  // namespace kl3::groupsheet
