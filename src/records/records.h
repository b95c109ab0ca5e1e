#pragma once
// The record files of a database (.PED, .GRP, .ADR): their byte layouts, the form-field text
// in which a record is edited, and the operations that read, write, append and reset records.
// Other modules read the same files, so every offset here is fixed.
//
// A record is held as the bytes of the file. Areas this module does not interpret (the
// reserved group links, the unused tails of P and C records, the PED filler) are therefore
// written back exactly as they were read.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfiles.h"

namespace kl3 {

class FileLock;
class Journal;
class Lines;
class RecordFile;
class SaveWrites;

// Fixed width, left-justified; written blank-padded or cut at the width.
struct TextField {
    int offset;
    int width;
};
// Signed 16-bit, least significant byte first. Every record number and pointer is one; 0 is
// "no record".
struct IntField {
    int offset;
};

template <int N>
struct RecordImage {
    static constexpr int kLength = N;
    static constexpr TextField EditFlags{1, 4};
    static constexpr IntField RecNo{5};

    std::array<std::uint8_t, N> bytes{};

    // "P", "G", "C", "A"; 0 in a record that was never written.
    std::uint8_t recordType() const { return bytes[0]; }
    void setRecordType(char type) { bytes[0] = static_cast<std::uint8_t>(type); }

    std::string_view view(TextField f) const {
        return {reinterpret_cast<const char*>(bytes.data()) + f.offset,
                static_cast<std::size_t>(f.width)};
    }
    std::string get(TextField f) const { return std::string(view(f)); }
    void set(TextField f, std::string_view text) {
        const auto kept = std::min(text.size(), static_cast<std::size_t>(f.width));
        const auto at = bytes.begin() + f.offset;
        std::copy_n(text.begin(), kept, at);
        std::fill(at + static_cast<std::ptrdiff_t>(kept), at + f.width, std::uint8_t{' '});
    }
    std::int16_t get(IntField f) const {
        return static_cast<std::int16_t>(bytes[f.offset] | (bytes[f.offset + 1] << 8));
    }
    void set(IntField f, std::int16_t value) {
        const auto u = static_cast<std::uint16_t>(value);
        bytes[f.offset] = static_cast<std::uint8_t>(u & 0xff);
        bytes[f.offset + 1] = static_cast<std::uint8_t>(u >> 8);
    }
};

// The last record number there is: record numbers and counts are 16-bit.
inline constexpr int kMaxRecord = 32767;

// Offsets of the positions inside the two packed areas; positions count from 1.
constexpr int pedExtensionAt(int position) {
    return 180 + position - 1;
}
constexpr int groupLinksAt(int position) {
    return 223 + position - 1;
}

// One person (.PED, 218 bytes). Type "P".
struct PedRecord : RecordImage<218> {
    static constexpr TextField Sex{7, 1}, FirstName{8, 12}, MiddleName{20, 10}, LastName{30, 14},
        BirthDate{44, 10}, MarriageDate1{54, 10}, DeathDate{64, 10}, BirthTown{74, 18},
        BirthCounty{92, 10}, BirthStateCountry{102, 14}, DeathTown{116, 18}, DeathCounty{134, 10},
        DeathStateCountry{144, 14}, ExtraField1{158, 14};
    static constexpr IntField FatherRec{172}, MotherRec{174}, GrpPointer{176}, AdrPointer{178};

    // PedExtension: the second and third marriages, the spouses and the chart numbers.
    static constexpr TextField PedExtension{pedExtensionAt(1), 38};
    static constexpr TextField MarriageDate2{pedExtensionAt(1), 10},
        MarriageDate3{pedExtensionAt(11), 10};
    static constexpr IntField Spouse1Rec{pedExtensionAt(21)}, Spouse2Rec{pedExtensionAt(23)},
        Spouse3Rec{pedExtensionAt(25)}, PedigreeChartNo{pedExtensionAt(27)},
        PersonNoOnChart{pedExtensionAt(29)}, OnPedigreeChartNo{pedExtensionAt(31)};
    static constexpr TextField Filler{pedExtensionAt(33), 6};  // "filler" when created; never read
};

// The GRP file: one numbering, one record length (281), three layouts told apart by the type
// byte. Type "G": a person's family group.
struct FamilyGroupRecord : RecordImage<281> {
    static constexpr TextField ReligiousDate1{7, 10}, ReligiousDate2{17, 10}, ReligiousTown{27, 18},
        ReligiousCounty{45, 10}, ReligiousStateCountry{55, 14}, MarriageTown{69, 18},
        MarriageCounty{87, 10}, MarriageStateCountry{97, 14}, BuriedDate{111, 10},
        BuriedTown{121, 18}, BuriedCounty{139, 10}, BuriedStateCountry{149, 14},
        ExtraField2{163, 10}, ExtraField3{173, 10}, ExtraField4{183, 10}, ExtraField5{193, 10},
        ExtraField6{203, 10}, ExtraField7{213, 10};

