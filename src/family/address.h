#pragma once
// A person's address as the ADR record holds it: the four mailing label lines and the phone,
// without what a blank record puts there ("Name", "City" + fill + " State" + fill,
// "(...)-...-....").

#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

namespace kl3 {

// Texts in the record's own bytes (code page 437), trimmed; the lines left blank are none.
struct AddressLines {
    std::vector<std::string> lines;
    std::string phone;
    bool empty() const { return lines.empty() && phone.empty(); }
};

AddressLines addressLines(const AdrRecord& a);
// A phone number, trimmed; a blank record's "(...)-...-...." is none.
std::string phoneText(std::string_view bytes);

}  // namespace kl3
