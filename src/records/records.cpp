#include "records/records.h"

#include <algorithm>
#include <span>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "records/lines.h"
#include "records/numbers.h"

namespace kl3 {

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
constexpr auto kGroupShown = std::span(kGroupNumbers).first(24);

using A = AdrRecord;
constexpr TextBinding kAdrText[] = {
    {A::LabelLine1, 75},   {A::LabelLine2, 76},       {A::LabelLine3, 77},   {A::LabelLine4, 78},
    {A::Phone, 79},        {A::AddressPrintFlag, 80}, {A::ExtraField8, 68},  {A::ExtraField9, 69},
    {A::ExtraField10, 70}, {A::ExtraField11, 71},     {A::ExtraField12, 72}, {A::ExtraField13, 73},
};
constexpr IntBinding kAdrPacked[] = {
    {A::RecNo, 56}, {A::PedBackPointer, 1}, {A::GrpBackPointer, 55}};

using PB = PreparedByRecord;
constexpr TextBinding kPbyText[] = {
    {PB::Pby1Name, 2}, {PB::Pby1Street, 3}, {PB::Pby1CityStateZip, 4}, {PB::Pby1Phone, 5},
    {PB::Pby2Name, 6}, {PB::Pby2Street, 7}, {PB::Pby2CityStateZip, 8}, {PB::Pby2Phone, 9},
};

// COM form: record k (0-2) of the three holds lines 2k+1 (group A) and 2k+2 (group B).
constexpr int kSourcesField = 2, kOthMarrField = 8, kNecExplField = 14;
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

FormFields& sized(FormFields& form) {
    if (form.size() < kFormFieldCount + 1) form.resize(kFormFieldCount + 1);
    return form;
}

template <class R>
void unpack(const R& r, std::span<const TextBinding> text, std::span<const IntBinding> numbers,
            FormFields& form) {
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
    std::array<std::int16_t, 32> values{};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        values[i] = formNumber(at(form, numbers[i].form));
    for (const auto& b : text) r.set(b.field, at(form, b.form));
    for (std::size_t i = 0; i < numbers.size(); ++i) r.set(numbers[i].field, values[i]);
    return r;
}

template <class R>
void writeRecord(RecordFile& f, int n, const R& r) {
    f.write(n, r.bytes);
}

// Writes a record and makes it the current one of its kind.
template <class R>
void writeCurrent(RecordFile& f, int n, const R& r, R& current, int& currentNumber) {
    writeRecord(f, n, r);
    current = r;
    currentNumber = n;
}

const char* resetFlags(const LinkMode& mode) {
    return mode.PedMode == PedMode::Emptying ? "D..." : "I...";
}

template <class R>
R readRecord(const RecordFile& f, int n) {
    R r;
    f.read(n, r.bytes);
    return r;
}

std::int16_t checked(long value) {
    if (value < -32768 || value > kMaxRecord) throw BasicError(kOverflow);
    return static_cast<std::int16_t>(value);
}

// The number an append gets: count + 1, which must be a record number.
int nextRecord(int count) {
    const int n = checked(count + 1);
    if (n < 1) throw BasicError(kBadRecordNumber);
    return n;
}

std::string fit(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

bool inRange(int n, int count) {
    return n >= 1 && n <= count;
}

}  // namespace

std::int16_t formNumber(std::string_view text) {
    return checked(integerValue(text));
}

std::string dateFormatFor(const Lines& pi, const Lines& di) {
    return switchOn(di(2)) ? di(1) : pi(13);
}

char fillCharFor(std::string_view di41) {
    return di41 == "B" ? ' ' : '.';
}

std::string dateMask(std::string_view value) {
    if (value == "1") return "MM-DD-YYYY";
    if (value == "2") return "DD/MM/YYYY";
    if (value == "3") return "DDMMMYYYY ";
    if (value == "4") return "YYYYMMDD  ";
    return "";
}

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

std::string updateStampFor(std::string_view systemDate) {
    const std::string date = fit(systemDate, 10);
    const std::string_view months = "123456789OND";
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    const char m = month >= 1 && month <= 12 ? months[month - 1] : date[1];
    return std::string("A") + m + date.substr(8, 2);
}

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
    static constexpr std::array kFiles = {&Database::pedFile_, &Database::grpFile_,
                                          &Database::adrFile_};
    return file(this->*kFiles[static_cast<std::size_t>(f)]);
}

