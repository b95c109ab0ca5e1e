#include "gedcom/export.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "family/address.h"
#include "gedcom/dates.h"
#include "gedcom/writer.h"
#include "records/journal.h"
#include "records/numbers.h"

namespace kl3::gedcom {

namespace {

using P = PedRecord;
using G = FamilyGroupRecord;
using A = AdrRecord;

std::string ped(int n) {
    return "PED " + std::to_string(n);
}

// Whether a GRP pointer names a record of the type.
bool namesGroup(const Family& f, int n, char type) {
    return n >= 1 && n <= static_cast<int>(f.records().grp.size()) &&
           f.grp(n).recordType() == static_cast<std::uint8_t>(type);
}

// A label as a GEDCOM TYPE: without the width in parentheses and the dots that lead to it.
std::string labelText(std::string_view label, const CodePage& page) {
    std::string text = fieldText(label, page);
    if (text.ends_with(')')) {
        const auto open = text.rfind('(');
        if (open != std::string::npos) text.erase(open);
    }
    return fieldText(text, page);
}

// An event or attribute of a person or a family, as its lines will say it.
struct Event {
    std::string tag;    // "BIRT", "EVEN", "FACT", "SLGC", ...
    std::string value;  // a FACT's text
    std::string type;   // TYPE of an EVEN or FACT
    GedcomDate date;
    std::string place;
    std::string family;  // FAMC of an SLGC
    bool empty() const {
        return value.empty() && date.kind == GedcomDate::Kind::None && place.empty();
    }
    bool operator==(const Event&) const = default;
};

Event dated(std::string tag, GedcomDate date, std::string place = {}, std::string type = {}) {
    Event e;
    e.tag = std::move(tag);
    e.date = std::move(date);
    e.place = std::move(place);
    e.type = std::move(type);
    return e;
}

// The labels of the fields the "LDS" set gives its own words, as the form shows them.
constexpr std::string_view kSealedToParents = "S to PAR DATE", kEndowment = "ENDOWMENT DATE",
                           kSealedToSpouse = "S to SPOU DATE";

class Exporter {
public:
    Exporter(const Family& family, const ExportSettings& settings, const CodePage& page,
             ExportSummary& summary, const std::function<void(std::string_view)>& write)
        : f_(family),
          s_(settings),
          page_(page),
          sum_(summary),
          write_(write),
          w_(out_),
          labels_(labelsOf(settings, page)) {}

    void run() {
        chooseFamilies();
        findSharedRecords();
        writeHeader();
        for (const Person& p : f_.people()) {
            if (written(p.number)) writePerson(p);
            flush(kPiece);
        }
        for (std::size_t k = 0; k < families_.size(); ++k) {
            writeFamily(k);
            flush(kPiece);
        }
        for (int c : comments_) writeComments(c);
        w_.line(0, "TRLR");
        flush(0);
    }

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    // Hands on what was made once it reaches `least` bytes.
    void flush(std::size_t least) {
        if (out_.size() < least || out_.empty()) return;
        write_(out_);
        out_.clear();
    }

    struct FamilyOut {
        int husband = 0, wife = 0;
        std::vector<int> children;
        bool spouses = false;
    };

    // ---- values ----

    std::string text(std::string_view bytes) const { return fieldText(bytes, page_); }

    GedcomDate date(std::string_view bytes, int person, std::string_view what) {
        // A date typed in plain ASCII, as nearly all are, needs no conversion first.
        const bool plain = std::ranges::all_of(bytes, [](char c) { return c >= ' ' && c < 127; });
        GedcomDate d = convertDate(plain ? std::string(bytes) : page_.toUtf8(bytes), s_.dateFormat);
        if (d.kind == GedcomDate::Kind::Phrase && person)
            problem(ped(person) + ": the " + std::string(what) + " " + d.value +
                    " is no date of the database's format " + s_.dateFormat +
                    "; written as a date phrase");
        return d;
    }

