#pragma once
// The update flows' run state. A flow asks for a PED record number, loads the person, opens a
// form on it and writes what was saved, record after record, until the user leaves from one
// of its prompts; the record prompt is shared with the print and empty routines.

#include <string>

#include "dataentry/family.h"
#include "dataentry/formedit.h"

namespace kl3 {

struct UpdateState {
    // Set when a flow is entered from a menu.
    std::string kindWord = "PED";  // in front of the form title and the "(continued)" header
    std::string modeWord = "UPDATE";
    int currentPed = 0;            // the number selected last; Enter offers the next one
    bool updateContinued = false;  // a record was handled: the record prompt comes on a new screen
    // Lasts for the whole run of the module.
    int lastStartingField = 1;
    // The record under way.
    int promptRow = 1;            // the row of the record prompt
    int startingField = 1;        // the position the PED form opens at
    bool pointerSetting = false;  // the PED form is open only to set a pointer
    Relatives relativeSnapshot;   // as they were when the PED form was opened
};

}  // namespace kl3
