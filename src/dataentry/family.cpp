/*
 * Moves a person's PED, group and address records between the database and one form, and repeats
 * changes of relatives in the relatives' own records. Once the person is stored,
 * maintainFamilyLinks compares two Relatives snapshots and hands each mirrored difference to
 * linkChild or linkSpouse. Both work in the shared scratch form relative_, so they read the
 * relative afresh before changing a slot. Outcomes travel as LinkResult values, and describe turns
 * the reported ones into text.
 */
#include "dataentry/family.h"

#include "dataentry/forms.h"
#include "platform/errors.h"
#include "records/numbers.h"

namespace kl3 {

namespace {

constexpr std::array<int, 3> kSpouseFields = {11, 41, 42};

// The 20 child slots of a group record on the PED form: children 1-9, then 10-20.
constexpr std::array<int, 20> kChildFields = [] {
    // Child 9 lands on field 11 + 9 = 20 and child 10 on 33 + 10 = 43, so the list steps over the
    // spouse fields 41 and 42 and ends at 53.
    std::array<int, 20> f{};
    for (int c = 1; c <= 20; ++c) f[static_cast<std::size_t>(c - 1)] = c <= 9 ? 11 + c : 33 + c;
    return f;
}();

// Needs the exact one-character text: a "1" followed by a blank is no mode, and the caller falls
// back.
std::optional<FamilyLinkMode> modeOf(std::string_view text) {
    if (text == "0") return FamilyLinkMode::None;
    if (text == "1") return FamilyLinkMode::ParentsAndSpouses;
    if (text == "2") return FamilyLinkMode::SpousesOnly;
    if (text == "3") return FamilyLinkMode::ParentsOnly;
    return std::nullopt;
}

int numberIn(const FormFields& form, int field) {
    return formNumber(form.at(static_cast<std::size_t>(field)));
}

// The person added to or taken out of a list of slots: added to the first slot below 1 unless
// the list holds the person already; taken out of the first slot that holds the person.
template <std::size_t N>
bool changeSlots(FormFields& form, const std::array<int, N>& slots, int person, LinkChange change) {
    // One pass notes the first slot holding the person and the first empty one. With slots 7, 0,
    // 12, adding 5 fills the second, adding 12 changes nothing, and removing 12 puts 0 in the
    // third. Adding to a full list gives false, so nothing is stored.
    std::optional<int> holding, free;
    for (int field : slots) {
        const int n = numberIn(form, field);
        if (n == person && !holding) holding = field;
        if (n < 1 && !free) free = field;
    }
    const std::optional<int> slot =
        change == LinkChange::Add ? (holding ? std::nullopt : free) : holding;
    if (!slot) return false;
    form.at(static_cast<std::size_t>(*slot)) = numberLine(change == LinkChange::Add ? person : 0);
    return true;
}

bool mirrored(FamilyLinkMode mode, int who) {
    switch (mode) {
        case FamilyLinkMode::None:
            return false;
        case FamilyLinkMode::ParentsAndSpouses:
            return true;
        case FamilyLinkMode::SpousesOnly:
            return !Relatives::isParent(who);
        case FamilyLinkMode::ParentsOnly:
            return Relatives::isParent(who);
    }
    return false;
}

}  // namespace

FamilyLinkMode familyLinkModeFor(const Lines& pi, const Lines& di) {
    if (switchOn(di(15)))
        if (const auto mode = modeOf(di(14))) return *mode;
    // With DI(15) on but DI(14) holding, say, "9", modeOf gives nothing and PI(12) decides after
    // all.
    return modeOf(pi(12)).value_or(FamilyLinkMode::ParentsAndSpouses);
}

Relatives Relatives::of(const FormFields& form) {
    Relatives r;
    for (std::size_t i = 0; i < kFields.size(); ++i) r.numbers[i] = numberIn(form, kFields[i]);
    return r;
}

std::string describe(const LinkNotMade& link) {
    // Indexed by link.who, so the order must match Relatives::Who.
    static constexpr const char* kWho[] = {"father", "mother", "spouse #1", "spouse #2",
                                           "spouse #3"};
    std::string why;
    switch (link.result) {
        case LinkResult::BeyondCount:
            why = "beyond the PED Count";
            break;
        case LinkResult::NeverWritten:
            why = "record never written";
            break;
        case LinkResult::NotAFamilyGroup:
            why = "its GRP record is type P or C";
            break;
        case LinkResult::Failed:
            why = "error " + std::to_string(link.error);
            break;
        case LinkResult::Changed:
        case LinkResult::Unchanged:
            break;
    }
    const std::string who = kWho[link.who] + displayNumber(link.number) + "(" + why + ")";
    return link.change == LinkChange::Add ? "Link not made to " + who
                                          : "Link not removed from former " + who;
}

// ---- the person's records ----

bool PersonRecords::loadPerson(int n, FormFields& form) {
    if (!db_.loadPed(n, form)) return false;
    const int g = db_.grpPointer(), a = db_.adrPointer();
    bool group = g >= 1 && g <= db_.GrpCount;
    if (group) {
        db_.loadGroup(g, form);
        // A prepared-by or comment record read as a family group would show its lines as
        // group values, and storing them would destroy it.
        group = !isPreparedByOrComment(db_.group().recordType());
    }
    // Also replaces the group lines loadGroup has just put in the form when the record proved to
    // be a prepared-by or comment one.
    if (!group) db_.blankGroupImage(form);
    if (a >= 1 && a <= db_.AdrCount) {
        db_.loadAdr(a, form);
    } else {
        db_.blankAdrImage(form);
    }
    return true;
}

void PersonRecords::storePerson(const FormFields& form) {
    // An error thrown by one of the stores leaves before commit is reached.
    Database::Save save(db_);
    db_.storePed(form);
    db_.storeGroup(form);
    db_.storeAdr(form);
    save.commit();
}

// ---- family links ----

std::vector<LinkNotMade> PersonRecords::maintainFamilyLinks(int person, FamilyLinkMode mode,
                                                            const Relatives& was,
                                                            const Relatives& now) {
    std::vector<LinkNotMade> notMade;
    // Catching BasicError here confines a file error to one link: it is listed as Failed with its
    // number, and the loop goes on to the next relative.
    auto run = [&](int who, int t, LinkChange change) {
        LinkNotMade link{who, t, change, LinkResult::Unchanged};
        try {
            link.result = Relatives::isParent(who) ? linkChild(t, person, change)
                                                   : linkSpouse(t, person, change);
        } catch (const BasicError& e) {
            link.result = LinkResult::Failed;
            link.error = e.number;
        }
        if (link.result != LinkResult::Changed && link.result != LinkResult::Unchanged)
            notMade.push_back(link);
    };
    for (int who = Relatives::kFather; who <= Relatives::kSpouse3; ++who) {
        const auto i = static_cast<std::size_t>(who);
        const int before = was.numbers[i], after = now.numbers[i];
        if (!mirrored(mode, who) || before == after) continue;
        // A father changed from 12 to 15 is added under 15, then removed under 12. If the father
        // was cleared, after is 0 and linkChild returns Unchanged at once, leaving just the
        // removal.
        run(who, after, LinkChange::Add);
        if (before >= 1) run(who, before, LinkChange::Remove);
    }
    return notMade;
}

// Both callers have already returned for numbers below 1, so only the upper bound is tested here.
std::optional<LinkResult> PersonRecords::readRelative(int t) {
    // A number beyond the count names no record of this database: one written there would
    // be a record the counts do not know.
    if (t > db_.PedCount) return LinkResult::BeyondCount;
    if (!db_.loadPed(t, relative_)) return LinkResult::NeverWritten;
    return std::nullopt;
}

LinkResult PersonRecords::linkChild(int parent, int person, LinkChange change) {
    if (parent < 1) return LinkResult::Unchanged;
    if (const auto refused = readRelative(parent)) return *refused;
    const int g = numberIn(relative_, kGrpPointerField);
    if (g < 1 || g > db_.GrpCount) return LinkResult::Unchanged;
    // Must precede the load and store below: a child slot written here would overwrite lines of a
    // record that is no family group.
    if (isPreparedByOrComment(db_.groupRecordType(g))) return LinkResult::NotAFamilyGroup;
    db_.loadGroup(g, relative_);
    if (!changeSlots(relative_, kChildFields, person, change)) return LinkResult::Unchanged;
    db_.storeGroup(relative_);
    return LinkResult::Changed;
}

LinkResult PersonRecords::linkSpouse(int spouse, int person, LinkChange change) {
    if (spouse < 1) return LinkResult::Unchanged;
    if (const auto refused = readRelative(spouse)) return *refused;
    if (!changeSlots(relative_, kSpouseFields, person, change)) return LinkResult::Unchanged;
    // Removing 12 from 12, 7, 9 leaves 0, 7, 9; the gap is closed before the store, giving 7, 9,
    // 0.
    compactSpouses(relative_);
    db_.storePed(relative_);
    return LinkResult::Changed;
}

void PersonRecords::compactSpouses(FormFields& form) {
    auto at = [&](int i) -> std::string& {
        return form.at(static_cast<std::size_t>(kSpouseFields[static_cast<std::size_t>(i)]));
    };
    auto n = [&](int i) { return numberIn(form, kSpouseFields[static_cast<std::size_t>(i)]); };
    // Each pass moves the numbers up and empties the third slot: 0, 0, 9 becomes 0, 9, 0, then 9,
    // 0, 0, and the third pass finds nothing left to move.
    for (;;) {
        if (n(0) < 1 && (n(1) >= 1 || n(2) >= 1)) {
            at(0) = at(1);
            at(1) = at(2);
        } else if (n(1) < 1 && n(2) >= 1) {
            at(1) = at(2);
        } else {
            return;
        }
        at(2) = "0";
    }
}

}  // namespace kl3