    // GroupLinks: 29 integers.
    static constexpr TextField GroupLinks{groupLinksAt(1), 58};
    static constexpr IntField Reserved1{groupLinksAt(1)}, Reserved2{groupLinksAt(3)},
        Reserved3{groupLinksAt(5)}, PedBackPointer{groupLinksAt(7)},
        AdrBackPointer{groupLinksAt(9)};
    static constexpr int kChildren = 20;
    static constexpr IntField ChildRec(int child) { return {groupLinksAt(11) + 2 * (child - 1)}; }
    static constexpr IntField PbyPointer{groupLinksAt(51)}, Com1Pointer{groupLinksAt(53)},
        Com2Pointer{groupLinksAt(55)}, Com3Pointer{groupLinksAt(57)};
};

// Type "P": who prepared the family group sheet; many group records may share one.
struct PreparedByRecord : RecordImage<281> {
    static constexpr TextField Pby1Name{7, 30}, Pby1Street{37, 30}, Pby1CityStateZip{67, 30},
        Pby1Phone{97, 18}, Pby2Name{115, 30}, Pby2Street{145, 30}, Pby2CityStateZip{175, 30},
        Pby2Phone{205, 18};
    static constexpr IntField OwnerGrpRec{235};  // the G record it was last written through
};

// Type "C": two comment line groups, A and B. Group B's other-marriages line is stored after
// its explanation line.
struct CommentRecord : RecordImage<281> {
    static constexpr TextField SourcesA{7, 55}, OthMarrA{62, 40}, NecExplA{102, 30},
        SourcesB{132, 55}, NecExplB{187, 30}, OthMarrB{217, 40};
    static constexpr IntField OwnerGrpRec{257}, LineNoA{259}, LineNoB{261};
};

// Whether a GRP type byte is that of a prepared-by or comment record: one that many family
// groups may share, and that a family group's bytes must never overwrite.
inline bool isPreparedByOrComment(std::uint8_t type) {
    return type == 'P' || type == 'C';
}

// One address (.ADR, 235 bytes). Type "A".
struct AdrRecord : RecordImage<235> {
    static constexpr TextField LabelLine1{7, 30}, LabelLine2{37, 30}, LabelLine3{67, 30},
        LabelLine4{97, 30}, Phone{127, 14}, ExtraField8{141, 14}, ExtraField9{155, 14},
        ExtraField10{169, 14}, ExtraField11{183, 14}, ExtraField12{197, 14}, ExtraField13{211, 14};
    static constexpr IntField PedBackPointer{225}, GrpBackPointer{227};
    static constexpr TextField AddressPrintFlag{229, 1}, Filler{230, 5};
};

// The short layouts through which the back pointers of a new or emptied record are set: a
// block, then the two pointers. They are the same bytes as in the full layouts.
struct GroupBackPointerView {
    static constexpr int kBlock = 229;
    static constexpr IntField PedBackPointer{kBlock}, AdrBackPointer{kBlock + 2};
};
struct AdrBackPointerView {
    static constexpr int kBlock = 225;
    static constexpr IntField PedBackPointer{kBlock}, GrpBackPointer{kBlock + 2};
};

// The text of the record on screen: fields 1 to 85, index 0 unused. A PED form holds the
// person's PED, group and address records in fields 1-84 (54, 57 and 74 are separator rows
// holding " "); a PBY form uses fields 1-9 and a COM form fields 1-19 of the same array.
using FormFields = std::vector<std::string>;
inline constexpr int kFormFieldCount = 85;
inline FormFields makeFormFields() {
    return FormFields(kFormFieldCount + 1);
}

// The leading decimal number of a text (leading blanks skipped; sign, digits, point; none
// gives 0) rounded to the nearest integer, halves away from zero. Outside -32768..32767 it
// raises overflow (6).
std::int16_t formNumber(std::string_view text);

inline constexpr std::string_view kDotLineTemplate =
    "........ ......... ......... ......... ......... ...........";

// What new and emptied records are made of, fixed at start-up from the PI and DI lines.
struct RecordSettings {
    char FillChar = '.';                         // " " when DI(41) is "B"
    std::string EmptyDate = "          ";        // 10 characters
    std::string LineTemplate{kDotLineTemplate};  // 60 characters
    std::string UpdateStamp = "A...";            // "A" + month character + two-digit year
    std::string DefaultPrintFlag;                // DI(10)
    std::string DefaultSex;                      // DI(11)
    std::string DateLabelSet;                    // DI(35): "LDS" or "DAT" put dates in 2, 4, 6
    std::string StandardPby;                     // DI(37), as the text stands
    std::array<std::string, 3> StandardCom;      // DI(38) to DI(40)
    bool UseStandardPby = false;                 // PI(91) is "Y"
    bool UseStandardCom = false;                 // PI(92) is "Y"
};

// The database's date format "1" to "4": DI(1) when DI(2) is "Y", else PI(13).
std::string dateFormatFor(const Lines& pi, const Lines& di);
char fillCharFor(std::string_view di41);
// The 10-character mask of date format "1" to "4"; empty for any other value.
std::string dateMask(std::string_view dateFormatValue);
// The mask, or ten full stops when DI(42) is "D", ten blanks when it is "B"; always 10 wide.
std::string emptyDateFor(std::string_view dateMask, std::string_view di42);
std::string lineTemplateFor(std::string_view di41);
// The fill of a cleared record form: the line template, or 60 blanks when PI(86) is "Y".
std::string clearTemplateFor(std::string_view lineTemplate, std::string_view pi86);
// "A" + month character ("1"-"9", "O", "N", "D") + the year's last two digits of a system date
// "MM-DD-YYYY".
std::string updateStampFor(std::string_view systemDate);

RecordSettings makeRecordSettings(const Lines& pi, const Lines& di, std::string_view systemDate);

// How the records of one append or reset are tied together; the caller sets it for the step.
// Completing: the records of a set an add left unfinished, pointing back at the current PED
// record as an emptied person's do.
enum class PedMode { None, Adding, Emptying, Completing };
struct LinkMode {
    kl3::PedMode PedMode = kl3::PedMode::None;
    bool WithGroup = false;    // a group record is appended in the same step
    bool WithAddress = false;  // an address record is appended in the same step
};

// The record files of a database, in the order a recount takes them.
enum class RecordFileKind { Ped, Grp, Adr };
inline constexpr std::array<RecordFileKind, 3> kRecordFiles = {
    RecordFileKind::Ped, RecordFileKind::Grp, RecordFileKind::Adr};
inline constexpr std::array<std::string_view, 3> kRecordFileExtensions = {".PED", ".GRP", ".ADR"};
inline std::string_view extensionOf(RecordFileKind f) {
    return kRecordFileExtensions[static_cast<std::size_t>(f)];
}

// How a file's count is taken from its records. A record whose type byte is 0 was never
// written; either way the count ends at the last record number there is (32767), and no record
// after that is read.
enum class CountRule {
    // The recount: the records from record 1 up to the first one never written. A count that
    // an interrupted run left too high comes down.
    FromFirstRecord,
    // Before the first add of a run: the count grown to the last record written after it, gaps
    // of records never written included, never lowered, so that no add overwrites a record the
    // count does not name yet (a recount that stopped at a gap left the records after it).
    GrowOnly,
};

// DI(16) to DI(20) as a save stores them: the date, the time, then the PED, GRP and ADR counts.
inline constexpr int kCountLinesFirst = 16;
using CountLineTexts = std::array<std::string, 5>;

// How a save stores its counts: `lines` gives DI(16) to DI(20) as they will stand (asked once
// the save's records are collected), `write` puts them into the DI file (once the records are
// in their files).
struct CountStore {
    std::function<CountLineTexts()> lines;
    std::function<void()> write;
};

// What a program found beside the database when it opened it (see journal.h).
enum class JournalFound {
    None,       // no journal: the last save ended
    Completed,  // a whole journal, whose save is now complete
    Dropped,    // a journal torn or failing its checksum: its save never began, and is dropped
};
struct JournalEnd {
    JournalFound found = JournalFound::None;
    std::optional<CountLineTexts> counts;  // DI(16) to DI(20) as a completed save stored them
};

// The number of records in each file of a database.
struct RecordCounts {
    int PedCount = 0, GrpCount = 0, AdrCount = 0;
    bool operator==(const RecordCounts&) const = default;
};

// The open database: its three record files, the record counts, and the current record of each
// kind. Counts are 16-bit in the files' world: a number that would pass 32767 raises overflow.
class Database {
public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    RecordSettings settings;
    int PedCount = 0, GrpCount = 0, AdrCount = 0;
    RecordCounts counts() const { return {PedCount, GrpCount, AdrCount}; }
    void setCounts(const RecordCounts& c) {
        PedCount = c.PedCount, GrpCount = c.GrpCount, AdrCount = c.AdrCount;
    }
    int count(RecordFileKind f) const;
    void setCount(RecordFileKind f, int n);

