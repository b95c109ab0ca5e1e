#pragma once
// The writes of one save, and the journal that makes a save of more than one write whole or
// not at all.
//
// A save collects its writes (`SaveWrites`): the records with their new bytes and, when it
// changes them, the DI lines 16 to 20 (date, time and the three counts) as they will stand.
// Its commit writes them to the journal `NAME.JNL` beside the database and syncs it (the
// journal is put in place whole by a rename, so a failure while it is written leaves no
// journal); then the records are written and their files synced, then the counts rewritten,
// then the journal removed. A program that opens the database finds a journal a kill left
// behind and completes it, or drops it when it is not whole. The record files keep their
// layouts: the journal is a file of its own, and a program that never looks for it reads the
// records as they were before the save or as they are after it.
//
// The journal, all numbers least significant byte first:
//   8 bytes  "KL3JNL\r\n"
//   4 bytes  the length of the body that follows
//   body     1 byte: 1 when the DI lines follow, else 0;
//            then, when they do, 5 lines (DI(16) to DI(20)), each 1 byte of length and its text;
//            2 bytes: the number of records, then each record as 1 byte for its file (0 .PED,
//            1 .GRP, 2 .ADR), 2 bytes for its number and its bytes (the file's record length)
//   8 bytes  FNV-1a (64 bits) of everything before it
// The journal holds no images of the records before the save: a journal that is whole is
// always completed, never undone. A save that fails while it writes its records (a full disk)
// is undone by the program itself, from the records as it read them before it wrote.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfiles.h"
#include "records/lines.h"
#include "records/records.h"

namespace kl3 {

// One record a save writes.
struct RecordWrite {
    RecordFileKind file;
    int number;
    std::vector<std::uint8_t> bytes;  // the record as it will stand, its file's record length
};

// The writes of one save, in the order they were made. A record written twice in one save is
// written once, with its last bytes.
class SaveWrites {
public:
    void put(RecordFileKind f, int n, std::span<const std::uint8_t> bytes);
    // The bytes the save gives record n of file f; null when it does not write it.
    const std::vector<std::uint8_t>* find(RecordFileKind f, int n) const;
    const std::vector<RecordWrite>& records() const { return records_; }
    bool empty() const { return records_.empty() && !counts; }
    void clear();

    std::optional<CountLineTexts> counts;

private:
    std::vector<RecordWrite> records_;
};

// The save a journal beside the database describes, as read (nothing written).
struct PendingJournal {
    bool present = false;  // a journal is there
    bool whole = false;    // and it is whole: its checksum agrees
    SaveWrites writes;     // when whole: what completing it writes
};

// What a reader finds of a save that a kill interrupted.
enum class PendingSave { None, Completed, Dropped };
// For readers that write nothing (a check, an export, a chart): a whole journal's records are
// laid over the files and its count lines over DI(16) to DI(20) in `di`, as the next program to
// open the database will complete them; a torn one is left out, as that program drops it.
PendingSave readAsCompleted(const DosFiles& files, std::string_view prefix, Database& db,
                            Lines& di);

class Journal {
public:
    // The journal of the database `prefix` (drive + path + base name): prefix + ".JNL".
    Journal(const DosFiles& files, std::string_view prefix);

    // The journal's bytes for a save.
    static std::string encode(const SaveWrites& save);
    // The save of a journal's bytes; none when they are torn or fail their checksum.
    static std::optional<SaveWrites> decode(std::string_view bytes);
    // For readers that must see the database as it will be once the journal is completed
    // (a check, an export), writing nothing: `Database::overlay` serves reads from the result.
    static PendingJournal read(const DosFiles& files, std::string_view prefix);

    // Writes the journal of the save and syncs it and its directory. A failure leaves no
    // journal.
    void write(const SaveWrites& save) const;
    // The journal there, read (see read()).
    PendingJournal pending() const;
    // Removes the journal, the removal synced.
    void remove() const;
    // DI(16) to DI(20) of the database's DI file replaced by the lines, the file rewritten.
    void storeCountLines(const CountLineTexts& lines);

private:
    DosFiles files_;
    std::filesystem::path journal_;
    std::string info_;  // the DOS name of the DI file
};

}  // namespace kl3