    // Town, county and state or country, in that order; a part left empty stays empty.
    template <class R>
    std::string place(const R& r, TextField town, TextField county, TextField state) const {
        if (std::ranges::all_of(std::array{town, county, state}, [&](TextField f) {
                return std::ranges::all_of(r.view(f), [](char c) { return isFill(c); });
            }))
            return {};
        const std::string parts[3] = {text(r.view(town)), text(r.view(county)),
                                      text(r.view(state))};
        if (parts[0].empty() && parts[1].empty() && parts[2].empty()) return {};
        std::string joined = parts[0] + ", " + parts[1] + ", " + parts[2];
        joined.erase(joined.find_last_not_of(' ') + 1);
        return joined;
    }

    void problem(std::string line) { sum_.problems.push_back(std::move(line)); }

    bool lds() const { return s_.labelSet == "LDS"; }

    const std::string& userLabel(int k) const { return labels_[static_cast<std::size_t>(k - 1)]; }

    // The user labels as TYPE texts, made once.
    static std::array<std::string, 13> labelsOf(const ExportSettings& s, const CodePage& page) {
        std::array<std::string, 13> labels;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            labels[k] = labelText(s.userLabels[k], page);
            if (labels[k].empty()) labels[k] = "User field " + std::to_string(k + 1);
        }
        return labels;
    }

    // ---- who and what is written ----

    // A record emptied and never filled in again holds no one: it is left out, and so are the
    // links to it.
    bool leftOut(const Person& p) {
        const P& r = f_.ped(p.number);
        if (r.view(P::EditFlags).front() != 'D') return false;
        if (p.father || p.mother || std::ranges::any_of(p.spouses, [](int s) { return s; }) ||
            !p.children.empty())
            return false;
        return nameOf(r).empty() && eventsOf(p, false).empty() && addressOf(p).empty();
    }

    bool written(int n) const {
        return n >= 1 && n < static_cast<int>(written_.size()) &&
               written_[static_cast<std::size_t>(n)];
    }

    void chooseFamilies() {
        written_.assign(f_.records().ped.size() + 1, false);
        familyOf_.assign(f_.couples().size(), -1);
        childOf_.assign(written_.size(), -1);
        for (const Person& p : f_.people()) {
            if (leftOut(p)) {
                problem(ped(p.number) + " was emptied and holds nothing: left out");
                continue;
            }
            written_[static_cast<std::size_t>(p.number)] = true;
            ++sum_.people;
        }
        for (std::size_t k = 0; k < f_.couples().size(); ++k) addFamily(k);
    }

    void addFamily(std::size_t k) {
        const Couple& c = f_.couples()[k];
        FamilyOut fam;
        std::vector<int> partners;
        for (int n : c.partners)
            if (n) (written(n) ? partners.push_back(n) : dropped(n, c));
        for (int child : c.children)
            if (written(child)) fam.children.push_back(child);
        if (partners.size() + fam.children.size() < 2) return;
        fam.spouses = c.spouses && partners.size() == 2;
        std::tie(fam.husband, fam.wife) = roles(partners);
        familyOf_[k] = static_cast<int>(families_.size());
        for (int child : fam.children) childOf_[static_cast<std::size_t>(child)] = familyOf_[k];
        byPair_[{std::min(fam.husband, fam.wife), std::max(fam.husband, fam.wife)}] = familyOf_[k];
        families_.push_back(std::move(fam));
        ++sum_.families;
    }

    void dropped(int n, const Couple& c) {
        for (int m : c.partners)
            if (m && m != n)
                problem(ped(m) + ": the link to " + ped(n) + ", which is left out, is dropped");
        for (int child : c.children)
            problem(ped(child) + ": the link to " + ped(n) + ", which is left out, is dropped");
    }

    char sexOf(int n) const {
        const char s = n ? f_.ped(n).view(P::Sex).front() : ' ';
        return s == 'm' ? 'M' : s == 'f' ? 'F' : s;
    }