    // Opens prefix + ".PED", ".GRP", ".ADR" (prefix = drive + path + base name), closing any
    // files open before. The database's journal is prefix + ".JNL". Opened to be read only, a
    // missing file raises 53 and nothing can be written.
    void openDatabaseFiles(const DosFiles& files, std::string_view prefix,
                           FileAccess access = FileAccess::ReadWrite);
    // Before any record of the database is read, with the database locked: a journal that a
    // killed save left is completed when it is whole, or dropped when it is torn. A completion
    // that fails raises its error and keeps the journal, for the next start to complete.
    JournalEnd finishJournal();
    // From now on every read sees these writes over the files, and nothing is written: for a
    // reader of a database whose journal is pending (Journal::read), which must see the
    // records as the journal would complete them.
    void overlay(SaveWrites writes);

    // The writes collected so far by the open save (null when none is open): for a measure of
    // the same writes made without the journal.
    const SaveWrites* openSave() const { return save_.get(); }

    // One save: every record written while it is open (or while a save opened within it is)
    // reaches the files at the commit of the outermost save, all of them or none. Reads
    // within the save see its own writes. A save of more than one write goes through the
    // journal; one of a single record is that record's one write.
    class Save {
    public:
        explicit Save(Database& db);
        // A save left without its commit writes nothing; the counts are back as they were.
        ~Save();
        Save(const Save&) = delete;
        Save& operator=(const Save&) = delete;
        // The counts are stored with the save (the last store given wins).
        void storeCounts(CountStore store);
        // The outermost commit writes: the journal, the records (their files synced), the
        // counts, and the journal removed. When a write after the journal fails, the records
        // are put back as they were and the counts too, and the error goes on to the caller.
        void commit();

