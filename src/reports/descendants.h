#pragma once
// The descendant chart: a person's descendants to a number of generations as an indented list,
// each numbered by the line they come down (1, 1.1, 1.1.2: the second child of the first child
// of the person), with their dates and under them each spouse and the children of that couple.
//
// A descendant met a second time (the child of two descendants) is listed again with the
// number where their own descendants stand; one met among their own descendants, where the
// records make a circle, is marked and not followed further.

#include <functional>
#include <string>
#include <vector>

#include "reports/chart.h"
#include "reports/flow.h"
#include "reports/pedigree.h"

namespace kl3::descendants {

// One couple a person is one of: the other partner (0 where unknown), the marriage, and the
// children the two share in the order the records give them.
struct Union {
    int spouse = 0;
    std::string married;
    pedigree::Shown marriedPlace;
    std::vector<int> children;
};

struct Person {
    int number = 0;  // the PED record number
    pedigree::PersonFacts facts;
    std::vector<Union> unions;
};
// The person of a PED record number; null for none.
using Lookup = std::function<const Person*(int number)>;

// One item of the list: a descendant, or a spouse under the descendant before it.
struct Item {
    int generation = 1;               // the descendant's: 1 for the person
    std::string number;               // "1.1.2"; empty for a spouse
    const Person* person = nullptr;   // the descendant or the spouse (null: a spouse unknown)
    const Union* marriage = nullptr;  // a spouse's: their union with the descendant
    std::string listedAt;  // a descendant met before: the number their descendants are at
    bool loop = false;     // a descendant among their own descendants
};

struct Descendants {
    std::vector<Item> items;
    std::vector<std::string> notes;  // each circle the records make, as met
    int people = 0;                  // descendants listed, the person included
};

// The person and their descendants down to `generations` generations in all (the person's own
// the first).
Descendants descendants(int person, int generations, const Lookup& lookup);

using Heading = pedigree::Heading;

chart::Chart layout(const Descendants& list, const Heading& heading);

}  // namespace kl3::descendants
