#pragma once
// The people of a family as the descendant chart reads them: each person's facts and couples,
// from the family reading of the database.

#include <vector>

#include "family/family.h"
#include "reports/descendants.h"

namespace kl3 {

class FamilyDescendants {
public:
    explicit FamilyDescendants(const Family& family);

    // The person of a PED record number; null for a number that names nobody.
    const descendants::Person* operator()(int number) const;
    descendants::Lookup lookup() const {
        return [this](int n) { return (*this)(n); };
    }

private:
    std::vector<descendants::Person> people_;  // by PED record number - 1; number 0 for nobody
};

}  // namespace kl3
