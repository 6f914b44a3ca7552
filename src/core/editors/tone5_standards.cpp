/*
 * Holds the fixed table of 5-Tone standards and turns one of them into the lines of an information
 * box. Each table entry pairs a name from kTone5StandardNames with a tone period and sixteen digit
 * frequency texts. Callers find an entry by stored index or by name. LoadStandardInfoLabels reads
 * the four label texts once, and ShowStandardInfo joins them with the entry's values into display
 * lines.
 */
#include "core/editors/tone5_standards.h"

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/tone5.h"
#include "core/io/conversions.h"

namespace tevra {
namespace {

// Only spaces are cut, not tabs. A text made only of spaces gives "" because find_last_not_of
// returns npos.
std::string WithoutTrailingSpaces(std::string s) {
    auto end = s.find_last_not_of(' ');
    s.resize(end == std::string::npos ? 0 : end + 1);
    return s;
}

// Matches the exact name given, not an index. ShowStandardInfo adds the digit E line only for
// these names.
bool ShowsDigitE(std::string_view name) {
    for (std::string_view n : {"ZVEI1", "ZVEI3", "EURO SIGNAL", "NATEL", "MODAT", "CCITT"})
        if (n == name) return true;
    return false;
}

}  // namespace

// A function-local static, built on the first call and shared afterwards. Entry i takes
// kTone5StandardNames[i], so the array position is the stored index used by Tone5StandardAt and
// Tone5StandardIndex. An empty frequency text marks a digit the standard does not use, and it is
// printed as it stands.
const std::array<Tone5Standard, kTone5Standards>& Tone5Standards() {
    // clang-format off
    static const std::array<Tone5Standard, kTone5Standards> standards = {{
        {kTone5StandardNames[0], 70, {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
                       "2800", "810", "970", "885", "2600", "680"}},
        {kTone5StandardNames[1], 70, {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
                       "885", "810", "740", "680", "970", "2600"}},
        {kTone5StandardNames[2], 70, {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
                       "885", "", "", "", "2400", ""}},
        {kTone5StandardNames[3], 70, {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
                       "970", "810", "2800", "885", "2600", "680"}},
        {kTone5StandardNames[4], 70, {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
                       "825/885", "740", "2600", "885", "2400", "680"}},
        {kTone5StandardNames[5], 70, {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
                        "825", "886", "2600", "856", "2400", ""}},
        {kTone5StandardNames[6], 100, {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
                        "2400", "930", "2247", "991", "2110", "1055"}},
        {kTone5StandardNames[7], 70, {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
                       "2400", "930", "2247", "991", "2110", "1055"}},
        {kTone5StandardNames[8], 100, {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
                        "1050", "930", "2400", "991", "2110", ""}},
        {kTone5StandardNames[9], 40, {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
                     "1055", "930", "2400", "991", "2110", "2247"}},
        {kTone5StandardNames[10], 100, {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0",
                              "510.7", "470.8", "", "", "", "", "1062.9", ""}},
        {kTone5StandardNames[11], 70, {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477",
                       "1995", "571", "2205", "2437", "1805", "2694"}},
        {kTone5StandardNames[12], 40, {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5",
                       "1837.5", "1987.5", "", "", "", "", "487.5", ""}},
        {kTone5StandardNames[13], 70, {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0",
                       "1663.0", "1800.0", "1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"}},
    }};
    // clang-format on
    return standards;
}

const Tone5Standard* Tone5StandardAt(int index) {
    // Out-of-range indices, negative ones included, give nullptr rather than reading past the
    // array.
    if (index < 0 || index >= kTone5Standards) return nullptr;
    return &Tone5Standards()[static_cast<std::size_t>(index)];
}

// A linear scan that returns the first entry whose name equals `name` exactly. The match is
// case-sensitive.
std::optional<int> Tone5StandardIndex(std::string_view name) {
    for (int i = 0; i < kTone5Standards; ++i)
        if (name == Tone5Standards()[static_cast<std::size_t>(i)].name) return i;
    return std::nullopt;
}

// Each label is stripped of trailing spaces so that ShowStandardInfo controls the spacing itself,
// as in heading + "(Hz)".
StandardInfoLabels LoadStandardInfoLabels(const ProgramPaths& paths, const ProcessState& state) {
    auto text = [&](int key) {
        return WithoutTrailingSpaces(LanguageText(paths, state, "OPTION", key));
    };
    return {text(text::option::kToneFrequency), text(text::option::kTonePeriod),
            text(text::option::kGroupTone), text(text::option::kRepeatTone)};
}

// For a known name the result has 20 lines: the name, the heading, 16 digit lines, the period and
// digit A. Names that ShowsDigitE accepts get one more line, 21 in all.
std::vector<std::string> ShowStandardInfo(std::string_view name, const StandardInfoLabels& labels) {
    auto index = Tone5StandardIndex(name);
    if (!index) return {};
    // The dereference is sound because the index came from Tone5StandardIndex and so lies in
    // range.
    const Tone5Standard& standard = *Tone5StandardAt(*index);
    std::vector<std::string> lines;
    lines.emplace_back(standard.name);
    lines.push_back(labels.frequencyHeading + "(Hz)");
    // HexDigitOf gives each digit's character, and the frequency follows after one space. An
    // unused digit's line therefore ends in a bare space.
    for (std::size_t d = 0; d < 16; ++d)
        lines.push_back(std::string(1, HexDigitOf(static_cast<int>(d))) + " " +
                        standard.frequencies[d]);
    lines.push_back(labels.period + "(ms) " + std::to_string(standard.periodMs));
    lines.push_back(labels.digitA + " A");
    if (ShowsDigitE(name)) lines.push_back(labels.digitE + " E");
    return lines;
}

}  // namespace tevra
