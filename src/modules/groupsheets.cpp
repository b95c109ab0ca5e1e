/*
 * Fills group sheets from the family reading: a card for each known partner, the marriage, the
 * children, and the comments and preparers that the partners' group records point to. Both entry
 * points go through partnersSheet; groupSheet then adds the marriage and children, while
 * personSheet passes 0 for the second partner and stops there. Partners and children draw on the
 * same helpers for events, names and addresses, and SheetOptions decides the event labels and
 * which optional parts appear.
 */
#include "modules/groupsheets.h"

#include <algorithm>
#include <array>
#include <optional>

#include "family/address.h"
#include "modules/ancestors.h"
#include "modules/couples.h"

namespace kl3 {

namespace {

using P = PedRecord;
using G = FamilyGroupRecord;
using C = CommentRecord;
using B = PreparedByRecord;
using groupsheet::Event;

std::string birthPlace(const PedRecord& ped) {
    return placeText(ped.view(P::BirthTown), ped.view(P::BirthCounty),
                     ped.view(P::BirthStateCountry))
        .text;
}
std::string deathPlace(const PedRecord& ped) {
    return placeText(ped.view(P::DeathTown), ped.view(P::DeathCounty),
                     ped.view(P::DeathStateCountry))
        .text;
}

// The two religious events of a group record, named as the label set names them; the one
// place the record holds goes with the christening where the label set has one ("CHR.
// PLACE"), else with the first.
void religiousEvents(std::vector<Event>& out, const G& g, LabelSet labels) {
    const std::string place = placeText(g.view(G::ReligiousTown), g.view(G::ReligiousCounty),
                                        g.view(G::ReligiousStateCountry))
                                  .text;
    // Chr gives "Religious 1" without a place and "Christened" with it; Lds differs only in naming
    // the first "Baptized"; Other gives "Religious 1" with the place and "Religious 2" without.
    const bool christening = labels != LabelSet::Other;
    out.push_back({labels == LabelSet::Lds ? "Baptized" : "Religious 1",
                   shownDate(g.view(G::ReligiousDate1)), christening ? "" : place});
    out.push_back({christening ? "Christened" : "Religious 2", shownDate(g.view(G::ReligiousDate2)),
                   christening ? place : ""});
}

// Birth and the religious events; death and burial.
void lifeEvents(const Family& family, const Person& p, LabelSet labels, std::vector<Event>& early,
                std::vector<Event>& late) {
    // The two lists stay apart because a partner's card keeps them separate, while a child's card
    // joins them. Events are added even when their date and place are blank; only the religious
    // events and the burial depend on the person having a group record.
    const PedRecord& ped = family.ped(p.number);
    early.push_back({"Born", shownDate(ped.view(P::BirthDate)), birthPlace(ped)});
    if (p.group) religiousEvents(early, family.grp(p.group), labels);
    late.push_back({"Died", shownDate(ped.view(P::DeathDate)), deathPlace(ped)});
    if (p.group) {
        const G& g = family.grp(p.group);
        late.push_back({"Buried", shownDate(g.view(G::BuriedDate)),
                        placeText(g.view(G::BuriedTown), g.view(G::BuriedCounty),
                                  g.view(G::BuriedStateCountry))
                            .text});
    }
}

// An unknown person gives an empty name, so father and mother numbers can be passed without a
// test.
std::string nameOf(const Family& family, int person) {
    return family.person(person) ? personName(family.ped(person)).text : std::string();
}

// Unlike nameOf this does not test the number: it must name a person of the family.
std::string sexOf(const Family& family, int person) {
    return shownText(family.ped(person).view(P::Sex));
}

std::string roleOf(const std::string& sex) {
    if (sex == "M") return "Husband";
    if (sex == "F") return "Wife";
    // A blank sex lands here as well.
    return "Partner";
}

// The person's address record, where the sheet shows addresses and the person has one.
groupsheet::Address addressOf(const Family& family, const Person& p, const SheetOptions& options) {
    // An empty address stands for both cases, the option turned off and a person without an
    // address record.
    if (!options.addresses || !p.address) return {};
    AddressLines a = addressLines(family.adr(p.address));
    return {std::move(a.lines), std::move(a.phone)};
}

groupsheet::Partner partnerOf(const Family& family, const Person& p, const SheetOptions& options) {
    groupsheet::Partner out;
    out.number = p.number;
    out.name = nameOf(family, p.number);
    out.role = roleOf(sexOf(family, p.number));
    lifeEvents(family, p, options.labels, out.events, out.later);
    out.father = nameOf(family, p.father);
    out.mother = nameOf(family, p.mother);
    out.address = addressOf(family, p, options);
    return out;
}

groupsheet::Child childOf(const Family& family, const Person& p, const SheetOptions& options) {
    groupsheet::Child out;
    out.number = p.number;
    out.name = nameOf(family, p.number);
    out.sex = sexOf(family, p.number);
    std::vector<Event> late;
    lifeEvents(family, p, options.labels, out.events, late);
    // Death and burial follow birth and the religious events in one list.
    out.events.insert(out.events.end(), late.begin(), late.end());
    for (const int c : couplesOf(family, p.number)) {
        const Couple& couple = family.couples()[static_cast<std::size_t>(c)];
        const int spouse = otherPartner(couple, p.number);
        // A couple whose other parent is unknown adds no line.
        if (spouse)
            out.spouses.push_back({nameOf(family, spouse), marriageOf(family, couple).date});
    }
    out.address = addressOf(family, p, options);
    return out;
}

// The GRP record of a pointer as the layout of its kind; none where it names none of the kind.
template <class R>
std::optional<R> shared(const Family& family, int number, char type) {
    // Group, comment and prepared-by records share one file and one numbering, so a pointer's
    // number says nothing about the kind. The type is tested before the bytes are copied into the
    // other layout: a pointer to a 'P' record gives none when 'C' is asked for. The result is a
    // copy, independent of the family.
    const auto& grp = family.records().grp;
    if (number < 1 || number > static_cast<int>(grp.size())) return std::nullopt;
    const FamilyGroupRecord& g = grp[static_cast<std::size_t>(number - 1)];
    if (g.recordType() != type) return std::nullopt;
    R r;
    r.bytes = g.bytes;
    return r;
}

void addLine(std::vector<std::string>& lines, std::string_view field) {
    // Blank fields are dropped, so the sheet's lists hold no empty lines.
    if (std::string text = shownText(field); !text.empty()) lines.push_back(std::move(text));
}

// The comment and prepared-by records of the partners' group records, each once.
void commentsAndPreparers(const Family& family, const std::vector<int>& groups,
                          const SheetOptions& options, groupsheet::Sheet& sheet) {
    // One list serves both kinds of record, since a record number has just one type and cannot be
    // counted as both. If both partners point to comment record 12, its lines are added for the
    // first partner and skipped for the second.
    std::vector<int> seen;
    const auto first = [&](int n) {
        if (std::find(seen.begin(), seen.end(), n) != seen.end()) return false;
        seen.push_back(n);
        return true;
    };
    for (const int group : groups) {
        const G& g = family.grp(group);
        for (const IntField pointer : {G::Com1Pointer, G::Com2Pointer, G::Com3Pointer}) {
            const std::optional<C> c = shared<C>(family, g.get(pointer), 'C');
            // The kind is tested first, so that a number of the wrong kind is never marked as
            // seen.
            if (!c || !first(g.get(pointer))) continue;
            // Only 54 characters of a sources line are the user's: the 55th is kept blank.
            if (options.sources) {
                addLine(sheet.sources, c->view(C::SourcesA).substr(0, 54));
                addLine(sheet.sources, c->view(C::SourcesB).substr(0, 54));
            }
            // The notes keep this field order, and sources and notes are switched independently of
            // each other.
            if (options.notes)
                for (const TextField f : {C::NecExplA, C::OthMarrA, C::NecExplB, C::OthMarrB})
                    addLine(sheet.notes, c->view(f));
        }
        const std::optional<B> b = shared<B>(family, g.get(G::PbyPointer), 'P');
        // Ends the work for this group only; the next partner's group is still read.
        if (!b || !first(g.get(G::PbyPointer))) continue;
        // A record holds up to two preparers. One without a name is left out even if its other
        // fields are filled; a named one may have blank fields.
        for (const auto& f :
             {std::array{B::Pby1Name, B::Pby1Street, B::Pby1CityStateZip, B::Pby1Phone},
              std::array{B::Pby2Name, B::Pby2Street, B::Pby2CityStateZip, B::Pby2Phone}})
            if (!shownText(b->view(f[0])).empty())
                sheet.preparers.push_back({shownText(b->view(f[0])), shownText(b->view(f[1])),
                                           shownText(b->view(f[2])), shownText(b->view(f[3]))});
    }
}

// The partners' cards and what their group records point to.
groupsheet::Sheet partnersSheet(const Family& family, const std::array<int, 2>& partners,
                                const SheetOptions& options) {
    groupsheet::Sheet sheet;
    std::vector<int> groups;
    // Partners keep the couple's order, and an unknown one is skipped, so the sheet can have a
    // single card.
    for (const int n : partners) {
        const Person* p = family.person(n);
        if (!p) continue;
        sheet.partners.push_back(partnerOf(family, *p, options));
        if (p->group) groups.push_back(p->group);
    }
    // Runs once over both groups, because the check for repeated records must span the two
    // partners.
    commentsAndPreparers(family, groups, options, sheet);
    return sheet;
}

}  // namespace

LabelSet labelSetNamed(std::string_view name) {
    // The match is exact and in capitals; a blank or unfamiliar name gives Other.
    const std::string text = shownText(name);
    if (text == "LDS") return LabelSet::Lds;
    if (text == "CHR") return LabelSet::Chr;
    return LabelSet::Other;
}

groupsheet::Sheet groupSheet(const Family& family, int couple, const SheetOptions& options) {
    // `at` throws for an index that names no couple.
    const Couple& c = family.couples().at(static_cast<std::size_t>(couple));
    groupsheet::Sheet sheet = partnersSheet(family, c.partners, options);
    const MarriageFacts m = marriageOf(family, c);
    // The event is set even for parents who are no spouses; its date and place are then empty.
    sheet.marriage = {"Married", m.date, m.place.text};
    // Every child number of a couple must name a person of the family, since the pointer is used
    // without a test.
    for (const int child : childrenOf(family, c))
        sheet.children.push_back(childOf(family, *family.person(child), options));
    return sheet;
}

groupsheet::Sheet personSheet(const Family& family, int person, const SheetOptions& options) {
    // The 0 names nobody, so partnersSheet makes one card; marriage and children stay at their
    // defaults.
    return partnersSheet(family, {person, 0}, options);
}

}  // namespace kl3
