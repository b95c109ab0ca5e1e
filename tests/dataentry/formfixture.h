#pragma once
// The record forms on the headless platform, over the sample family of kl3-init (six people;
// groups 1-6, the prepared-by record 7 and the comment records 8-10; addresses 1-6) and the
// default settings: label set "CHR", date format "1", surnames in capitals.

#include <string>

#include "dataentry/forms.h"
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

    Forms& forms() { return forms_; }
    FormFields& fields() { return forms_.fields; }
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

    Lines pi = defaultProgramInfo();
    Lines di = defaultDatabaseInfo("01-01-1988", "09:00:00");
    Screen screen{platform, Program::DataEntry};
    Database db;

private:
    Forms forms_;
};

// The expected text of a screen row: blank-padded to 80.
inline std::string rowOf(std::string_view text) {
    std::string s(text);
    s.resize(80, ' ');
    return s;
}

}  // namespace kl3::test