    // HUSB and WIFE by sex; where both or neither are known (or both alike), the lower record
    // number is HUSB. A parent alone is WIFE only when known to be a woman.
    std::pair<int, int> roles(const std::vector<int>& partners) const {
        if (partners.empty()) return {0, 0};
        if (partners.size() == 1)
            return sexOf(partners[0]) == 'F' ? std::pair{0, partners[0]}
                                             : std::pair{partners[0], 0};
        int a = std::min(partners[0], partners[1]), b = std::max(partners[0], partners[1]);
        const char sa = sexOf(a), sb = sexOf(b);
        const bool aMan = sa == 'M' || (sb == 'F' && sa != 'F');
        const bool bMan = sb == 'M' || (sa == 'F' && sb != 'F');
        if (bMan && !aMan) std::swap(a, b);
        return {a, b};
    }

    std::string familyXref(int k) const { return "F" + std::to_string(k + 1); }

    // The family of a couple, -1 where none is written.
    int familyOfPair(int a, int b) const {
        const auto it = byPair_.find({std::min(a, b), std::max(a, b)});
        return it == byPair_.end() ? -1 : it->second;
    }

    // The prepared-by and comment records the people written point to, each written once.
    void findSharedRecords() {
        std::set<int> pby, com;
        if (namesGroup(f_, s_.standardPby, 'P')) pby.insert(s_.standardPby);
        for (const Person& p : f_.people()) {
            if (!written(p.number) || !p.group) continue;
            const G& g = f_.grp(p.group);
            if (namesGroup(f_, g.get(G::PbyPointer), 'P')) pby.insert(g.get(G::PbyPointer));
            for (IntField c : {G::Com1Pointer, G::Com2Pointer, G::Com3Pointer})
                if (namesGroup(f_, g.get(c), 'C')) com.insert(g.get(c));
        }
        for (int n : pby)
            for (int k : {1, 2})
                if (!preparerLines(n, k).empty()) submitters_.insert(submitterXref(n, k));
        for (int n : com) {
            comments_.push_back(n);
            if (!noteLines(n).empty()) notes_.insert(n);
            for (int k : {1, 2})
                if (!sourceText(n, k).empty()) sources_.insert(sourceXref(n, k));
        }
    }

    // ---- header and submitters ----

    static std::string submitterXref(int pby, int k) {
        return "U" + std::to_string(pby) + (k == 1 ? "A" : "B");
    }

    // Name, street, city and phone of preparer 1 or 2; empty when the preparer is not filled in.
    std::vector<std::string> preparerLines(int pby, int k) const {
        const PreparedByRecord& r = prepared(pby);
        const bool first = k == 1;
        std::vector<std::string> lines = {
            text(r.view(first ? PreparedByRecord::Pby1Name : PreparedByRecord::Pby2Name)),
            text(r.view(first ? PreparedByRecord::Pby1Street : PreparedByRecord::Pby2Street)),
            text(r.view(first ? PreparedByRecord::Pby1CityStateZip
                              : PreparedByRecord::Pby2CityStateZip)),
            phone(r.view(first ? PreparedByRecord::Pby1Phone : PreparedByRecord::Pby2Phone))};
        if (std::ranges::all_of(lines, &std::string::empty)) return {};
        return lines;
    }

    template <class R>
    R viewAs(int n) const {
        R r;
        r.bytes = f_.grp(n).bytes;
        return r;
    }
    PreparedByRecord prepared(int n) const { return viewAs<PreparedByRecord>(n); }
    CommentRecord comment(int n) const { return viewAs<CommentRecord>(n); }

    void writeHeader() {
        std::string submitter = submitters_.empty() ? "U0" : *submitters_.begin();
        if (submitters_.contains(submitterXref(s_.standardPby, 1)))
            submitter = submitterXref(s_.standardPby, 1);
        w_.line(0, "HEAD");
        w_.line(1, "SOUR", "KL3");
        w_.line(2, "NAME", "Kinship Ledger 3");
        w_.pointer(1, "SUBM", submitter);
        w_.line(1, "GEDC");
        w_.line(2, "VERS", "5.5.1");
        w_.line(2, "FORM", "LINEAGE-LINKED");
        w_.line(1, "CHAR", "UTF-8");
        if (submitters_.empty()) {
            w_.record("U0", "SUBM");
            w_.line(1, "NAME", s_.databaseName);
            ++sum_.submitters;
        }
        for (const std::string& x : submitters_) writeSubmitter(x);
    }

