/*
 * Appends a built-in family of six to an open database and fills it in two passes. The first pass
 * creates a person, group and address record for each member, then one prepared-by and three
 * comment records. The second loads a member's three records into one form, overwrites the fields
 * the family table supplies and stores all three again. Links in the table are positions 1 to 6,
 * shifted at run time past the people already in the database. The prepared-by and comment texts
 * come last, because they are reached through the third person, whose form was given their
 * pointers.
 */
#include "records/sample.h"

#include <array>

#include "records/lines.h"
#include "records/numbers.h"

namespace kl3 {

namespace {

// All three are null for no place, and `town` alone is tested for that.
struct Place {
    const char *town, *county, *state;
};
// Both spouses' group records name the one place of their wedding.
constexpr Place kBoston{"Boston", "Suffolk", "Massachusetts"},
    kSalem{"Salem", "Essex", "Massachusetts"}, kPeoria{"Peoria", "Peoria", "Illinois"},
    kSpringfield{"Springfield", "Sangamon", "Illinois"}, kUnmarried{nullptr, nullptr, nullptr};

// Parent, spouse and child links are positions in kFamily counted from 1, with 0 for none. Both
// sides of a link are kept by hand: person 3 names 1 and 2 as parents, and both of them name 3 as
// a child.
struct Person {
    const char *sex, *first, *middle, *last;
    int born[3], married[3], died[3];  // month, day, year; 0 for none
    Place birthPlace, marriagePlace;
    int father, mother, spouse;
    std::array<int, 2> children;
    const char* address[5];  // label lines 1-4 and phone; null for none
};

// Record numbers 1-6 in the order of the appends below.
// clang-format off
const std::array<Person, 6> kFamily = {{
    {"M", "John", "William", "SMITH", {3, 14, 1905}, {6, 20, 1930}, {11, 2, 1978}, kBoston, kSalem,
     0, 0, 2, {3, 0}, {nullptr}},
    {"F", "Mary", "Ellen", "JONES", {7, 8, 1908}, {6, 20, 1930}, {1, 15, 1990}, kSalem, kSalem,
     0, 0, 1, {3, 0}, {nullptr}},
    {"M", "Robert", "James", "SMITH", {5, 22, 1934}, {9, 12, 1959}, {0, 0, 0}, kBoston, kPeoria,
     1, 2, 4, {5, 6},
     {"Robert & Helen Smith", "12 Elm Street", "Springfield, IL 62701", "USA", "(217)-555-0134"}},
    {"F", "Helen", "Ruth", "BROWN", {12, 1, 1936}, {9, 12, 1959}, {0, 0, 0}, kPeoria, kPeoria,
     0, 0, 3, {5, 6},
     {"Robert & Helen Smith", "12 Elm Street", "Springfield, IL 62701", "USA", "(217)-555-0134"}},
    {"M", "James", "Robert", "SMITH", {4, 10, 1961}, {0, 0, 0}, {0, 0, 0}, kSpringfield,
     kUnmarried, 3, 4, 0, {0, 0},
     {"James R. Smith", "400 Lake Shore Drive", "Chicago, IL 60611", "USA", "(312)-555-0188"}},
    {"F", "Susan", "Marie", "SMITH", {8, 30, 1964}, {0, 0, 0}, {0, 0, 0}, kSpringfield,
     kUnmarried, 3, 4, 0, {0, 0},
     {"Susan M. Smith", "9 Harbor Road", "Portland, ME 04101", "USA", "(207)-555-0102"}},
}};
// clang-format on

std::string two(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// A date in the database's format; the empty date for none.
std::string dateText(const int (&d)[3], std::string_view format, const std::string& empty) {
    static const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // The month alone decides whether there is a date. Any month but 0 must be 1 to 12, since it
    // indexes kMonths.
    if (d[0] == 0) return empty;
    const std::string m = two(d[0]), day = two(d[1]), y = std::to_string(d[2]);
    // March 14, 1905 becomes "14/03/1905" in format 2, "14MAR1905 " in 3, "19050314  " in 4 and
    // "03-14-1905" in any other. The trailing blanks bring every form to ten characters.
    if (format == "2") return day + "/" + m + "/" + y;
    if (format == "3") return day + kMonths[d[0] - 1] + y + " ";
    if (format == "4") return y + m + day + "  ";
    return m + "-" + day + "-" + y;
}

// Town, county and state in three form fields from the first.
void place(FormFields& form, int first, const Place& p) {
    form[first] = p.town;
    form[first + 1] = p.county;
    form[first + 2] = p.state;
}

// Form fields of the people: child slots 1-9, spouse, parents and places.
constexpr int kFather = 9, kMother = 10, kSpouse1 = 11, kChild1 = 12, kBirthTown = 21,
              kMarriageTown = 32, kPbyPointer = 81, kCom1Pointer = 82;

}  // namespace

void writeSampleFamily(Database& db, std::string_view dateFormat) {
    const LinkMode full{PedMode::Adding, true, true};
    // Taken before the appends, so that it numbers the first new person. With 10 people already
    // there it is 11, and table position 3 becomes record 13.
    const int first = db.PedCount + 1;
    auto at = [&](int personNumber) { return first + personNumber - 1; };
    // Every member is appended before any is filled, so a link can point ahead: position 1 has
    // position 3 as a child.
    for (std::size_t i = 0; i < kFamily.size(); ++i) {
        db.appendPed(full);
        db.appendGroup(full, 'G');
        db.appendAdr(full);
    }
    const LinkMode groupAlone{PedMode::None, true, false};
    const int pby = db.appendGroup(groupAlone, 'P');
    std::array<int, 3> com{};
    for (int& c : com) c = db.appendGroup(groupAlone, 'C');

    const std::string& empty = db.settings.EmptyDate;
    for (std::size_t i = 0; i < kFamily.size(); ++i) {
        const Person& p = kFamily[i];
        // A new form for each person, so that a field skipped below cannot keep the previous
        // person's value.
        FormFields form = makeFormFields();
        // The person is loaded first because grpPointer and adrPointer take no argument to say
        // whose pointers are wanted.
        db.loadPed(at(static_cast<int>(i) + 1), form);
        db.loadGroup(db.grpPointer(), form);
        db.loadAdr(db.adrPointer(), form);
        form[2] = p.sex;
        form[3] = p.first;
        form[4] = p.middle;
        form[5] = p.last;
        form[6] = dateText(p.born, dateFormat, empty);
        form[7] = dateText(p.married, dateFormat, empty);
        form[8] = dateText(p.died, dateFormat, empty);
        place(form, kBirthTown, p.birthPlace);
        // 0 must stay 0: at(0) would be first - 1, which is somebody else's record when the
        // database already held people.
        auto link = [&](int person) { return numberLine(person ? at(person) : 0); };
        form[kFather] = link(p.father);
        form[kMother] = link(p.mother);
        form[kSpouse1] = link(p.spouse);
        for (std::size_t c = 0; c < p.children.size(); ++c)
            form[kChild1 + static_cast<int>(c)] = link(p.children[c]);
        // The two unmarried children skip this, which keeps their null pointers from being copied
        // into the form.
        if (p.marriagePlace.town) place(form, kMarriageTown, p.marriagePlace);
        if (i == 2) {  // Robert's family group sheet carries the prepared-by and comments
            form[kPbyPointer] = numberLine(pby);
            for (int k = 0; k < 3; ++k) form[kCom1Pointer + k] = numberLine(com[k]);
        }
        // The first line stands for the whole address: where it is set, all five entries are.
        if (p.address[0])
            for (int line = 0; line < 5; ++line) form[75 + line] = p.address[line];
        db.markPersonUpdated();
        db.storePed(form);
        db.storeGroup(form);
        db.storeAdr(form);
    }

    // The prepared-by and comment records, reached as the update routine reaches them.
    FormFields person = makeFormFields();
    // Position 3 is the person at index 2 above, the one given the prepared-by and comment
    // pointers.
    db.loadPed(at(3), person);
    db.loadGroup(db.grpPointer(), person);
    FormFields form = makeFormFields();
    if (db.loadPreparedBy(form)) {
        form[2] = "Helen Ruth Smith";
        form[3] = "12 Elm Street";
        form[4] = "Springfield, IL 62701";
        form[5] = "(217)-555-0134";
        db.storePreparedBy(form);
    }
    // Starts again from a new form so that the prepared-by texts in fields 2 to 5 do not end up
    // among the comments.
    form = makeFormFields();
    if (db.loadComments(form)) {
        form[2] = "Family Bible of Robert James Smith";
        form[3] = "Springfield city directory, 1965";
        form[14] = "Robert and Helen wed in Peoria";
        db.storeComments(form);
    }
}

}  // namespace kl3
