/*
 * Builds the label, width and capitals tables of the three forms, converts PED values between full
 * field numbers and positions on the page, and draws one page. fieldList gives the order for the
 * selected option, and the tables, the lookups and the conversions go through it, so they must
 * work under the same option. buildFormTables comes first after a change of settings. For options
 * 2 to 4 arrangeFormFields then packs the loaded fields by position, drawForm shows them, and
 * restoreFullNumbering unpacks them. Full-numbered copies kept in between hold the fields that the
 * option leaves out.
 */
#include "dataentry/forms.h"

#include <algorithm>
#include <cstdio>

#include "records/numbers.h"

namespace kl3 {

namespace {

// One field of a form table; its index in the table is the field number, so entry 0 is a filler.
struct FieldSpec {
    const char* label;  // null: built (children, user labels)
    int width;
};

// A separator row, as wide as a PED label. It is still a field with a number and a width of 1, so
// it counts in positions and paging.
constexpr const char* kStars = "************************";

// clang-format off
constexpr FieldSpec kPedFields[kPedFormFields + 1] = {
    {"", 0},
    {"PED FILE RECORD NUMBER..", 6}, {"SEX...............(:M/F)", 1},
    {"FIRST NAME..........(12)", 12}, {"MIDDLE NAME.........(10)", 10},
    {"LAST NAME...........(14)", 14}, {"BIRTH DATE..........(10)", 10},
    {"MARRIAGE DATE SP #1 (10)", 10}, {"DEATH DATE..........(10)", 10},
    {"FATHER'S..PED RECORD NO.", 6}, {"MOTHER'S..PED RECORD NO.", 6},
    {"SPOUSE #1.PED RECORD NO.", 6},
    {nullptr, 6}, {nullptr, 6}, {nullptr, 6}, {nullptr, 6}, {nullptr, 6}, {nullptr, 6},
    {nullptr, 6}, {nullptr, 6}, {nullptr, 6},  // 12-20, children 1-9
    {"BIRTH PLACE-TOWN ...(18)", 18}, {"BIRTH PLACE-COUNTY..(10)", 10},
    {"BIRTH PL-ST,COUNTRY.(14)", 14}, {"DEATH PLACE-TOWN....(18)", 18},
    {"DEATH PLACE-COUNTY..(10)", 10}, {"DEATH PL-ST,COUNTRY.(14)", 14},
    {"RELIGIOUS DATE #1...(10)", 10}, {"RELIGIOUS DATE #2...(10)", 10},  // 27
    {"REL. PLACE-TOWN.....(18)", 18}, {"REL. PLACE-COUNTY...(10)", 10},
    {"REL. PL-ST/COUNTRY..(14)", 14}, {"MARRIAGE PLACE-TOWN.(18)", 18},
    {"MARR.PLACE-COUNTY...(10)", 10}, {"MARR.PL-ST,COUNTRY..(14)", 14},
    {"BURIED DATE.........(10)", 10}, {"BURIED PLACE-TOWN...(18)", 18},
    {"BURIED PLACE-COUNTY.(10)", 10}, {"BURIED PL-ST,COUNTRY(14)", 14},
    {"MARRIAGE DATE SP #2.(10)", 10}, {"MARRIAGE DATE SP #3.(10)", 10},  // 39
    {"SPOUSE #2.PED RECORD NO.", 6}, {"SPOUSE #3.PED RECORD NO.", 6},
    {nullptr, 6}, {nullptr, 6}, {nullptr, 6}, {nullptr, 6}, {nullptr, 6}, {nullptr, 6},
    {nullptr, 6}, {nullptr, 6}, {nullptr, 6}, {nullptr, 6}, {nullptr, 6},  // 43-53, children 10-20
    {kStars, 1}, {"GRP RECORD NO. POINTER..", 6}, {"ADR RECORD NO. POINTER..", 6},
    {kStars, 1}, {"PEDIGREE CHART NUMBER...", 6}, {"THIS IS PERSON NUMBER...", 6},
    {"ON PEDIGREE CHART NUMBER", 6},
    {nullptr, 14},  // 61-73, user labels
    {nullptr, 10}, {nullptr, 10}, {nullptr, 10}, {nullptr, 10}, {nullptr, 10}, {nullptr, 10},
    {nullptr, 14}, {nullptr, 14}, {nullptr, 14}, {nullptr, 14}, {nullptr, 14}, {nullptr, 14},
    {kStars, 1},  // 74
    {"MAILING LABEL LN #1 (30)", 30}, {"MAILING LABEL LN #2 (30)", 30},
    {"MAILING LABEL LN #3 (30)", 30}, {"MAILING LABEL LN #4 (30)", 30},
    {"PHONE NUMBER........(14)", 14}, {"ADDRESS PRINT FLAG(:Y/N)", 1},
    {"GRP PBY  RECORD POINTER.", 6}, {"GRP COM1 RECORD POINTER.", 6},
    {"GRP COM2 RECORD POINTER.", 6}, {"GRP COM3 RECORD POINTER.", 6},
};

constexpr FieldSpec kPbyFields[] = {
    {"", 0},
    {"GRP FILE TYPE P RECORD..", 6}, {"FULL NAME--PBY#1....(30)", 30},
    {"STREET..............(30)", 30}, {"CITY, STATE, ZIP....(30)", 30},
    {"PHONE NUMBER........(18)", 18}, {"FULL NAME--PBY#2....(30)", 30},
    {"STREET..............(30)", 30}, {"CITY, STATE, ZIP....(30)", 30},
    {"PHONE NUMBER........(18)", 18},
};
// clang-format on

// Fields 27-31 in the "CHR" and "LDS" label sets, and 62-67 in "LDS".
constexpr const char* kChrLabels[] = {"RELIGIOUS DATE #1...(10)", "CHRISTENED DATE.....(10)",
                                      "CHR. PLACE-TOWN.....(18)", "CHR. PLACE-COUNTY...(10)",
                                      "CHR. PL-ST/COUNTRY..(14)"};
constexpr const char* kLdsLabels[] = {"BAPTISMAL DATE......(10)", "CHRISTENED DATE.....(10)",
                                      "CHR. PLACE-TOWN.....(18)", "CHR. PLACE-COUNTY...(10)",
                                      "CHR. PL-ST/COUNTRY..(14)"};
constexpr const char* kLdsUserLabels[] = {"S to PAR DATE...(LDS-10)", "S to P TEMPLE...(LDS-10)",
                                          "ENDOWMENT DATE..(LDS-10)", "ENDOW TEMPLE....(LDS-10)",
                                          "S to SPOU DATE..(LDS-10)", "S to SP TEMPLE..(LDS-10)"};
// Field 61 takes the first user text and field 73 the thirteenth.
constexpr int kFirstLabelSetField = 27, kFirstUserField = 61;
// Sex, the dates and the address print flag. With dates among them, a month typed in letters is
// taken as in 23APR1984.
constexpr int kCapitalFields[] = {2, 6, 7, 8, 27, 28, 35, 39, 40, 80};
// These are the three date fields among the LDS labels; under other label sets the same fields
// hold free user texts and keep letters as typed.
constexpr int kLdsCapitalFields[] = {62, 64, 66};
constexpr int kSurnameField = 5;

constexpr int kPedLabelWidth = 24, kComLabelWidth = 14;

// The second dot is dropped from child 10 on, so that "CHILD #9..PED RECORD NO." and "CHILD
// #10.PED RECORD NO." both fill 24 columns.
std::string childLabel(int child) {
    return "CHILD #" + std::to_string(child) +
           (child <= 9 ? "..PED RECORD NO." : ".PED RECORD NO.");
}

// Both ends of a range belong to it.
bool inRanges(int field, std::initializer_list<std::pair<int, int>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](auto r) { return field >= r.first && field <= r.second; });
}

