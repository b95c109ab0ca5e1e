/*
 * Holds the current person, group, address, prepared-by and comment records in memory and moves
 * them between the record files and the numbered fields of a form. Binding tables say which stored
 * value belongs to which form field, so unpack and pack serve the different record kinds. Writes
 * collect in a save, which may be nested; when the outermost one commits, they reach the files
 * directly if there is one write, or under a journal with an undo if there are more. Reads go
 * through RecordSource, which lays the overlay and the open save over the file, so code inside a
 * save sees its own records. The files must be opened before records are read or written, and a
 * record is normally loaded or appended before it is stored, because storing starts from the image
 * in memory.
 */
#include "records/records.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "records/journal.h"
#include "records/lines.h"
#include "records/numbers.h"

namespace kl3 {

// New and reset records set their back pointers through the views, while pack sets them through
// the record's own fields. Both must hit the same bytes, or a stored group would carry two
// different sets of links.
static_assert(GroupBackPointerView::PedBackPointer.offset ==
                  FamilyGroupRecord::PedBackPointer.offset &&
              GroupBackPointerView::AdrBackPointer.offset ==
                  FamilyGroupRecord::AdrBackPointer.offset);
static_assert(AdrBackPointerView::PedBackPointer.offset == AdrRecord::PedBackPointer.offset &&
              AdrBackPointerView::GrpBackPointer.offset == AdrRecord::GrpBackPointer.offset);

namespace {

constexpr int kBadFileNumber = 52;  // a record file used before the database was opened

// Which form field shows which stored value.
struct TextBinding {
    TextField field;
    int form;
};
struct IntBinding {
    IntField field;
    int form;
};

using P = PedRecord;
constexpr TextBinding kPedText[] = {
    {P::Sex, 2},
    {P::FirstName, 3},
    {P::MiddleName, 4},
    {P::LastName, 5},
    {P::BirthDate, 6},
    {P::MarriageDate1, 7},
    {P::DeathDate, 8},
    {P::BirthTown, 21},
    {P::BirthCounty, 22},
    {P::BirthStateCountry, 23},
    {P::DeathTown, 24},
    {P::DeathCounty, 25},
    {P::DeathStateCountry, 26},
    {P::ExtraField1, 61},
    {P::MarriageDate2, 39},
    {P::MarriageDate3, 40},
};
// RecNo is shown in field 1 but never taken back from it.
constexpr IntBinding kPedNumbers[] = {
    {P::RecNo, 1},
    {P::Spouse1Rec, 11},
    {P::Spouse2Rec, 41},
    {P::Spouse3Rec, 42},
    {P::PedigreeChartNo, 58},
    {P::PersonNoOnChart, 59},
    {P::OnPedigreeChartNo, 60},
    {P::FatherRec, 9},
    {P::MotherRec, 10},
    {P::GrpPointer, 55},
    {P::AdrPointer, 56},
};
// Drops the first entry, so RecNo has to stay first in kPedNumbers. storePed sets it from
// pedNumber_ instead.
constexpr auto kPedPacked = std::span(kPedNumbers).subspan(1);

using G = FamilyGroupRecord;
constexpr TextBinding kGroupText[] = {
    {G::ReligiousDate1, 27},  {G::ReligiousDate2, 28},        {G::ReligiousTown, 29},
    {G::ReligiousCounty, 30}, {G::ReligiousStateCountry, 31}, {G::MarriageTown, 32},
    {G::MarriageCounty, 33},  {G::MarriageStateCountry, 34},  {G::BuriedDate, 35},
    {G::BuriedTown, 36},      {G::BuriedCounty, 37},          {G::BuriedStateCountry, 38},
    {G::ExtraField2, 62},     {G::ExtraField3, 63},           {G::ExtraField4, 64},
    {G::ExtraField5, 65},     {G::ExtraField6, 66},           {G::ExtraField7, 67},
};
// Children 1-9 show in fields 12-20, children 10-20 in 43-53. The record's own number and its
// back pointers are not shown: they are taken from the person's fields when it is stored.
constexpr auto kGroupNumbers = [] {
    // Twenty children and seven more entries make 27. Child 1 goes to field 12, child 9 to 20,
    // child 10 to 43 and child 20 to 53.
    std::array<IntBinding, 27> b{};
    for (int c = 1; c <= G::kChildren; ++c) b[c - 1] = {G::ChildRec(c), c <= 9 ? 11 + c : 33 + c};
    b[20] = {G::PbyPointer, 81};
    b[21] = {G::Com1Pointer, 82};
    b[22] = {G::Com2Pointer, 83};
    b[23] = {G::Com3Pointer, 84};
    b[24] = {G::RecNo, 55};
    b[25] = {G::PedBackPointer, 1};
    b[26] = {G::AdrBackPointer, 56};
    return b;
}();
// Takes the 20 children and the four pointers after them. The last three entries are for pack
// only, so their places at the end of the array matter.
constexpr auto kGroupShown = std::span(kGroupNumbers).first(24);

using A = AdrRecord;
constexpr TextBinding kAdrText[] = {
    {A::LabelLine1, 75},   {A::LabelLine2, 76},       {A::LabelLine3, 77},   {A::LabelLine4, 78},
    {A::Phone, 79},        {A::AddressPrintFlag, 80}, {A::ExtraField8, 68},  {A::ExtraField9, 69},
    {A::ExtraField10, 70}, {A::ExtraField11, 71},     {A::ExtraField12, 72}, {A::ExtraField13, 73},
};
// Used for packing only: the address takes its own number and its links from the person's fields
// 56, 1 and 55. Loading an address leaves those fields alone.
constexpr IntBinding kAdrPacked[] = {
    {A::RecNo, 56}, {A::PedBackPointer, 1}, {A::GrpBackPointer, 55}};

using PB = PreparedByRecord;
constexpr TextBinding kPbyText[] = {
    {PB::Pby1Name, 2}, {PB::Pby1Street, 3}, {PB::Pby1CityStateZip, 4}, {PB::Pby1Phone, 5},
    {PB::Pby2Name, 6}, {PB::Pby2Street, 7}, {PB::Pby2CityStateZip, 8}, {PB::Pby2Phone, 9},
};

// COM form: record k (0-2) of the three holds lines 2k+1 (group A) and 2k+2 (group B).
constexpr int kSourcesField = 2, kOthMarrField = 8, kNecExplField = 14;
// The rows are the three comment records, the columns the sources, other-marriage and explanation
// texts. Row 0 stays empty because loadComments gives up when the first record can't be read.
constexpr std::string_view kNotDesignated[3][3] = {
    {},
    {"..record not yet designated for lines 3 and 4.........",
     "..record not yet designated for 3 & 4...", "..record not yet designated..."},
    {"..record not yet designated for lines 5 and 6.........",
     "..record not yet designated for 5 & 6...", "..record not yet designated..."},
};

const std::string& at(const FormFields& form, int n) {
    return form.at(n);
}

// Grows a short form and never shrinks one. The extra entry lets fields be indexed by their
// numbers, which start at 1.
FormFields& sized(FormFields& form) {
    if (form.size() < kFormFieldCount + 1) form.resize(kFormFieldCount + 1);
    return form;
}

template <class R>
void unpack(const R& r, std::span<const TextBinding> text, std::span<const IntBinding> numbers,
            FormFields& form) {
    // Must come before the assignments below, which index the form without a check.
    sized(form);
    // Into the strings the form holds already: a long field reuses its storage.
    for (const auto& b : text) form[b.form].assign(r.view(b.field));
    for (const auto& b : numbers) form[b.form] = numberLine(r.get(b.field));
}

// Every number is converted before the first byte changes, so an overflow leaves the record
// as it was.
template <class R>
R pack(R r, std::span<const TextBinding> text, std::span<const IntBinding> numbers,
       const FormFields& form) {
    // Room for 32 numbers; the longest table passed in, kGroupNumbers, has 27. A table with more
    // than 32 entries would need a larger array here.
    std::array<std::int16_t, 32> values{};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        values[i] = formNumber(at(form, numbers[i].form));
    // The record is a copy of the caller's image, so stored fields that have no binding keep their
    // old contents, and the caller's image changes only when it takes the result.
    for (const auto& b : text) r.set(b.field, at(form, b.form));
    for (std::size_t i = 0; i < numbers.size(); ++i) r.set(numbers[i].field, values[i]);
    return r;
}

// The first letter tells an emptied record (D) from a fresh one (I). A later store through the
// form keeps these flags unless something stamps the image.
const char* resetFlags(const LinkMode& mode) {
    return mode.PedMode == PedMode::Emptying ? "D..." : "I...";
}

// Whether new records point back at the current PED record (an emptied person's, or those
// that complete a set cut short), rather than at the set being added.
bool pointsAtCurrent(const LinkMode& mode) {
    return mode.PedMode == PedMode::Emptying || mode.PedMode == PedMode::Completing;
}

// Negative numbers down to -32768 pass, because stored fields are signed; a caller that needs a
// record number has to test for that itself, as nextRecord does.
std::int16_t checked(long value) {
    if (value < -32768 || value > kMaxRecord) throw BasicError(kOverflow);
    return static_cast<std::int16_t>(value);
}

// The number an append gets: count + 1, which must be a record number.
int nextRecord(int count) {
    // A count of -1 gives 0 and is refused as a bad record number, while a count already at
    // kMaxRecord fails in checked with an overflow.
    const int n = checked(count + 1);
    if (n < 1) throw BasicError(kBadRecordNumber);
    return n;
}

// Cuts or pads with blanks to exactly the width: "abc" at width 5 becomes "abc" and two blanks.
std::string fit(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

bool inRange(int n, int count) {
    return n >= 1 && n <= count;
}

}  // namespace

// Text that is no number reads as 0, so an empty form field stores a zero pointer, not an error.
std::int16_t formNumber(std::string_view text) {
    return checked(integerValue(text));
}

std::string dateFormatFor(const Lines& pi, const Lines& di) {
    return switchOn(di(2)) ? di(1) : pi(13);
}

char fillCharFor(std::string_view di41) {
    return di41 == "B" ? ' ' : '.';
}

// The known masks are ten characters wide, two of them by trailing blanks. An unknown value gives
// an empty mask, which emptyDateFor turns into ten blanks.
std::string dateMask(std::string_view value) {
    if (value == "1") return "MM-DD-YYYY";
    if (value == "2") return "DD/MM/YYYY";
    if (value == "3") return "DDMMMYYYY ";
    if (value == "4") return "YYYYMMDD  ";
    return "";
}

// "D" and "B" win over the mask; with other values the empty date shows the mask itself, such as
// MM-DD-YYYY.
std::string emptyDateFor(std::string_view dateMask, std::string_view di42) {
    if (di42 == "D") return std::string(10, '.');
    if (di42 == "B") return std::string(10, ' ');
    return fit(dateMask, 10);
}

std::string lineTemplateFor(std::string_view di41) {
    return di41 == "B" ? std::string(60, ' ') : std::string(kDotLineTemplate);
}

std::string clearTemplateFor(std::string_view lineTemplate, std::string_view pi86) {
    return pi86 == "Y" ? std::string(60, ' ') : std::string(lineTemplate);
}

// Builds four characters: A, one for the month and the last two digits of the year. 10-05-2024
// gives AO24 and 03-05-2024 gives A324.
std::string updateStampFor(std::string_view systemDate) {
    // Padding to ten characters keeps the fixed positions read below in bounds when the date is
    // short.
    const std::string date = fit(systemDate, 10);
    const std::string_view months = "123456789OND";
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    // A month outside 1 to 12 can't index the letters, so the second character of the date stands
    // in for it.
    const char m = month >= 1 && month <= 12 ? months[month - 1] : date[1];
    return std::string("A") + m + date.substr(8, 2);
}

// Turns the raw settings lines into the values that new records are filled with. The standard
// pointers stay as text here; they become numbers in standardPointer and are judged by
// standardPointerFault.
RecordSettings makeRecordSettings(const Lines& pi, const Lines& di, std::string_view systemDate) {
    RecordSettings s;
    s.FillChar = fillCharFor(di(41));
    s.EmptyDate = emptyDateFor(dateMask(dateFormatFor(pi, di)), di(42));
    s.LineTemplate = lineTemplateFor(di(41));
    s.UpdateStamp = updateStampFor(systemDate);
    s.DefaultPrintFlag = di(10);
    s.DefaultSex = di(11);
    s.DateLabelSet = di(35);
    s.StandardPby = di(37);
    s.StandardCom = {di(38), di(39), di(40)};
    s.UseStandardPby = pi(91) == "Y";
    s.UseStandardCom = pi(92) == "Y";
    return s;
}

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

void Database::openDatabaseFiles(const DosFiles& files, std::string_view prefix,
                                 FileAccess access) {
    const std::string base(prefix);
    journal_ = std::make_unique<Journal>(files, prefix);
    // The old file object goes before the new one is opened; assigning alone would open the new
    // one while the old still existed. If the open throws, this pointer stays null and using the
    // file raises error 52.
    pedFile_.reset();
    pedFile_ = files.openRecords(base + ".PED", PedRecord::kLength, access);
    grpFile_.reset();
    grpFile_ = files.openRecords(base + ".GRP", FamilyGroupRecord::kLength, access);
    adrFile_.reset();
    adrFile_ = files.openRecords(base + ".ADR", AdrRecord::kLength, access);
}

RecordFile& Database::file(const std::unique_ptr<RecordFile>& f) const {
    if (!f) throw BasicError(kBadFileNumber);
    return *f;
}

RecordFile& Database::file(RecordFileKind f) const {
    // Indexed by the value of the enumerator, so the order here must follow that of
    // RecordFileKind, as in kRecordLengths and kCounts.
    static constexpr std::array kFiles = {&Database::pedFile_, &Database::grpFile_,
                                          &Database::adrFile_};
    return file(this->*kFiles[static_cast<std::size_t>(f)]);
}

// Asking again for the path already locked succeeds without a new attempt. For another path the
// old lock is given up first, so a failure leaves no lock held at all.
bool Database::lockDatabase(const DosFiles& files, std::string_view prefix) {
    const auto path = files.resolve(std::string(prefix) + ".PED");
    if (lock_ && lock_->path() == path) return true;
    lock_.reset();
    lock_ = FileLock::tryLock(path);
    return lock_ != nullptr;
}

// ---- reads and writes, saves and the journal ----

namespace {

constexpr std::array kRecordLengths = {PedRecord::kLength, FamilyGroupRecord::kLength,
                                       AdrRecord::kLength};

int recordLength(RecordFileKind f) {
    return kRecordLengths[static_cast<std::size_t>(f)];
}

// Fits a record into the space given: a longer one is cut, and the rest of a larger space is set
// to zero so no stale bytes remain.
void copyRecord(const std::vector<std::uint8_t>& from, std::span<std::uint8_t> out) {
    const std::size_t n = std::min(out.size(), from.size());
    std::copy_n(from.begin(), n, out.begin());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0);
}

// The records of `writes` in file f that lie in a run read from record `first` on.
void patchRun(const SaveWrites* writes, RecordFileKind f, int first, std::span<std::uint8_t> run) {
    if (!writes) return;
    const auto length = static_cast<std::size_t>(recordLength(f));
    for (const auto& w : writes->records()) {
        if (w.file != f || w.number < first) continue;
        // Byte position inside the run: with a run starting at record 5, record 7 lies two record
        // lengths in. The run may end partway through a record, so the copy is cut to what is
        // left.
        const auto at = static_cast<std::size_t>(w.number - first) * length;
        if (at < run.size())
            copyRecord(w.bytes, run.subspan(at, std::min(length, run.size() - at)));
    }
}

// The byte just past the highest-numbered record waiting for this file. Records count from 1, so
// record 3 ends at three record lengths; no writes give 0.
std::int64_t extentOf(const SaveWrites* writes, RecordFileKind f) {
    std::int64_t end = 0;
    if (writes)
        for (const auto& w : writes->records())
            if (w.file == f)
                end = std::max<std::int64_t>(end, std::int64_t{w.number} * recordLength(f));
    return end;
}

// The records written to the files with one write each, every file written synced.
void applyWrites(const SaveWrites& writes, const std::function<RecordFile&(RecordFileKind)>& file) {
    std::array<bool, 3> touched{};
    for (const auto& w : writes.records()) {
        file(w.file).write(w.number, w.bytes);
        touched[static_cast<std::size_t>(w.file)] = true;
    }
    // Syncing waits until the last record is written, so a file with many records is synced once.
    for (auto f : kRecordFiles)
        if (touched[static_cast<std::size_t>(f)]) file(f).sync();
}

}  // namespace

// A file as a reader sees it: the file with the overlay and the open save over it.
class RecordSource {
public:
    // Keeps references only, so it must not outlive the database or a reopening of its files.
    // Construction fails with error 52 when the file isn't open.
    RecordSource(const Database& db, RecordFileKind f) : db_(db), f_(f), file_(db.file(f)) {}
    int recordLength() const { return file_.recordLength(); }
    std::int64_t size() const {
        // Records still waiting in a save or overlay can lie past the end of the file; without
        // them in the size, a scan would stop before reaching them.
        return std::max(
            {file_.size(), extentOf(db_.overlay_.get(), f_), extentOf(db_.save_.get(), f_)});
    }
    void readRun(int n, std::span<std::uint8_t> out) const {
        file_.readRun(n, out);
        // The order decides which bytes win: the overlay covers the file, and the open save covers
        // both.
        patchRun(db_.overlay_.get(), f_, n, out);
        patchRun(db_.save_.get(), f_, n, out);
    }

private:
    const Database& db_;
    RecordFileKind f_;
    const RecordFile& file_;
};

// A smaller buffer gets the start of the record, a larger one is filled up with zeros. Numbers
// below 1 are refused before the file is touched.
void Database::readRecordBytes(RecordFileKind f, int n, std::span<std::uint8_t> out) const {
    if (n < 1) throw BasicError(kBadRecordNumber);
    const RecordSource source(*this, f);
    const auto length =
        std::min<std::size_t>(out.size(), static_cast<std::size_t>(source.recordLength()));
    source.readRun(n, out.first(length));
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(length), out.end(), 0);
}