    void writeSubmitter(const std::string& xref) {
        const int pby = std::stoi(xref.substr(1));
        const std::vector<std::string> lines = preparerLines(pby, xref.back() == 'A' ? 1 : 2);
        w_.record(xref, "SUBM");
        w_.line(1, "NAME", lines[0].empty() ? "(no name)" : lines[0]);
        std::vector<std::string> address;
        for (int i : {1, 2})
            if (!lines[static_cast<std::size_t>(i)].empty())
                address.push_back(lines[static_cast<std::size_t>(i)]);
        if (!address.empty()) w_.text(1, "ADDR", address);
        if (!lines[3].empty()) w_.line(1, "PHON", lines[3]);
        ++sum_.submitters;
    }

    // ---- people ----

    struct Name {
        std::string given, surname;
        bool empty() const { return given.empty() && surname.empty(); }
    };

    Name nameOf(const P& r) const {
        std::string given = text(r.view(P::FirstName));
        const std::string middle = text(r.view(P::MiddleName));
        if (!middle.empty()) given += (given.empty() ? "" : " ") + middle;
        return {given, text(r.view(P::LastName))};
    }

    void writePerson(const Person& p) {
        const P& r = f_.ped(p.number);
        w_.record("I" + std::to_string(p.number), "INDI");
        if (const Name n = nameOf(r); !n.empty()) {
            w_.line(1, "NAME", n.given + (n.given.empty() ? "" : " ") + "/" + n.surname + "/");
            if (!n.given.empty()) w_.line(2, "GIVN", n.given);
            if (!n.surname.empty()) w_.line(2, "SURN", n.surname);
        }
        const char sex = sexOf(p.number);
        w_.line(1, "SEX", sex == 'M' || sex == 'F' ? std::string(1, sex) : "U");
        for (const Event& e : eventsOf(p, true)) writeEvent(1, e);
        if (const Address a = addressOf(p); !a.empty()) writeAddress(a);
        if (childOf_[static_cast<std::size_t>(p.number)] >= 0)
            w_.pointer(1, "FAMC", familyXref(childOf_[static_cast<std::size_t>(p.number)]));
        for (int c : p.couples)
            if (familyOf_[static_cast<std::size_t>(c)] >= 0)
                w_.pointer(1, "FAMS", familyXref(familyOf_[static_cast<std::size_t>(c)]));
        writeSharedLinks(p);
    }

    void writeEvent(int level, const Event& e) {
        w_.line(level, e.tag, e.value);
        if (!e.type.empty()) w_.line(level + 1, "TYPE", e.type);
        if (e.date.kind != GedcomDate::Kind::None) w_.line(level + 1, "DATE", e.date.value);
        if (!e.place.empty()) w_.line(level + 1, "PLAC", e.place);
        if (!e.family.empty()) w_.pointer(level + 1, "FAMC", e.family);
    }

