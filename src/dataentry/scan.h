#pragma once
// The database scan: people listed with a running number beside each name, from the surname
// index or straight from the PED file, all of them or only those under one letter, so that the
// user finds a person's PED record number before updating, printing or emptying the record.

#include <optional>
#include <string>

#include "dataentry/session.h"

namespace kl3 {

class LineReader;

class DatabaseScan {
public:
    explicit DatabaseScan(DeSession& session) : s_(session) {}

    // ScanSource: the source question under the main menu; the surname index is tested for
    // once it is chosen.
    DeResume chooseSource();
    // ScanIndexMissing: the message for a surname index that is not there, then the main
    // menu.
    DeResume indexMissing();
    // ScanMenu: every record, or those starting with a letter.
    DeResume menu();
    // ScanListing: the listing, its pause and abort, and its closing prompt; then the scan
    // menu again.
    DeResume list();

private:
    enum class Source { SurnameIndex, Database };
    static constexpr int kPromptRow = 17;

    std::string indexName() const;
    void drawMenu();
    DeResume askLetter();
    // The lines from the first, until the source ends, the user aborts or the running number
    // reaches the last record number.
    void listLines(LineReader* index);
    // A look at the keyboard between two lines: P pauses, Esc ends the listing; any other key
    // is dropped. False when the listing ends.
    bool goesOn();
    // The line with this running number: the index's next line, or PED record `number`'s
    // names and birth date; none at a PED record that was never written.
    std::optional<std::string> lineAt(int number, LineReader* index) const;

    DeSession& s_;
    Source source_ = Source::Database;
    char letter_ = 0;  // 0: every line
};

}  // namespace kl3
