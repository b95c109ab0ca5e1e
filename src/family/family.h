#pragma once
// The family as the records of a database tell it: the people, their parents, spouses and
// children, their group and address records, the couples, and every place where the pointers
// disagree with one another.
//
// Everything is read from the pointers the record layouts define (records/records.h), never
// from offsets of its own. A pointer that names no person of this database (0, outside the
// count, a record never written or of another kind, the person itself) reads as "none" in the
// family, and the fault is listed, so a chart or an export can follow the links without
// checking them again. Only one thing remains for a walk up the generations to guard against:
// parents that make a circle (A the father of B, B the father of A); each such circle is listed
// as a fault, and a walk must stop at a person it has seen.
//
// Use:
//   Database db;  db.openDatabaseFiles(files, "FAMILY");  db.setCounts(countsFromDiFile);
//   const Family family(readRecords(db, standardPointers));
//   for (const Person& p : family.people()) ... family.ped(p.number).get(PedRecord::FirstName)
//   for (const Couple& c : family.couples()) ...
//   for (const Fault& f : family.faults()) std::cout << f.text << "\n";

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/lines.h"
#include "records/records.h"

namespace kl3 {

// Every record of a database, read whole: what the family is read from. Record n of a file is
// element n - 1; each file is read up to its count, so a pointer beyond the count finds nothing
// here. The memory is that of the records themselves (at most 24 MB for 32767 of each).
struct RecordSet {
    RecordCounts counts;     // as the database information file gives them
    RecordCounts recounted;  // records from record 1 up to the first never written
    std::vector<PedRecord> ped;
    std::vector<FamilyGroupRecord> grp;  // types G, P and C in one numbering
    std::vector<AdrRecord> adr;
    // DI(37) to DI(40): the standard PBY record and the three standard COM records, 0 for none.
    std::array<int, 4> standard{};
};

// Reads every record of the open database up to its counts (db.counts()), and recounts the
// files. The standard pointers are the values of DI(37) to DI(40) (Database::standardPointer).
RecordSet readRecords(const Database& db, const std::array<int, 4>& standard);

// What the readers of a database (the check, the export, the charts) take from its DI lines.
// DI(37) to DI(40), the standard PBY and COM records, as a new group record takes them:
std::array<int, 4> standardPointersOf(const Lines& di);
// The first of DI(18) to DI(20) that holds no record count (0 to 32767); 0 when each does.
int badCountLine(const Lines& di);
// DI(18) to DI(20) as counts (the lines badCountLine passed).
RecordCounts countsOf(const Lines& di);

// One record of one file.
struct RecordRef {
    RecordFileKind file;
    int number;
    bool operator==(const RecordRef&) const = default;
};
// "PED 5", "GRP 12", "ADR 3".
std::string nameOf(RecordRef r);

// One person: a PED record of type "P". Every number is a PED, GRP or ADR record number that
// names a record of its kind in this database, or 0.
struct Person {
    int number = 0;  // its PED record number
    int father = 0, mother = 0;
    std::array<int, 3> spouses{};  // spouse 1 to 3 in the record's order; 0 for an empty place
    int group = 0;                 // its type G record
    int address = 0;               // its ADR record
    // The people its group record lists as children, in the order of the child places, each
    // once.
    std::vector<int> children;
    // Indexes into Family::couples() of the couples it is one of.
    std::vector<int> couples;
};

// Two people known to be a couple: named as spouses (by either of them), or named as father
// and mother by a child. A parent named alone makes a couple of its own, with 0 for the other.
struct Couple {
    // The man first: the father of a child they share, else the one whose sex is "M" (or the
    // other one's "F"), else the lower record number. A parent alone is first.
    std::array<int, 2> partners{};
    bool spouses = false;  // at least one of them names the other as a spouse
    // The people that name these two as father and mother (or this one parent alone), in
    // record order.
    std::vector<int> children;
};

// What is wrong, one kind for each rule the pointers keep.
enum class FaultKind {
    ChildNotListed,  // a child names a parent whose group record does not list it
    ParentNotNamed,  // a group record lists a child that names its person as no parent
    SpouseNotNamed,  // a spouse does not name the person back
    SharedGroup,     // two people point to one group record
    SharedAddress,   // two people point to one address record
    BackPointer,     // a group or address record points back elsewhere than its person
    OwnNumber,       // a record holds another number than its own
    BeyondCount,     // a pointer outside 1 .. the count of its file
    WrongType,       // a pointer to a record never written, or of another kind
    RecordType,      // a record within the count whose type byte its file does not hold
    OwnRelative,     // a person named as their own father, mother, spouse or child
    NamedTwice,      // one person in two child places of a group record, or two spouse places
    OwnAncestor,     // parents that make a circle
    CountDiffers,    // a count of the information file that the file's records disagree with
    StandardNotYet,  // a note: a standard pointer names a record not written yet
};

// The half a one-sided link misses: one 16-bit field of one record, and the value it takes.
// Filling it in loses nothing (the field is empty now).
struct Mend {
    RecordRef record;
    IntField field;
    int value;
};

struct Fault {
    FaultKind kind;
    std::vector<RecordRef> records;  // the records involved, the one holding the pointer first
    std::string text;                // one line
    // Set where the link is one-sided and its other half unambiguous: the repair.
    std::optional<Mend> mend;
};

// A note is no inconsistency: what the rules allow (a standard pointer set up before its
// record).
inline bool isNote(FaultKind k) {
    return k == FaultKind::StandardNotYet;
}

class Family {
public:
    explicit Family(RecordSet records);

    // Every person, in record order.
    const std::vector<Person>& people() const { return people_; }
    // The person of PED record n; null when n names no person.
    const Person* person(int n) const;
    const std::vector<Couple>& couples() const { return couples_; }
    // Every inconsistency, then every note, in the order of the records.
    const std::vector<Fault>& faults() const { return faults_; }
    bool clean() const;  // no fault but notes

    // The records as read: n from 1 to the count of its file.
    const PedRecord& ped(int n) const { return records_.ped.at(static_cast<std::size_t>(n - 1)); }
    const FamilyGroupRecord& grp(int n) const {
        return records_.grp.at(static_cast<std::size_t>(n - 1));
    }
    const AdrRecord& adr(int n) const { return records_.adr.at(static_cast<std::size_t>(n - 1)); }
    const RecordSet& records() const { return records_; }

    // The marriage date a person's record holds for the spouse of the place (1 to 3).
    static TextField marriageDate(int place);

private:
    RecordSet records_;
    std::vector<Person> people_;
    std::vector<int> index_;  // PED number - 1 -> index into people_, -1 for none
    std::vector<Couple> couples_;
    std::vector<Fault> faults_;

    friend class FamilyReading;
};

}  // namespace kl3