    // Every event and attribute of the person, those with nothing in them left out. `report`:
    // a date that is none is told of (once, when the person is written).
    std::vector<Event> eventsOf(const Person& p, bool report) {
        const int who = report ? p.number : 0;
        const P& r = f_.ped(p.number);
        std::vector<Event> events;
        events.reserve(16);
        auto add = [&](Event e) {
            if (!e.empty()) events.push_back(std::move(e));
        };
        add(dated("BIRT", date(r.view(P::BirthDate), who, "birth date"),
                  place(r, P::BirthTown, P::BirthCounty, P::BirthStateCountry)));
        if (p.group) groupEvents(p, who, add);
        add(dated("DEAT", date(r.view(P::DeathDate), who, "death date"),
                  place(r, P::DeathTown, P::DeathCounty, P::DeathStateCountry)));
        if (p.group) {
            const G& g = f_.grp(p.group);
            add(dated("BURI", date(g.view(G::BuriedDate), who, "burial date"),
                      place(g, G::BuriedTown, G::BuriedCounty, G::BuriedStateCountry)));
        }
        add(fact(text(r.view(P::ExtraField1)), 1));
        if (p.group) extraGroupFields(p, who, add);
        if (p.address) {
            const A& a = f_.adr(p.address);
            constexpr TextField kExtras[] = {A::ExtraField8,  A::ExtraField9,  A::ExtraField10,
                                             A::ExtraField11, A::ExtraField12, A::ExtraField13};
            for (int k = 0; k < 6; ++k) add(fact(text(a.view(kExtras[k])), 8 + k));
        }
        return events;
    }

    Event fact(std::string value, int label) const {
        if (value.empty()) return {};
        Event e = dated("FACT", {}, "", userLabel(label));
        e.value = std::move(value);
        return e;
    }

    // The religious dates: field 27 is a baptism in the "LDS" set, field 28 a christening in
    // the "CHR" and "LDS" sets; the religious place is field 28's.
    template <class Add>
    void groupEvents(const Person& p, int who, Add& add) {
        const G& g = f_.grp(p.group);
        const GedcomDate first = date(g.view(G::ReligiousDate1), who, "religious date 1");
        add(lds() ? dated("BAPL", first) : dated("EVEN", first, "", "Religious date 1"));
        const GedcomDate second = date(g.view(G::ReligiousDate2), who, "religious date 2");
        const std::string where =
            place(g, G::ReligiousTown, G::ReligiousCounty, G::ReligiousStateCountry);
        if (lds() || s_.labelSet == "CHR")
            add(dated("CHR", second, where));
        else
            add(dated("EVEN", second, where, "Religious date 2"));
    }

    // Fields 62 to 67: the ordinances of the "LDS" set, else the user's own fields, dates in
    // 62, 64 and 66 where DI(35) makes them dates.
    template <class Add>
    void extraGroupFields(const Person& p, int who, Add& add) {
        const G& g = f_.grp(p.group);
        constexpr TextField kExtras[] = {G::ExtraField2, G::ExtraField3, G::ExtraField4,
                                         G::ExtraField5, G::ExtraField6, G::ExtraField7};
        if (lds()) {
            const int parents = childOf_[static_cast<std::size_t>(p.number)];
            add(ordinance("SLGC", kSealedToParents, g, 0, who, parents));
            add(ordinance("ENDL", kEndowment, g, 2, who, -2));
            // Sealed to spouse #1: in their family (writeFamily), where one is written.
            if (!p.spouses[0] || familyOfPair(p.number, p.spouses[0]) < 0)
                add(ordinance("SLGS", kSealedToSpouse, g, 4, who, -1));
            return;
        }
        const bool dates = s_.dateLabelSet == "LDS" || s_.dateLabelSet == "DAT";
        for (int k = 0; k < 6; ++k) {
            const int label = k + 2;
            if (dates && k % 2 == 0)
                add(dated("EVEN", date(g.view(kExtras[k]), who, userLabel(label)), "",
                          userLabel(label)));
            else
                add(fact(text(g.view(kExtras[k])), label));
        }
    }

    // An ordinance from its date field (`at` among fields 62-67) and the temple after it, as
    // PLAC. `family`: the family an SLGC names, -1 where the ordinance has no family to go
    // with (an EVEN of the person then holds it), -2 for one that needs none.
    Event ordinance(std::string_view tag, std::string_view label, const G& g, int at, int who,
                    int family) {
        constexpr TextField kExtras[] = {G::ExtraField2, G::ExtraField3, G::ExtraField4,
                                         G::ExtraField5, G::ExtraField6, G::ExtraField7};
        Event e = dated(std::string(tag), date(g.view(kExtras[at]), who, label),
                        text(g.view(kExtras[at + 1])));
        if (family == -2 || e.empty()) return e;
        if (family >= 0) {
            if (tag == "SLGC") e.family = familyXref(family);
            return e;
        }
        if (who)
            problem(ped(who) + ": " +
                    (tag == "SLGC" ? "sealed to parents, with no parents"
                                   : "sealed to a spouse, with no spouse #1") +
                    ": written as an event of the person");
        e.tag = "EVEN";
        e.type = std::string(label);
        return e;
    }

