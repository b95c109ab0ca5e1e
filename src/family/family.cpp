/*
 * Reads the three record files into memory and turns them into people, couples and a list of
 * faults. readRecords loads the raw records; the Family constructor then runs one FamilyReading
 * over them, which first settles who is a person, then follows each person's pointers, and then
 * compares both halves of every link. Links that fail a test are reported and left out of the
 * people, so later steps follow only links to real persons. Missing halves are gathered per record
 * as the checks go, and get a mend only when all of them are known. The DI line helpers at the end
 * supply the counts and standard pointers this needs.
 */
#include "family/family.h"

#include <algorithm>
#include <map>
#include <span>
#include <unordered_map>

#include "records/numbers.h"

namespace kl3 {

namespace {

using G = FamilyGroupRecord;
using P = PedRecord;
using A = AdrRecord;
constexpr auto kPed = RecordFileKind::Ped;
constexpr auto kGrp = RecordFileKind::Grp;
constexpr auto kAdr = RecordFileKind::Adr;

// The tables below run in parallel: entry k of the spouse fields belongs with entry k of the
// spouse roles and of Person::spouses, and the standard names, roles, types and fields share one
// index in the same way.
constexpr std::array<IntField, 3> kSpouseFields = {P::Spouse1Rec, P::Spouse2Rec, P::Spouse3Rec};
constexpr std::array<std::string_view, 4> kStandardNames = {"PBY", "COM1", "COM2", "COM3"};
constexpr std::array<std::string_view, 4> kStandardRoles = {"its PBY record", "its COM1 record",
                                                            "its COM2 record", "its COM3 record"};
constexpr std::array<std::string_view, 3> kSpouseRoles = {"its spouse 1", "its spouse 2",
                                                          "its spouse 3"};
// These are type bytes within the GRP file; the 'P' here is not the 'P' that marks a person in the
// PED file.
constexpr std::array<char, 4> kStandardTypes = {'P', 'C', 'C', 'C'};
constexpr std::array<IntField, 4> kStandardFields = {G::PbyPointer, G::Com1Pointer, G::Com2Pointer,
                                                     G::Com3Pointer};
constexpr int kStandardLine = 37;  // DI(37) to DI(40)
// checkFile indexes this by the value of RecordFileKind and countsOf by position, so the order
// must stay PED, GRP, ADR in both.
constexpr std::array<int, 3> kCountLines = {18, 19, 20};

// A pass over a file reads this many records at a time.
constexpr int kRunRecords = 256;

// Record n lands at index n - 1. With 600 records the runs start at 1, 257 and 513, and the last
// one holds 600 - 513 + 1 = 88 records, so no read goes past the count. A negative count gives an
// empty list.
template <class R>
std::vector<R> readFile(const Database& db, RecordFileKind f, int count) {
    const int n = std::clamp(count, 0, kMaxRecord);
    std::vector<R> records(static_cast<std::size_t>(n));
    std::vector<std::uint8_t> run(static_cast<std::size_t>(kRunRecords * R::kLength));
    for (int first = 1; first <= n; first += kRunRecords) {
        const int k = std::min(kRunRecords, n - first + 1);
        const auto bytes = std::span(run).first(static_cast<std::size_t>(k * R::kLength));
        db.readRun(f, first, bytes);
        for (int i = 0; i < k; ++i)
            std::copy_n(bytes.begin() + i * R::kLength, R::kLength,
                        records[static_cast<std::size_t>(first - 1 + i)].bytes.begin());
    }
    return records;
}

std::string fileName(RecordFileKind f) {
    return std::string(extensionOf(f).substr(1));
}

// What kind of record a type byte makes, for a message.
std::string typeText(std::uint8_t type) {
    // A printable type is shown as its character and any other as its number: 'G' gives "a record
    // of type G", 200 gives "a record of type byte 200". Space counts as unprintable, as it would
    // be invisible in a message.
    if (type == 0) return "a record never written";
    if (type > ' ' && type < 127) return std::string("a record of type ") + char(type);
    return "a record of type byte " + std::to_string(type);
}

}  // namespace

std::string nameOf(RecordRef r) {
    return fileName(r.file) + " " + std::to_string(r.number);
}

// The database must have its counts set already, as they decide how many records are loaded. The
// counts found in the files are kept beside them, not in their place, so that checkFile can
// compare the two.
RecordSet readRecords(const Database& db, const std::array<int, 4>& standard) {
    RecordSet s;
    s.counts = db.counts();
    s.ped = readFile<PedRecord>(db, kPed, s.counts.PedCount);
    s.grp = readFile<FamilyGroupRecord>(db, kGrp, s.counts.GrpCount);
    s.adr = readFile<AdrRecord>(db, kAdr, s.counts.AdrCount);
    const auto recount = [&](RecordFileKind f) {
        return *db.countInFile(f, CountRule::FromFirstRecord);
    };
    s.recounted = {recount(kPed), recount(kGrp), recount(kAdr)};
    s.standard = standard;
    return s;
}

// Places run from 1 to 3. Any other number makes at() throw std::out_of_range, 0 included, because
// -1 turns into a huge index.
TextField Family::marriageDate(int place) {
    static constexpr std::array<TextField, 3> kDates = {P::MarriageDate1, P::MarriageDate2,
                                                        P::MarriageDate3};
    return kDates.at(static_cast<std::size_t>(place - 1));
}

// index_ has one entry for each PED record, holding its position in people_ or -1 when the record
// is no person. Null therefore means either a number outside the file or a record of another type.
const Person* Family::person(int n) const {
    if (n < 1 || n > static_cast<int>(index_.size())) return nullptr;
    const int i = index_[static_cast<std::size_t>(n - 1)];
    return i < 0 ? nullptr : &people_[static_cast<std::size_t>(i)];
}

bool Family::clean() const {
    return std::ranges::all_of(faults_, [](const Fault& f) { return isNote(f.kind); });
}

// One reading of the records into the family, each rule a step of its own.
class FamilyReading {
public:
    // r_ refers to the family's own records, so they must be in place before this object is made,
    // and the family must outlive it.
    explicit FamilyReading(Family& f) : f_(f), r_(f.records_) {}

