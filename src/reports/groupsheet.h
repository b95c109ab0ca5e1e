#pragma once
// The family group sheet: one couple, each partner with their events and their own parents, the
// marriage, every child with sex, events and spouses, the notes and sources of the comment
// records and who prepared the sheet. A sheet that does not fit one page goes on on the next,
// its children, notes and sources in as many pages as they take.

#include <string>
#include <vector>

#include "reports/chart.h"
#include "reports/flow.h"
#include "reports/pedigree.h"

namespace kl3::groupsheet {

// One event of a life, as the label set names it ("Born", "Christened", "Buried"); texts in code
// page 437 as the records hold them, trimmed.
struct Event {
    std::string label, date, place;
};

// A person's address: the mailing label lines and the phone, empty where not shown.
struct Address {
    std::vector<std::string> lines;
    std::string phone;
};

struct Partner {
    int number = 0;          // the PED record number
    std::string name, role;  // role: "Husband", "Wife", "Partner"
    // The events before a marriage (birth, religious events) and after it (death, burial): the
    // first partner's card shows the couple's marriage between them.
    std::vector<Event> events, later;
    std::string father, mother;  // their names, empty where unknown
    Address address;
};

// A child's spouse: the name and the marriage date.
struct ChildSpouse {
    std::string name, married;
};

struct Child {
    int number = 0;  // the PED record number
    std::string name, sex;
    std::vector<Event> events;
    std::vector<ChildSpouse> spouses;
    Address address;
};

// One preparer of the prepared-by record.
struct Preparer {
    std::string name, street, cityStateZip, phone;
};

struct Sheet {
    std::vector<Partner> partners;  // one or two; the man first
    Event marriage;                 // empty texts where the records hold none
    std::vector<Child> children;
    std::vector<std::string> notes, sources;
    std::vector<Preparer> preparers;
};

using Heading = pedigree::Heading;

// The sheets as a chart model, each sheet on pages of its own.
chart::Chart layout(const std::vector<Sheet>& sheets, const Heading& heading);

}  // namespace kl3::groupsheet
