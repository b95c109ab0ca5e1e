#pragma once
// The people of a family as a pedigree chart reads them: each person's name, events and
// parents, from the family reading of the database.

#include <string>
#include <string_view>
#include <vector>

#include "family/family.h"
#include "reports/pedigree.h"

namespace kl3 {

// A record's text as a chart shows it: without the blanks and the fill of full stops that pad
// it. A date that holds no digit is the empty date (its mask) and shows as nothing.
std::string shownText(std::string_view field);
std::string shownDate(std::string_view field);
// "Town, County, State" of the parts that are set, and its shorter forms: without the county,
// the town alone.
pedigree::Shown placeText(std::string_view town, std::string_view county, std::string_view state);
// "First Middle LAST" of the parts that are set, and its shorter forms: the middle names as
// initials, then the first names too, then the first initial alone.
pedigree::Shown personName(const PedRecord& ped);

// What a chart shows of a person of the family.
pedigree::PersonFacts factsOf(const Family& family, const Person& person);

class FamilyAncestors {
public:
    explicit FamilyAncestors(const Family& family);

    // The person of a PED record number; null for a number that names nobody.
    const pedigree::Ancestry* operator()(int number) const;
    pedigree::AncestorLookup lookup() const {
        return [this](int n) { return (*this)(n); };
    }

private:
    std::vector<pedigree::Ancestry> people_;  // by PED record number - 1; number 0 for nobody
};

}  // namespace kl3