    private:
        Database& db_;
        bool done_ = false;
    };
    // Keeps other programs off the database (prefix as for openDatabaseFiles) for as long as
    // this object lives; false when another program has it. The lock is on the .PED file,
    // which is only ever written in place: the .DBI file is replaced by every rewrite, and a
    // lock on it would stay behind on the file replaced.
    bool lockDatabase(const DosFiles& files, std::string_view prefix);

    // Appends one add set as one save: a PED record when the mode adds one, then a group record
    // of the type when it has WithGroup, then an address record when it has WithAddress, and
    // the counts stored by `counts`. When it fails the files and the counts are as they were.
    void appendSet(const LinkMode& mode, char groupType, const CountStore& counts);
    // One scan of a file's records, counted by the rule. `counted` hears of each record counted,
    // in order, and ends the scan by returning false; the count is then none.
    using RecordCounted = std::function<bool(int record)>;
    std::optional<int> countInFile(RecordFileKind f, CountRule rule,
                                   const RecordCounted& counted = {}) const;
    // The three counts by the rule of the check before the first add (CountRule::GrowOnly).
    RecordCounts countsInFiles() const;
    // After the counts were grown to the files: each PED record after `pedCountWas` that
    // points at a group or address record beyond its count (a set an interrupted add never
    // finished, or a pointer damaged otherwise) is given a new record there, pointing back at
    // it, at the next number of its file; the PED pointer is set to that number. No record
    // beyond a count is then named by a person the counts name, so no later add hands one
    // person's records to another. Returns the PED records given records. Call it within a
    // save that stores the counts.
    std::vector<int> completeCutShortSets(int pedCountWas);

