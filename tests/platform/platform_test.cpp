#include "platform/platform.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/headless.h"

namespace kl3 {
namespace {

namespace fs = std::filesystem;

void makeFile(const fs::path& path, bool executable) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), executable ? 0755 : 0644);
}

// The host file runProgram would run, as a path below `root`; empty when it raises 53.
std::string programFound(Platform& p, const fs::path& root, std::string_view name) {
    try {
        p.runProgram(name);
    } catch (const ProgramTransfer& t) {
        EXPECT_EQ(t.name, name);
        return fs::relative(t.program, root).string();
    } catch (const BasicError& e) {
        EXPECT_EQ(e.number, kFileNotFound) << name;
    }
    return {};
}

TEST(RunProgram, LooksInThePrefixDirectoryThenBesideTheExecutable) {
    struct Case {
        const char* name;
        const char* found;
    };
    const Case cases[] = {
        {"KL3DATAE", "cwd/kl3datae"},                 // any case
        {"KL3SETUP", "cwd/KL3SETUP.EXE"},             // with .EXE
        {"B:\\PROGS\\KL3PEDPR", "b/progs/Kl3PedPr"},  // the prefix's directory only
        {"B:KL3DATAE", "exe/KL3DATAE"},               // not on B: but beside the executable
        {"KL3TEXTE", "exe/KL3TEXTE"},                 // not executable here: the next place
        {"KL3CONVT", "exe/KL3CONVT"},                 // a directory of that name is no program
        {"KL3GRPPR", "exe/KL3GRPPR"},  // as written beside the executable, before a mixed case
        {"KL3ADRPR", "cwd/Kl3AdrPr"},  // a mixed case where no place has it as written
        {"KL3MMENU", ""},              // nowhere
    };
    test::TempDir root;
    makeFile(root / "cwd/kl3datae", true);
    makeFile(root / "cwd/KL3SETUP.EXE", true);
    makeFile(root / "cwd/KL3PEDPR", true);
    makeFile(root / "b/progs/Kl3PedPr", true);
    makeFile(root / "cwd/kl3texte", false);
    makeFile(root / "cwd/Kl3GrpPr", true);
    makeFile(root / "cwd/Kl3AdrPr", true);
    fs::create_directories(root / "cwd/kl3convt");
    for (const char* exe : {"KL3DATAE", "KL3TEXTE", "KL3CONVT", "KL3GRPPR"})
        makeFile(root / "exe" / exe, true);

    test::HeadlessBackend backend;
    Platform p(backend, DosFiles(root / "cwd", {{'B', root / "b"}}));
    p.setExecutableDir(root / "exe");
    for (const Case& c : cases) EXPECT_EQ(programFound(p, root.path(), c.name), c.found) << c.name;
}

TEST(KeyboardBuffer, CommandIsTheTextUpToTheCarriageReturn) {
    struct Case {
        const char* typed;  // characters put in entries from 0x1E, scan codes 0
        int head, tail;
        const char* command;
    };
    const Case cases[] = {
        {"TUTOR\r", 0x1E, 0x2A, "TUTOR"},
        {"HFHELP\r", 0x1E, 0x2C, "HFHELP"},
        {"HBRIEF\r", 0x1E, 0x1E, ""},  // head at tail: nothing waiting
        {"XXDIR\r", 0x22, 0x2A, "DIR"},
    };
    for (const Case& c : cases) {
        test::Headless h;
        auto& bios = h.platform.biosData();
        bios.fill(0xEE);  // what lies outside head to tail must not be read
        bios[0x1B] = bios[0x1D] = 0;
        int at = 0x1E;
        for (const char* ch = c.typed; *ch; ++ch, at += 2) {
            bios[at] = static_cast<std::uint8_t>(*ch);
            bios[at + 1] = 0;
        }
        bios[0x1A] = static_cast<std::uint8_t>(c.head);
        bios[0x1C] = static_cast<std::uint8_t>(c.tail);
        EXPECT_EQ(h.platform.keyboardBufferText(), c.command) << c.typed;
    }
}

TEST(SoftKeys, TextIsTypedAndAnEmptyTextGivesTheKeysOwnCode) {
    test::Headless h;
    h.platform.setSoftKey(1, "DE");
    h.platform.setSoftKey(2, "");
    h.backend.type("{F1}{F2}{F10}{Shift-F1}");
    std::string got;
    while (auto key = h.platform.pollKey())
        got += key->extended ? "<" + std::to_string(key->code) + ">" : key->text();
    EXPECT_EQ(got, "DE<60><68><84>");
}

// A keyboard that has read keys the program has not taken yet.
class TypedAheadKeyboard : public test::HeadlessBackend {
public:
    std::vector<Key> unread;
    bool discarded = false;
    std::vector<Key> takeTypeAhead() override { return std::exchange(unread, {}); }
    void discardTypeAhead() override {
        unread.clear();
        discarded = true;
    }
};

// What the program has not taken goes on in the order typed: the rest of a soft-key text
// first, then what the keyboard holds. Emptying the buffer drops both.
TEST(TypeAhead, TheRestOfASoftKeyTextThenTheKeyboards) {
    test::TempDir dir;
    TypedAheadKeyboard keyboard;
    Platform p(keyboard, DosFiles(dir.path(), {}));
    p.setSoftKey(1, "DE");
    keyboard.type("{F1}X");
    keyboard.unread = {Key::character('A')};
    EXPECT_EQ(p.pollKey(), Key::character('D'));
    EXPECT_EQ(p.takeTypeAhead(), (std::vector<Key>{Key::character('E'), Key::character('A')}));
    EXPECT_TRUE(p.takeTypeAhead().empty());

    keyboard.type("{F1}Y");
    EXPECT_EQ(p.pollKey(), Key::character('X'));
    EXPECT_EQ(p.pollKey(), Key::character('D'));
    p.discardTypeAhead();
    EXPECT_TRUE(keyboard.discarded);
    EXPECT_EQ(p.pollKey(), Key::character('Y'));  // not the E of the soft key
}

TEST(HeadlessScript, AScreenShotIsTakenAtItsKeyReadOrFailsTheTest) {
    test::Headless h;
    h.backend.type("a{Error:71}");
    const auto& atA = h.backend.screenAtKey(1);
    const auto& never = h.backend.screenAtKey(2);
    h.screen().print("shown");
    ASSERT_EQ(h.platform.pollKey(), Key::character('a'));
    h.screen().print(" later");
    EXPECT_EQ(atA.text(1, 1, 11), "shown      ");
    EXPECT_EQ(test::errorOf([&] { h.platform.pollKey(); }), 71)
        << "a failing read raises its error, and is no key";
    EXPECT_NONFATAL_FAILURE(never.row(1), "the program read no key");
}

}  // namespace
}  // namespace kl3