// Expands inclusive ranges in the order given: {1, 11}, {21, 26} gives 1 to 11 and then 21 to 26,
// so 21 is the twelfth entry.
std::vector<int> fieldsOf(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> list;
    for (auto [a, b] : ranges)
        for (int f = a; f <= b; ++f) list.push_back(f);
    return list;
}

// Sizes each list to count + 1, so that it can be indexed from 1. Each position starts out showing
// its own number, which suits PBY and COM; pedTable replaces it with the field number.
FormTable emptyTable(int count, int labelWidth) {
    FormTable t;
    t.count = count;
    t.labelWidth = labelWidth;
    t.labels.assign(static_cast<std::size_t>(count) + 1, "");
    t.widths.assign(static_cast<std::size_t>(count) + 1, 0);
    t.capitals.assign(static_cast<std::size_t>(count) + 1, false);
    t.shown.assign(static_cast<std::size_t>(count) + 1, 0);
    for (int p = 1; p <= count; ++p) t.shown[static_cast<std::size_t>(p)] = p;
    return t;
}

// The PED form by field number, for the label set, user labels and DI(9).
FormTable pedFieldTable(const FormSettings& s) {
    FormTable t = emptyTable(kPedFormFields, kPedLabelWidth);
    for (int f = 1; f <= kPedFormFields; ++f) {
        const FieldSpec& field = kPedFields[f];
        t.widths[f] = field.width;
        if (field.label) {
            t.labels[f] = field.label;
        } else if (f < kFirstUserField) {
            // The children lie in two blocks: fields 12 to 20 are children 1 to 9, and fields 43
            // to 53 are children 10 to 20 (43 - 33 = 10).
            t.labels[f] = childLabel(f <= 20 ? f - 11 : f - 33);
        } else {
            t.labels[f] = padOrCut(s.userTexts[static_cast<std::size_t>(f - kFirstUserField)], 24);
        }
    }
    const bool lds = s.labelSet == "LDS";
    if (lds || s.labelSet == "CHR")
        for (int i = 0; i < 5; ++i)
            t.labels[kFirstLabelSetField + i] = (lds ? kLdsLabels : kChrLabels)[i];
    for (int f : kCapitalFields) t.capitals[f] = true;
    // Only "Y" sets capitals here; "N" and any other value leave the surname as typed in this
    // table.
    t.capitals[kSurnameField] = s.surnameCapitals == "Y";
    if (lds) {
        // Fields 62 to 67 lose their user texts to the LDS labels, so this must follow the loop
        // that filled them. Fields 61 and 68 to 73 keep theirs.
        for (int i = 0; i < 6; ++i) t.labels[kFirstUserField + 1 + i] = kLdsUserLabels[i];
        for (int f : kLdsCapitalFields) t.capitals[f] = true;
    }
    return t;
}