// The bytes are taken as an R without looking at the type they carry. Callers for which the kind
// matters test recordType themselves.
template <class R>
R Database::read(RecordFileKind f, int n) const {
    R r;
    readRecordBytes(f, n, r.bytes);
    return r;
}

void Database::writeRecordBytes(RecordFileKind f, int n, std::span<const std::uint8_t> bytes) {
    if (n < 1) throw BasicError(kBadRecordNumber);
    if (overlay_) throw BasicError(kPermissionDenied);  // a reader's view writes nothing
    // Inside an open save this only adds a nesting level, and the record waits for the outermost
    // commit. Standing alone, it becomes a save of one record and is written at once.
    Save save(*this);
    save_->put(f, n, bytes);
    save.commit();
}

Database::Save::Save(Database& db) : db_(db) {
    db_.beginSave();
}

// Leaving the scope without commit, for example through an exception, abandons the save. That path
// returns from endSave before anything is written to the files.
Database::Save::~Save() {
    if (!done_) db_.endSave(false);
}

// The store is kept on the database until the outermost save ends; a second call within the same
// save replaces the first.
void Database::Save::storeCounts(CountStore store) {
    db_.countStore_ = std::move(store);
}

void Database::Save::commit() {
    // Set before endSave, which can throw. Otherwise the destructor would end the same level a
    // second time and upset the nesting depth.
    done_ = true;
    db_.endSave(true);
}