    struct Address {
        std::vector<std::string> lines;
        std::string phone;
        bool empty() const { return lines.empty() && phone.empty(); }
    };

    // The mailing label lines and the phone, without what the blank record put there.
    Address addressOf(const Person& p) const {
        if (!p.address) return {};
        const AddressLines held = addressLines(f_.adr(p.address));
        Address address;
        for (const std::string& line : held.lines) address.lines.push_back(text(line));
        address.phone = text(held.phone);
        return address;
    }

    std::string phone(std::string_view bytes) const { return text(phoneText(bytes)); }

    void writeAddress(const Address& a) {
        w_.line(1, "RESI");
        if (!a.lines.empty()) w_.text(2, "ADDR", a.lines);
        if (!a.phone.empty()) w_.line(2, "PHON", a.phone);
    }

    void writeSharedLinks(const Person& p) {
        if (!p.group) return;
        const G& g = f_.grp(p.group);
        const int pby = g.get(G::PbyPointer);
        for (int k : {1, 2})
            if (namesGroup(f_, pby, 'P') && submitters_.contains(submitterXref(pby, k)))
                w_.pointer(1, "SUBM", submitterXref(pby, k));
        for (IntField c : {G::Com1Pointer, G::Com2Pointer, G::Com3Pointer}) {
            const int n = g.get(c);
            if (!namesGroup(f_, n, 'C')) continue;
            if (notes_.contains(n)) w_.pointer(1, "NOTE", "N" + std::to_string(n));
            for (int k : {1, 2})
                if (sources_.contains(sourceXref(n, k))) w_.pointer(1, "SOUR", sourceXref(n, k));
        }
    }

    // ---- families ----

    void writeFamily(std::size_t k) {
        const FamilyOut& fam = families_[k];
        w_.record(familyXref(static_cast<int>(k)), "FAM");
        if (fam.husband) w_.pointer(1, "HUSB", "I" + std::to_string(fam.husband));
        if (fam.wife) w_.pointer(1, "WIFE", "I" + std::to_string(fam.wife));
        if (fam.spouses) {
            const Event marr = agreed(marriage(fam.husband, fam.wife),
                                      marriage(fam.wife, fam.husband), fam, "marriage");
            if (!marr.empty()) writeEvent(1, marr);
            if (lds()) {
                const Event slgs = agreed(sealing(fam.husband, fam.wife),
                                          sealing(fam.wife, fam.husband), fam, "sealing to spouse");
                if (!slgs.empty()) writeEvent(1, slgs);
            }
        }
        for (int c : fam.children) w_.pointer(1, "CHIL", "I" + std::to_string(c));
    }

    // The marriage as `a`'s records hold it: the date of the spouse place that names `b`, and
    // the group record's marriage place when `b` is spouse #1.
    Event marriage(int a, int b) {
        const Person& p = *f_.person(a);
        Event e = dated("MARR", {});
        for (int k = 0; k < 3; ++k)
            if (p.spouses[static_cast<std::size_t>(k)] == b)
                e.date = date(f_.ped(a).view(Family::marriageDate(k + 1)), a, "marriage date");
        if (p.spouses[0] == b && p.group)
            e.place =
                place(f_.grp(p.group), G::MarriageTown, G::MarriageCounty, G::MarriageStateCountry);
        return e;
    }

