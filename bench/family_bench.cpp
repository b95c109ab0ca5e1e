// The family reading and the database check over a full database: 32767 people, each with its
// group and address record, in couples of neighbours (2j - 1 and 2j) with four children each,
// every link made both ways. Next to them a plain loop of 64 KiB reads that takes the same three
// files front to back: what reading the records costs at the least. items_per_second counts
// people.
//
//   BM_PlainRead        the three files read, nothing kept
//   BM_ReadRecords      readRecords: every record into memory, and the files recounted
//   BM_Family           readRecords and the family read from it, every rule checked
//   BM_Check            kl3-check's whole run on the database, its lines written nowhere

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

#include "family/check.h"
#include "family/family.h"
#include "platform/dosfiles.h"
#include "records/defaults.h"
#include "records/lines.h"
#include "records/numbers.h"
#include "support/headless.h"

namespace kl3 {
namespace {

constexpr int kPeople = kMaxRecord;
using G = FamilyGroupRecord;
using P = PedRecord;
using A = AdrRecord;

// The couple a person was born to, 0 for the first couple; the first child of couple j.
int parentsOf(int n) {
    return n < 3 ? 0 : (n - 3) / 4 + 1;
}
int firstChildOf(int couple) {
    return 4 * couple - 1;
}

// A record of the type numbered n, each of the fields holding n too.
template <class R>
R numbered(char type, int n, std::initializer_list<IntField> fields) {
    R r;
    r.setRecordType(type);
    r.set(R::RecNo, static_cast<std::int16_t>(n));
    for (const IntField f : fields) r.set(f, static_cast<std::int16_t>(n));
    return r;
}

template <class R>
void append(std::string& file, const R& r) {
    file.append(r.bytes.begin(), r.bytes.end());
}

struct FullFamily {
    FullFamily() : files(dir.path(), {}) {
        std::string ped, grp, adr;
        for (int n = 1; n <= kPeople; ++n) {
            const int couple = (n + 1) / 2, spouse = n % 2 ? n + 1 : n - 1;
            P p = numbered<P>('P', n, {P::GrpPointer, P::AdrPointer});
            p.set(P::Sex, n % 2 ? "M" : "F");
            p.set(P::FirstName, "Person" + std::to_string(n));
            if (const int j = parentsOf(n)) {
                p.set(P::FatherRec, static_cast<std::int16_t>(2 * j - 1));
                p.set(P::MotherRec, static_cast<std::int16_t>(2 * j));
            }
            if (spouse <= kPeople) p.set(P::Spouse1Rec, static_cast<std::int16_t>(spouse));
            append(ped, p);
            G g = numbered<G>('G', n, {G::PedBackPointer, G::AdrBackPointer});
            for (int k = 0; k < 4; ++k) {
                const int child = firstChildOf(couple) + k;
                if (child <= kPeople) g.set(G::ChildRec(k + 1), static_cast<std::int16_t>(child));
            }
            append(grp, g);
            append(adr, numbered<A>('A', n, {A::PedBackPointer, A::GrpBackPointer}));
        }
        write("BENCH.PED", ped);
        write("BENCH.GRP", grp);
        write("BENCH.ADR", adr);
        Lines di = defaultDatabaseInfo("01-01-1988", "09:00:00");
        for (int line = 18; line <= 20; ++line) di(line) = numberLine(kPeople);
        files.rewriteLines("BENCH.DBI", linesOf(di));
        db.openDatabaseFiles(files, "BENCH");
        db.setCounts({kPeople, kPeople, kPeople});
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    test::TempDir dir;
    DosFiles files;
    Database db;
};

FullFamily& family() {
    static FullFamily f;
    return f;
}

void BM_PlainRead(benchmark::State& state) {
    FullFamily& f = family();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        for (const char* name : {"BENCH.PED", "BENCH.GRP", "BENCH.ADR"}) {
            const int fd = ::open((f.dir / name).c_str(), O_RDONLY);
            while (::read(fd, buffer.data(), buffer.size()) > 0) {
            }
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& state) {
    FullFamily& f = family();
    for (auto _ : state) benchmark::DoNotOptimize(readRecords(f.db, {}));
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

void BM_Family(benchmark::State& state) {
    FullFamily& f = family();
    for (auto _ : state) {
        const Family family(readRecords(f.db, {}));
        if (!family.clean()) state.SkipWithError(family.faults().front().text.c_str());
        benchmark::DoNotOptimize(family.couples().size());
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_Family)->Unit(benchmark::kMillisecond);

// Lines written nowhere.
struct Nowhere : std::streambuf {
    int overflow(int c) override { return c; }
};

void BM_Check(benchmark::State& state) {
    FullFamily& f = family();
    Nowhere nowhere;
    std::ostream out(&nowhere);
    for (auto _ : state)
        if (checkDatabase({f.dir / "BENCH.DBI"}, out, out) != kCheckClean)
            state.SkipWithError("the full family is not clean");
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl3