    // Each step relies on the ones before it. Owners can be found only when every person's
    // pointers are read, and parents can be compared with child lists only when all lists are
    // filled. The sort has to be last: until then `wanting` and mendValue_ refer to faults by
    // their position. It moves the notes behind the inconsistencies and keeps the order within
    // each group.
    void run() {
        checkRecords();
        findPeople();
        for (Person& p : f_.people_) readPerson(p);
        findOwners();
        for (const Person& p : f_.people_) checkBackPointers(p);
        checkUnownedRecords();
        for (int g = 1; g <= count(kGrp); ++g) checkGroupPointers(g);
        checkStandardPointers();
        for (Person& p : f_.people_) readChildren(p);
        for (const Person& p : f_.people_) checkParents(p);
        for (const Person& p : f_.people_) checkListedChildren(p);
        for (const Person& p : f_.people_) checkSpouses(p);
        mendWhereUnambiguous();
        checkAncestry();
        buildCouples();
        std::ranges::stable_sort(f_.faults_, [](const Fault& a, const Fault& b) {
            return isNote(a.kind) < isNote(b.kind);
        });
    }

private:
    // Clamped in the same way as in readFile, so a number from 1 to this count has a record in
    // memory.
    int count(RecordFileKind f) const {
        const RecordCounts& c = r_.counts;
        return std::clamp(f == kPed   ? c.PedCount
                          : f == kGrp ? c.GrpCount
                                      : c.AdrCount,
                          0, kMaxRecord);
    }
    // The number must already be known to lie between 1 and the count; callers test that first.
    std::uint8_t typeOf(RecordFileKind f, int n) const {
        if (f == kPed) return f_.ped(n).recordType();
        if (f == kGrp) return f_.grp(n).recordType();
        return f_.adr(n).recordType();
    }
    template <class R>
    static std::int16_t field(const R& r, IntField i) {
        return r.get(i);
    }

    // A fault starts without a mend. Checks that may add one later remember its index,
    // faults_.size() - 1, since a reference into the vector may not survive the next push_back.
    Fault& fault(FaultKind kind, std::vector<RecordRef> records, std::string text) {
        f_.faults_.push_back({kind, std::move(records), std::move(text), std::nullopt});
        return f_.faults_.back();
    }

    // "PED 5", or "GRP 3 of PED 5" for a person's own record.
    static std::string ownedName(RecordRef r, int owner) {
        return owner ? nameOf(r) + " of PED " + std::to_string(owner) : nameOf(r);
    }