    // Reads PED record n into the PED form fields and makes it current. False when the record
    // was never written (type byte 0); the form holds its zero values all the same.
    bool loadPed(int n, FormFields& form);
    // PED record n as it stands, the current record left as it is (for a listing of one person
    // after another).
    PedRecord readPed(int n) const;
    // Records n, n + 1, ... of a file as they stand, as many as `out` holds whole, in as few
    // reads as the system allows: for a pass over every record. Past the end they read as zeros.
    void readRun(RecordFileKind f, int n, std::span<std::uint8_t> out) const;
    // Writes record n of a file as the bytes stand, no current record changed: for a tool that
    // mends one field of a record it read whole. It joins the open save, or is a save of its
    // own.
    void writeRecordBytes(RecordFileKind f, int n, std::span<const std::uint8_t> bytes);
    // Writes the current PED record from the form at the number it was read from or appended
    // at. Every number is converted before any byte changes: an overflow writes nothing.
    void storePed(const FormFields& form);
    // Appends a PED record with initial values at PedCount + 1, counted once it is written;
    // returns its number.
    int appendPed(const LinkMode& mode);
    // Rebuilds the current PED record in place with initial values, keeping its group and
    // address pointers; flagged "D..." when emptying.
    void resetPed(const LinkMode& mode);
    // Turns the current person back into blank records under the same numbers, in one save:
    // the PED record, then its group and address records as resetGroup and resetAdr find them,
    // each flagged "D...", pointing at one another. Counts, relatives and the prepared-by and
    // comment records stay as they are.
    void emptyPerson();

    // Reads GRP record n as a type G record into the group fields of the PED form.
    void loadGroup(int n, FormFields& form);
    // Writes the group record from the form at the number in field 55, only when that lies in
    // 1..GrpCount and names no type P or C record (which other group records may share, and
    // which a family group's bytes would destroy); returns whether it was written.
    bool storeGroup(const FormFields& form);
    // Appends a group record at GrpCount + 1. Type "P" and "C" records are first written as
    // type G and then rewritten in their own layout, so the G bytes that layout does not use
    // stay in the file. Returns the new number.
    int appendGroup(const LinkMode& mode, char type);
    // Rebuilds the group record the current PED record points to (groupToReset); returns
    // whether it was written.
    bool resetGroup(const LinkMode& mode);
    // The group record a reset of the current person rewrites: its pointer when that lies in
    // 1..GrpCount and names no type P or C record, else 0. A pointer beyond the count names no
    // record of this person's: one left there by a run that never counted it, or none at all,
    // where a write would put a record past the file that the next add hands to someone else.
    int groupToReset() const;
    // A new type G record with its back pointers 0, in memory and in the form only.
    void blankGroupImage(FormFields& form);
    // The type byte of GRP record n; 0 when n lies outside 1..GrpCount.
    std::uint8_t groupRecordType(int n) const;
    // The person a type G group record or an address record names as its own (its PED back
    // pointer); 0 when n lies outside 1..count, or for a PED record.
    int ownerOf(RecordFileKind f, int n) const;

    // Whether the text of a standard pointer (DI(37) to DI(40)) is 0 (no record) or names a
    // record of the type within 1..GrpCount.
    bool namesRecordOfType(std::string_view text, char type) const;
    // The value a standard pointer's text gives a record: the number as it stands, 0 for one
    // that is no 16-bit number (a record cannot hold it).
    static std::int16_t standardPointer(std::string_view text);
    // The DI line (37 to 40) of the first standard pointer that a new group record would take
    // and that names no record of its kind; 0 when there is none. Such a pointer is written as
    // it stands all the same (the user is told).
    int standardPointerFault() const;