// The PED form by position: the p-th field of the option's list at p.
FormTable pedTable(const FormSettings& s) {
    // Labels and capitals are settled by field number first and picked by position afterwards, so
    // the rules above need not know the option.
    const FormTable full = pedFieldTable(s);
    const std::vector<int>& list = fieldList(s.selectedOption);
    FormTable t = emptyTable(static_cast<int>(list.size()), kPedLabelWidth);
    for (std::size_t p = 1; p <= list.size(); ++p) {
        const auto f = static_cast<std::size_t>(list[p - 1]);
        t.labels[p] = full.labels[f];
        t.widths[p] = full.widths[f];
        t.capitals[p] = full.capitals[f];
        // Under option 3, position 12 shows number 21, because fields 12 to 20 are not in its
        // list.
        t.shown[p] = list[p - 1];
    }
    return t;
}

FormTable pbyTable() {
    // The filler at entry 0 is not counted, which leaves nine fields.
    constexpr int count = static_cast<int>(std::size(kPbyFields)) - 1;
    FormTable t = emptyTable(count, kPedLabelWidth);
    for (int f = 1; f <= count; ++f) {
        t.labels[f] = kPbyFields[f].label;
        t.widths[f] = kPbyFields[f].width;
    }
    return t;
}

FormTable comTable() {
    FormTable t = emptyTable(19, kComLabelWidth);
    t.labels[1] = "GRP COM REC(s)";
    t.widths[1] = 24;
    constexpr struct {
        const char* name;
        int width;
    } kLines[] = {{"SOURCES-", 55}, {"OthMARR-", 40}, {"NecEXPL-", 30}};
    for (int kind = 0; kind < 3; ++kind)
        for (int line = 1; line <= 6; ++line) {
            // Six lines to each kind after the record number in field 1: SOURCES takes 2 to 7,
            // OthMARR 8 to 13 and NecEXPL 14 to 19.
            const int f = 2 + 6 * kind + line - 1;
            const int w = kLines[kind].width;
            // Gives "SOURCES-1 (55)", exactly the 14 columns of the COM label width; a longer name
            // or a three-digit width would be cut on the page.
            t.labels[f] = kLines[kind].name + std::to_string(line) + " (" + std::to_string(w) + ")";
            t.widths[f] = w;
        }
    return t;
}

}  // namespace

// A negative width counts as 0 and gives an empty string.
std::string padOrCut(std::string_view text, int width) {
    const auto n = static_cast<std::size_t>(std::max(width, 0));
    std::string s(text.substr(0, n));
    s.resize(n, ' ');
    return s;
}

