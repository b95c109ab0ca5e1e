#pragma once
// How Data Entry's screens, disk prompts and key routine differ from the menu's.

#include "shared/keyinput.h"
#include "shared/launcher.h"
#include "shared/screen.h"

namespace kl3 {

inline constexpr ScreenLook kDataEntryScreen{
    {"                      ", "  KINSHIP LEDGER 3.2.8", "  A Genealogy System  ",
     "                      "},
    {"       ****** DE *******        ", "       Data Entry Module        ",
     "                                "},
    {" Use this module    ", " to enter pedigree, ", " group sheet, and   ",
     " or address data.   "},
    8,
    5,
    21,
    0,
    1,
};

inline constexpr LauncherLook kDataEntryLauncher{false, 4, 26, false};

inline constexpr KeyInput::Variant kDataEntryKeys{true, true};

}  // namespace kl3
