/*
 * Builds the descendant chart's people once, in the constructor, so that each later lookup is a
 * plain index into a vector.
 */
#include "modules/descent.h"

#include "modules/ancestors.h"
#include "modules/couples.h"

namespace kl3 {

FamilyDescendants::FamilyDescendants(const Family& family) {
    people_.resize(static_cast<std::size_t>(family.records().counts.PedCount));
    for (const Person& p : family.people()) {
        // Slots follow the PED number, so person 1 is in slot 0; `at` throws for a number beyond
        // PedCount.
        descendants::Person& d = people_.at(static_cast<std::size_t>(p.number - 1));
        d.number = p.number;
        d.facts = factsOf(family, p);
        for (const int c : couplesOf(family, p.number)) {
            const Couple& couple = family.couples()[static_cast<std::size_t>(c)];
            const MarriageFacts m = marriageOf(family, couple);
            d.unions.push_back(
                {otherPartner(couple, p.number), m.date, m.place, childrenOf(family, couple)});
        }
    }
}

const descendants::Person* FamilyDescendants::operator()(int number) const {
    if (number < 1 || number > static_cast<int>(people_.size())) return nullptr;
    const descendants::Person& d = people_[static_cast<std::size_t>(number - 1)];
    // Slots that no person filled still have number 0 and give null.
    return d.number ? &d : nullptr;
}

}  // namespace kl3