    // Whether `value`, held by `holder` in the role, names a record of the type in the file;
    // a fault when it is neither that nor 0.
    bool names(RecordRef holder, int owner, int value, RecordFileKind file, char type,
               std::string_view role) {
        // Zero is an empty pointer, which is no link and no fault.
        if (value == 0) return false;
        const RecordRef target{file, value};
        // The text is built only when a fault is reported, so the many good pointers cost no
        // string work.
        const auto what = [&] {
            return ownedName(holder, owner) + " names " + nameOf(target) + " as " +
                   std::string(role);
        };
        // The range test must come before typeOf, which would otherwise look up a record that is
        // not there.
        if (value < 1 || value > count(file)) {
            fault(FaultKind::BeyondCount, {holder, target},
                  what() + ", and the " + fileName(file) + " count is " +
                      std::to_string(count(file)));
            return false;
        }
        const std::uint8_t t = typeOf(file, value);
        if (t != static_cast<std::uint8_t>(type)) {
            fault(FaultKind::WrongType, {holder, target}, what() + ", " + typeText(t));
            return false;
        }
        return true;
    }

    // Names a person other than `self`: 0 for none, the fault listed.
    int personNamed(RecordRef holder, int owner, int self, int value, std::string_view role) {
        // Tested before names(), because a person's own record is a valid person record and would
        // pass there.
        if (value != 0 && value == self) {
            const std::string who =
                owner ? "PED " + std::to_string(self) + " itself" : std::string("itself");
            fault(FaultKind::OwnRelative, {holder},
                  ownedName(holder, owner) + " names " + who + " as " + std::string(role));
            return 0;
        }
        return names(holder, owner, value, kPed, 'P', role) ? value : 0;
    }

    void checkRecords() {
        checkFile(kPed, "P");
        checkFile(kGrp, "GPC");
        checkFile(kAdr, "A");
    }

    // A count fault points at the first record the two counts disagree on. If DI(19) counts 10 GRP
    // records and the file holds 12, that is GRP 11; if the file holds only 7, it is GRP 8,
    // reported as never written.
    void checkFile(RecordFileKind f, std::string_view types) {
        const std::size_t i = static_cast<std::size_t>(f);
        const int held = count(f);
        const int recounted = f == kPed   ? r_.recounted.PedCount
                              : f == kGrp ? r_.recounted.GrpCount
                                          : r_.recounted.AdrCount;
        const std::string counted = "DI(" + std::to_string(kCountLines[i]) + ") counts " +
                                    std::to_string(held) + " " + fileName(f) + " records";
        if (recounted > held)
            fault(
                FaultKind::CountDiffers, {{f, held + 1}},
                counted + ", but the " + fileName(f) + " file holds " + std::to_string(recounted));
        else if (recounted < held)
            fault(FaultKind::CountDiffers, {{f, recounted + 1}},
                  counted + ", but " + nameOf({f, recounted + 1}) + " was never written");
        for (int n = 1; n <= held; ++n) {
            const std::uint8_t t = typeOf(f, n);
            if (t == 0) continue;  // the count's fault, told once above
            if (types.find(static_cast<char>(t)) == std::string_view::npos) {
                fault(FaultKind::RecordType, {{f, n}},
                      nameOf({f, n}) + " is " + typeText(t) + ", which the " + fileName(f) +
                          " file does not hold");
                // The own number is not looked at in a record of a foreign type, whose layout is
                // not known to hold one there.
                continue;
            }
            const int own = f == kPed   ? field(f_.ped(n), P::RecNo)
                            : f == kGrp ? field(f_.grp(n), G::RecNo)
                                        : field(f_.adr(n), A::RecNo);
            if (own != n)
                fault(
                    FaultKind::OwnNumber, {{f, n}},
                    nameOf({f, n}) + " holds " + std::to_string(own) + " as its own record number");
        }
    }

    void findPeople() {
        const int n = count(kPed);
        // This is the only step that adds to people_. From here on its size is fixed, so
        // references and pointers to persons stay valid through the later steps.
        f_.index_.assign(static_cast<std::size_t>(n), -1);
        for (int i = 1; i <= n; ++i) {
            if (f_.ped(i).recordType() != 'P') continue;
            f_.index_[static_cast<std::size_t>(i - 1)] = static_cast<int>(f_.people_.size());
            f_.people_.emplace_back().number = i;
        }
    }

    // For numbers already known to be persons only: the -1 of another record would be used as an
    // index here without a test.
    Person& personAt(int n) {
        return f_.people_[static_cast<std::size_t>(f_.index_[static_cast<std::size_t>(n - 1)])];
    }

    // "PED 4", or "no PED record" for 0.
    static std::string pointed(RecordFileKind f, int n) {
        return n ? nameOf({f, n}) : "no " + fileName(f) + " record";
    }