    // Sealed to spouse #1, as `a`'s group record holds it.
    Event sealing(int a, int b) {
        const Person& p = *f_.person(a);
        if (p.spouses[0] != b || !p.group) return {};
        return ordinance("SLGS", kSealedToSpouse, f_.grp(p.group), 4, a, -2);
    }

    // What the husband's and the wife's records say together; where both say it and differ,
    // the husband's, and the difference is a problem.
    Event agreed(const Event& husband, const Event& wife, const FamilyOut& fam,
                 std::string_view what) {
        if (wife.empty()) return husband;
        if (husband.empty() || husband == wife) return wife;
        problem(ped(fam.husband) + " and " + ped(fam.wife) + " hold different " +
                std::string(what) + "s (" + summaryOf(husband) + "; " + summaryOf(wife) +
                "): the husband's is written");
        return husband;
    }

    static std::string summaryOf(const Event& e) {
        std::string s = e.date.value;
        if (!e.place.empty()) s += (s.empty() ? "" : ", ") + e.place;
        return s;
    }

    // ---- comments ----

    static std::string sourceXref(int com, int k) {
        return "S" + std::to_string(com) + (k == 1 ? "A" : "B");
    }

    std::string sourceText(int com, int k) const {
        return text(comment(com).view(k == 1 ? CommentRecord::SourcesA : CommentRecord::SourcesB));
    }

    // The other-marriages lines, then the explanation lines, as the comment form lists them.
    std::vector<std::string> noteLines(int com) const {
        const CommentRecord r = comment(com);
        std::vector<std::string> lines;
        for (TextField f : {CommentRecord::OthMarrA, CommentRecord::OthMarrB,
                            CommentRecord::NecExplA, CommentRecord::NecExplB})
            if (std::string line = text(r.view(f)); !line.empty()) lines.push_back(line);
        return lines;
    }

    void writeComments(int com) {
        if (notes_.contains(com)) {
            const std::vector<std::string> lines = noteLines(com);
            w_.record("N" + std::to_string(com), "NOTE", lines.front());
            for (std::size_t i = 1; i < lines.size(); ++i) w_.line(1, "CONT", lines[i]);
            ++sum_.notes;
        }
        for (int k : {1, 2}) {
            if (!sources_.contains(sourceXref(com, k))) continue;
            w_.record(sourceXref(com, k), "SOUR");
            w_.line(1, "TITL", sourceText(com, k));
            ++sum_.sources;
        }
    }

    const Family& f_;
    const ExportSettings& s_;
    const CodePage& page_;
    ExportSummary& sum_;
    const std::function<void(std::string_view)>& write_;
    std::string out_;
    GedcomWriter w_;
    const std::array<std::string, 13> labels_;
    std::vector<bool> written_;
    std::vector<FamilyOut> families_;
    std::vector<int> familyOf_;  // couple -> family written, -1 for none
    std::vector<int> childOf_;   // PED number -> the family of its parents, -1 for none
    std::map<std::pair<int, int>, int> byPair_;
    std::vector<int> comments_;
    std::set<int> notes_;
    std::set<std::string> submitters_, sources_;
};

// The link of a circle of parents that is dropped: that of the lowest record number in it to its
// parent in the circle. The circle lists each person as the child of the next, the last as the
// child of the first.
std::optional<Mend> circleCut(const Family& f, const Fault& circle) {
    const std::vector<RecordRef>& r = circle.records;
    const auto lowest = std::ranges::min_element(r, {}, &RecordRef::number);
    const auto next = std::next(lowest) == r.end() ? r.begin() : std::next(lowest);
    const Person* p = f.person(lowest->number);
    if (!p) return std::nullopt;
    const IntField parent = p->father == next->number ? P::FatherRec : P::MotherRec;
    return Mend{{RecordFileKind::Ped, lowest->number}, parent, 0};
}

// A record emptied: the links it had were emptied with it, and a group record that still lists
// it as a child does not bring it back.
bool emptied(const Family& f, const Mend& m) {
    return m.record.file == RecordFileKind::Ped &&
           f.ped(m.record.number).view(P::EditFlags).front() == 'D';
}

// The parent a cut link named.
int parentOf(const Family& f, const Mend& cut) {
    const Person& p = *f.person(cut.record.number);
    return cut.field.offset == P::FatherRec.offset ? p.father : p.mother;
}

// The edits the export makes are to PED records alone (a parent taken from a group record's
// listing, a parent link dropped), and to the records in memory alone. Whether the PED field
// already holds the value the edit gives it.
bool holds(const RecordSet& r, const Mend& m) {
    return r.ped.at(static_cast<std::size_t>(m.record.number - 1)).get(m.field) == m.value;
}

void apply(RecordSet& r, const Mend& m) {
    r.ped.at(static_cast<std::size_t>(m.record.number - 1))
        .set(m.field, static_cast<std::int16_t>(m.value));
}

}  // namespace

