/*
 * Puts a person's couples and a couple's children in display order and gathers the facts of a
 * marriage from both partners' records. Couples are handled as indexes into family.couples(), and
 * a partner number of 0 means unknown. The orderings share one pattern: first what the records
 * list, in their order, then whatever is left, with no entry twice.
 */
#include "modules/couples.h"

#include <algorithm>

#include "modules/ancestors.h"

namespace kl3 {

namespace {

using G = FamilyGroupRecord;

// The spouse place (1 to 3) where `person` names `spouse`; 0 for none.
int spousePlace(const Person& person, int spouse) {
    const auto at = std::find(person.spouses.begin(), person.spouses.end(), spouse);
    return at == person.spouses.end() ? 0 : static_cast<int>(at - person.spouses.begin()) + 1;
}

}  // namespace

// With spouses 12, 0, 7 and couples 3 (with 7), 5 (with 12) and 8 (other parent unknown), the
// result is 5, 3, 8. An empty spouse place is skipped, or its 0 would match couple 8 too early.
std::vector<int> couplesOf(const Family& family, int person) {
    const Person* p = family.person(person);
    if (!p) return {};
    std::vector<int> out;
    for (const int spouse : p->spouses)
        for (const int c : p->couples)
            if (spouse &&
                otherPartner(family.couples()[static_cast<std::size_t>(c)], person) == spouse &&
                std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
    for (const int c : p->couples)
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

// `person` must be one of the two; for anyone else the first partner comes back.
int otherPartner(const Couple& couple, int person) {
    return couple.partners[0] == person ? couple.partners[1] : couple.partners[0];
}

MarriageFacts marriageOf(const Family& family, const Couple& couple) {
    MarriageFacts out;
    if (!couple.spouses) return out;
    for (int i = 0; i < 2; ++i) {
        // Relies on both partners of a couple marked as spouses being people of the family.
        const Person& p = *family.person(couple.partners[static_cast<std::size_t>(i)]);
        const int place = spousePlace(p, couple.partners[static_cast<std::size_t>(1 - i)]);
        if (place == 0) continue;
        // The first date found stays, so partners[0]'s record wins over partners[1]'s.
        if (out.date.empty())
            out.date = shownDate(family.ped(p.number).view(Family::marriageDate(place)));
        if (out.place.empty() && place == 1 && p.group) {
            const G& g = family.grp(p.group);
            out.place = placeText(g.view(G::MarriageTown), g.view(G::MarriageCounty),
                                  g.view(G::MarriageStateCountry));
        }
    }
    return out;
}

std::vector<int> childrenOf(const Family& family, const Couple& couple) {
    std::vector<int> out;
    // A partner's child list may hold children of other couples, and both partners may list the
    // same child; this admits only the couple's own, once. For children 4, 9, 11 with lists 9, 20
    // and 4, 9, the result is 9, 4, 11.
    const auto shared = [&](int child) {
        return std::find(couple.children.begin(), couple.children.end(), child) !=
                   couple.children.end() &&
               std::find(out.begin(), out.end(), child) == out.end();
    };
    for (const int partner : couple.partners)
        if (const Person* p = family.person(partner))
            for (const int child : p->children)
                if (shared(child)) out.push_back(child);
    for (const int child : couple.children)
        if (shared(child)) out.push_back(child);
    return out;
}

}  // namespace kl3