void Database::beginSave() {
    // Only the outermost level sets anything up; inner ones share its writes, its starting counts
    // and its fate.
    if (saveDepth_++ > 0) return;
    save_ = std::make_unique<SaveWrites>();
    saveAbandoned_ = false;
    // Appending raises the counts before the save is committed, so these are what a failed or
    // abandoned save goes back to.
    countsAtSave_ = counts();
    countStore_.reset();
}

void Database::endSave(bool commit) {
    // One abandoned level spoils the whole save, even if the outer levels commit, because its
    // records are already mixed with theirs.
    saveAbandoned_ |= !commit;
    if (--saveDepth_ > 0) return;
    // The writes leave save_ before the commit starts, so reads no longer see them as pending, and
    // a commit that throws leaves no open save behind.
    const std::unique_ptr<SaveWrites> writes = std::move(save_);
    std::optional<CountStore> store;
    store.swap(countStore_);
    if (saveAbandoned_) {
        setCounts(countsAtSave_);
        return;
    }
    try {
        // The count lines travel with the records, so the journal holds them too and finishJournal
        // can store them after an interrupted save.
        if (store) writes->counts = store->lines();
        commitWrites(*writes, store ? store->write : std::function<void()>{});
    } catch (...) {
        setCounts(countsAtSave_);
        throw;
    }
}

