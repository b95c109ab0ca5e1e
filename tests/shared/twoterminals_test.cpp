// Two programs on one data directory, each on a terminal of its own: what one saves while the
// other is open stays when the other saves later.

#include <gtest/gtest.h>

#include <map>

#include "dataentry/fixture.h"
#include "mainmenu/fixture.h"

namespace kl3::test {
namespace {

std::string padded(std::string s) {
    s.resize(50, ' ');
    return s;
}

// The lines as they started with the given lines changed.
std::vector<std::string> changed(const Lines& start, const std::map<int, std::string>& lines) {
    auto out = linesOf(start);
    for (const auto& [n, text] : lines) out[static_cast<std::size_t>(n - 1)] = text;
    return out;
}

// The first menu reads the PI file at its start-up and takes its `before` keys; then a second
// menu on another terminal runs its keys through; then the first takes its `after` keys, at
// 10:05 by its clock.
std::vector<std::string> twoMenus(const std::string& before, const std::string& second,
                                  const std::string& after) {
    MenuBench first;
    first.writeFile("SMITH.DBI", "");
    first.writeFile("JONES.DBI", "");
    first.backend.atKey(static_cast<int>(parseKeys(before).size()) + 1, [&] {
        EXPECT_TRUE(first.atMenu()) << first.dump();
        MenuBench other(first.dataDir());
        EXPECT_NE(other.start(second).kind, Kind::WaitingForKey) << other.dump();
        first.backend.setClock("02-23-1988", "10:05:00");
    });
    const auto out = first.start(before + after);
    EXPECT_EQ(out.kind, Kind::Ended) << first.dump();
    return first.piOnDisk();
}

TEST(TwoMenus, NeitherUndoesTheOthersSave) {
    const Lines pi = MenuBench().pi;
    const std::string fromB = "NPFrom B{Enter}{F10}{Enter}",
                      fromA = "NP{Down}From A{Enter}{F10}{Enter}";
    const std::string smith = "CH{Enter}smith{Enter}{Enter}{Enter}";
    // Both end to DOS: the first at 10:05, the second at 10:00.
    const std::map<int, std::string> firstEnds = {{16, "02-23-1988"}, {17, "10:05:00"}, {100, "?"}};
    auto with = [&](std::map<int, std::string> lines) {
        lines.insert(firstEnds.begin(), firstEnds.end());
        return changed(pi, lines);
    };
    struct Case {
        const char* what;
        std::string before, second, after;
        std::vector<std::string> file;
    } cases[] = {
        {"the other's note pad, then an end to DOS here", "", fromB + "{Esc}", "{Esc}",
         with({{101, padded("From B")}})},
        {"the other's database, then a note pad here", "", smith + "{Esc}", fromA + "{Esc}",
         with({{1, "SMITH"}, {102, padded("From A")}})},
        {"the other's note pad after one saved here", fromA, fromB + "{Esc}", "{Esc}",
         with({{101, padded("From B")}, {102, padded("From A")}})},
        {"both note pads: the later one whole", "", fromB + "{Esc}", fromA + "{Esc}",
         with({{102, padded("From A")}})},
        {"both databases: the later one", "", smith + "{Esc}",
         "CH{Enter}jones{Enter}{Enter}{Enter}{Esc}", with({{1, "JONES"}})},
    };
    for (const auto& c : cases) EXPECT_EQ(twoMenus(c.before, c.second, c.after), c.file) << c.what;
}

// Data Entry, started from the menu, runs on while the menu on another terminal saves its note
// pad; Data Entry's way out then writes its add-at-a-time value and its counts.
TEST(MenuAndDataEntry, NotePadSavedMeanwhileStaysWhenDataEntryLeaves) {
    DataEntryBench de;
    de.pi(39) = " 1";
    de.backend.atKey(4, [&] {
        MenuBench menu(de.dataDir());
        EXPECT_EQ(menu.start("NPFrom the menu{Enter}{F10}{Enter}").kind, Kind::WaitingForKey);
        EXPECT_TRUE(menu.atMenu()) << menu.dump();
        de.backend.setClock("02-23-1988", "10:05:00");
    });
    ASSERT_EQ(de.start("AC4{Esc}{Esc}{Enter}").kind, Kind::RanProgram) << de.dump();
    EXPECT_EQ(de.readLines("PROGINFO.KL3"),
              changed(de.pi, {{39, " 4"}, {101, padded("From the menu")}}));
    EXPECT_EQ(de.readLines("FAMILY.DBI"), changed(de.di, {{16, "02-23-1988"}, {17, "10:05:00"}}));
}

}  // namespace
}  // namespace kl3::test
