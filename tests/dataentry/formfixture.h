#pragma once
// The record forms on the headless platform, over the sample family of kl3-init (six people;
// groups 1-6, the prepared-by record 7 and the comment records 8-10; addresses 1-6) and the
// default settings: label set "CHR", date format "1", surnames in capitals.

#include <optional>
#include <string>
#include <vector>

#include "dataentry/formedit.h"
#include "dataentry/look.h"
#include "records/defaults.h"
#include "records/sample.h"
#include "support/headless.h"

namespace kl3::test {

class FormBench : public Headless {
public:
    FormBench() {
        db.settings = makeRecordSettings(pi, di, "02-23-1988");
        db.openDatabaseFiles(platform.files(), "FAMILY");
        writeSampleFamily(db, "1");
        build(1);
    }

    Forms& forms() { return editor.forms; }
    FormFields& fields() { return editor.forms.fields; }
    std::string& field(int position) { return fields().at(static_cast<std::size_t>(position)); }

    // The tables for an option, from the PI and DI lines as the test left them.
    void build(int option) { forms().buildFormTables(formSettingsFor(pi, di, option)); }

    // Person n in full numbering, as the update routine loads a person.
    void loadPerson(int n) {
        FormFields& f = fields();
        db.loadPed(n, f);
        if (db.grpPointer() >= 1 && db.grpPointer() <= db.GrpCount) {
            db.loadGroup(db.grpPointer(), f);
        } else {
            db.blankGroupImage(f);
        }
        if (db.adrPointer() >= 1 && db.adrPointer() <= db.AdrCount) {
            db.loadAdr(db.adrPointer(), f);
        } else {
            db.blankAdrImage(f);
        }
    }

    // Person n arranged for the option, with its undo copy, ready for the PED form.
    void openPerson(int n, int option = 1) {
        build(option);
        loadPerson(n);
        forms().arrangeFormFields();
        forms().undo = fields();
        forms().clearFirst = true;
    }

    // The comment lines of person 3's group, ready for the COM form.
    bool openComments() {
        loadPerson(3);
        if (!db.loadComments(fields())) return false;
        forms().undo = fields();
        forms().kindWord = "COM";
        forms().clearFirst = true;
        return true;
    }
    // Person 3's prepared-by record for the PBY form, with a second preparer.
    bool openPreparedBy() {
        loadPerson(3);
        if (!db.loadPreparedBy(fields())) return false;
        for (int f = 6; f <= 9; ++f) field(f) = "SECOND PREPARER " + std::to_string(f);
        forms().undo = fields();
        forms().kindWord = "PBY";
        forms().clearFirst = true;
        return true;
    }

    // Runs the editor with the keys until it returns or waits for a key the script lacks.
    RunOutcome edit(FormKind kind, int first, std::string_view keys) {
        backend.type(keys);
        result.reset();
        return run([&] { result = editor.editForm(kind, first); });
    }
    RunOutcome resume(std::string_view keys) {
        backend.type(keys);
        result.reset();
        return run([&] { result = editor.resumeEditing(); });
    }

    // Row r and the soft-key line as they stand each time a key is read, in key order.
    void watch(int r) {
        backend.onKey = [this, r](const Key&) {
            seen.push_back(row(r));
            seenSoftKeys.push_back(screen.text().softKeyLine());
        };
    }
    std::vector<std::string> seen;
    std::vector<bool> seenSoftKeys;

    Lines pi = defaultProgramInfo();
    Lines di = defaultDatabaseInfo("01-01-1988", "09:00:00");
    ProgramContext ctx{platform, ProgramLook{kDataEntryScreen, kDataEntryKeys, 700, kDeReadLine}};
    Screen& screen = ctx.screen;
    KeyInput& keys = ctx.keys;
    StepTracker& step = ctx.step;
    Database db;
    FormEditor editor{ctx, db};
    std::optional<EditResult> result;
};

// The expected text of a screen row: blank-padded to 80.
inline std::string rowOf(std::string_view text) {
    std::string s(text);
    s.resize(80, ' ');
    return s;
}

}  // namespace kl3::test