// The records a save writes over, as they were, and each file's length before it.
struct Database::Undo {
    SaveWrites records;  // those the files held before the save
    // Stays empty for a file the save doesn't write; restore leaves such a file alone.
    std::array<std::optional<std::int64_t>, 3> sizes;

    // Must run before the first write, since it reads the old contents from the files themselves.
    static Undo before(const SaveWrites& writes, const Database& db) {
        Undo u;
        for (const auto& w : writes.records()) {
            const RecordFile& f = db.file(w.file);
            auto& size = u.sizes[static_cast<std::size_t>(w.file)];
            if (!size) size = f.size();
            // A record starting at or past the old end has no earlier contents. In a file of ten
            // whole records, record 10 is kept and record 11 is skipped; cutting the file back
            // removes it.
            if (std::int64_t{w.number - 1} * f.recordLength() >= *size) continue;
            std::vector<std::uint8_t> was(static_cast<std::size_t>(f.recordLength()));
            f.read(w.number, was);
            u.records.put(w.file, w.number, was);
        }
        return u;
    }
    void restore(const Database& db) const {
        // Old records go back before the cut, because a record that was incomplete at the old end
        // is written here at full length. Truncating afterwards restores the exact size.
        applyWrites(records, [&](RecordFileKind f) -> RecordFile& { return db.file(f); });
        for (auto f : kRecordFiles)
            if (const auto& size = sizes[static_cast<std::size_t>(f)]) {
                db.file(f).truncate(*size);
                // Needed after the cut: applyWrites syncs only files that got a record back, and a
                // file that was merely extended is not among them.
                db.file(f).sync();
            }
    }
};

// Either brings the records and counts to the files together or tries to put the files back and
// throws. One record without counts takes the short way; one record with counts is already two
// writes and goes through the journal.
void Database::commitWrites(const SaveWrites& writes, const std::function<void()>& storeCounts) {
    // A save that could not be undone earlier is undone now. If that fails again it throws, so
    // nothing new is written on top of a half-written save.
    retryUndo();
    const auto& records = writes.records();
    // A journal left over from a completed save would be replayed at the next start and could put
    // old bytes over this record. While one is left, even a single record goes through the
    // journal, which then describes the newest save.
    if (records.size() + (storeCounts ? 1 : 0) <= 1 && !journalLeft_) {
        // One record is one write, whole or not at all; the counts alone are one rewrite.
        for (const auto& w : records) file(w.file).write(w.number, w.bytes);
        if (storeCounts) storeCounts();
        return;
    }
    // The old contents are read before the journal is written, so a failed read stops the save
    // with the record files untouched.
    const Undo undo = Undo::before(writes, *this);
    // The whole journal has to exist before the first record changes; finishJournal depends on
    // that to complete a save that stopped halfway.
    journal_->write(writes);
    try {
        applyWrites(writes, [this](RecordFileKind f) -> RecordFile& { return file(f); });
        if (storeCounts) storeCounts();
    } catch (...) {
        try {
            undo.restore(*this);
            journal_->remove();
        } catch (const BasicError&) {
            // The journal stays for the next start; this run undoes the save before it writes.
            undo_ = std::make_unique<Undo>(undo);
        }
        // Raises the error that stopped the save, not the one from a failed undo, which the inner
        // handler has already dealt with.
        throw;
    }
    try {
        journal_->remove();
        journalLeft_ = false;
    } catch (const BasicError&) {
        journalLeft_ = true;  // the save is complete all the same
    }
}

void Database::retryUndo() {
    if (!undo_) return;
    // If this throws, undo_ is still held and the next save tries again.
    undo_->restore(*this);
    undo_.reset();
    journal_->remove();
}

// To be called after the files are opened and before other work on them. It reports nothing found,
// a dropped journal or a completed one, and in the last case hands back any count lines.
JournalEnd Database::finishJournal() {
    if (!journal_) throw BasicError(kBadFileNumber);
    PendingJournal pending = journal_->pending();
    if (!pending.present) return {};
    // An incomplete journal means the save stopped while writing it, before any record was
    // changed, so dropping it leaves the files as they were before that save.
    if (!pending.whole) {
        journal_->remove();
        return {JournalFound::Dropped, std::nullopt};
    }
    // Whole records go to fixed numbers, so repeating this does no harm. If it is interrupted, the
    // journal is still there and the next start does it again, which is why the journal is removed
    // last.
    applyWrites(pending.writes, [this](RecordFileKind f) -> RecordFile& { return file(f); });
    if (pending.writes.counts) journal_->storeCountLines(*pending.writes.counts);
    journal_->remove();
    return {JournalFound::Completed, pending.writes.counts};
}

// Replaces any earlier overlay. From here on reads show these records over the files, and
// writeRecordBytes refuses with a permission error.
void Database::overlay(SaveWrites writes) {
    overlay_ = std::make_unique<SaveWrites>(std::move(writes));
}

// ---- add sets and counts ----

namespace {

// A scan reads this much of a file at a time, in whole records.
constexpr int kScanReadBytes = 64 * 1024;

// The records after record `from` up to the first one never written (with `pastGaps`, up to the
// file's end), and no further than the last record number: the number of the last written one
// (`from` when there is none), or none when `counted` ended the scan. A long file costs one read
// for each run of records.
std::optional<int> scanRecords(const RecordSource& f, int from,
                               const Database::RecordCounted& counted, bool pastGaps) {
    const auto length = static_cast<std::size_t>(f.recordLength());
    const std::int64_t size = f.size();
    // At least one record a time, even if a record were longer than the read size.
    const int perRead = std::max(1, kScanReadBytes / f.recordLength());
    std::vector<std::uint8_t> run(static_cast<std::size_t>(perRead) * length);
    int n = from, last = from;
    // Record n + 1 starts at n record lengths, so a last record that is only partly in the file is
    // still looked at.
    while (n < kMaxRecord && static_cast<std::int64_t>(n) * f.recordLength() < size) {
        const auto records = static_cast<std::size_t>(std::min(perRead, kMaxRecord - n));
        // The run can reach past the end of the file. The scan counts on records there starting
        // with a zero byte, as unwritten ones do.
        f.readRun(n + 1, std::span(run).first(records * length));
        for (std::size_t i = 0; i < records; ++i) {
            ++n;
            // The first byte is the record type, and zero marks a record never written. With types
            // P, P, 0, P from the start, the scan gives 2, or 4 with pastGaps.
            if (run[i * length] == 0) {
                if (!pastGaps) return last;
                continue;
            }
            last = n;
            if (counted && !counted(n)) return std::nullopt;
        }
    }
    return last;
}

}  // namespace

