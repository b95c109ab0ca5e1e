#pragma once
// A person's three records in and out of the PED form, and the family pointers kept in step
// on both sides: a parent's family group lists the person among its children, a spouse's PED
// record lists the person among its spouses.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/lines.h"
#include "records/records.h"

namespace kl3 {

// Which of the person's family pointers are mirrored in the relatives' records.
enum class FamilyLinkMode { None, ParentsAndSpouses, SpousesOnly, ParentsOnly };
// DI(14) when DI(15) is "Y" and DI(14) names a mode, else PI(12); anything else is "1".
FamilyLinkMode familyLinkModeFor(const Lines& pi, const Lines& di);

// Father, mother and spouses 1 to 3 of a person: their PED form fields and record numbers.
struct Relatives {
    enum Who : int { kFather, kMother, kSpouse1, kSpouse2, kSpouse3 };
    static constexpr std::array<int, 5> kFields = {9, 10, 11, 41, 42};
    std::array<int, 5> numbers{};

    // The numbers the fields hold (full numbering), rounded.
    static Relatives of(const FormFields& form);
    static bool isParent(int who) { return who <= kMother; }
};

enum class LinkChange { Add, Remove };

// What became of one relative's record.
enum class LinkResult {
    Changed,
    Unchanged,        // already as it should be, no free slot, or no relative (number below 1)
    BeyondCount,      // the number lies beyond the PED count: nothing is read or written there
    NeverWritten,     // the PED record there was never written
    NotAFamilyGroup,  // the parent's group pointer names a prepared-by or comment record
    Failed,           // a file error while it was read or written
};

// A relative's record that was not brought into step, for the user to be told.
struct LinkNotMade {
    int who;  // Relatives::Who
    int number;
    LinkChange change;
    LinkResult result;
    int error = 0;  // for Failed
};
// One line that tells the user about it.
std::string describe(const LinkNotMade& link);

class PersonRecords {
public:
    explicit PersonRecords(Database& db) : db_(db) {}

    // PED record n and the group and address records it points to into the form. A pointer
    // outside its count, or a group pointer that names a prepared-by or comment record, gives
    // that record's section the values of a new record. False, with nothing more read, when
    // the PED record was never written.
    bool loadPerson(int n, FormFields& form);
    // The person loaded last from the form, in one save: the PED record, then the group and
    // address records at the numbers fields 55 and 56 hold, each only when it lies within its
    // count.
    void storePerson(const FormFields& form);

    // After the person's own records are stored: each father, mother or spouse number that
    // changed from `was` to `now` is added to the new relative's record and taken out of the
    // former one's, as far as the mode mirrors it. Returns the records left as they were for
    // a reason the user should know; read errors there end only that one link. The caller
    // holds the person's records and these in one save.
    std::vector<LinkNotMade> maintainFamilyLinks(int person, FamilyLinkMode mode,
                                                 const Relatives& was, const Relatives& now);
    // The person among the children of the parent's family group record.
    LinkResult linkChild(int parent, int person, LinkChange change);
    // The person among the spouses of the spouse's PED record.
    LinkResult linkSpouse(int spouse, int person, LinkChange change);
    // Spouses 1 to 3 of a PED form moved up over the empty places before them.
    static void compactSpouses(FormFields& form);

private:
    // Reads relative t's PED record into the scratch form; the reason when there is none to
    // read.
    std::optional<LinkResult> readRelative(int t);

    Database& db_;
    FormFields relative_ = makeFormFields();  // the relatives' records are edited here
};

}  // namespace kl3
