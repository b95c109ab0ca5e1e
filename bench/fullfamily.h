#pragma once
// A full database for the benchmarks: 32767 people, each with its group and address record, in
// couples of neighbours (2j - 1 and 2j) with four children each, every link made both ways. A
// benchmark may dress each person's records further (names, dates, places) before they are
// written.

#include <fstream>
#include <functional>
#include <string>

#include "platform/dosfiles.h"
#include "records/defaults.h"
#include "records/lines.h"
#include "records/numbers.h"
#include "records/records.h"
#include "support/headless.h"

namespace kl3::bench {

constexpr int kPeople = kMaxRecord;
using G = FamilyGroupRecord;
using P = PedRecord;
using A = AdrRecord;

// The couple a person was born to, 0 for the first couple; the first child of couple j.
inline int parentsOf(int n) {
    return n < 3 ? 0 : (n - 3) / 4 + 1;
}
inline int firstChildOf(int couple) {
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

// Adds to person n's records before they are written.
using Dressing = std::function<void(int n, PedRecord&, FamilyGroupRecord&, AdrRecord&)>;

struct FullFamily {
    explicit FullFamily(const Dressing& dress = {}) : files(dir.path(), {}) {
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
            G g = numbered<G>('G', n, {G::PedBackPointer, G::AdrBackPointer});
            for (int k = 0; k < 4; ++k) {
                const int child = firstChildOf(couple) + k;
                if (child <= kPeople) g.set(G::ChildRec(k + 1), static_cast<std::int16_t>(child));
            }
            A a = numbered<A>('A', n, {A::PedBackPointer, A::GrpBackPointer});
            if (dress) dress(n, p, g, a);
            append(ped, p);
            append(grp, g);
            append(adr, a);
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

}  // namespace kl3::bench