// The order of the three is fixed because each record links to the others by count. With counts
// 10, 5 and 7, the person becomes 11; the group 6 points to person PedCount = 11 and address
// AdrCount + 1 = 8; the address 8 then points to group GrpCount = 6. If a step fails, the save is
// abandoned and the counts go back.
void Database::appendSet(const LinkMode& mode, char groupType, const CountStore& counts) {
    Save save(*this);
    if (mode.PedMode == PedMode::Adding) appendPed(mode);
    if (mode.WithGroup) appendGroup(mode, groupType);
    if (mode.WithAddress) appendAdr(mode);
    save.storeCounts(counts);
    save.commit();
}

namespace {
constexpr std::array kCounts = {&Database::PedCount, &Database::GrpCount, &Database::AdrCount};
}  // namespace

int Database::count(RecordFileKind f) const {
    return this->*kCounts[static_cast<std::size_t>(f)];
}

void Database::setCount(RecordFileKind f, int n) {
    this->*kCounts[static_cast<std::size_t>(f)] = n;
}

// Counting from the first record stops at the first gap and may give less than the count held. The
// other rule starts after the count held, looks across gaps and never gives less. The result is
// empty only when the callback ended the scan.
std::optional<int> Database::countInFile(RecordFileKind f, CountRule rule,
                                         const RecordCounted& counted) const {
    const RecordSource source(*this, f);
    if (rule == CountRule::FromFirstRecord) return scanRecords(source, 0, counted, false);
    const int held = count(f);
    const int from = std::max(held, 0);
    const auto n = scanRecords(source, from, counted, true);
    // Returns the held count itself when nothing new is found, since a negative one was raised to
    // 0 for the scan: with -1 held and no records, the answer is -1, not 0.
    return n && *n == from ? held : n;
}

RecordCounts Database::countsInFiles() const {
    // Without a callback the scan can't be ended early, so there is always a value to take.
    const auto grown = [this](RecordFileKind f) { return *countInFile(f, CountRule::GrowOnly); };
    return {grown(RecordFileKind::Ped), grown(RecordFileKind::Grp), grown(RecordFileKind::Adr)};
}

// Gives the persons after pedCountWas, up to PedCount, the group and address records their
// pointers name but the files lack. PedCount must already include those persons. Returns the
// numbers of the persons that were changed.
std::vector<int> Database::completeCutShortSets(int pedCountWas) {
    const LinkMode completing{PedMode::Completing, false, false};
    // A pointer beyond the counts as the files gave them names a record never written, or
    // one given to an earlier person here: each person gets one of its own.
    const int grpCounted = GrpCount, adrCounted = AdrCount;
    std::vector<int> given;
    for (int n = std::max(pedCountWas, 0) + 1; n <= PedCount && n <= kMaxRecord; ++n) {
        PedRecord r = readPed(n);
        // Compared with the counts at entry, not the growing ones. With 5 groups and two persons
        // both pointing to 6, the first gets 6 and the second 7; against the raised count the
        // second would pass as complete and share the first one's group.
        const bool group = r.get(P::GrpPointer) > grpCounted;
        const bool address = r.get(P::AdrPointer) > adrCounted;
        if (!group && !address) continue;
        if (group) r.set(P::GrpPointer, checked(nextRecord(GrpCount)));
        if (address) r.set(P::AdrPointer, checked(nextRecord(AdrCount)));
        // The person is written first because newGroup and newAdr take pedNumber_ and the person's
        // pointers for the links back.
        writeCurrent(RecordFileKind::Ped, n, r, ped_, pedNumber_);
        if (group) {
            GrpCount = grpPointer();
            writeCurrent(RecordFileKind::Grp, GrpCount, newGroup(completing, GrpCount, "I..."),
                         group_, groupNumber_);
            groupType_ = 'G';
        }
        if (address) {
            AdrCount = adrPointer();
            writeCurrent(RecordFileKind::Adr, AdrCount, newAdr(completing, AdrCount, "I..."), adr_,
                         adrNumber_);
        }
        given.push_back(n);
    }
    return given;
}

// ---- PED ----

bool Database::loadPed(int n, FormFields& form) {
    ped_ = read<PedRecord>(RecordFileKind::Ped, n);
    pedNumber_ = n;
    unpack(ped_, kPedText, kPedNumbers, form);
    // No stored value is bound to these two fields, so they are blanked or they would keep what
    // the form held before.
    form[54] = form[57] = " ";
    // False means the record was never written; the form and the current record have been replaced
    // all the same.
    return ped_.recordType() != 0;
}

// Leaves the current person alone, unlike loadPed, so it suits looking at other records in
// between.
PedRecord Database::readPed(int n) const {
    return read<PedRecord>(RecordFileKind::Ped, n);
}

void Database::readRun(RecordFileKind f, int n, std::span<std::uint8_t> out) const {
    RecordSource(*this, f).readRun(n, out);
}

void Database::storePed(const FormFields& form) {
    // Starts from the image in memory, so edit flags and other values not on the form survive.
    PedRecord r = pack(ped_, kPedText, kPedPacked, form);
    r.set(PedRecord::RecNo, checked(pedNumber_));
    write(RecordFileKind::Ped, pedNumber_, r);
    // The image changes only after the write has succeeded.
    ped_ = r;
}

namespace {

PedRecord newPed(const RecordSettings& s, int number, const char* flags, int grp, int adr) {
    // The extension text below needs dates of exactly ten characters: two of them and twelve dots
    // make 32, which puts the filler at position 33.
    const std::string empty = fit(s.EmptyDate, 10);
    auto fill = [&](int n) { return std::string(n, s.FillChar); };
    PedRecord r;
    r.setRecordType('P');
    r.set(P::EditFlags, flags);
    r.set(P::Sex, s.DefaultSex);
    r.set(P::FirstName, fill(12));
    r.set(P::MiddleName, fill(10));
    r.set(P::LastName, fill(14));
    for (auto f : {P::BirthDate, P::MarriageDate1, P::DeathDate}) r.set(f, empty);
    r.set(P::BirthTown, fill(18));
    r.set(P::BirthCounty, fill(10));
    r.set(P::BirthStateCountry, fill(14));
    r.set(P::DeathTown, fill(18));
    r.set(P::DeathCounty, fill(10));
    r.set(P::DeathStateCountry, fill(14));
    r.set(P::ExtraField1, fill(14));
    // The area is laid down as text first; the integers then cover its middle, leaving the
    // "filler" at positions 33-38.
    r.set(P::PedExtension, empty + empty + "............filler");
    for (auto f : {P::Spouse1Rec, P::Spouse2Rec, P::Spouse3Rec, P::PedigreeChartNo,
                   P::PersonNoOnChart, P::OnPedigreeChartNo})
        r.set(f, 0);
    r.set(P::RecNo, checked(number));
    r.set(P::GrpPointer, checked(grp));
    r.set(P::AdrPointer, checked(adr));
    return r;  // father and mother are 0 from the zeroed image
}

}  // namespace