    void readPerson(Person& p) {
        const PedRecord& r = f_.ped(p.number);
        const RecordRef self{kPed, p.number};
        p.father = personNamed(self, 0, p.number, r.get(P::FatherRec), "its father");
        p.mother = personNamed(self, 0, p.number, r.get(P::MotherRec), "its mother");
        if (p.father && p.father == p.mother) {
            fault(FaultKind::NamedTwice, {self, {kPed, p.father}},
                  nameOf(self) + " names " + nameOf({kPed, p.father}) +
                      " as both its father and its mother");
            // The father is kept and the second naming dropped; otherwise the person would form a
            // couple with itself in buildCouples, and the child would want two places in one group
            // record.
            p.mother = 0;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const int s = personNamed(self, 0, p.number, r.get(kSpouseFields[k]), kSpouseRoles[k]);
            // Zero is ruled out first, because the search would find it in the places still empty.
            // A repeated spouse leaves its place at 0 and the others do not move up: 7, 7, 9
            // becomes 7, 0, 9, so each index still matches its spouse role.
            if (s && std::ranges::find(p.spouses, s) != p.spouses.end()) {
                fault(FaultKind::NamedTwice, {self, {kPed, s}},
                      nameOf(self) + " names " + nameOf({kPed, s}) + " in two spouse places");
                continue;
            }
            p.spouses[k] = s;
        }
        const int g = r.get(P::GrpPointer);
        // A refused pointer leaves the person without a group, and the steps that need one then
        // pass the person by.
        if (names(self, 0, g, kGrp, 'G', "its group record")) p.group = g;
        const int a = r.get(P::AdrPointer);
        if (names(self, 0, a, kAdr, 'A', "its address record")) p.address = a;
    }

    // Which people point to each group and address record; a second is a fault.
    void findOwners() {
        // One slot more than there are records, so that the record number is the index; slot 0
        // stays unused.
        groupOwners_.assign(static_cast<std::size_t>(count(kGrp)) + 1, {});
        adrOwners_.assign(static_cast<std::size_t>(count(kAdr)) + 1, {});
        for (const Person& p : f_.people_) {
            if (p.group) groupOwners_[static_cast<std::size_t>(p.group)].push_back(p.number);
            if (p.address) adrOwners_[static_cast<std::size_t>(p.address)].push_back(p.number);
        }
        reportShared(groupOwners_, kGrp, FaultKind::SharedGroup, "group record");
        reportShared(adrOwners_, kAdr, FaultKind::SharedAddress, "address record");
    }

    void reportShared(const std::vector<std::vector<int>>& owners, RecordFileKind f, FaultKind kind,
                      std::string_view what) {
        for (std::size_t n = 1; n < owners.size(); ++n) {
            const auto& o = owners[n];
            // Each further owner is paired with the first. Owners 3, 8 and 9 of one record give
            // two faults, 3 with 8 and 3 with 9; the lowest number leads because people are
            // visited in ascending order.
            for (std::size_t i = 1; i < o.size(); ++i)
                fault(kind, {{kPed, o[i]}, {kPed, o[0]}, {f, static_cast<int>(n)}},
                      nameOf({kPed, o[0]}) + " and " + nameOf({kPed, o[i]}) + " both point to " +
                          nameOf({f, static_cast<int>(n)}) + " as their " + std::string(what));
        }
    }

    // A record with several owners can point back to only one of them and its lists cannot be
    // assigned to either, so such records are reported as shared and kept out of the back pointer
    // checks and the mends.
    bool ownedAlone(const std::vector<std::vector<int>>& owners, int n) const {
        return owners[static_cast<std::size_t>(n)].size() == 1;
    }

    // A person's own group or address record: it points back to the person, and names the
    // person's record of the other kind (`other`, the pointer the person holds).
    void checkOwnRecord(RecordRef at, int owner, int pedBack, int otherBack, RecordRef other,
                        std::string_view otherRole) {
        // At most one fault for each record: when it belongs to someone else by its back pointer,
        // its pointer to the other record is not compared at all.
        if (pedBack != owner) {
            fault(FaultKind::BackPointer, {at, {kPed, owner}},
                  ownedName(at, owner) + " points back to " + pointed(kPed, pedBack));
        } else if (otherBack != other.number) {
            fault(FaultKind::BackPointer, {at, {kPed, owner}},
                  ownedName(at, owner) + " names " + pointed(other.file, otherBack) + " as " +
                      std::string(otherRole) + ", but PED " + std::to_string(owner) +
                      " points to " + pointed(other.file, other.number));
        }
    }

