/*
 * Turns padded record fields into the texts a chart prints and keeps them for each person of a
 * family. Building a FamilyAncestors runs factsOf for each person and stores the result in a
 * table; a later lookup only reads that table, so it shows the family as it was at construction.
 * Each field is trimmed first, the parts that are set are joined, and forms adds the shorter
 * variants.
 */
#include "modules/ancestors.h"

#include <algorithm>

namespace kl3 {

namespace {

// The parts that are set, joined.
std::string joined(std::initializer_list<std::string> parts, std::string_view between) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        // A separator goes in only after some text, so a missing town leaves no leading comma:
        // {"", "Kent", "Ohio"} gives "Kent, Ohio".
        if (!out.empty()) out += between;
        out += part;
    }
    return out;
}

// "J. R." of "James Robert".
std::string initials(std::string_view names) {
    std::string out;
    // After the last word find gives npos, and a search from npos gives npos again, which ends the
    // loop.
    for (std::size_t at = names.find_first_not_of(' '); at != std::string_view::npos;
         at = names.find_first_not_of(' ', names.find(' ', at))) {
        if (!out.empty()) out += ' ';
        out += names[at];
        out += '.';
    }
    return out;
}

// The forms that differ from the full one and from each other, in order.
pedigree::Shown forms(std::string full, std::initializer_list<std::string> shorter) {
    pedigree::Shown shown(std::move(full));
    // A form is compared with the full text and the last one kept, not with all of them, so
    // callers list them from long to short. For "James Hill" without a middle name only "J. Hill"
    // is kept.
    for (const std::string& s : shorter)
        if (!s.empty() && s != shown.text && (shown.shorter.empty() || s != shown.shorter.back()))
            shown.shorter.push_back(s);
    return shown;
}

using P = PedRecord;
using G = FamilyGroupRecord;

}  // namespace

pedigree::PersonFacts factsOf(const Family& family, const Person& person) {
    const PedRecord& ped = family.ped(person.number);
    pedigree::PersonFacts f;
    f.name = personName(ped);
    f.born = shownDate(ped.view(P::BirthDate));
    f.bornPlace =
        placeText(ped.view(P::BirthTown), ped.view(P::BirthCounty), ped.view(P::BirthStateCountry));
    f.died = shownDate(ped.view(P::DeathDate));
    f.diedPlace =
        placeText(ped.view(P::DeathTown), ped.view(P::DeathCounty), ped.view(P::DeathStateCountry));
    // The group record holds one marriage place: that of the first marriage.
    pedigree::Shown place;
    if (person.group) {
        const FamilyGroupRecord& g = family.grp(person.group);
        place = placeText(g.view(G::MarriageTown), g.view(G::MarriageCounty),
                          g.view(G::MarriageStateCountry));
    }
    // Unset slots are skipped, so an entry's position is not its marriage number; a date without a
    // spouse still makes an entry, with spouse 0.
    for (int i = 1; i <= 3; ++i) {
        const int spouse = person.spouses[static_cast<std::size_t>(i - 1)];
        const std::string date = shownDate(ped.view(Family::marriageDate(i)));
        if (spouse || !date.empty())
            f.marriages.push_back({spouse, date, i == 1 ? place : pedigree::Shown()});
    }
    f.ownChart = ped.get(P::PedigreeChartNo);
    f.ownNumber = ped.get(P::PersonNoOnChart);
    f.ownContinuation = ped.get(P::OnPedigreeChartNo);
    return f;
}

std::string shownText(std::string_view field) {
    // The length 3 is needed, or the NUL would end the set. "Ohio...." gives "Ohio", and a closing
    // full stop of the text itself goes too.
    const auto end = field.find_last_not_of(std::string_view(" .\0", 3));
    if (end == std::string_view::npos) return {};
    const auto start = field.find_first_not_of(' ');
    return std::string(field.substr(start, end - start + 1));
}

std::string shownDate(std::string_view field) {
    const bool digits =
        std::any_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? shownText(field) : std::string();
}

pedigree::Shown placeText(std::string_view town, std::string_view county, std::string_view state) {
    const std::string t = shownText(town), c = shownText(county), s = shownText(state);
    return forms(joined({t, c, s}, ", "), {joined({t, s}, ", "), t});
}

pedigree::Shown personName(const PedRecord& ped) {
    const std::string first = shownText(ped.view(P::FirstName)),
                      middle = shownText(ped.view(P::MiddleName)),
                      last = shownText(ped.view(P::LastName));
    return forms(joined({first, middle, last}, " "),
                 {joined({first, initials(middle), last}, " "),
                  joined({initials(first), initials(middle), last}, " "),
                  joined({initials(first), last}, " ")});
}

FamilyAncestors::FamilyAncestors(const Family& family) {
    people_.resize(static_cast<std::size_t>(family.records().counts.PedCount));
    for (const Person& p : family.people()) {
        // Record n has slot n - 1; at() throws for a number beyond the count instead of writing
        // past the end.
        pedigree::Ancestry& a = people_.at(static_cast<std::size_t>(p.number - 1));
        a.number = p.number;
        a.facts = factsOf(family, p);
        a.father = p.father;
        a.mother = p.mother;
    }
}

const pedigree::Ancestry* FamilyAncestors::operator()(int number) const {
    if (number < 1 || number > static_cast<int>(people_.size())) return nullptr;
    const pedigree::Ancestry& a = people_[static_cast<std::size_t>(number - 1)];
    return a.number ? &a : nullptr;
}

}  // namespace kl3