bool Database::lockDatabase(const DosFiles& files, std::string_view prefix) {
    const auto path = files.resolve(std::string(prefix) + ".PED");
    if (lock_ && lock_->path() == path) return true;
    lock_.reset();
    lock_ = FileLock::tryLock(path);
    return lock_ != nullptr;
}

// ---- add sets and counts ----

namespace {

// A file as it was before an add set: its length and, when the file already reached it, the
// record the set writes (count + 1).
class FileBefore {
public:
    FileBefore(RecordFile& f, int count) : file_(f), size_(f.size()), next_(count + 1) {
        if (!reached()) return;
        record_.resize(static_cast<std::size_t>(f.recordLength()));
        f.read(next_, record_);
    }
    RecordFile& file() const { return file_; }
    // Puts the file back as it was; as much of it as can be when that fails too.
    void restore() const noexcept {
        try {
            if (reached()) file_.write(next_, record_);
            file_.truncate(size_);
        } catch (const BasicError&) {
        }
    }

private:
    bool reached() const {
        return next_ >= 1 && size_ > static_cast<std::int64_t>(next_ - 1) * file_.recordLength();
    }

    RecordFile& file_;
    std::int64_t size_;
    int next_;
    std::vector<std::uint8_t> record_;
};

// A scan reads this much of a file at a time, in whole records.
constexpr int kScanReadBytes = 64 * 1024;

// The records after record `from` up to the first one never written, and no further than the
// last record number: the number of the last of them (`from` when there is none), or none when
// `counted` ended the scan. A long file costs one read for each run of records.
std::optional<int> scanRecords(const RecordFile& f, int from,
                               const Database::RecordCounted& counted) {
    const auto length = static_cast<std::size_t>(f.recordLength());
    const std::int64_t size = f.size();
    const int perRead = std::max(1, kScanReadBytes / f.recordLength());
    std::vector<std::uint8_t> run(static_cast<std::size_t>(perRead) * length);
    int n = from;
    while (n < kMaxRecord && static_cast<std::int64_t>(n) * f.recordLength() < size) {
        const auto records = static_cast<std::size_t>(std::min(perRead, kMaxRecord - n));
        f.readRun(n + 1, std::span(run).first(records * length));
        for (std::size_t i = 0; i < records; ++i) {
            if (run[i * length] == 0) return n;
            ++n;
            if (counted && !counted(n)) return std::nullopt;
        }
    }
    return n;
}

}  // namespace

