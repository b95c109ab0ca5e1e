/*
 * Turns the writes of one save into a checksummed byte string and back, and keeps that string in a
 * file beside the database. SaveWrites collects the records, encode lays them out, and decode
 * accepts bytes only if the frame, the checksum and each field agree. Journal joins this to the
 * disk: write before the records are touched, remove once they and the count lines are stored.
 * Readers that must not write use readAsCompleted, which applies a whole journal in memory.
 */
#include "records/journal.h"

#include <algorithm>

#include "platform/dosfiles.h"
#include "platform/errors.h"

namespace kl3 {

namespace {

constexpr std::string_view kMagic = "KL3JNL\r\n";
// Indexed by the file kind, whose value is also the file byte in the journal, so the order here is
// part of the format.
constexpr std::array<int, 3> kRecordLengths = {PedRecord::kLength, FamilyGroupRecord::kLength,
                                               AdrRecord::kLength};
constexpr std::size_t kChecksumBytes = 8;

// The multiplication is meant to wrap at 64 bits, which unsigned arithmetic guarantees.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// 300 in two bytes becomes 2C 01 in hexadecimal. Higher bytes are cut without notice, so the value
// must fit the width given.
void putNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Reads the body from the front; every read past its end leaves it failed.
class BodyReader {
public:
    explicit BodyReader(std::string_view body) : rest_(body) {}
    std::uint64_t number(int bytes) {
        const std::string_view b = take(static_cast<std::size_t>(bytes));
        std::uint64_t v = 0;
        // Starts at the last byte, the most significant: for 2C 01, v is first 1 and then 256 + 44
        // = 300.
        for (std::size_t i = b.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[i]);
        return v;
    }
    std::string_view take(std::size_t n) {
        // A short read yields what is left and marks the reader failed for good, so callers can
        // read on and test once at the end.
        if (n > rest_.size()) {
            failed_ = true;
            n = rest_.size();
        }
        const std::string_view b = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return b;
    }
    // Bytes left over count against the body as much as bytes that are lacking.
    bool whole() const { return !failed_ && rest_.empty(); }
    bool failed() const { return failed_; }

private:
    std::string_view rest_;
    bool failed_ = false;
};

}  // namespace

void SaveWrites::put(RecordFileKind f, int n, std::span<const std::uint8_t> bytes) {
    const auto length = static_cast<std::size_t>(kRecordLengths[static_cast<std::size_t>(f)]);
    // Short input is filled up with zeros and long input cut, so each record has exactly its
    // file's length and the journal needs no length for it.
    std::vector<std::uint8_t> record(length, 0);
    std::copy_n(bytes.begin(), std::min(length, bytes.size()), record.begin());
    // A second write of the same record takes the place of the first and keeps its position in the
    // order.
    for (auto& w : records_)
        if (w.file == f && w.number == n) {
            w.bytes = std::move(record);
            return;
        }
    records_.push_back({f, n, std::move(record)});
}

// The pointer is good until the next put or clear, which may move or free the bytes.
const std::vector<std::uint8_t>* SaveWrites::find(RecordFileKind f, int n) const {
    for (const auto& w : records_)
        if (w.file == f && w.number == n) return &w.bytes;
    return nullptr;
}

void SaveWrites::clear() {
    records_.clear();
    counts.reset();
}

std::string Journal::encode(const SaveWrites& save) {
    std::string body;
    body += static_cast<char>(save.counts ? 1 : 0);
    if (save.counts)
        for (const auto& line : *save.counts) {
            // The length is stored in one byte, so a longer text is cut to 255 characters.
            const std::string_view kept = std::string_view(line).substr(0, 255);
            body += static_cast<char>(kept.size());
            body += kept;
        }
    putNumber(body, save.records().size(), 2);
    for (const auto& w : save.records()) {
        body += static_cast<char>(static_cast<int>(w.file));
        putNumber(body, static_cast<std::uint64_t>(w.number), 2);
        body.append(reinterpret_cast<const char*>(w.bytes.data()), w.bytes.size());
    }
    std::string out(kMagic);
    putNumber(out, body.size(), 4);
    out += body;
    // The sum is computed before putNumber appends to the string, so it covers the magic, the
    // length and the body but not itself. A save without counts or records comes to 8 + 4 + 3 + 8
    // = 23 bytes.
    putNumber(out, fnv1a(out), static_cast<int>(kChecksumBytes));
    return out;
}

std::optional<SaveWrites> Journal::decode(std::string_view bytes) {
    const std::size_t head = kMagic.size() + 4;
    // At least 20 bytes are needed before the body. Without this test the subtraction below could
    // wrap around to a huge length.
    if (bytes.size() < head + kChecksumBytes || !bytes.starts_with(kMagic)) return std::nullopt;
    BodyReader frame(bytes.substr(kMagic.size(), 4));
    const std::uint64_t length = frame.number(4);
    if (length != bytes.size() - head - kChecksumBytes) return std::nullopt;
    BodyReader sum(bytes.substr(bytes.size() - kChecksumBytes));
    if (sum.number(kChecksumBytes) != fnv1a(bytes.substr(0, bytes.size() - kChecksumBytes)))
        return std::nullopt;

    BodyReader body(bytes.substr(head, length));
    SaveWrites save;
    // The fields are checked even after the checksum agreed, because the file byte becomes an
    // array index and the number a record position.
    const auto countsFlag = body.number(1);
    if (countsFlag > 1) return std::nullopt;
    if (countsFlag == 1) {
        CountLineTexts lines;
        for (auto& line : lines) line = std::string(body.take(body.number(1)));
        save.counts = lines;
    }
    // Stops at the first failed read instead of running through the rest of a count the body
    // cannot fill.
    for (auto records = body.number(2); records > 0 && !body.failed(); --records) {
        const auto file = body.number(1);
        const auto number = static_cast<int>(body.number(2));
        if (file >= kRecordLengths.size() || number < 1 || number > kMaxRecord) return std::nullopt;
        const std::string_view r = body.take(static_cast<std::size_t>(kRecordLengths[file]));
        save.put(static_cast<RecordFileKind>(file), number,
                 {reinterpret_cast<const std::uint8_t*>(r.data()), r.size()});
    }
    if (!body.whole()) return std::nullopt;
    return save;
}

Journal::Journal(const DosFiles& files, std::string_view prefix)
    : files_(files),
      journal_(files.resolve(std::string(prefix) + ".JNL")),
      info_(std::string(prefix) + ".DBI") {}

PendingJournal Journal::read(const DosFiles& files, std::string_view prefix) {
    return Journal(files, prefix).pending();
}

void Journal::write(const SaveWrites& save) const {
    replaceFile(journal_, encode(save));
}

PendingJournal Journal::pending() const {
    // No bytes means no journal; bytes that do not decode mean one that is present but not whole,
    // which callers treat differently.
    const auto bytes = readWholeFile(journal_);
    if (!bytes) return {};
    auto save = decode(*bytes);
    if (!save) return {true, false, {}};
    return {true, true, std::move(*save)};
}

void Journal::remove() const {
    removeFileDurably(journal_);
}

void Journal::storeCountLines(const CountLineTexts& lines) {
    std::vector<std::string> di = files_.readAllLines(info_);
    // With five lines starting at DI(16) this is 15 + 5 = 20. A shorter file is first extended
    // with empty lines, so the copy stays inside the vector.
    const std::size_t last = kCountLinesFirst - 1 + lines.size();
    if (di.size() < last) di.resize(last);
    std::ranges::copy(lines, di.begin() + (kCountLinesFirst - 1));
    files_.rewriteLines(info_, di);
}

PendingSave readAsCompleted(const DosFiles& files, std::string_view prefix, Database& db,
                            Lines& di) {
    PendingJournal journal = Journal::read(files, prefix);
    if (!journal.present) return PendingSave::None;
    if (!journal.whole) return PendingSave::Dropped;
    // The count lines are copied before the writes are moved into the database, since the
    // moved-from journal can no longer be relied on for them.
    if (journal.writes.counts)
        for (std::size_t i = 0; i < journal.writes.counts->size(); ++i)
            di(kCountLinesFirst + static_cast<int>(i)) = (*journal.writes.counts)[i];
    db.overlay(std::move(journal.writes));
    return PendingSave::Completed;
}

}  // namespace kl3
