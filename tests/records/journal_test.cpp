// The journal of a save: what a kill leaves is completed when whole and dropped when torn, a
// failure after the journal puts the files back, and a reader sees a pending save in memory.

#include "records/journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "records/defaults.h"
#include "records/lines.h"
#include "support/faults.h"
#include "support/headless.h"

namespace kl3 {
namespace {

namespace fs = std::filesystem;

// Byte 0 holds the type and the rest the fill, so a test can tell from bytes[1] whose record it
// reads. The length must be at least 1.
std::vector<std::uint8_t> recordOf(char type, int length, char fill) {
    std::vector<std::uint8_t> r(static_cast<std::size_t>(length), static_cast<std::uint8_t>(fill));
    r[0] = static_cast<std::uint8_t>(type);
    return r;
}

// A database of two PED, two GRP and one ADR record, its DI file and its journal.
class JournalBench : public ::testing::Test {
protected:
    // The record files are written straight to disk before the database opens them, and the counts
    // are then set by hand to match: two, two and one.
    JournalBench() : files(dir.path(), {}) {
        put("FAM.PED", std::string(2 * PedRecord::kLength, 'p'));
        put("FAM.GRP", std::string(2 * FamilyGroupRecord::kLength, 'g'));
        put("FAM.ADR", std::string(AdrRecord::kLength, 'a'));
        files.rewriteLines("FAM.DBI", linesOf(defaultDatabaseInfo("01-01-1988", "09:00:00")));
        db.openDatabaseFiles(files, "FAM");
        db.PedCount = db.GrpCount = 2;
        db.AdrCount = 1;
    }

    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The four files in one string, so that a single comparison shows whether any of them changed.
    // The journal is not part of it and is checked by journalThere().
    std::string databaseFiles() const {
        return get("FAM.PED") + "|" + get("FAM.GRP") + "|" + get("FAM.ADR") + "|" + get("FAM.DBI");
    }
    bool journalThere() const { return fs::exists(dir / "FAM.JNL"); }

    // A PED record rewritten, a GRP record beyond the file's end, the counts.
    static SaveWrites aSave() {
        // GRP record 4 goes into a file of two, so record 3 is a gap that no save wrote. The count
        // texts name 4 groups to match.
        SaveWrites s;
        s.put(RecordFileKind::Ped, 2, recordOf('P', PedRecord::kLength, 'P'));
        s.put(RecordFileKind::Grp, 4, recordOf('G', FamilyGroupRecord::kLength, 'G'));
        s.put(RecordFileKind::Adr, 1, recordOf('A', AdrRecord::kLength, 'A'));
        s.counts = CountLineTexts{"02-23-1988", "10:00:00", " 2 ", " 4 ", " 1 "};
        return s;
    }
    // The files as a completed aSave() leaves them.
    std::string completed() const {
        // Built by hand rather than by the code under test: PED 1 keeps its 'p', GRP 3 is zeros,
        // and the count lines are put into the DI file as read now. kCountLinesFirst counts from
        // 1, hence the -1.
        std::string ped =
            std::string(PedRecord::kLength, 'p') + "P" + std::string(PedRecord::kLength - 1, 'P');
        std::string grp = std::string(2 * FamilyGroupRecord::kLength, 'g') +
                          std::string(FamilyGroupRecord::kLength, '\0') + "G" +
                          std::string(FamilyGroupRecord::kLength - 1, 'G');
        auto di = readLines("FAM.DBI");
        const CountLineTexts lines = *aSave().counts;
        for (std::size_t i = 0; i < lines.size(); ++i) di[kCountLinesFirst - 1 + i] = lines[i];
        std::string dbi;
        for (const auto& l : di) dbi += l + "\r\n";
        return ped + "|" + grp + "|A" + std::string(AdrRecord::kLength - 1, 'A') + "|" + dbi;
    }
    std::vector<std::string> readLines(const std::string& name) const {
        return files.readAllLines(name);
    }

