/*
 * Tests the 5-Tone standard table and the text that describes one standard. Tone5StandardAt and
 * Tone5StandardIndex map between an index and the exact name. ShowStandardInfo builds a named
 * standard's lines from a set of labels, and LoadStandardInfoLabels reads those labels from the
 * program's language file. The lines run: the name, the frequency heading, one line per digit 0 to
 * F, the period, a group line and, for some standards, a repeat line.
 */
#include "core/editors/tone5_standards.h"

#include <gtest/gtest.h>

#include "core/temp_dir.h"

namespace tevra {
namespace {

// The labels serve as the frequency heading, the period label and the labels of the group and
// repeat lines; "Group" gives "Group A" and "Repeat" gives "Repeat E".
const StandardInfoLabels kLabels{"Freq", "Period", "Group", "Repeat"};

TEST(Tone5Standards, NamesAndNominalPeriodsByIndex) {
    const char* names[] = {"ZVEI1", "ZVEI2", "ZVEI3", "PZVEI",       "DZVEI", "PDZVEI", "CCIR1",
                           "CCIR2", "PCCIR", "EEA",   "EURO SIGNAL", "NATEL", "MODAT",  "CCITT"};
    const int periods[] = {70, 70, 70, 70, 70, 70, 100, 70, 100, 40, 100, 70, 40, 70};
    // Indexes run from 0 to 13; outside that range there is no standard, and the name lookup is
    // case-sensitive.
    for (int i = 0; i < kTone5Standards; ++i) {
        ASSERT_NE(Tone5StandardAt(i), nullptr);
        EXPECT_STREQ(Tone5StandardAt(i)->name, names[i]);
        EXPECT_EQ(Tone5StandardAt(i)->periodMs, periods[i]) << names[i];
        EXPECT_EQ(Tone5StandardIndex(names[i]), i);
    }
    EXPECT_EQ(Tone5StandardAt(14), nullptr);
    EXPECT_EQ(Tone5StandardAt(-1), nullptr);
    EXPECT_EQ(Tone5StandardIndex("zvei1"), std::nullopt);
}

// Twenty lines, each ended by CR LF: the box shows a 21st, empty one.
TEST(ShowStandardInfo, EeaLines) {
    const std::vector<std::string> expected = {
        "EEA",    "Freq(Hz)", "0 1981", "1 1124", "2 1197",        "3 1275", "4 1358",
        "5 1446", "6 1540",   "7 1640", "8 1747", "9 1860",        "A 1055", "B 930",
        "C 2400", "D 991",    "E 2110", "F 2247", "Period(ms) 40", "Group A"};
    // The heading gets "(Hz)" and the period label "(ms) " plus the period, so "Freq" and 40 give
    // "Freq(Hz)" and "Period(ms) 40".
    EXPECT_EQ(ShowStandardInfo("EEA", kLabels), expected);
}

TEST(ShowStandardInfo, RepeatLineForSomeStandardsAndEmptyDigits) {
    auto modat = ShowStandardInfo("MODAT", kLabels);
    // In MODAT, the digits A to D and F have no frequency and show as the letter followed by a
    // space.
    ASSERT_EQ(modat.size(), 21u);
    for (int line : {12, 13, 14, 15, 17})
        EXPECT_EQ(modat[static_cast<std::size_t>(line)].size(), 2u);
    EXPECT_EQ(modat[12], "A ");
    EXPECT_EQ(modat[16], "E 487.5");
    EXPECT_EQ(modat.back(), "Repeat E");
    // A digit may carry two frequencies joined by a slash, or a fractional one.
    EXPECT_EQ(ShowStandardInfo("DZVEI", kLabels)[12], "A 825/885");
    EXPECT_EQ(ShowStandardInfo("EURO SIGNAL", kLabels)[2], "0 979.8");
    EXPECT_EQ(ShowStandardInfo("CCITT", kLabels)[17], "F 0.0");
    for (const char* name : {"ZVEI1", "ZVEI3", "EURO SIGNAL", "NATEL", "MODAT", "CCITT"})
        EXPECT_EQ(ShowStandardInfo(name, kLabels).size(), 21u) << name;
    for (const char* name : {"ZVEI2", "PZVEI", "DZVEI", "PDZVEI", "CCIR1", "CCIR2", "PCCIR"})
        EXPECT_EQ(ShowStandardInfo(name, kLabels).size(), 20u) << name;
    // An unknown name gives no lines at all.
    EXPECT_TRUE(ShowStandardInfo("NOSUCH", kLabels).empty());
}

TEST(ShowStandardInfo, LabelsComeFromTheLanguageFileWithoutTrailingSpaces) {
    testing::TempDir dir;
    dir.Write("language/english.ini",
              "[OPTION]\r\n60085=Frequency   \r\n60086=Tone period \r\n60087=Group tone\r\n");
    // The labels come from the OPTION section of the language file written here, with trailing
    // spaces trimmed. The repeat label has no key and comes back empty.
    const auto labels = LoadStandardInfoLabels(ProgramPaths::At(dir.Path()), ProcessState{});
    EXPECT_EQ(labels.frequencyHeading, "Frequency");
    EXPECT_EQ(labels.period, "Tone period");
    EXPECT_EQ(labels.digitA, "Group tone");
    EXPECT_EQ(labels.digitE, "");
    auto lines = ShowStandardInfo("CCIR1", labels);
    EXPECT_EQ(lines[1], "Frequency(Hz)");
    // CCIR1's 100 ms period line uses the loaded label.
    EXPECT_EQ(lines[18], "Tone period(ms) 100");
}

}  // namespace
}  // namespace tevra
