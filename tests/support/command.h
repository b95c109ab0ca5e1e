#pragma once
// What a command of the system's tools (pdfinfo, pdftotext) prints on its standard output.

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace kl3::test {

inline std::string commandOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer;
    for (std::size_t n; pipe && (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
        out.append(buffer.data(), n);
    return out;
}

}  // namespace kl3::test