int Database::appendPed(const LinkMode& mode) {
    const int n = nextRecord(PedCount);
    // The set's group and address records take the next numbers of their files: a count that
    // gives no record number stops the set before its first record is written.
    const int grp = mode.WithGroup ? nextRecord(GrpCount) : 0;
    const int adr = mode.WithAddress ? nextRecord(AdrCount) : 0;
    const PedRecord r = newPed(settings, n, "I...", grp, adr);
    writeCurrent(RecordFileKind::Ped, n, r, ped_, pedNumber_);
    // Raised only after the write, but before the group and address are made, since both use it as
    // their link to the person.
    PedCount = n;
    return n;
}

void Database::resetPed(const LinkMode& mode) {
    // The group and address pointers are carried over, while names, dates, spouses and parents go
    // back to their empty values.
    const PedRecord r = newPed(settings, pedNumber_, resetFlags(mode), grpPointer(), adrPointer());
    writeCurrent(RecordFileKind::Ped, pedNumber_, r, ped_, pedNumber_);
}

// Blanks the person and the group and address that belong to it as one save. A missing group or
// address is no error: the two resets then return false and change nothing.
void Database::emptyPerson() {
    const LinkMode emptying{PedMode::Emptying, false, false};
    Save save(*this);
    resetPed(emptying);
    resetGroup(emptying);
    resetAdr(emptying);
    save.commit();
}

// ---- GRP ----

void Database::loadGroup(int n, FormFields& form) {
    // The type isn't checked here, so the caller has to pass the number of a group record.
    group_ = read<FamilyGroupRecord>(RecordFileKind::Grp, n);
    groupNumber_ = n;
    groupType_ = 'G';
    unpack(group_, kGroupText, kGroupShown, form);
}

bool Database::storeGroup(const FormFields& form) {
    // The target comes from the form, not from groupNumber_, while the unbound bytes come from
    // group_. The right image must therefore be loaded or blanked beforehand.
    const int n = formNumber(at(form, 55));
    // Stops a wrong number in field 55 from laying a group over a prepared-by or comment record.
    if (!inRange(n, GrpCount) || isPreparedByOrComment(groupRecordType(n))) return false;
    writeCurrent(RecordFileKind::Grp, n, pack(group_, kGroupText, kGroupNumbers, form), group_,
                 groupNumber_);
    groupType_ = 'G';
    return true;
}

FamilyGroupRecord Database::newGroup(const LinkMode& mode, int number, const char* flags) const {
    const RecordSettings& s = settings;
    const std::string empty = fit(s.EmptyDate, 10);
    auto fill = [&](int n) { return std::string(n, s.FillChar); };
    const bool datedExtras = s.DateLabelSet == "LDS" || s.DateLabelSet == "DAT";

    // Modes that match neither branch leave both links at 0.
    int pedBack = 0, adrBack = 0;
    if (pointsAtCurrent(mode)) {
        pedBack = pedNumber_;
        adrBack = adrPointer();
    } else if (mode.PedMode == PedMode::Adding) {
        pedBack = PedCount;
        // The group is written before its address, so the address number is one past the present
        // count.
        adrBack = mode.WithAddress ? AdrCount + 1 : 0;
    }

    FamilyGroupRecord r;
    r.setRecordType('G');
    r.set(G::EditFlags, flags);
    r.set(G::RecNo, checked(number));
    for (auto f : {G::ReligiousDate1, G::ReligiousDate2, G::BuriedDate}) r.set(f, empty);
    r.set(G::ReligiousTown, fill(18));
    r.set(G::ReligiousCounty, fill(10));
    r.set(G::ReligiousStateCountry, fill(10));  // the last 4 of its 14 bytes are blanks
    r.set(G::MarriageTown, fill(18));
    r.set(G::MarriageCounty, fill(10));
    r.set(G::MarriageStateCountry, fill(14));
    r.set(G::BuriedTown, fill(18));
    r.set(G::BuriedCounty, fill(10));
    r.set(G::BuriedStateCountry, fill(14));
    for (auto f : {G::ExtraField3, G::ExtraField5, G::ExtraField7}) r.set(f, fill(10));
    for (auto f : {G::ExtraField2, G::ExtraField4, G::ExtraField6})
        r.set(f, datedExtras ? empty : fill(10));
    // Without the switch the pointers stay 0 from the zeroed image, meaning no record designated.
    if (s.UseStandardPby) r.set(G::PbyPointer, standardPointer(s.StandardPby));
    if (s.UseStandardCom) {
        r.set(G::Com1Pointer, standardPointer(s.StandardCom[0]));
        r.set(G::Com2Pointer, standardPointer(s.StandardCom[1]));
        r.set(G::Com3Pointer, standardPointer(s.StandardCom[2]));
    }
    r.set(GroupBackPointerView::PedBackPointer, checked(pedBack));
    r.set(GroupBackPointerView::AdrBackPointer, checked(adrBack));
    return r;
}

// Appends one record to the group file; type P or C lays another layout over it, and any other
// type leaves a plain group. Each kind starts from a full group image.
int Database::appendGroup(const LinkMode& mode, char type) {
    const int n = nextRecord(GrpCount);
    const FamilyGroupRecord g = newGroup(mode, n, "I...");
    write(RecordFileKind::Grp, n, g);
    groupNumber_ = n;
    if (type == 'P') {
        PreparedByRecord p;
        // Copying the bytes keeps the flags, the record number and the back pointers; only the
        // type and the kind's own fields are set anew.
        p.bytes = g.bytes;
        p.setRecordType('P');
        for (const auto& b : kPbyText) p.set(b.field, settings.LineTemplate);
        p.set(PB::OwnerGrpRec, 0);
        write(RecordFileKind::Grp, n, p);
        pby_ = p;
        pbyNumber_ = n;
        // No owner yet: storePreparedBy writes this value into the record, and loadPreparedBy
        // replaces it with the person's group.
        pbyOwner_ = 0;
        groupType_ = 'P';
    } else if (type == 'C') {
        CommentRecord c;
        c.bytes = g.bytes;
        c.setRecordType('C');
        for (auto field :
             {CommentRecord::SourcesA, CommentRecord::OthMarrA, CommentRecord::NecExplA,
              CommentRecord::SourcesB, CommentRecord::NecExplB, CommentRecord::OthMarrB})
            c.set(field, settings.LineTemplate);
        for (auto field :
             {CommentRecord::OwnerGrpRec, CommentRecord::LineNoA, CommentRecord::LineNoB})
            c.set(field, 0);
        write(RecordFileKind::Grp, n, c);
        com_[0] = c;
        // Only the first slot is filled, so a following storeComments writes this one record and
        // stops.
        comNumber_ = {n, 0, 0};
        groupType_ = 'C';
    } else {
        group_ = g;
        groupType_ = 'G';
    }
    GrpCount = n;
    return n;
}