    // Declared before the files and the database, so that it exists when they are built and is
    // removed after they are gone.
    test::TempDir dir;
    DosFiles files;
    Database db;
};

TEST(JournalFormat, ASaveReadsBackAsWrittenAndAnyDamageIsRefused) {
    SaveWrites s;
    // The highest record number, put twice. The later bytes replace the earlier ones but keep the
    // first place in the order, so records()[0] is the 'G' record filled with 'y'.
    s.put(RecordFileKind::Grp, 32767, recordOf('C', FamilyGroupRecord::kLength, 'c'));
    s.put(RecordFileKind::Ped, 1, recordOf('P', PedRecord::kLength, 'x'));
    s.put(RecordFileKind::Grp, 32767, recordOf('G', FamilyGroupRecord::kLength, 'y'));
    const std::string bytes = Journal::encode(s);
    const auto back = Journal::decode(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->records().size(), 2u) << "a record written twice is written once";
    EXPECT_EQ(back->records()[0].number, 32767);
    EXPECT_EQ(back->records()[0].bytes, recordOf('G', FamilyGroupRecord::kLength, 'y'));
    EXPECT_EQ(back->records()[1].bytes, recordOf('P', PedRecord::kLength, 'x'));
    EXPECT_FALSE(back->counts);

    // Each shorter length is tried, from the empty string to one byte missing. A journal cut
    // anywhere must be refused, not read as a smaller save.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(Journal::decode(bytes.substr(0, cut))) << "torn at " << cut;
    for (std::size_t at = 0; at < bytes.size(); at += 37) {
        std::string bad = bytes;
        // Flipping a bit by exclusive or makes sure that the byte really differs from the one
        // written.
        bad[at] = static_cast<char>(bad[at] ^ 0x10);
        EXPECT_FALSE(Journal::decode(bad)) << "a byte changed at " << at;
    }
    EXPECT_FALSE(Journal::decode(bytes + "x")) << "more than its length says";
}

TEST_F(JournalBench, AWholeJournalIsCompletedAtTheOpenAndExtendsAFileItNamesBeyondItsEnd) {
    // Writing the journal and going no further leaves the directory as a kill just after the
    // journal would.
    Journal(files, "FAM").write(aSave());
    ASSERT_TRUE(journalThere());
    const JournalEnd end = db.finishJournal();
    EXPECT_EQ(end.found, JournalFound::Completed);
    EXPECT_EQ(end.counts, aSave().counts);
    EXPECT_EQ(databaseFiles(), completed());
    EXPECT_FALSE(journalThere());
    // The journal went with its completion, so a second call has nothing to do.
    EXPECT_EQ(db.finishJournal().found, JournalFound::None);

    // Completed twice (a kill before the journal went), the files are the same.
    Journal(files, "FAM").write(aSave());
    // This time GRP record 4 already lies inside the file. Records are written at their numbers,
    // not appended, so the result is the same.
    EXPECT_EQ(db.finishJournal().found, JournalFound::Completed);
    EXPECT_EQ(databaseFiles(), completed());
}

TEST_F(JournalBench, ATornJournalOrOneFailingItsChecksumIsDroppedAndChangesNothing) {
    const std::string whole = Journal::encode(aSave());
    const std::string before = databaseFiles();
    // The length stays right and one bit in the middle is wrong, so only a check of the contents
    // can refuse it. The other three are too short: by one byte, cut to 20 bytes, and empty.
    std::string badSum = whole;
    badSum[whole.size() / 2] = static_cast<char>(badSum[whole.size() / 2] ^ 1);
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - 1), whole.substr(0, 20), std::string(), badSum}) {
        put("FAM.JNL", damaged);
        EXPECT_EQ(db.finishJournal().found, JournalFound::Dropped) << damaged.size();
        EXPECT_EQ(databaseFiles(), before);
        EXPECT_FALSE(journalThere());
    }
}