void Database::appendSet(const LinkMode& mode, char groupType,
                         const std::function<void()>& storeCounts) {
    const bool ped = mode.PedMode == PedMode::Adding;
    std::vector<FileBefore> before;
    if (ped) before.emplace_back(file(pedFile_), PedCount);
    if (mode.WithGroup) before.emplace_back(file(grpFile_), GrpCount);
    if (mode.WithAddress) before.emplace_back(file(adrFile_), AdrCount);
    const RecordCounts was = counts();
    try {
        if (ped) appendPed(mode);
        if (mode.WithGroup) appendGroup(mode, groupType);
        if (mode.WithAddress) appendAdr(mode);
        for (const auto& b : before) b.file().sync();
        storeCounts();
    } catch (...) {
        for (const auto& b : before) b.restore();
        setCounts(was);
        throw;
    }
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

std::optional<int> Database::countInFile(RecordFileKind f, CountRule rule,
                                         const RecordCounted& counted) const {
    if (rule == CountRule::FromFirstRecord) return scanRecords(file(f), 0, counted);
    const int held = count(f);
    const int from = std::max(held, 0);
    const auto n = scanRecords(file(f), from, counted);
    return n && *n == from ? held : n;
}

RecordCounts Database::countsInFiles() const {
    const auto grown = [this](RecordFileKind f) { return *countInFile(f, CountRule::GrowOnly); };
    return {grown(RecordFileKind::Ped), grown(RecordFileKind::Grp), grown(RecordFileKind::Adr)};
}

// ---- PED ----

bool Database::loadPed(int n, FormFields& form) {
    ped_ = readRecord<PedRecord>(file(pedFile_), n);
    pedNumber_ = n;
    unpack(ped_, kPedText, kPedNumbers, form);
    form[54] = form[57] = " ";
    return ped_.recordType() != 0;
}

PedRecord Database::readPed(int n) const {
    return readRecord<PedRecord>(file(pedFile_), n);
}

void Database::readRun(RecordFileKind f, int n, std::span<std::uint8_t> out) const {
    file(f).readRun(n, out);
}

void Database::rewriteRecord(RecordFileKind f, int n, std::span<const std::uint8_t> bytes) {
    file(f).write(n, bytes);
}

void Database::storePed(const FormFields& form) {
    PedRecord r = pack(ped_, kPedText, kPedPacked, form);
    r.set(PedRecord::RecNo, checked(pedNumber_));
    writeRecord(file(pedFile_), pedNumber_, r);
    ped_ = r;
}

namespace {

PedRecord newPed(const RecordSettings& s, int number, const char* flags, int grp, int adr) {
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
    writeCurrent(file(pedFile_), n, r, ped_, pedNumber_);
    PedCount = n;
    return n;
}

void Database::resetPed(const LinkMode& mode) {
    const PedRecord r = newPed(settings, pedNumber_, resetFlags(mode), grpPointer(), adrPointer());
    writeCurrent(file(pedFile_), pedNumber_, r, ped_, pedNumber_);
}

void Database::emptyPerson() {
    const LinkMode emptying{PedMode::Emptying, false, false};
    resetPed(emptying);
    resetGroup(emptying);
    resetAdr(emptying);
}

// ---- GRP ----

void Database::loadGroup(int n, FormFields& form) {
    group_ = readRecord<FamilyGroupRecord>(file(grpFile_), n);
    groupNumber_ = n;
    groupType_ = 'G';
    unpack(group_, kGroupText, kGroupShown, form);
}

bool Database::storeGroup(const FormFields& form) {
    const int n = formNumber(at(form, 55));
    if (!inRange(n, GrpCount) || isPreparedByOrComment(groupRecordType(n))) return false;
    writeCurrent(file(grpFile_), n, pack(group_, kGroupText, kGroupNumbers, form), group_,
                 groupNumber_);
    groupType_ = 'G';
    return true;
}

FamilyGroupRecord Database::newGroup(const LinkMode& mode, int number, const char* flags) const {
    const RecordSettings& s = settings;
    const std::string empty = fit(s.EmptyDate, 10);
    auto fill = [&](int n) { return std::string(n, s.FillChar); };
    const bool datedExtras = s.DateLabelSet == "LDS" || s.DateLabelSet == "DAT";

    int pedBack = 0, adrBack = 0;
    if (mode.PedMode == PedMode::Emptying) {
        pedBack = pedNumber_;
        adrBack = adrPointer();
    } else if (mode.PedMode == PedMode::Adding) {
        pedBack = PedCount;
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

int Database::appendGroup(const LinkMode& mode, char type) {
    const int n = nextRecord(GrpCount);
    const FamilyGroupRecord g = newGroup(mode, n, "I...");
    RecordFile& f = file(grpFile_);
    writeRecord(f, n, g);
    groupNumber_ = n;
    if (type == 'P') {
        PreparedByRecord p;
        p.bytes = g.bytes;
        p.setRecordType('P');
        for (const auto& b : kPbyText) p.set(b.field, settings.LineTemplate);
        p.set(PB::OwnerGrpRec, 0);
        writeRecord(f, n, p);
        pby_ = p;
        pbyNumber_ = n;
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
        writeRecord(f, n, c);
        com_[0] = c;
        comNumber_ = {n, 0, 0};
        groupType_ = 'C';
    } else {
        group_ = g;
        groupType_ = 'G';
    }
    GrpCount = n;
    return n;
}

int Database::groupToReset() const {
    const int n = grpPointer();
    // A pointer damaged to name a prepared-by or comment record, which other group records may
    // share, must not blank it.
    return inRange(n, GrpCount) && !isPreparedByOrComment(groupRecordType(n)) ? n : 0;
}

bool Database::resetGroup(const LinkMode& mode) {
    const int n = groupToReset();
    if (n == 0) return false;
    writeCurrent(file(grpFile_), n, newGroup(mode, n, resetFlags(mode)), group_, groupNumber_);
    groupType_ = 'G';
    return true;
}

void Database::blankGroupImage(FormFields& form) {
    group_ = newGroup(LinkMode{}, 0, "I...");
    groupNumber_ = 0;
    groupType_ = 'G';
    unpack(group_, kGroupText, kGroupShown, form);
}

std::uint8_t Database::groupRecordType(int n) const {
    if (!inRange(n, GrpCount)) return 0;
    return readRecord<FamilyGroupRecord>(file(grpFile_), n).recordType();
}

bool Database::namesRecordOfType(std::string_view text, char type) const {
    const long n = integerValue(text);
    return n == 0 || (n >= 1 && n <= GrpCount && groupRecordType(static_cast<int>(n)) == type);
}

std::int16_t Database::standardPointer(std::string_view text) {
    const long n = integerValue(text);
    return n < -32768 || n > kMaxRecord ? 0 : static_cast<std::int16_t>(n);
}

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
    const int n = group_.get(G::PbyPointer);
    if (!inRange(n, GrpCount)) return false;
    const auto r = readRecord<PreparedByRecord>(file(grpFile_), n);
    // Anything but a P record would be overwritten with prepared-by lines on the next store.
    if (r.recordType() != 'P') return false;
    pby_ = r;
    pbyNumber_ = n;
    pbyOwner_ = grpPointer();
    groupNumber_ = n;
    groupType_ = 'P';
    unpack(pby_, kPbyText, std::span<const IntBinding>(), form);
    form[1] = numberLine(pby_.get(PB::RecNo));
    return true;
}

bool Database::storePreparedBy(const FormFields& form) {
    if (pbyNumber_ < 1) return false;
    PreparedByRecord r = pack(pby_, kPbyText, {}, form);
    r.set(PB::OwnerGrpRec, checked(pbyOwner_));
    r.set(PB::EditFlags, settings.UpdateStamp);
    writeRecord(file(grpFile_), pbyNumber_, r);
    pby_ = r;
    groupNumber_ = pbyNumber_;
    groupType_ = 'P';
    return true;
}

bool Database::readComment(int slot, int n) {
    if (!inRange(n, GrpCount)) return false;
    const auto r = readRecord<CommentRecord>(file(grpFile_), n);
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
        r.set(C::LineNoA, checked(a + 1));
        r.set(C::LineNoB, checked(b + 1));
        writeRecord(file(grpFile_), comNumber_[k], r);
        com_[k] = r;
    }
    groupNumber_ = comNumber_[0];
    groupType_ = 'C';
    return true;
}

// ---- ADR ----

void Database::loadAdr(int n, FormFields& form) {
    adr_ = readRecord<AdrRecord>(file(adrFile_), n);
    adrNumber_ = n;
    unpack(adr_, kAdrText, std::span<const IntBinding>(), form);
    form[74] = " ";
}

bool Database::storeAdr(const FormFields& form) {
    const int n = formNumber(at(form, 56));
    if (!inRange(n, AdrCount)) return false;
    AdrRecord r = pack(adr_, kAdrText, kAdrPacked, form);
    r.set(A::Filler, "fille");
    writeCurrent(file(adrFile_), n, r, adr_, adrNumber_);
    return true;
}

AdrRecord Database::newAdr(const LinkMode& mode, int number, const char* flags) const {
    const RecordSettings& s = settings;
    auto fill = [&](int n) { return std::string(n, s.FillChar); };
    const bool emptying = mode.PedMode == PedMode::Emptying;

    int pedBack = 0, grpBack = 0;
    if (emptying) {
        pedBack = pedNumber_;
        grpBack = grpPointer();
    } else if (mode.PedMode == PedMode::Adding) {
        pedBack = PedCount;
        grpBack = mode.WithGroup ? GrpCount : 0;
    }

    AdrRecord r;
    r.setRecordType('A');
    r.set(A::EditFlags, flags);
    r.set(A::RecNo, checked(number));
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
    r.set(A::AddressPrintFlag, emptying ? "Y" : s.DefaultPrintFlag);
    r.set(A::Filler, "fille");
    return r;
}

int Database::appendAdr(const LinkMode& mode) {
    const int n = nextRecord(AdrCount);
    const AdrRecord r = newAdr(mode, n, "I...");
    writeCurrent(file(adrFile_), n, r, adr_, adrNumber_);
    AdrCount = n;
    return n;
}

bool Database::resetAdr(const LinkMode& mode) {
    const int n = adrPointer();
    if (!inRange(n, AdrCount)) return false;
    writeCurrent(file(adrFile_), n, newAdr(mode, n, resetFlags(mode)), adr_, adrNumber_);
    return true;
}

void Database::blankAdrImage(FormFields& form) {
    adr_ = newAdr(LinkMode{}, 0, "I...");
    adrNumber_ = 0;
    unpack(adr_, kAdrText, std::span<const IntBinding>(), form);
    form[74] = " ";
}

void Database::markPersonUpdated() {
    ped_.set(P::EditFlags, settings.UpdateStamp);
    group_.set(G::EditFlags, settings.UpdateStamp);
    adr_.set(A::EditFlags, settings.UpdateStamp);
}

}  // namespace kl3
