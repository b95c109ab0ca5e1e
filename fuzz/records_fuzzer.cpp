// The record unpackers on any bytes. The input is a database: PED record 1 (218 bytes), ADR
// record 1 (235 bytes), then the GRP file, records of 281 bytes, as long as the rest is. The
// person is loaded into the form with the group and address records it points to, then the
// prepared-by and comment records the group points to, and everything is stored back as an
// update does. Storing an unchanged form rewrites each PED, GRP and ADR record byte for byte,
// except the record numbers and back pointers that a store takes from the person.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check.h"
#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/records.h"
#include "support/headless.h"

namespace {

namespace fs = std::filesystem;
using kl3::AdrRecord;
using kl3::FamilyGroupRecord;
using kl3::IntField;
using kl3::PedRecord;
using kl3::fuzz::check;

using Bytes = std::vector<std::uint8_t>;

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Record n of a file, zeros past its end, as the record files read it.
Bytes record(const fs::path& path, int n, int length) {
    Bytes bytes(static_cast<std::size_t>(length), 0);
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(n - 1) * length);
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    return bytes;
}

// The same bytes apart from the two-byte fields a store sets itself.
void checkSameExcept(Bytes before, Bytes after, std::initializer_list<IntField> set) {
    for (const IntField f : set) {
        before[f.offset] = after[f.offset];
        before[f.offset + 1] = after[f.offset + 1];
    }
    check(before == after);
}

// Runs one step; a record number out of range (63) or too large (6) stops only that step.
template <class Step>
void step(Step run) {
    try {
        run();
    } catch (const kl3::BasicError& e) {
        check(e.number == kl3::kBadRecordNumber || e.number == kl3::kOverflow);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kl3::test::TempDir dir;
    constexpr std::size_t kPed = PedRecord::kLength, kAdr = AdrRecord::kLength;
    constexpr int kGrp = FamilyGroupRecord::kLength;
    if (size < kPed + kAdr) return 0;
    const fs::path ped = dir.path() / "FUZZ.PED", adr = dir.path() / "FUZZ.ADR",
                   grp = dir.path() / "FUZZ.GRP";
    writeFile(ped, data, kPed);
    writeFile(adr, data + kPed, kAdr);
    writeFile(grp, data + kPed + kAdr, size - kPed - kAdr);

    kl3::Database db;
    db.openDatabaseFiles(kl3::DosFiles(dir.path(), {}), "FUZZ");
    db.PedCount = db.AdrCount = 1;
    db.GrpCount = static_cast<int>((size - kPed - kAdr + kGrp - 1) / kGrp);
    auto form = kl3::makeFormFields();
    db.loadPed(1, form);
    const int g = db.grpPointer(), a = db.adrPointer();
    const Bytes pedBefore = record(ped, 1, kPed), adrBefore = record(adr, 1, kAdr);
    const Bytes grpBefore = g >= 1 ? record(grp, g, kGrp) : Bytes{};
    if (g >= 1) db.loadGroup(g, form);
    if (a >= 1) db.loadAdr(a, form);
    auto pby = kl3::makeFormFields(), com = kl3::makeFormFields();
    const bool hasPby = db.loadPreparedBy(pby), hasCom = db.loadComments(com);

    step([&] { db.storePed(form); });
    checkSameExcept(pedBefore, record(ped, 1, kPed), {PedRecord::RecNo});
    // The group and address records are stored only through a pointer within their counts.
    step([&] {
        if (db.storeGroup(form) && g >= 1)
            checkSameExcept(grpBefore, record(grp, g, kGrp),
                            {FamilyGroupRecord::RecNo, FamilyGroupRecord::PedBackPointer,
                             FamilyGroupRecord::AdrBackPointer});
    });
    step([&] {
        if (db.storeAdr(form) && a == 1) {
            Bytes after = record(adr, 1, kAdr);
            std::copy_n(adrBefore.begin() + AdrRecord::Filler.offset, AdrRecord::Filler.width,
                        after.begin() + AdrRecord::Filler.offset);
            checkSameExcept(
                adrBefore, after,
                {AdrRecord::RecNo, AdrRecord::PedBackPointer, AdrRecord::GrpBackPointer});
        }
    });
    if (hasPby) step([&] { db.storePreparedBy(pby); });
    if (hasCom) step([&] { db.storeComments(com); });
    return 0;
}