ExportSettings exportSettings(const Lines& pi, const Lines& di, std::string databaseName) {
    ExportSettings s;
    s.dateFormat = dateFormatFor(pi, di);
    s.labelSet = switchOn(di(8)) ? di(7) : pi(14);
    for (int k = 0; k < 13; ++k)
        s.userLabels[static_cast<std::size_t>(k)] = switchOn(di(34)) ? di(21 + k) : pi(21 + k);
    s.dateLabelSet = di(35);
    s.standardPby = standardPointersOf(di)[0];
    s.databaseName = std::move(databaseName);
    return s;
}

RecordSet readDatabase(const DosFiles& files, std::string_view name, const Lines& shown,
                       std::vector<std::string>& problems) {
    Database db;
    db.openDatabaseFiles(files, name, FileAccess::ReadOnly);
    // A save a kill interrupted is exported as the next Data Entry completes it (or drops it).
    Lines di = shown;
    const std::string journal = upper(std::string(name) + ".JNL");
    switch (readAsCompleted(files, name, db, di)) {
        case PendingSave::None:
            break;
        case PendingSave::Completed:
            problems.push_back(journal +
                               " holds a save not yet completed: the records are written as "
                               "it will complete them");
            break;
        case PendingSave::Dropped:
            problems.push_back(journal +
                               " holds a save that never began: the records are written as they "
                               "stand");
            break;
    }
    db.setCounts(countsOf(di));
    return readRecords(db, standardPointersOf(di));
}

Family exportFamily(RecordSet records, std::vector<std::string>& problems) {
    Family family(std::move(records));
    for (const Fault& f : family.faults()) problems.push_back(f.text);
    for (bool first = true;; first = false) {
        std::vector<Mend> edits;
        for (const Fault& f : family.faults()) {
            if (first && f.kind == FaultKind::ParentNotNamed && f.mend &&
                !emptied(family, *f.mend)) {
                edits.push_back(*f.mend);
                problems.push_back(ped(f.mend->record.number) + " is taken as the child of " +
                                   ped(f.mend->value) + ", whose group record lists it");
            } else if (f.kind == FaultKind::OwnAncestor) {
                if (!first) problems.push_back(f.text);
                if (const auto cut = circleCut(family, f)) {
                    edits.push_back(*cut);
                    problems.push_back(
                        ped(cut->record.number) + ": its " +
                        (cut->field.offset == P::FatherRec.offset ? "father " : "mother ") +
                        ped(parentOf(family, *cut)) +
                        " is dropped, which made it its own ancestor");
                }
            }
        }
        // Each round after the first only clears pointers, so the rounds come to an end.
        std::erase_if(edits, [&](const Mend& m) { return holds(family.records(), m); });
        if (edits.empty()) return family;
        RecordSet mended = family.records();
        for (const Mend& m : edits) apply(mended, m);
        family = Family(std::move(mended));
    }
}

void writeGedcom(const Family& family, const ExportSettings& settings, const CodePage& page,
                 ExportSummary& summary, const std::function<void(std::string_view)>& write) {
    Exporter(family, settings, page, summary, write).run();
}

}  // namespace kl3::gedcom
