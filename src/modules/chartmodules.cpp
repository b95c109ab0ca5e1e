// The three charts as modules: the pedigree (PP), the family group sheets (GP) and the
// descendant chart (DP).

#include <optional>
#include <string_view>
#include <utility>

#include "modules/chartmodule.h"
#include "modules/couples.h"
#include "modules/descent.h"
#include "modules/look.h"
#include "records/numbers.h"
#include "reports/descendants.h"
#include "reports/groupsheet.h"

namespace kl3 {

namespace {

constexpr int kMostGenerations = 99;
constexpr int kOptionRow = 14;  // the line under the person where the options are shown

// How many generations, 1 to 99; none on Esc.
std::optional<int> askGenerations(OptionPrompt& prompt, int fallback) {
    // Repeats until the number is in range or Esc is pressed; a refused answer only beeps and
    // leaves the option row as it was.
    for (;;) {
        const KeyResult typed = prompt.ask(
            "Generations to Chart, 1 to 99 (<Enter> = " + std::to_string(fallback) + ") ", 2);
        if (typed.escPressed()) return std::nullopt;
        // Enter alone takes the fallback, which passes the same range check as a typed number.
        const long n = typed.text.empty() ? fallback : integerValue(typed.text);
        if (n >= 1 && n <= kMostGenerations) {
            prompt.say(kOptionRow, "Generations:" + displayNumber(n));
            return static_cast<int>(n);
        }
        prompt.beep();
    }
}

// "--generations N": 1 to 99.
int generationsOption(const std::vector<std::string>& args, std::size_t at, int& generations) {
    if (args[at] != "--generations") return 0;
    // The option as the last word has no value to read. The caller's variable is written only
    // after all checks, so a refused value leaves it alone; "--generations 4" stores 4 and returns
    // 2.
    if (at + 1 >= args.size()) return -1;
    const long n = integerValue(args[at + 1]);
    if (n < 1 || n > kMostGenerations) return -1;
    generations = static_cast<int>(n);
    return 2;
}

// The generation count is the only state: askOptions or commandOption sets it and chart reads it
// later. If neither does, or the user presses Esc, the value already there stays.
class PedigreeModule final : public ChartModule {
public:
    const ModuleTexts& texts() const override { return kTexts; }
    bool askOptions(OptionPrompt& prompt, const ModuleDatabase&, int) override {
        const std::optional<int> n = askGenerations(prompt, pedigree::kGenerationsPerChart);
        if (n) generations_ = *n;
        return n.has_value();
    }
    int commandOption(const std::vector<std::string>& args, std::size_t at) override {
        return generationsOption(args, at, generations_);
    }
    chart::Chart chart(const ChartRequest& r) const override {
        return pedigreeChart(r.data, r.person, generations_, r.heading.database, r.heading.date);
    }

private:
    // The values are matched to ModuleTexts by position. All but the first are plain strings, so
    // two in the wrong order would still compile. Being static, the object outlives any reference
    // that texts() gives out.
    static constexpr ModuleTexts kTexts{kPedigreeScreen,
                                        "PP",
                                        "kl3pedpr",
                                        "Pedigree Chart Print Module",
                                        "Printing the Pedigree Chart",
                                        "Pedigree Print",
                                        "Chart",
                                        "[--generations N]"};
    int generations_ = pedigree::kGenerationsPerChart;
};

class DescendantModule final : public ChartModule {
public:
    const ModuleTexts& texts() const override { return kTexts; }
    bool askOptions(OptionPrompt& prompt, const ModuleDatabase&, int) override {
        const std::optional<int> n = askGenerations(prompt, kDefaultGenerations);
        if (n) generations_ = *n;
        return n.has_value();
    }
    int commandOption(const std::vector<std::string>& args, std::size_t at) override {
        return generationsOption(args, at, generations_);
    }
    chart::Chart chart(const ChartRequest& r) const override {
        // Held in a named local so that it is still alive while descendants walks the family
        // through its lookup.
        const FamilyDescendants people(r.data.family());
        return descendants::layout(
            descendants::descendants(r.person, generations_, people.lookup()), r.heading);
    }

private:
    static constexpr ModuleTexts kTexts{kDescendantScreen,
                                        "DP",
                                        "kl3despr",
                                        "Descendant Chart Print Module",
                                        "Printing the Descendant Chart",
                                        "Descendant Print",
                                        "Page",
                                        "[--generations N]"};
    static constexpr int kDefaultGenerations = 5;
    int generations_ = kDefaultGenerations;
};

// Holds three choices that chart reads: which spouse, and whether notes and addresses go on the
// sheets. They start as all spouses with everything included, and both the questions and the
// command line change them.
class GroupSheetModule final : public ChartModule {
public:
    const ModuleTexts& texts() const override { return kTexts; }
    bool askOptions(OptionPrompt& prompt, const ModuleDatabase& data, int person) override {
        // The && keeps the questions in order and stops at the first Esc. Answers given before
        // that stay stored, but askSpouse resets the spouse when the questions start again.
        return askSpouse(prompt, data.family(), person) &&
               askYesNo(prompt, "Include Addresses? (<Enter>=Yes/N=No/<Esc>=Exit) ", addresses_) &&
               askYesNo(prompt, "Include the Notes and Sources? (<Enter>=Yes/N=No/<Esc>=Exit) ",
                        notes_);
    }
    int commandOption(const std::vector<std::string>& args, std::size_t at) override {
        // Both words can only switch something off, since the members start as true; each takes
        // one word of the command line.
        for (auto [word, on] : {std::pair{"--no-notes", &notes_}, {"--no-addresses", &addresses_}})
            if (args[at] == word) {
                *on = false;
                return 1;
            }
        if (args[at] != "--spouse") return 0;
        // Numbers below 1 are refused, so the command line can ask neither for the unknown parent,
        // 0, nor for kAll, -1, by number.
        if (at + 1 >= args.size() || integerValue(args[at + 1]) < 1) return -1;
        spouse_ = static_cast<int>(integerValue(args[at + 1]));
        return 2;
    }
    chart::Chart chart(const ChartRequest& r) const override {
        const Family& family = r.data.family();
        // The one notes answer fills two neighbouring fields of the options.
        const SheetOptions options{r.labels, notes_, notes_, addresses_};
        std::vector<groupsheet::Sheet> sheets;
        // With partners 12 and 0, a spouse_ of 0 gives the second couple's sheet alone, and kAll
        // gives both in the order of couplesOf.
        for (const int c : couplesOf(family, r.person))
            if (spouse_ == kAll ||
                otherPartner(family.couples()[static_cast<std::size_t>(c)], r.person) == spouse_)
                sheets.push_back(groupSheet(family, c, options));
        // A person without couples still gets a sheet, but only when all spouses are wanted. A
        // chosen spouse who matches no couple leaves the list empty.
        if (sheets.empty() && spouse_ == kAll)
            sheets.push_back(personSheet(family, r.person, options));
        return groupsheet::layout(sheets, r.heading);
    }

private:
    // Each spouse in turn until one is chosen, or all of them; a person with one spouse or
    // none is not asked.
    bool askSpouse(OptionPrompt& prompt, const Family& family, int person) {
        const std::vector<int> couples = couplesOf(family, person);
        // Clears the choice made for an earlier person. The returns below for a single spouse and
        // for "A" rely on it, as they do not set spouse_ themselves.
        spouse_ = kAll;
        const auto partnerAt = [&](std::size_t i) {
            return otherPartner(family.couples()[static_cast<std::size_t>(couples[i])], person);
        };
        const auto nameOf = [&](int n) {
            // A partner of 0 is an unknown parent, not a record, so it must be caught before the
            // record is read.
            return n ? personName(family.ped(n)).text : std::string("(Other Parent Unknown)");
        };
        // With one couple kAll already selects its only sheet, so there is nothing to choose.
        if (couples.size() <= 1) {
            prompt.say(kOptionRow,
                       couples.empty() ? "No Spouse Recorded" : "Spouse: " + nameOf(partnerAt(0)));
            return true;
        }
        // Goes round without end, for three couples 0, 1, 2, 0; only an answer that returns leaves
        // it.
        for (std::size_t i = 0;; i = (i + 1) % couples.size()) {
            prompt.say(kOptionRow, "Spouse" + displayNumber(static_cast<long>(i) + 1) + "of" +
                                       displayNumber(static_cast<long>(couples.size())) + ": " +
                                       nameOf(partnerAt(i)));
            // A wrong key asks again about the same spouse; "N" breaks out to the next one.
            for (;;) {
                const KeyResult answer =
                    prompt.ask("This Spouse? (<Enter>=Yes/N=Next/A=All/<Esc>=Exit) ");
                if (answer.escPressed()) return false;
                if (answer.enterPressed()) {
                    // The choice is kept as the partner's number, not the couple's index, so
                    // couples that share a partner number, such as two with an unknown parent, are
                    // charted together.
                    spouse_ = partnerAt(i);
                    return true;
                }
                if (answer.text == "A") {
                    prompt.say(kOptionRow, "Spouses: All," +
                                               displayNumber(static_cast<long>(couples.size())) +
                                               "Sheets");
                    return true;
                }
                if (answer.text == "N") break;
                prompt.beep();
            }
        }
    }

