#pragma once
// How the menu's screens, disk prompts and key routine differ from Data Entry's.

#include "shared/keyinput.h"
#include "shared/launcher.h"
#include "shared/screen.h"

namespace kl3 {

inline constexpr ScreenLook kMenuScreen{
    {"                      ", "  KINSHIP LEDGER 3.2.7", "  A Genealogy System  ",
     "                      "},
    {"        ****** MM ******        ", "        Main Menu Module        ",
     "                                "},
    {" Use this module to ", " specify the task   ", " or program module  ",
     " to be used.        "},
    8,
    8,
    23,
    10,
    6,
};

inline constexpr LauncherLook kMenuLauncher{true, 13, 34, true};

inline constexpr KeyInput::Variant kMenuKeys{};

}  // namespace kl3
