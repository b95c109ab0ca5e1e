/*
 * Builds in memory the line arrays that a new directory's settings, DI file and printer code files
 * are written from. Lines not set here stay empty but still count, so linesOf gives all 120 or 60
 * of them and each keeps its number in the file.
 */
#include "records/defaults.h"

namespace kl3 {

Lines defaultProgramInfo(const std::string& database) {
    Lines pi(kPiLines);
    pi(1) = database;
    pi(2) = "";  // the default drive
    // numberLine puts a sign place before the digits, so this line is " 15", while lines set from
    // plain text such as "1" have no blank in front.
    pi(3) = numberLine(15);
    pi(4) = numberLine(1);
    pi(5) = numberLine(1);
    pi(6) = "";  // programs beside the data on a hard disk
    pi(9) = numberLine(1);
    pi(12) = "1";
    pi(13) = "1";
    pi(14) = "CHR";
    // Fills PI(21) with "USER FIELD #1" through PI(33) with "USER FIELD #13".
    for (int i = 0; i < 13; ++i) pi(21 + i) = "USER FIELD #" + std::to_string(i + 1);
    pi(34) = numberLine(3);
    pi(39) = numberLine(1);
    for (int line = 41; line <= 53; ++line) pi(line) = numberLine(1);
    pi(54) = "N";
    pi(55) = "N";
    pi(60) = numberLine(1);
    pi(71) = numberLine(95);
    pi(72) = numberLine(5000);
    pi(79) = "?:";
    pi(81) = "Y";
    pi(84) = "Y";
    pi(86) = "N";
    pi(90) = "Y";
    pi(91) = "N";
    pi(92) = "N";
    pi(100) = "?";
    for (int line = 101; line <= 120; ++line)
        pi(line) = "........ ......... ......... ......... ...........";
    return pi;
}

Lines defaultDatabaseInfo(const std::string& date, const std::string& time) {
    Lines di(kDiLines);
    di(1) = "1";
    di(2) = "N";
    di(3) = numberLine(15);
    di(4) = numberLine(1);
    di(5) = numberLine(1);
    di(6) = "N";
    di(7) = "CHR";
    di(8) = "N";
    di(9) = "Y";
    di(10) = "Y";
    di(11) = "M";
    di(12) = numberLine(1);
    di(13) = "N";
    di(14) = "1";
    di(15) = "N";
    di(16) = date;
    di(17) = time;
    // Zero counts match the empty record files made beside it; writing the sample replaces them.
    for (int line = 18; line <= 20; ++line) di(line) = numberLine(0);
    di(34) = "N";
    di(35) = "DAT";
    for (int line = 37; line <= 40; ++line) di(line) = numberLine(0);
    di(41) = "N";
    di(42) = "M";
    return di;
}

Lines defaultPrinterCodes() {
    Lines codes(11);
    codes(1) = "Plain text printer";
    return codes;
}

}  // namespace kl3