    // Reads the type P record the current group record points to into PBY form fields 1-9.
    // False (nothing read) unless the pointer lies in 1..GrpCount and names a type P record.
    bool loadPreparedBy(FormFields& form);
    // Writes the prepared-by record loaded last from PBY form fields 2-9.
    bool storePreparedBy(const FormFields& form);
    // Reads the comment records the current group record points to into COM form fields 1-19.
    // False (nothing read) unless the COM1 pointer lies in 1..GrpCount and names a type C
    // record.
    bool loadComments(FormFields& form);
    // Writes the comment records read by the last LoadComments from the COM form fields, in
    // one save.
    bool storeComments(const FormFields& form);

    // Reads ADR record n into the address fields of the PED form.
    void loadAdr(int n, FormFields& form);
    // Writes the address record at the number in field 56, only when that lies in 1..AdrCount.
    bool storeAdr(const FormFields& form);
    int appendAdr(const LinkMode& mode);
    // Rebuilds the address record the current PED record points to, when that pointer lies in
    // 1..AdrCount (as for the group record); an emptied one prints ("Y").
    bool resetAdr(const LinkMode& mode);
    void blankAdrImage(FormFields& form);

    // The edit flags of the person's PED, group and address records become "A" + update stamp.
    void markPersonUpdated();

    const PedRecord& ped() const { return ped_; }
    int pedNumber() const { return pedNumber_; }
    int grpPointer() const { return ped_.get(PedRecord::GrpPointer); }
    int adrPointer() const { return ped_.get(PedRecord::AdrPointer); }
    const FamilyGroupRecord& group() const { return group_; }
    // The group record read or written last, of any type, and its type ("G", "P", "C").
    int groupNumber() const { return groupNumber_; }
    char groupType() const { return groupType_; }
    const PreparedByRecord& preparedBy() const { return pby_; }
    const CommentRecord& comment(int com) const { return com_[com - 1]; }  // COM1..COM3
    const AdrRecord& adr() const { return adr_; }
    int adrNumber() const { return adrNumber_; }

private:
    friend class RecordSource;
    RecordFile& file(const std::unique_ptr<RecordFile>& f) const;
    RecordFile& file(RecordFileKind f) const;
    // Every record read and written goes through these: a read sees the open save's writes
    // and the overlay over the files; a write joins the open save, or is a save of its own.
    void readRecordBytes(RecordFileKind f, int n, std::span<std::uint8_t> out) const;
    template <class R>
    R read(RecordFileKind f, int n) const;
    template <class R>
    void write(RecordFileKind f, int n, const R& r) {
        writeRecordBytes(f, n, r.bytes);
    }
    // Writes a record and makes it the current one of its kind.
    template <class R>
    void writeCurrent(RecordFileKind f, int n, const R& r, R& current, int& currentNumber) {
        write(f, n, r);
        current = r;
        currentNumber = n;
    }
    void beginSave();
    void endSave(bool commit);
    void commitWrites(const SaveWrites& writes, const std::function<void()>& storeCounts);
    void retryUndo();
    FamilyGroupRecord newGroup(const LinkMode& mode, int number, const char* flags) const;
    AdrRecord newAdr(const LinkMode& mode, int number, const char* flags) const;
    bool readComment(int slot, int n);

    std::unique_ptr<RecordFile> pedFile_, grpFile_, adrFile_;
    std::unique_ptr<FileLock> lock_;
    std::unique_ptr<Journal> journal_;
    // The open save: its writes, how deep saves are opened within it, whether one within it
    // was left without its commit, the counts when it opened and how it stores them.
    std::unique_ptr<SaveWrites> save_;
    int saveDepth_ = 0;
    bool saveAbandoned_ = false;
    RecordCounts countsAtSave_;
    std::optional<CountStore> countStore_;
    std::unique_ptr<SaveWrites> overlay_;
    // A failed save whose undo failed too: tried again before anything else is written.
    struct Undo;
    std::unique_ptr<Undo> undo_;
    // The journal of a completed save could not be removed: every later save is journalled,
    // so that no completion of it at the next start overwrites a later write.
    bool journalLeft_ = false;
    PedRecord ped_;
    int pedNumber_ = 0;
    FamilyGroupRecord group_;
    int groupNumber_ = 0;
    char groupType_ = 'G';
    PreparedByRecord pby_;
    int pbyNumber_ = 0, pbyOwner_ = 0;
    std::array<CommentRecord, 3> com_;
    std::array<int, 3> comNumber_{};
    AdrRecord adr_;
    int adrNumber_ = 0;
};

}  // namespace kl3