    void checkBackPointers(const Person& p) {
        const PedRecord& r = f_.ped(p.number);
        // Taken from the raw record, not from p.group and p.address, which are unset after a
        // refused pointer. If a person's address pointer is beyond the count and the group record
        // holds the same number, the two agree, and the bad pointer is not reported a second time
        // here.
        const RecordRef grp{kGrp, r.get(P::GrpPointer)}, adr{kAdr, r.get(P::AdrPointer)};
        if (p.group && ownedAlone(groupOwners_, p.group)) {
            const G& g = f_.grp(p.group);
            checkOwnRecord(grp, p.number, g.get(G::PedBackPointer), g.get(G::AdrBackPointer), adr,
                           "its address record");
        }
        if (p.address && ownedAlone(adrOwners_, p.address)) {
            const A& a = f_.adr(p.address);
            checkOwnRecord(adr, p.number, a.get(A::PedBackPointer), a.get(A::GrpBackPointer), grp,
                           "its group record");
        }
    }

    // A record no person points to that names a person as its own, who points elsewhere.
    void checkUnownedRecords() {
        // The GRP file also holds records of types P and C, which belong to no person and so are
        // not expected to have an owner.
        for (int g = 1; g <= count(kGrp); ++g)
            if (f_.grp(g).recordType() == 'G' && groupOwners_[static_cast<std::size_t>(g)].empty())
                unowned({kGrp, g}, f_.grp(g).get(G::PedBackPointer), P::GrpPointer);
        for (int a = 1; a <= count(kAdr); ++a)
            if (f_.adr(a).recordType() == 'A' && adrOwners_[static_cast<std::size_t>(a)].empty())
                unowned({kAdr, a}, f_.adr(a).get(A::PedBackPointer), P::AdrPointer);
    }

    void unowned(RecordRef record, int back, IntField pointer) {
        if (back == 0) return;
        const std::string what = nameOf(record) + " points back to " + nameOf({kPed, back});
        // Null covers two cases, told apart in the message: a number outside the file, and a
        // record of another type. The range is tested first so that typeOf is called only for a
        // record that exists.
        if (!f_.person(back)) {
            fault(FaultKind::BackPointer, {record, {kPed, back}},
                  what + ", which is no person (" +
                      (back < 1 || back > count(kPed) ? std::string("beyond the PED count")
                                                      : typeText(typeOf(kPed, back))) +
                      ")");
            return;
        }
        // This cannot be the record itself: a person whose pointer names it would have made it
        // owned, and it would not have come here.
        const int points = f_.ped(back).get(pointer);
        fault(FaultKind::BackPointer, {record, {kPed, back}},
              what + ", which points to " + pointed(record.file, points));
    }

    // The prepared-by and comment pointers of a family group. One that holds a standard
    // pointer not written yet is the note on the DI line, not a fault of its own.
    void checkGroupPointers(int g) {
        const G& r = f_.grp(g);
        if (r.recordType() != 'G') return;
        const RecordRef at{kGrp, g};
        const auto& owners = groupOwners_[static_cast<std::size_t>(g)];
        // The owner is only for the wording of messages; with no owner or several, 0 leaves out
        // the "of PED" part.
        const int owner = owners.size() == 1 ? owners[0] : 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int v = r.get(kStandardFields[k]);
            // With 10 GRP records and a standard pointer of 12, a group holding 12 in the matching
            // field is passed over, while one holding 13 is reported as beyond the count.
            if (v == r_.standard[k] && v > count(kGrp)) continue;
            names(at, owner, v, kGrp, kStandardTypes[k], kStandardRoles[k]);
        }
    }

    void checkStandardPointers() {
        for (std::size_t k = 0; k < 4; ++k) {
            const int v = r_.standard[k];
            if (v == 0) continue;
            const std::string line = "DI(" + std::to_string(kStandardLine + k) + ")";
            const std::string what = line + " names " + nameOf({kGrp, v}) + " as the standard " +
                                     std::string(kStandardNames[k]) + " record";
            // Both range tests come before typeOf, so that the type is looked up only for a record
            // that exists.
            if (v > count(kGrp)) {
                fault(FaultKind::StandardNotYet, {{kGrp, v}}, what + ", not written yet");
            } else if (v < 0) {
                fault(FaultKind::BeyondCount, {{kGrp, v}}, what + ", which no record has");
            } else if (typeOf(kGrp, v) != static_cast<std::uint8_t>(kStandardTypes[k])) {
                fault(FaultKind::WrongType, {{kGrp, v}}, what + ", " + typeText(typeOf(kGrp, v)));
            }
        }
    }