// Gives 0 when there is no group record to blank, which resetGroup reports as false.
int Database::groupToReset() const {
    const int n = grpPointer();
    // A pointer damaged to name a prepared-by or comment record, which other group records may
    // share, must not blank it.
    return inRange(n, GrpCount) && !isPreparedByOrComment(groupRecordType(n)) ? n : 0;
}

bool Database::resetGroup(const LinkMode& mode) {
    const int n = groupToReset();
    if (n == 0) return false;
    writeCurrent(RecordFileKind::Grp, n, newGroup(mode, n, resetFlags(mode)), group_, groupNumber_);
    groupType_ = 'G';
    return true;
}

void Database::blankGroupImage(FormFields& form) {
    // Number 0 marks an image that has no record in the file. Nothing is written until storeGroup
    // finds a valid number in field 55.
    group_ = newGroup(LinkMode{}, 0, "I...");
    groupNumber_ = 0;
    groupType_ = 'G';
    unpack(group_, kGroupText, kGroupShown, form);
}

// Reads the record afresh without touching the current group. A number outside the file's count
// gives 0, as a record never written does.
std::uint8_t Database::groupRecordType(int n) const {
    if (!inRange(n, GrpCount)) return 0;
    return read<FamilyGroupRecord>(RecordFileKind::Grp, n).recordType();
}

// The back pointer lies at the same place whatever kind of group record it is, so the type need
// not be known. Persons have no owner and give 0.
int Database::ownerOf(RecordFileKind f, int n) const {
    if (!inRange(n, count(f))) return 0;
    if (f == RecordFileKind::Grp)
        return read<FamilyGroupRecord>(f, n).get(GroupBackPointerView::PedBackPointer);
    if (f == RecordFileKind::Adr)
        return read<AdrRecord>(f, n).get(AdrBackPointerView::PedBackPointer);
    return 0;
}

bool Database::namesRecordOfType(std::string_view text, char type) const {
    const long n = integerValue(text);
    // Zero is accepted because it means no record is named. The range is tested on the long value,
    // before the cast to int could change it.
    return n == 0 || (n >= 1 && n <= GrpCount && groupRecordType(static_cast<int>(n)) == type);
}

// Gives 0 instead of throwing, so a setting such as -40000 leaves the pointer empty and doesn't
// stop a new group from being made.
std::int16_t Database::standardPointer(std::string_view text) {
    const long n = integerValue(text);
    return n < -32768 || n > kMaxRecord ? 0 : static_cast<std::int16_t>(n);
}

// Returns the number of the settings line at fault, 37 for the prepared-by record or 38 to 40 for
// the comments, and 0 when there is none. A fault in the second comment gives 39. Standards that
// are switched off aren't tested.
int Database::standardPointerFault() const {
    if (settings.UseStandardPby && !namesRecordOfType(settings.StandardPby, 'P')) return 37;
    if (!settings.UseStandardCom) return 0;
    for (int i = 0; i < 3; ++i)
        if (!namesRecordOfType(settings.StandardCom[static_cast<std::size_t>(i)], 'C'))
            return 38 + i;
    return 0;
}

// ---- P and C ----

bool Database::loadPreparedBy(FormFields& form) {
    // Nothing is written through a pointer that was not read.
    pbyNumber_ = 0;
    // The pointer comes from the group in memory, so the person's group has to be loaded first.
    const int n = group_.get(G::PbyPointer);
    if (!inRange(n, GrpCount)) return false;
    const auto r = read<PreparedByRecord>(RecordFileKind::Grp, n);
    // Anything but a P record would be overwritten with prepared-by lines on the next store.
    if (r.recordType() != 'P') return false;
    pby_ = r;
    pbyNumber_ = n;
    // Remembered now and written into the record when it is stored, so a shared record names the
    // group through which it was last loaded and stored.
    pbyOwner_ = grpPointer();
    groupNumber_ = n;
    groupType_ = 'P';
    unpack(pby_, kPbyText, std::span<const IntBinding>(), form);
    form[1] = numberLine(pby_.get(PB::RecNo));
    return true;
}

bool Database::storePreparedBy(const FormFields& form) {
    // Refuses when the last load failed, since the image would then belong to another record.
    if (pbyNumber_ < 1) return false;
    PreparedByRecord r = pack(pby_, kPbyText, {}, form);
    r.set(PB::OwnerGrpRec, checked(pbyOwner_));
    r.set(PB::EditFlags, settings.UpdateStamp);
    write(RecordFileKind::Grp, pbyNumber_, r);
    pby_ = r;
    groupNumber_ = pbyNumber_;
    groupType_ = 'P';
    return true;
}

// Slot and number change only on success; loadComments clears the numbers first so that a failed
// slot reads as 0.
bool Database::readComment(int slot, int n) {
    if (!inRange(n, GrpCount)) return false;
    const auto r = read<CommentRecord>(RecordFileKind::Grp, n);
    // A pointer to another kind of record must not get comment lines written over it.
    if (r.recordType() != 'C') return false;
    com_[slot] = r;
    comNumber_[slot] = n;
    return true;
}

