#pragma once
// The sample family in a database of its own, and ways to break one pointer of it at a time
// through the record layer.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "family/family.h"
#include "platform/dosfiles.h"
#include "records/defaults.h"
#include "records/journal.h"
#include "records/lines.h"
#include "records/numbers.h"
#include "records/sample.h"
#include "support/headless.h"

namespace kl3::test {

// PED 1-6: John and Mary (spouses, parents of 3), Robert and Helen (3 and 4, spouses, parents
// of 5 and 6), James and Susan. GRP 1-6 are their group records, GRP 7 the prepared-by record,
// GRP 8-10 the comment records; ADR 1-6 their address records.
class SampleDatabase {
public:
    SampleDatabase() : files(dir.path(), {}) {
        db.settings = makeRecordSettings(pi, di, "02-23-1988");
        db.openDatabaseFiles(files, "FAMILY");
        writeSampleFamily(db, "1");
        di(18) = numberLine(db.PedCount);
        di(19) = numberLine(db.GrpCount);
        di(20) = numberLine(db.AdrCount);
        storeDi();
    }

    // The DI file as `di` holds it.
    void storeDi() { files.rewriteLines("FAMILY.DBI", linesOf(di)); }

    // One 16-bit field of a record, written as the files hold it.
    template <class R>
    void set(int n, IntField field, int value) {
        R r;
        db.readRun(kindOf<R>(), n, r.bytes);
        r.set(field, static_cast<std::int16_t>(value));
        db.writeRecordBytes(kindOf<R>(), n, r.bytes);
    }
    void setPed(int n, IntField f, int v) { set<PedRecord>(n, f, v); }
    // One text field of a record, written as the files hold it.
    template <class R>
    void setText(int n, TextField field, std::string_view text) {
        R r;
        db.readRun(kindOf<R>(), n, r.bytes);
        r.set(field, text);
        db.writeRecordBytes(kindOf<R>(), n, r.bytes);
    }
    void setPedText(int n, TextField f, std::string_view text) { setText<PedRecord>(n, f, text); }
    // A journal left by a kill, whole, whose save gives PED record n the first name; the files
    // stay as they are.
    void journalFirstName(int n, std::string_view name) {
        PedRecord r;
        db.readRun(RecordFileKind::Ped, n, r.bytes);
        r.set(PedRecord::FirstName, name);
        SaveWrites save;
        save.put(RecordFileKind::Ped, n, r.bytes);
        Journal(files, "FAMILY").write(save);
    }
    void setGrp(int n, IntField f, int v) { set<FamilyGroupRecord>(n, f, v); }
    void setAdr(int n, IntField f, int v) { set<AdrRecord>(n, f, v); }
    void setType(RecordFileKind f, int n, char type) {
        std::vector<std::uint8_t> byte(1);
        db.readRun(f, n, byte);
        byte[0] = static_cast<std::uint8_t>(type);
        db.writeRecordBytes(f, n, byte);
    }

    // The family as `di` gives its counts and standard pointers.
    Family family() {
        db.setCounts({static_cast<int>(integerValue(di(18))),
                      static_cast<int>(integerValue(di(19))),
                      static_cast<int>(integerValue(di(20)))});
        std::array<int, 4> standard{};
        for (int k = 0; k < 4; ++k) standard[k] = Database::standardPointer(di(37 + k));
        return Family(readRecords(db, standard));
    }

    // The bytes of one file of the database.
    std::string bytes(std::string_view ext) const {
        std::ifstream in(dir / ("FAMILY" + std::string(ext)), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The four files of the database, one after another.
    std::string databaseBytes() const {
        return bytes(".DBI") + "|" + bytes(".PED") + "|" + bytes(".GRP") + "|" + bytes(".ADR");
    }

    TempDir dir;
    DosFiles files;
    Lines pi = defaultProgramInfo();
    Lines di = defaultDatabaseInfo("02-23-1988", "10:00:00");
    Database db;

private:
    template <class R>
    static RecordFileKind kindOf() {
        if constexpr (std::is_same_v<R, PedRecord>) return RecordFileKind::Ped;
        if constexpr (std::is_same_v<R, AdrRecord>) return RecordFileKind::Adr;
        return RecordFileKind::Grp;
    }
};

}  // namespace kl3::test
