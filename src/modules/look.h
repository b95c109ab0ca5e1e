#pragma once
// How the print modules' screens, disk prompts and key routine look: Data Entry's house style,
// each module with its own title box.

#include "shared/keyinput.h"
#include "shared/launcher.h"
#include "shared/screen.h"

namespace kl3 {

inline constexpr ScreenLook kPedigreeScreen{
    {"                      ", "  KINSHIP LEDGER 3.2.8", "  A Genealogy System  ",
     "                      "},
    {"       ****** PP *******        ", "     Pedigree Print Module      ",
     "                                "},
    {" Use this module    ", " to print pedigree  ", " charts: screen,    ",
     " printer or PDF.    "},
    8,
    5,
    21,
    0,
    1,
};

inline constexpr ScreenLook kGroupSheetScreen{
    kPedigreeScreen.titleLeft,
    {"       ****** GP *******        ", "       Group Print Module       ",
     "                                "},
    {" Use this module    ", " to print family    ",
     " group sheets:      ", " screen, printer... "},
    8,
    5,
    21,
    0,
    1,
};

inline constexpr ScreenLook kDescendantScreen{
    kPedigreeScreen.titleLeft,
    {"       ****** DP *******        ", "    Descendant Print Module     ",
     "                                "},
    {" Use this module    ", " to print descendant", " charts: screen,    ",
     " printer or PDF.    "},
    8,
    5,
    21,
    0,
    1,
};

// The modules' launcher is Data Entry's: its table, its prompts, no "Loading" line.
inline constexpr LauncherLook kModuleLauncher{false, 4, 26, false};

inline constexpr KeyInput::Variant kModuleKeys{false, false};

}  // namespace kl3