bool Database::loadComments(FormFields& form) {
    using C = CommentRecord;
    const int pointers[3] = {group_.get(G::Com1Pointer), group_.get(G::Com2Pointer),
                             group_.get(G::Com3Pointer)};
    comNumber_ = {0, 0, 0};
    if (!readComment(0, pointers[0])) return false;
    // The third record is tried only when the second was read, which keeps the filled slots
    // without gaps. storeComments relies on that and stops at the first empty one.
    if (readComment(1, pointers[1])) readComment(2, pointers[2]);

    sized(form);
    form[1] = numberLine(pointers[0]) + numberLine(pointers[1]) + numberLine(pointers[2]);
    for (int k = 0; k < 3; ++k) {
        const int a = 2 * k, b = 2 * k + 1;
        if (comNumber_[k] == 0) {
            for (int line : {a, b}) {
                form[kSourcesField + line] = kNotDesignated[k][0];
                form[kOthMarrField + line] = kNotDesignated[k][1];
                form[kNecExplField + line] = kNotDesignated[k][2];
            }
            continue;
        }
        const C& r = com_[k];
        // The 55th character of a sources line is not taken into the form.
        form[kSourcesField + a] = r.get(C::SourcesA).substr(0, 54);
        form[kSourcesField + b] = r.get(C::SourcesB).substr(0, 54);
        form[kOthMarrField + a] = r.get(C::OthMarrA);
        std::string othMarrB = r.get(C::OthMarrB);
        // Characters outside the printable range 32 to 126 become dots in the form; the first five
        // are passed through unchanged.
        for (std::size_t i = 5; i < othMarrB.size(); ++i) {
            const auto ch = static_cast<unsigned char>(othMarrB[i]);
            if (ch < 32 || ch > 126) othMarrB[i] = '.';
        }
        form[kOthMarrField + b] = othMarrB;
        form[kNecExplField + a] = r.get(C::NecExplA);
        form[kNecExplField + b] = r.get(C::NecExplB);
    }
    groupNumber_ = comNumber_[0];
    groupType_ = 'C';
    return true;
}

bool Database::storeComments(const FormFields& form) {
    using C = CommentRecord;
    if (comNumber_[0] < 1) return false;
    // One save for up to three records, so a failure on a later one doesn't leave the earlier ones
    // changed in the file.
    Save save(*this);
    // Ending at the first undesignated slot also keeps the placeholder texts in the form from
    // being stored as comments.
    for (int k = 0; k < 3 && comNumber_[k] >= 1; ++k) {
        const int a = 2 * k, b = 2 * k + 1;
        C r = com_[k];
        r.setRecordType('C');
        r.set(C::EditFlags, settings.UpdateStamp);
        r.set(C::SourcesA, at(form, kSourcesField + a));
        r.set(C::OthMarrA, at(form, kOthMarrField + a));
        r.set(C::NecExplA, at(form, kNecExplField + a));
        r.set(C::SourcesB, at(form, kSourcesField + b));
        r.set(C::NecExplB, at(form, kNecExplField + b));
        r.set(C::OthMarrB, at(form, kOthMarrField + b));
        r.set(C::OwnerGrpRec, checked(grpPointer()));
        // Line numbers count from 1 here: the second record stores 3 and 4.
        r.set(C::LineNoA, checked(a + 1));
        r.set(C::LineNoB, checked(b + 1));
        write(RecordFileKind::Grp, comNumber_[k], r);
        com_[k] = r;
    }
    save.commit();
    groupNumber_ = comNumber_[0];
    groupType_ = 'C';
    return true;
}

// ---- ADR ----

void Database::loadAdr(int n, FormFields& form) {
    adr_ = read<AdrRecord>(RecordFileKind::Adr, n);
    adrNumber_ = n;
    unpack(adr_, kAdrText, std::span<const IntBinding>(), form);
    // Field 74 has no stored value, so it is cleared of what an earlier form left there.
    form[74] = " ";
}

bool Database::storeAdr(const FormFields& form) {
    // As with groups, field 56 names the record to write, while adr_ supplies the bytes that are
    // not on the form.
    const int n = formNumber(at(form, 56));
    if (!inRange(n, AdrCount)) return false;
    AdrRecord r = pack(adr_, kAdrText, kAdrPacked, form);
    r.set(A::Filler, "fille");
    writeCurrent(RecordFileKind::Adr, n, r, adr_, adrNumber_);
    return true;
}

AdrRecord Database::newAdr(const LinkMode& mode, int number, const char* flags) const {
    const RecordSettings& s = settings;
    auto fill = [&](int n) { return std::string(n, s.FillChar); };
    const bool emptying = mode.PedMode == PedMode::Emptying;

    int pedBack = 0, grpBack = 0;
    if (pointsAtCurrent(mode)) {
        pedBack = pedNumber_;
        grpBack = grpPointer();
    } else if (mode.PedMode == PedMode::Adding) {
        pedBack = PedCount;
        // By now the group has been appended, so the count itself is its number; in newGroup the
        // address is still one ahead.
        grpBack = mode.WithGroup ? GrpCount : 0;
    }

    AdrRecord r;
    r.setRecordType('A');
    r.set(A::EditFlags, flags);
    r.set(A::RecNo, checked(number));
    // Each of the four label lines comes to 30 characters with its captions: 4 + 26, 6 + 24, 4 +
    // 10 + 6 + 10 and 7 + 7 + 4 + 12. A changed caption needs its fill changed to match.
    r.set(A::LabelLine1, "Name" + fill(26));
    r.set(A::LabelLine2, "Street" + fill(24));
    r.set(A::LabelLine3, "City" + fill(10) + " State" + fill(10));
    r.set(A::LabelLine4, "Country" + fill(7) + " Zip" + fill(12));
    r.set(A::Phone, "(...)-...-....");
    for (auto f : {A::ExtraField8, A::ExtraField9, A::ExtraField10, A::ExtraField11,
                   A::ExtraField12, A::ExtraField13})
        r.set(f, fill(14));
    r.set(AdrBackPointerView::PedBackPointer, checked(pedBack));
    r.set(AdrBackPointerView::GrpBackPointer, checked(grpBack));
    // An emptied address gets Y whatever the default in the settings is.
    r.set(A::AddressPrintFlag, emptying ? "Y" : s.DefaultPrintFlag);
    r.set(A::Filler, "fille");
    return r;
}

int Database::appendAdr(const LinkMode& mode) {
    const int n = nextRecord(AdrCount);
    const AdrRecord r = newAdr(mode, n, "I...");
    writeCurrent(RecordFileKind::Adr, n, r, adr_, adrNumber_);
    // The count follows the write, so a write that throws leaves it unchanged.
    AdrCount = n;
    return n;
}

bool Database::resetAdr(const LinkMode& mode) {
    const int n = adrPointer();
    // A person without an address, or with a pointer past the count, is left as it is.
    if (!inRange(n, AdrCount)) return false;
    writeCurrent(RecordFileKind::Adr, n, newAdr(mode, n, resetFlags(mode)), adr_, adrNumber_);
    return true;
}

void Database::blankAdrImage(FormFields& form) {
    // Like the blank group, an image without a record: storeAdr writes it only once field 56 holds
    // a number within the count.
    adr_ = newAdr(LinkMode{}, 0, "I...");
    adrNumber_ = 0;
    unpack(adr_, kAdrText, std::span<const IntBinding>(), form);
    form[74] = " ";
}

// Changes the images in memory only. The stamp reaches the files with the next storePed,
// storeGroup and storeAdr, since pack starts from these images.
void Database::markPersonUpdated() {
    ped_.set(P::EditFlags, settings.UpdateStamp);
    group_.set(G::EditFlags, settings.UpdateStamp);
    adr_.set(A::EditFlags, settings.UpdateStamp);
}

}  // namespace kl3