    // A question answered Yes (<Enter>) or No (N); false on Esc.
    static bool askYesNo(OptionPrompt& prompt, std::string_view question, bool& answer) {
        for (;;) {
            const KeyResult typed = prompt.ask(question);
            if (typed.escPressed()) return false;
            // The answer is written only on Enter or "N"; Esc and wrong keys leave the earlier
            // value.
            if (typed.enterPressed() || typed.text == "N") {
                answer = typed.enterPressed();
                return true;
            }
            prompt.beep();
        }
    }

    static constexpr ModuleTexts kTexts{kGroupSheetScreen,
                                        "GP",
                                        "kl3grppr",
                                        "Family Group Sheet Print Module",
                                        "Printing the Family Group Sheets",
                                        "Group Print",
                                        "Page",
                                        "[--spouse PED-NUMBER] [--no-addresses] [--no-notes]"};
    // Must differ from 0, which already stands for an unknown parent, and from the record numbers,
    // which start at 1.
    static constexpr int kAll = -1;
    int spouse_ = kAll;  // the spouse's PED record number (0 for a parent unknown), or all
    bool notes_ = true;
    bool addresses_ = true;
};

}  // namespace

// The module classes are local to this source, so other code reaches them through these three
// functions and sees only ChartModule.
std::unique_ptr<ChartModule> pedigreeModule() {
    return std::make_unique<PedigreeModule>();
}
std::unique_ptr<ChartModule> groupSheetModule() {
    return std::make_unique<GroupSheetModule>();
}
std::unique_ptr<ChartModule> descendantModule() {
    return std::make_unique<DescendantModule>();
}

LabelSet labelSetOf(const Lines& pi, const Lines& di) {
    // Padding is trimmed before the test, so "Y  " counts as "Y"; an empty line or any other text
    // falls back to PI(14).
    return labelSetNamed(shownText(di(8)) == "Y" ? di(7) : pi(14));
}

}  // namespace kl3
