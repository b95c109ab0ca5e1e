#pragma once
// A person's couples as the group sheet and the descendant chart show them: in which order,
// their marriage, their children.

#include <string>
#include <vector>

#include "family/family.h"
#include "reports/pedigree.h"

namespace kl3 {

// The couples a person is one of (indexes into family.couples()): first those with the
// spouses of the record's spouse places in their order, then the other parents of their
// children in the order the family met them.
std::vector<int> couplesOf(const Family& family, int person);

// The partner of a couple other than `person`; 0 where unknown.
int otherPartner(const Couple& couple, int person);

struct MarriageFacts {
    std::string date;
    pedigree::Shown place;
};
// The marriage of a couple of spouses: its date from the record of either that names the other
// in a spouse place, its place from the group record of the one whose first spouse the other is
// (a group record holds the place of the first marriage). Empty for parents who are no spouses.
MarriageFacts marriageOf(const Family& family, const Couple& couple);

// The couple's children: first in the order of the child places of their group records, then
// those no group record lists, in record order.
std::vector<int> childrenOf(const Family& family, const Couple& couple);

}  // namespace kl3
