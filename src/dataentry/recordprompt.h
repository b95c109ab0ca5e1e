#pragma once
// The record prompt of the flows that work on one person after another (update, the prepared-by
// and comment updates, print, empty): it asks for a PED record number, or offers the next one,
// and loads that person into the form fields.

#include <string>
#include <string_view>

#include "dataentry/session.h"

namespace kl3 {

class RecordPrompt {
public:
    explicit RecordPrompt(DeSession& session) : s_(session) {}

    // What a flow sets as it is entered from a menu: the kind word in front of the form title
    // and the "(continued)" header, and the mode word of the question that confirms a next
    // record ("UPDATE", "PRINT ", "EMPTY").
    void enter(std::string_view kindWord, std::string_view modeWord);
    // Two lines down, then the prompt; false when the user leaves for the main menu.
    bool select();
    // A record was handled: the next prompt comes on a new screen under the "(continued)"
    // header.
    void continued() { continued_ = true; }

    const std::string& kindWord() const { return kindWord_; }
    int current() const { return currentPed_; }  // the number selected last
    int row() const { return promptRow_; }       // the row of the prompt

private:
    enum class Answer { Yes, No, Leave };
    bool selectPedRecord();
    void showContinuedHeader();
    Answer askRecordNumber(int& n);
    Answer confirmNextRecord(int n);
    void recordMessage(int n, std::string_view what);

    DeSession& s_;
    std::string kindWord_ = "PED";
    std::string modeWord_ = "UPDATE";
    int currentPed_ = 0;  // Enter offers the one after it
    bool continued_ = false;
    int promptRow_ = 1;
};

}  // namespace kl3