// The lists are built once and live as long as the program, so callers may hold the reference.
// They are in ascending order, and each one contains the pointer fields 55 and 56.
const std::vector<int>& fieldList(int option) {
    static const std::array<std::vector<int>, 5> lists = {
        std::vector<int>{},
        fieldsOf({{1, 84}}),
        fieldsOf({{1, 67}, {81, 84}}),
        fieldsOf({{1, 11}, {21, 26}, {39, 42}, {54, 61}, {68, 80}}),
        fieldsOf({{1, 11}, {21, 26}, {39, 42}, {54, 61}}),
    };
    // An option out of range falls to the nearest valid one: 0 gives list 1, and 9 gives list 4.
    return lists[static_cast<std::size_t>(std::clamp(option, 1, 4))];
}

// The pointer fields 55 and 56 count as PED, since the person's record holds them. Loading another
// group or address through overlay therefore leaves the pointers alone. Any number outside the
// ranges, 0 included, also gives Ped.
FieldRecord recordOf(int field) {
    if (field >= 68 && field <= 80) return FieldRecord::Address;
    if (inRanges(field, {{12, 20}, {27, 38}, {43, 53}, {62, 67}, {81, 84}}))
        return FieldRecord::Group;
    return FieldRecord::Ped;
}

FormSettings formSettingsFor(const Lines& pi, const Lines& di, int selectedOption) {
    FormSettings s;
    s.labelSet = switchOn(di(8)) ? di(7) : pi(14);
    // The thirteen texts come from one source as a whole; an empty DI line is not filled from PI.
    const Lines& users = switchOn(di(34)) ? di : pi;
    for (int k = 1; k <= 13; ++k) s.userTexts[static_cast<std::size_t>(k - 1)] = users(20 + k);
    s.surnameCapitals = di(9);
    s.selectedOption = selectedOption;
    s.dateFormat = dateFormatFor(pi, di);
    s.clearTemplate = clearTemplateFor(lineTemplateFor(di(41)), pi(86));
    return s;
}

std::string_view dateEntryHint(std::string_view format) {
    if (format == "1") return "Enter dates as MM-DD-YYYY or MM/DD/YYYY, viz. 02-23-1984";
    if (format == "2") return "Enter dates as DD/MM/YYYY or DD-MM-YYYY, viz. 23/02/1984";
    if (format == "3") return "Enter dates as DDMMMYYYY (MMM=alpha), viz. 23APR1984, etc.";
    if (format == "4") return "Enter dates as YYYYMMDD, viz. 19841203, etc.";
    return "";
}

Forms::Forms() {
    // Field 1, the record number, is left out and keeps its initial value.
    for (int f = 2; f <= kPedFormFields; ++f)
        previous[static_cast<std::size_t>(f)] = kNoPreviousRecord;
    // Builds from the default settings, option 1, so that the tables can be used before the caller
    // supplies its own.
    buildFormTables(settings_);
}

void Forms::buildFormTables(const FormSettings& settings) {
    settings_ = settings;
    table(FormKind::Ped) = pedTable(settings_);
    table(FormKind::Pby) = pbyTable();
    table(FormKind::Com) = comTable();
}

// Gives 0 for a position outside the list, which recordOf treats as a PED field.
int Forms::fieldAt(int position) const {
    const std::vector<int>& list = fieldList(selectedOption());
    if (position < 1 || position > static_cast<int>(list.size())) return 0;
    return list[static_cast<std::size_t>(position - 1)];
}