    void readChildren(Person& p) {
        if (!p.group) return;
        const G& r = f_.grp(p.group);
        const RecordRef at{kGrp, p.group};
        for (int k = 1; k <= G::kChildren; ++k) {
            // The holder is the group record but `self` is its owner, so a group that lists its
            // own person as a child is reported as that person's own relative.
            const int c = personNamed(at, p.number, p.number, r.get(G::ChildRec(k)), "a child");
            if (!c) continue;
            if (std::ranges::find(p.children, c) != p.children.end()) {
                fault(FaultKind::NamedTwice, {at, {kPed, c}},
                      ownedName(at, p.number) + " lists " + nameOf({kPed, c}) +
                          " in two child places");
                continue;
            }
            // Only real persons get in, each once and in the order of the places, so positions
            // here need not match the record's child places.
            p.children.push_back(c);
        }
    }

    // The empty places of a record's fields, handed out to the mends that need one.
    struct Places {
        std::vector<IntField> free;
        std::vector<std::size_t> wanting;  // faults waiting for a place
    };

    // The first call for a record collects its empty fields, in the order given; later calls
    // return the same entry. A field counts as empty only if the raw record holds 0, so a place
    // with a refused number in it is not offered and will not be overwritten.
    Places& placesOf(std::map<int, Places>& all, int n, std::span<const IntField> fields,
                     const auto& record) {
        auto [it, made] = all.try_emplace(n);
        if (made)
            for (const IntField& f : fields)
                if (record.get(f) == 0) it->second.free.push_back(f);
        return it->second;
    }

    // A child names a parent whose group record does not list it.
    void checkParents(const Person& c) {
        // The two parents are never the same person here, as readPerson drops the second, so a
        // child asks for at most one place in a parent's group record.
        for (const auto& [parent, role] : {std::pair{c.father, "father"}, {c.mother, "mother"}}) {
            if (!parent) continue;
            const Person& t = *f_.person(parent);
            if (std::ranges::find(t.children, c.number) != t.children.end()) continue;
            const std::string what = nameOf({kPed, c.number}) + " names " + nameOf({kPed, parent}) +
                                     " as its " + role + ", but ";
            if (!t.group) {
                fault(FaultKind::ChildNotListed, {{kPed, c.number}, {kPed, parent}},
                      what + nameOf({kPed, parent}) + " has no group record to list it in");
                continue;
            }
            fault(FaultKind::ChildNotListed, {{kPed, c.number}, {kPed, parent}, {kGrp, t.group}},
                  what + ownedName({kGrp, t.group}, parent) + " does not list it as a child");
            // The fault stands without a mend when the group is shared, because adding the child
            // would also give it to the other owner.
            if (!ownedAlone(groupOwners_, t.group)) continue;
            placesOf(childPlaces_, t.group, childFields(), f_.grp(t.group))
                .wanting.push_back(f_.faults_.size() - 1);
            // The fault just added is remembered by its index, in the waiting list and in
            // mendValue_, for mendWhereUnambiguous to fill in later.
            mendValue_[f_.faults_.size() - 1] = c.number;
        }
    }

    static std::span<const IntField> childFields() {
        // Static because the returned span only points to the array. ChildRec counts from 1 and
        // the array from 0.
        static const auto kFields = [] {
            std::array<IntField, G::kChildren> f{};
            for (int k = 1; k <= G::kChildren; ++k) f[k - 1] = G::ChildRec(k);
            return f;
        }();
        return kFields;
    }

    // A group record lists a child that names its person as neither parent.
    void checkListedChildren(const Person& t) {
        for (int c : t.children) {
            const Person& child = *f_.person(c);
            if (child.father == t.number || child.mother == t.number) continue;
            fault(FaultKind::ParentNotNamed, {{kGrp, t.group}, {kPed, c}, {kPed, t.number}},
                  ownedName({kGrp, t.group}, t.number) + " lists " + nameOf({kPed, c}) +
                      " as a child, but " + nameOf({kPed, c}) + " names PED " +
                      std::to_string(t.number) + " as neither father nor mother");
            // The sex decides whether the father or the mother place is the missing half. With
            // anything but M or F there is no telling, so the fault is only reported.
            const std::string_view sex = f_.ped(t.number).view(P::Sex);
            if (!ownedAlone(groupOwners_, t.group) || (sex != "M" && sex != "F")) continue;
            const IntField parent = sex == "M" ? P::FatherRec : P::MotherRec;
            // The comparison serves as the index, true for fathers. Each child offers a single
            // place here, so two men who both list the same child leave two faults waiting for one
            // father field.
            Places& places =
                placesOf(parentPlaces_[sex == "M"], c, std::span(&parent, 1), f_.ped(c));
            places.wanting.push_back(f_.faults_.size() - 1);
            mendValue_[f_.faults_.size() - 1] = t.number;
        }
    }

