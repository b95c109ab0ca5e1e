#pragma once
// The pedigree chart: a person and four generations of ancestors on a page, numbered 1 to 31 as
// ancestors are (the father of n is 2n, the mother 2n + 1), each with birth, marriage and death.
// An ancestor in the last generation of a page whose parents are known is marked with the number
// of the chart that continues from them, and that chart follows.
//
// First the charts are worked out from the people (who stands where, which charts there are),
// then laid out as a chart model that every renderer draws.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "reports/chart.h"

namespace kl3::pedigree {

// A text and its shorter forms, longest first ("Boston, Suffolk, Massachusetts", "Boston,
// Massachusetts", "Boston"): where a box is narrow a renderer takes the longest that fits.
struct Shown {
    Shown() = default;
    Shown(std::string full, std::vector<std::string> shorterForms = {})
        : text(std::move(full)), shorter(std::move(shorterForms)) {}
    std::string text;
    std::vector<std::string> shorter;
    bool empty() const { return text.empty(); }
};

// A marriage: the spouse's record number (0 where unknown), its date and place.
struct Marriage {
    int spouse = 0;
    std::string date;
    Shown place;
};

// What a chart shows of a person; texts in code page 437 as the records hold them, trimmed.
struct PersonFacts {
    Shown name;
    std::string born, died;
    Shown bornPlace, diedPlace;
    std::vector<Marriage> marriages;  // in the order of the record's spouse places
    // The user's own pedigree numbering, where set (0 where not): the chart the person is on,
    // the person's number there, the chart the person continues on.
    int ownChart = 0, ownNumber = 0, ownContinuation = 0;
};

// A person and their parents (0 for none), as the family reading gives them.
struct Ancestry {
    int number = 0;  // the PED record number
    PersonFacts facts;
    int father = 0, mother = 0;
};
// The person of a PED record number; null for none.
using AncestorLookup = std::function<const Ancestry*(int number)>;

inline constexpr int kGenerationsPerChart = 5;
inline constexpr int kPositions = 31;  // 2^5 - 1

struct Slot {
    const Ancestry* person = nullptr;
    int continuesOn = 0;  // the chart that goes on from this person's parents
    bool loop = false;    // the person is among their own descendants on this line
};

struct PedigreeChart {
    int number = 1;
    int generations = kGenerationsPerChart;  // shown on this chart
    int fromChart = 0, fromPosition = 0;     // where its person 1 stands on the chart before
    std::array<Slot, kPositions + 1> slots;  // by ancestor number; [0] unused
};

// A person found among their own ancestors, where the chart shows them so.
struct LoopNote {
    int chart = 0, position = 0;
    std::string text;
};

struct PedigreeCharts {
    std::vector<PedigreeChart> charts;
    std::vector<LoopNote> notes;
};

// The charts of a person and `generations` generations in all (the person's own the first),
// continuation charts included. A person met again among their own descendants' ancestors is
// shown where met, marked and not followed further; a person whose ancestors have a chart
// already is sent to that chart.
PedigreeCharts pedigreeCharts(int person, int generations, const AncestorLookup& lookup);

// The generation of an ancestor number on a chart: 1 for 1, 2 for 2 and 3, ...
int generationOf(int position);

struct Heading {
    std::string database;  // its base name
    std::string date;      // the date printed
};

// The grid of every page.
inline constexpr int kColumns = 78, kRows = 86;

// The charts as a chart model, one page each.
chart::Chart layout(const PedigreeCharts& charts, const Heading& heading);

}  // namespace kl3::pedigree
