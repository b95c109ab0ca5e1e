#pragma once
// Printing a person: the PED form listed field by field, with its number, label and value, on
// the screen in pages of 20 fields or on the printer. Nothing is written to the database.
//
// The listing under way lives here, so that the recovery can take it on with the next field
// after a line that could not be written.

#include <memory>
#include <string>

#include "dataentry/recordprompt.h"
#include "dataentry/session.h"
#include "platform/dosfiles.h"

namespace kl3 {

class RecordPrint {
public:
    RecordPrint(DeSession& session, RecordPrompt& prompt) : s_(session), prompt_(prompt) {}

    DeResume start();  // PrintRecord: entered from the main menu, the record prompt
    DeResume list();   // PrintListing: the device question, the heading and the fields
    // PrintNextLine: the line that failed is ended and the listing goes on after its field.
    DeResume afterFailedLine();
    // A failure that leaves the printout for a menu: the device is closed.
    void abandon() { device_.reset(); }

private:
    template <class Listing>
    DeResume unlessAbandoned(Listing listing);
    DeResume startListing();
    DeResume nextAfterFailedLine();
    bool chooseDevice();
    bool openDevice();
    void writeHeading();
    DeResume listFields();
    bool listed(int position);
    std::string fieldLine(int position) const;
    bool nextPage();
    bool escTyped();
    DeResume end();
    DeResume finish();
    void writeLine(const std::string& text);

    DeSession& s_;
    RecordPrompt& prompt_;
    std::unique_ptr<OutputDevice> device_;
    bool printer_ = false;
    int position_ = 1;  // the position of the option's field list being listed
    int page_ = 1;      // the screen's page
    int onPage_ = 0;    // the fields listed on it
};

}  // namespace kl3