    // A spouse that does not name the person back.
    void checkSpouses(const Person& p) {
        for (std::size_t k = 0; k < 3; ++k) {
            const int s = p.spouses[k];
            if (!s) continue;
            const Person& other = *f_.person(s);
            if (std::ranges::find(other.spouses, p.number) != other.spouses.end()) continue;
            fault(FaultKind::SpouseNotNamed, {{kPed, p.number}, {kPed, s}},
                  nameOf({kPed, p.number}) + " names " + nameOf({kPed, s}) + " as " +
                      std::string(kSpouseRoles[k]) + ", but " + nameOf({kPed, s}) +
                      " does not name it as a spouse");
            // The place is looked for in the spouse's record, not in this person's, since it is
            // the spouse that lacks the link.
            placesOf(spousePlaces_, s, kSpouseFields, f_.ped(s))
                .wanting.push_back(f_.faults_.size() - 1);
            mendValue_[f_.faults_.size() - 1] = p.number;
        }
    }

    // A mend is unambiguous where every link that misses its half in one record finds an
    // empty place there: then nothing is left to choose, and nothing is overwritten.
    void mendWhereUnambiguous() {
        const auto mend = [&](RecordFileKind file, std::map<int, Places>& all) {
            for (auto& [n, places] : all) {
                // All or nothing for each record: three children missing from a group with two
                // empty places get no mend at all, because picking two of them would be a choice.
                if (places.wanting.size() > places.free.size()) continue;
                for (std::size_t i = 0; i < places.wanting.size(); ++i) {
                    const std::size_t at = places.wanting[i];
                    f_.faults_[at].mend = Mend{{file, n}, places.free[i], mendValue_[at]};
                }
            }
        };
        // Fathers, mothers and spouses may all be mended in one PED record, but each list draws on
        // fields of its own, so no two mends share a field.
        mend(kGrp, childPlaces_);
        mend(kPed, parentPlaces_[0]);
        mend(kPed, parentPlaces_[1]);
        mend(kPed, spousePlaces_);
    }

    // Parents that make a circle, each circle once: a walk up from every person, with the
    // people on the present path marked, never recursing.
    void checkAncestry() {
        enum : std::uint8_t { Unseen, OnPath, Done };
        std::vector<std::uint8_t> state(f_.people_.size(), Unseen);
        struct Step {
            int person;
            int next;  // 0: father, 1: mother, 2: done
        };
        std::vector<Step> path;
        // State is kept by position in people_, while the steps carry PED numbers.
        const auto indexOf = [&](int n) {
            return static_cast<std::size_t>(f_.index_[static_cast<std::size_t>(n - 1)]);
        };
        for (const Person& start : f_.people_) {
            if (state[indexOf(start.number)] != Unseen) continue;
            path.push_back({start.number, 0});
            state[indexOf(start.number)] = OnPath;
            while (!path.empty()) {
                // This reference may not survive the push_back at the end of the loop, so the
                // step's `next` is advanced before that and `top` is not used after it.
                Step& top = path.back();
                if (top.next == 2) {
                    state[indexOf(top.person)] = Done;
                    path.pop_back();
                    continue;
                }
                const Person& p = *f_.person(top.person);
                // The increment moves the step on as it is read: the first visit takes the father,
                // the second the mother, and the third finds 2 and closes the person.
                const int parent = top.next++ == 0 ? p.father : p.mother;
                if (!parent) continue;
                const auto s = state[indexOf(parent)];
                // A parent still on the path closes a circle. If PED 3 names 5 as father and 5
                // names 3, the path is 3, 5 when 3 turns up again. A parent that is Done was
                // walked through earlier and is not entered again, so each person is pushed once.
                if (s == OnPath) reportCircle(path, parent);
                if (s != Unseen) continue;
                state[indexOf(parent)] = OnPath;
                path.push_back({parent, 0});
            }
        }
    }

