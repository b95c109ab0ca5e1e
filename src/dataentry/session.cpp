// The services the flows of a run share: the one-key prompt, the counts kept in the DI file,
// and the group record appended on its own.

#include "dataentry/session.h"

#include <utility>

namespace kl3 {

KeyResult DeSession::readKeyAt(int row, std::string_view prompt) {
    ctx.screen.printAt(row, 5, prompt);
    ctx.screen.text().locate(row, 5);
    return ctx.keys.readKeys();
}

void DeSession::storeCounts() {
    const int held[3] = {db.PedCount, db.GrpCount, db.AdrCount};
    for (std::size_t i = 0; i < 3; ++i)
        if (counts.inRange[i])
            di(CountLines::kFirstLine + static_cast<int>(i)) = numberLine(held[i]);
    di(16) = ctx.platform.dateText();
    di(17) = ctx.platform.timeText();
}

CountStore DeSession::countStore() {
    return {[this] {
                storeCounts();
                CountLineTexts lines;
                for (std::size_t i = 0; i < lines.size(); ++i)
                    lines[i] = di(kCountLinesFirst + static_cast<int>(i));
                return lines;
            },
            [this] { ctx.info.rewriteQuietly(kSlotDatabaseInfo, linesOf(di)); }};
}

void DeSession::saveDatabaseInfo() {
    storeCounts();
    ctx.info.buffer.copyFrom(di, kDiLines);
    ctx.info.rewrite(kSlotDatabaseInfo, kDiLines);
}

void DeSession::checkCountsAgainstFiles() {
    if (countsChecked) return;
    const RecordCounts was = db.counts();
    const RecordCounts files = db.countsInFiles();
    if (files == was) {
        countsChecked = true;
        return;
    }
    // A count taken from the files is a count again, even one held out of range; it is on
    // disk before the user is told, whatever ends the program at the message. A person it
    // counts in whose group or address record was never written gets one in the same save.
    const struct {
        const char* ext;
        int files, was;
    } rows[] = {{".PED", files.PedCount, was.PedCount},
                {".GRP", files.GrpCount, was.GrpCount},
                {".ADR", files.AdrCount, was.AdrCount}};
    for (std::size_t i = 0; i < 3; ++i)
        if (rows[i].files != rows[i].was) counts.inRange[i] = true;
    Database::Save save(db);
    db.setCounts(files);
    const std::vector<int> given = db.completeCutShortSets(was.PedCount);
    save.storeCounts(countStore());
    save.commit();
    countsChecked = true;
    ctx.platform.beep();
    ctx.screen.clear();
    TextScreen& t = ctx.screen.text();
    for (const auto& r : rows) {
        if (r.files == r.was) continue;
        t.print(dbPrefix + r.ext + " holds" + displayNumber(r.files) + "records, its count was" +
                displayNumber(r.was));
        t.newline();
    }
    for (const int n : given) {
        t.print("PED" + displayNumber(n) + "lacked its GRP or ADR record: a new one is written");
        t.newline();
    }
    t.print("The counts are taken from the files. Press <Enter> ");
    ctx.keys.readKeys();
}

int DeSession::addGroupAlone(char groupType) {
    checkCountsAgainstFiles();
    db.appendSet(LinkMode{PedMode::None, true, false}, groupType, countStore());
    return db.GrpCount;
}

void DeSession::noteStandardPointer(int line) {
    if (line == 0 || standardNoted) return;
    standardNoted = true;
    const bool pby = line == kStandardPreparedByLine;
    pendingNote = std::string("Standard ") + (pby ? "PBY" : "COM") + " in DI(" +
                  std::to_string(line) + ") Names No Type " + (pby ? "P" : "C") + " Record";
}

std::string DeSession::takeNote() {
    if (!pendingNote.empty()) ctx.platform.beep();
    return std::exchange(pendingNote, {});
}

}  // namespace kl3
