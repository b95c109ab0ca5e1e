#pragma once
// What tells the three print modules apart: their texts and title box, the questions their
// chart asks after the person, the options their command line takes, and the chart itself.
// Everything else (start-up, the person prompt, the outputs, the way out, the recovery, the
// command line) is the one `ChartPrint` and `chartCommand` of them all.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/groupsheets.h"
#include "modules/moduledata.h"
#include "records/lines.h"
#include "reports/chart.h"
#include "reports/pedigree.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

struct ModuleTexts {
    ScreenLook look;
    const char* code;      // the menu's code: "PP", the file name's part and the exit prompt's
    const char* program;   // "kl3pedpr": the command line's messages
    const char* heading;   // "Pedigree Chart Print Module": the main screen's
    const char* printing;  // "Printing the Pedigree Chart"
    const char* error;     // "Pedigree Print": the name of the generic error message
    const char* page;      // what one page of the chart is called on the screen: "Chart"
    const char* options;   // the command line's own options, for the usage
};

// The questions a chart asks on the module's prompt row.
class OptionPrompt {
public:
    // The question on the prompt row, blanked first; the answer read there.
    virtual KeyResult ask(std::string_view question, int count = 1) = 0;
    // A line of the main screen under the person.
    virtual void say(int row, std::string_view text) = 0;
    virtual void beep() = 0;

protected:
    ~OptionPrompt() = default;
};

// What a chart is made from.
struct ChartRequest {
    const ModuleDatabase& data;
    int person;
    pedigree::Heading heading;
    LabelSet labels;
};

class ChartModule {
public:
    virtual ~ChartModule() = default;
    virtual const ModuleTexts& texts() const = 0;
    // The chart's own questions once the person is chosen; false when the user goes back to
    // the person (Esc).
    virtual bool askOptions(OptionPrompt& prompt, const ModuleDatabase& data, int person) = 0;
    // One of the command line's own options at args[at]: the number of words it takes, 0 for
    // a word that is not its own, -1 for a value it cannot take.
    virtual int commandOption(const std::vector<std::string>& args, std::size_t at) = 0;
    virtual chart::Chart chart(const ChartRequest& request) const = 0;
};

std::unique_ptr<ChartModule> pedigreeModule();
std::unique_ptr<ChartModule> groupSheetModule();
std::unique_ptr<ChartModule> descendantModule();

// The label set a database is shown in: DI(7) where DI(8) says so, else PI(14).
LabelSet labelSetOf(const Lines& pi, const Lines& di);

}  // namespace kl3