    template <class Path>
    void reportCircle(const Path& path, int parent) {
        // The parent is on the path, as its state says. Starting there leaves out the people who
        // lead into the circle but are not part of it.
        auto from = std::ranges::find_if(path, [&](const auto& s) { return s.person == parent; });
        std::vector<RecordRef> records;
        std::string chain;
        for (auto it = from; it != path.end(); ++it) {
            records.push_back({kPed, it->person});
            chain += nameOf({kPed, it->person}) + ", ";
        }
        fault(FaultKind::OwnAncestor, std::move(records),
              nameOf({kPed, parent}) + " is its own ancestor: " + chain + nameOf({kPed, parent}) +
                  " (each the child of the next)");
    }

    void buildCouples() {
        std::unordered_map<std::uint32_t, int> byPair;
        // Parents keep their places (the father first); spouses are put in order.
        const auto coupleOf = [&](int a, int b, bool parents) -> Couple& {
            // The smaller number goes in the high half, so both orders give one key: 4 with 9 and
            // 9 with 4 are both 4 * 65536 + 9 = 262153. The numbers come from 16-bit fields and
            // fit their halves. A single parent is paired with 0.
            const auto key = static_cast<std::uint32_t>(std::min(a, b)) << 16 |
                             static_cast<std::uint32_t>(std::max(a, b));
            auto [it, made] = byPair.try_emplace(key, static_cast<int>(f_.couples_.size()));
            if (made) f_.couples_.push_back({});
            Couple& c = f_.couples_[static_cast<std::size_t>(it->second)];
            // Parents set the order even when the couple was first made from a spouse link. A lone
            // parent moves to the front: father 0 and mother 6 give 6, 0.
            if (made || parents)
                c.partners = parents ? std::array{a ? a : b, a ? b : 0} : manFirst(a, b);
            if (made) {
                // Done only when the couple is made, so it appears once in each partner's list
                // however many children or links lead to it.
                for (int n : {a, b})
                    if (n) personAt(n).couples.push_back(it->second);
            }
            return c;
        };
        for (const Person& p : f_.people_) {
            if (p.father || p.mother)
                coupleOf(p.father, p.mother, true).children.push_back(p.number);
            // A spouse link named from both sides reaches the same couple twice, and one named
            // from a single side is enough to make it.
            for (int s : p.spouses)
                if (s) coupleOf(p.number, s, false).spouses = true;
        }
    }

    std::array<int, 2> manFirst(int a, int b) const {
        if (!a || !b) return {std::max(a, b), 0};
        const auto sex = [&](int n) { return f_.ped(n).view(P::Sex); };
        // With 4 an F and 9 an M the pair becomes 9, 4. Two of the same sex may be swapped here as
        // well, but the next line then puts the lower number first.
        if (sex(a) == "F" || sex(b) == "M") std::swap(a, b);
        if (sex(a) == sex(b) && a > b) std::swap(a, b);
        return {a, b};
    }

    Family& f_;
    const RecordSet& r_;
    // Both are indexed by record number and hold the PED numbers of the persons pointing to that
    // record.
    std::vector<std::vector<int>> groupOwners_, adrOwners_;
    std::map<int, Places> childPlaces_, spousePlaces_;
    std::array<std::map<int, Places>, 2> parentPlaces_;  // mothers' [0], fathers' [1]
    std::map<std::size_t, int> mendValue_;               // fault -> the number the mend writes
};

// The reading runs in the constructor's body, when the records have been moved in and all members
// exist.
Family::Family(RecordSet records) : records_(std::move(records)) {
    FamilyReading(*this).run();
}

std::array<int, 4> standardPointersOf(const Lines& di) {
    std::array<int, 4> standard{};
    for (int k = 0; k < 4; ++k)
        standard[static_cast<std::size_t>(k)] = Database::standardPointer(di(kStandardLine + k));
    return standard;
}

// Gives the first DI line whose value is outside 0 to kMaxRecord, or 0 when all three will do; no
// count line has the number 0, so the two cannot be confused.
int badCountLine(const Lines& di) {
    for (const int line : kCountLines) {
        const long n = integerValue(di(line));
        if (n < 0 || n > kMaxRecord) return line;
    }
    return 0;
}

// Meant to be called after badCountLine has returned 0, as read does: nothing is tested here, and
// the values are narrowed to int. DI(18), DI(19) and DI(20) become the PED, GRP and ADR counts.
RecordCounts countsOf(const Lines& di) {
    const auto count = [&](int i) {
        return static_cast<int>(integerValue(di(kCountLines[static_cast<std::size_t>(i)])));
    };
    return {count(0), count(1), count(2)};
}

}  // namespace kl3