int Forms::positionOf(int field) const {
    const std::vector<int>& list = fieldList(selectedOption());
    const auto it = std::find(list.begin(), list.end(), field);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

void Forms::arrangeFormFields() {
    // Under option 1 position and field number are the same.
    if (selectedOption() == 1) return;
    // A form left by a failure was never put back: its previous values are still by position,
    // while the fields have been loaded afresh.
    if (!arranged_) previousFull_ = previous;
    // Keeps the whole record, including the fields the option omits; restoreFullNumbering builds
    // on this copy. Entries of the form fields past the end of the list still hold full-numbered
    // values and mean nothing while arranged.
    fullFormCopy_ = fields;
    const std::vector<int>& list = fieldList(selectedOption());
    for (std::size_t p = 1; p <= list.size(); ++p) {
        const auto f = static_cast<std::size_t>(list[p - 1]);
        fields[p] = fullFormCopy_[f];
        previous[p] = previousFull_[f];
    }
    arranged_ = true;
}

void Forms::restoreFullNumbering() {
    // Without the arranged flag, a second call would take full-numbered values for positions and
    // scatter them over the wrong fields.
    if (selectedOption() == 1 || !arranged_) return;
    const std::vector<int>& list = fieldList(selectedOption());
    // Under option 2, position 68 goes back to field 81. The list is looked up again here, so the
    // option must not change between arranging and restoring.
    for (std::size_t p = 1; p <= list.size(); ++p)
        fullFormCopy_[static_cast<std::size_t>(list[p - 1])] = fields[p];
    fields = fullFormCopy_;
    // Previous values come back from the copy, so a change made to them while arranged is dropped.
    previous = previousFull_;
    arranged_ = false;
}

// The source is indexed by field number and the form by position. Fields the option leaves out are
// skipped, and those of the other two records keep what was typed.
void Forms::overlay(FieldRecord record, const FormFields& full) {
    const int count = table(FormKind::Ped).count;
    for (int p = 1; p <= count; ++p) {
        const int f = fieldAt(p);
        if (recordOf(f) == record)
            fields.at(static_cast<std::size_t>(p)) = full.at(static_cast<std::size_t>(f));
    }
}

// Reads the value now in the form, typed or loaded, and gives 0 when the option has no such field.
int Forms::pointerValue(int field) const {
    const int p = positionOf(field);
    return p == 0 ? 0 : static_cast<int>(integerValue(fields.at(static_cast<std::size_t>(p))));
}

std::string_view Forms::missingPointerLabel(int position) const {
    const FieldRecord record = recordOf(fieldAt(position));
    if (record == FieldRecord::Address && pointerValue(kAdrPointerField) < 1)
        return "*** ADR pointer is 0 ***";
    if (record == FieldRecord::Group && pointerValue(kGrpPointerField) < 1)
        return "*** GRP pointer is 0 ***";
    return {};
}

std::string Forms::fieldLine(FormKind kind, int position) const {
    const FormTable& t = table(kind);
    const auto p = static_cast<std::size_t>(position);
    char number[8];
    // Three digits at most, so that the number and its colon take four columns. With the label,
    // one blank and a second colon, a PED value starts in column 4 + 25 + 1 + 1 = 31, which must
    // agree with valueColumn().
    std::snprintf(number, sizeof number, "%3d:", t.shown[p] % 1000);
    return number + padOrCut(t.labels[p], t.labelWidth + 1) + ":" +
           padOrCut(fields.at(p), t.widths[p]);
}

int Forms::drawForm(Screen& screen, FormKind kind) {
    if (clearFirst) {
        screen.clear();
        clearFirst = false;
    }
    FormTable& t = table(kind);
    // Reset on each call, because an earlier short page may have left a smaller row.
    lastFormRow = kLastFormRow;
    screen.printAt(1, 1, kindWord + " UPDATE ROUTINE: (Press <F10> to Re-Write, or <Esc> to Exit)");
    screen.text().newline();
    for (int row = kFirstFormRow; row <= kLastFormRow; ++row) {
        const int p = pageStart + row - kFirstFormRow;
        // With 29 fields and a page starting at 21, row 12 would need position 30, so the last row
        // is 11. The rows below are not blanked here; going from a full page to a short one needs
        // clearFirst.
        if (p > t.count) {
            lastFormRow = row - 1;
            break;
        }
        if (kind == FormKind::Ped) {
            const std::string_view missing = missingPointerLabel(p);
            // Changes the table itself, so the message stays on later pages, even once the pointer
            // is filled in, until the tables are built again.
            if (!missing.empty()) t.labels[static_cast<std::size_t>(p)] = missing;
        }
        screen.printAt(row, 1, fieldLine(kind, p));
        screen.printAt(row, t.valueColumn() - 1, ":");
    }
    // Row 23 holds one thing at a time: a preview of the next field may stand there.
    screen.blankRow(23, 79);
    screen.printAt(
        23, 5,
        kind == FormKind::Pby ? std::string_view(pbyHint) : dateEntryHint(settings_.dateFormat));
    screen.normal();
    screen.printAt(24, 1, kFormHelpLine);
    return lastFormRow;
}

}  // namespace kl3