TEST_F(JournalBench, AReaderSeesThePendingSaveInMemoryAndWritesNothing) {
    Journal(files, "FAM").write(aSave());
    const std::string before = databaseFiles();
    PendingJournal pending = Journal::read(files, "FAM");
    ASSERT_TRUE(pending.present && pending.whole);
    EXPECT_EQ(pending.writes.counts, aSave().counts);
    // From here reads of the records named in the save come from memory: PED 2 shows the new 'P'
    // while PED 1 still shows the file's 'p'.
    db.overlay(std::move(pending.writes));
    EXPECT_EQ(db.readPed(2).bytes[1], 'P');
    EXPECT_EQ(db.readPed(1).bytes[1], 'p');
    EXPECT_EQ(db.groupRecordType(4), 0) << "beyond the GRP count of 2";
    db.GrpCount = 4;
    EXPECT_EQ(db.groupRecordType(4), 'G');
    // The two rules part at the gap: a recount from record 1 stops before record 3, while growing
    // the count goes on to record 4.
    EXPECT_EQ(db.countInFile(RecordFileKind::Grp, CountRule::FromFirstRecord), 2)
        << "record 3 was never written";
    EXPECT_EQ(db.countInFile(RecordFileKind::Grp, CountRule::GrowOnly), 4);
    FormFields form = makeFormFields();
    db.loadPed(2, form);
    // With a pending save laid over it the database refuses to store, so the reader can't write
    // into files that another program has still to complete.
    EXPECT_EQ(test::errorOf([&] { db.storePed(form); }), kPermissionDenied);
    EXPECT_EQ(databaseFiles(), before);
    EXPECT_TRUE(journalThere()) << "left for the program that completes it";

    // A beginning with nothing after it is reported as present but not whole, and reading it is no
    // error.
    put("FAM.JNL", "KL3JNL");
    pending = Journal::read(files, "FAM");
    EXPECT_TRUE(pending.present);
    EXPECT_FALSE(pending.whole);
}

// A save of three records and the counts, failing at each of its writes in turn.
TEST_F(JournalBench, ASaveFailingAfterItsJournalPutsTheFilesBackAsTheyWere) {
    const std::string before = databaseFiles();
    const auto save = [&](const std::function<void()>& storeCounts) {
        // Opened before the count is raised, so that it knows the values to put back. When an
        // error leaves this function before commit, files and counts return to what they were
        // here.
        Database::Save s(db);
        db.GrpCount = 4;
        const SaveWrites writes = aSave();
        for (const auto& w : writes.records()) {
            FormFields form = makeFormFields();
            if (w.file == RecordFileKind::Ped) {
                db.loadPed(w.number, form);
                form[3] = "Changed";
                db.storePed(form);
            } else if (w.file == RecordFileKind::Grp) {
                db.loadGroup(w.number, form);
                // storeGroup takes the record number from field 55 and refuses one beyond the
                // count; 4 passes because GrpCount was raised above.
                form[55] = " 4";
                db.storeGroup(form);
            }
        }
        s.storeCounts({[] { return *aSave().counts; }, storeCounts});
        s.commit();
    };
    // The GRP file (562 bytes) cannot grow to 1124; the journal (574) fits.
    EXPECT_EQ(test::errorWithFileSizeLimit(1100, [&] { save([] {}); }), kDiskFull);
    EXPECT_EQ(databaseFiles(), before);
    EXPECT_FALSE(journalThere());
    EXPECT_EQ(db.GrpCount, 2) << "the counts as they were";

    // Here the records fit and the count store is what fails, so the records must be undone as
    // well.
    EXPECT_EQ(test::errorOf([&] { save([] { throw BasicError(kPermissionDenied); }); }),
              kPermissionDenied);
    EXPECT_EQ(databaseFiles(), before) << "the count store failed";
    EXPECT_FALSE(journalThere());

    // At 300 bytes the limit stops the 574-byte journal, so the save fails before it has a journal
    // to fall back on.
    EXPECT_EQ(test::errorWithFileSizeLimit(300, [&] { save([] {}); }), kDiskFull)
        << "the journal itself does not fit";
    EXPECT_EQ(databaseFiles(), before);
    EXPECT_FALSE(journalThere());
    // No file whose name starts with .kl3 may be left behind by the failed saves either.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".kl3")) << entry.path();

    // The same save without a fault goes through, so the failures before it left nothing in its
    // way.
    save([] {});
    EXPECT_NE(databaseFiles(), before);
    EXPECT_FALSE(journalThere());
}

}  // namespace
}  // namespace kl3
