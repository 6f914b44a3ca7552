/*
 * Parses decimal text into exact integer counts, rounds them to 10 Hz units, formats them back,
 * and converts stored nine-digit frequencies to and from four packed bytes. ParseDecimal is the
 * one reader behind ParseFine, IsNumber and GetNumOrDefault, so the same texts count as numbers
 * everywhere. A typed frequency goes through ParseFine, then Fit or Align against the band limits
 * and raster from ProcessState, then a Format function. A stored frequency goes through
 * ReadStored. Band corrections are appended to the caller's FreNotices instead of being reported
 * here.
 */
#include "core/data/sections/values.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/app/language.h"
#include "core/app/text_numbers.h"

namespace tevra {
namespace {

// Dividing this by ten for each fraction digit gives that digit's weight: the first decimal counts
// 10^9, the tenth counts 1, and an eleventh would count 0.
constexpr uint64_t kFractionScale = 10000000000ULL;  // ten decimals
// Integer parts are capped far beyond a 32-bit number; frequencies further
// (1e8 MHz), so that the sum of two fine values still fits in 64 bits.
constexpr uint64_t kIntegerCap = 1000000000000ULL;
// 1e8 times kFractionScale is 1e18 fine units, and the int64 limit is about 9.2e18.
constexpr uint64_t kFrequencyIntegerCap = 100000000ULL;

struct Decimal {
    bool negative = false;
    uint64_t integer = 0;   // capped at kIntegerCap
    uint64_t fraction = 0;  // the first 10 decimals, x 10^10
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Reads the whole text or nothing. Spaces and tabs are trimmed at both ends, and any character
// left after the sign, the digits and one point gives nullopt. Example: " -145.125 " gives
// negative, integer 145, fraction 1250000000. ".5" and "5." are read, while "", "." and "1,5" are
// not.
std::optional<Decimal> ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && IsSpace(text[i])) ++i;
    while (end > i && IsSpace(text[end - 1])) --end;
    Decimal d;
    if (i < end && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    bool anyDigit = false;
    for (; i < end && IsDigit(text[i]); ++i) {
        anyDigit = true;
        // Capping at each step keeps integer times 10 below about 1e13, so a very long run of
        // digits saturates instead of wrapping.
        d.integer = std::min(kIntegerCap, d.integer * 10 + static_cast<uint64_t>(text[i] - '0'));
    }
    if (i < end && text[i] == '.') {
        ++i;
        uint64_t scale = kFractionScale;
        for (; i < end && IsDigit(text[i]); ++i) {
            anyDigit = true;
            // After ten digits the scale reaches 0, so any further digit adds nothing.
            scale /= 10;
            d.fraction += scale * static_cast<uint64_t>(text[i] - '0');
        }
    }
    if (!anyDigit || i != end) return std::nullopt;
    return d;
}

// Quotient of a non-negative value, rounded at the half as asked.
uint64_t RoundedQuotient(uint64_t value, uint64_t divisor, bool halfToEven) {
    uint64_t q = value / divisor;
    uint64_t twice = (value % divisor) * 2;
    if (twice > divisor || (twice == divisor && (!halfToEven || q % 2 == 1))) ++q;
    return q;
}

int64_t RoundFine(FreFine fine, bool halfToEven) {
    // Rounds the unsigned magnitude and puts the sign back afterwards, so for negative values
    // halves go away from zero symmetrically.
    uint64_t magnitude = fine < 0 ? 0 - static_cast<uint64_t>(fine) : static_cast<uint64_t>(fine);
    auto q = static_cast<int64_t>(RoundedQuotient(magnitude, kFinePerUnit, halfToEven));
    return fine < 0 ? -q : q;
}

std::string Digits(uint64_t value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llu", width, static_cast<unsigned long long>(value));
    return buf;
}

// Integer part padded to `intWidth` digits, five decimals.
std::string FormatFive(FreUnits f, int intWidth) {
    // Example: 14512500 with width 3 gives "145.12500", 500 gives "000.00500", and -60000 with
    // width 1 gives "-0.60000".
    uint64_t m = f < 0 ? 0 - static_cast<uint64_t>(f) : static_cast<uint64_t>(f);
    uint64_t whole = m / kUnitsPerMHz;
    std::string s = f < 0 ? "-" : "";
    s += Digits(whole, intWidth);
    return s + "." + Digits(m % kUnitsPerMHz, 5);
}

enum class StoredKind { Blank, Number, NotNumeric };

struct Stored {
    StoredKind kind;
    FreUnits units = 0;
};

// The first four digits are the MHz, the rest their decimals.
Stored ReadStored(std::string_view stored) {
    auto value = TextValue(stored);
    if (value.empty() || value == kUnsetFrequency) return {StoredKind::Blank};
    // Blank covers an empty value and the unset marker. Any other non-digit, including a sign or a
    // point, makes the value NotNumeric, so the ParseFine call below always succeeds.
    if (!std::all_of(value.begin(), value.end(), IsDigit)) return {StoredKind::NotNumeric};
    // Example: "014512500" is read as "0145.12500", which is 14512500 units. A value of fewer than
    // four digits is read as whole MHz.
    auto split = std::min<std::size_t>(4, value.size());
    auto fine = ParseFine(value.substr(0, split) + "." + value.substr(split));
    return {StoredKind::Number, RoundHalfAwayFromZero(*fine)};
}

// Both the base raster and the 6.25 kHz raster are taken; among the 8.33 kHz
// points the third (2499 units in) is the next 25 kHz point.
FreUnits Align(FreFine f, FreUnits low, int bandCode) {
    // The value is rounded first, and g is its distance from `low`, so the raster is counted from
    // the band's lower limit and not from zero.
    FreUnits units = RoundHalfEven(f);
    FreUnits g = units - low;
    FreUnits h = g % (UsesFineRaster(bandCode) ? 250 : 500);
    FreUnits q = g % 2500;
    if (h == 0 || g % 625 == 0) return units;
    // Any other point that is not on the 8.33 kHz grid of its 25 kHz block moves down by h.
    // Example on a fine raster band with low 13600000: 14500120 gives g 900120, h 120 and q 120,
    // so 14500000 is returned.
    if (q % 833 != 0) return units - h;
    // q is a whole multiple of 833 here, so the rounded quotient is exact.
    if (q / 833 == 3) return units + 1;
    return units;
}

BandFit Fit(FreFine f, FreUnits low, FreUnits high, int bandCode) {
    // The comparison is in fine units, so even a tiny amount below `low` counts as out of band. A
    // clamped limit is returned without aligning it.
    if (f < low * kFinePerUnit) return {low, true};
    if (f <= high * kFinePerUnit) return {Align(f, low, bandCode), false};
    return {high, true};
}

// Out of band, the notice names the value taken instead: a cell stores it at once.
FreUnits Checked(BandFit fit, FreNotices& notices) {
    if (fit.outOfBand) notices.push_back({FreNotice::Kind::OutOfBand, fit.value});
    return fit.value;
}

std::string ShowChecked(std::string_view text, FreUnits low, FreUnits high, int bandCode,
                        FreNotices& notices) {
    auto f = ParseFine(text);
    // A text that is not a number is treated as out of band at the lower limit, so the notice
    // names `low`.
    return FormatReceive(Checked(f ? Fit(*f, low, high, bandCode) : BandFit{low, true}, notices));
}

// Entry 0 is offered only to fine raster bands, because StepList drops it otherwise. The same step
// index therefore names a different entry depending on the kind of band.
constexpr std::array<std::string_view, 10> kSteps = {"2.5K",  "5K",  "6.25K", "8.33K", "10K",
                                                     "12.5K", "20K", "25K",   "30K",   "50K"};

}  // namespace

std::optional<FreFine> ParseFine(std::string_view text) {
    auto d = ParseDecimal(text);
    if (!d) return std::nullopt;
    auto integer = std::min(d->integer, kFrequencyIntegerCap);
    // Example: "145.125" gives 145 * 10^10 + 1250000000 = 1451250000000 fine units, which is
    // 14512500 units of 10 Hz.
    auto magnitude = static_cast<FreFine>(integer * kFractionScale + d->fraction);
    return d->negative ? -magnitude : magnitude;
}

bool IsNumber(std::string_view text) {
    return ParseDecimal(text).has_value();
}

FreUnits RoundHalfEven(FreFine fine) {
    return RoundFine(fine, true);
}
FreUnits RoundHalfAwayFromZero(FreFine fine) {
    return RoundFine(fine, false);
}

std::string FormatReceive(FreUnits f) {
    return FormatFive(f, 3);
}
std::string FormatOffset(FreUnits f) {
    return FormatFive(f, 1);
}

std::string FormatPlain(FreUnits f) {
    auto s = FormatFive(f, 1);
    // The point always remains in the text, so find_last_not_of never returns npos here. Example:
    // "136.00000" becomes "136." and then "136", and 0 becomes "0".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string FreTextToData(std::string_view text) {
    auto fine = ParseFine(text);
    if (!fine) return {};
    // Negative values store as 0. Example: "145.125" gives "014512500".
    auto units = std::clamp<FreUnits>(RoundHalfAwayFromZero(*fine), 0, 999999999);
    return Digits(static_cast<uint64_t>(units), 9);
}

std::string FreDataToText(std::string_view stored, const ProcessState& state, FreNotices& notices) {
    auto s = ReadStored(stored);
    if (s.kind == StoredKind::Blank) return {};
    if (s.kind == StoredKind::Number) return FormatReceive(s.units);
    notices.push_back({FreNotice::Kind::NotNumeric});
    // A stored value that is not numeric shows the lower receive limit in plain form, not in
    // receive form.
    return FormatPlain(state.RxLow);
}

std::string OffsetDataToText(std::string_view stored, FreNotices& notices) {
    auto s = ReadStored(stored);
    if (s.kind == StoredKind::NotNumeric) notices.push_back({FreNotice::Kind::NotNumeric});
    return FormatOffset(s.kind == StoredKind::Number ? s.units : 0);
}

std::optional<FreUnits> StoredFrequencyUnits(std::string_view stored) {
    auto s = ReadStored(stored);
    if (s.kind != StoredKind::Number) return std::nullopt;
    return s.units;
}

std::optional<std::array<uint8_t, 4>> FreDataToBcd(std::string_view stored) {
    auto digits = TextValue(stored);
    if (digits.empty()) digits = "FFFFFFFF";
    // resize only pads and never shortens, and HexPairsToBytes reads just the first eight
    // characters, so the ninth (10 Hz) digit is dropped. Example: "014512500" packs to 01 45 12
    // 50.
    digits.resize(std::max<std::size_t>(digits.size(), 8), '0');
    return HexPairsToBytes(digits);
}

std::optional<std::array<uint8_t, 4>> HexPairsToBytes(std::string_view text) {
    if (text.size() < 8) return std::nullopt;
    std::array<uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < 4; ++i) {
        const int pair = DigitPair(text[2 * i], text[2 * i + 1]);
        if (pair < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(pair);
    }
    return bytes;
}

std::string BcdToFreData(std::span<const uint8_t, 4> bytes) {
    std::string digits;
    for (uint8_t b : bytes) {
        if (!IsBcd(b)) return std::string(kUnsetFrequency);
        digits += static_cast<char>('0' + (b >> 4));
        digits += static_cast<char>('0' + (b & 0x0F));
    }
    // digits[7] is the 100 Hz digit, and the 10 Hz digit it implies is appended. Examples:
    // "01450062" gives "014500625", "01450083" gives "014500833", "01450187" gives "014501875",
    // and "01450375" gives "014503750".
    switch (digits[7]) {
        case '2':
            return digits + "5";
        case '3':
            return digits + "3";
        case '6':
            return digits + "6";
        case '7':
            return digits + "5";
        default:
            return digits + "0";
    }
}

FreUnits AlignRxFre(FreFine f, const ProcessState& state) {
    return Align(f, state.RxLow, state.BandCode);
}

FreUnits AlignTxFre(FreFine f, const ProcessState& state) {
    return Align(f, state.TxLow, state.BandCode);
}

BandFit FitRxFre(FreFine f, const ProcessState& state) {
    return Fit(f, state.RxLow, state.RxHigh, state.BandCode);
}

BandFit FitTxFre(FreFine f, const ProcessState& state) {
    return Fit(f, state.TxLow, state.TxHigh, state.BandCode);
}

std::string ShowRxFre(std::string_view text, const ProcessState& state, FreNotices& notices) {
    return ShowChecked(text, state.RxLow, state.RxHigh, state.BandCode, notices);
}

std::string ShowTxFre(std::string_view text, const ProcessState& state, FreNotices& notices) {
    return ShowChecked(text, state.TxLow, state.TxHigh, state.BandCode, notices);
}

std::string GetOffsetFre(std::string_view offsetText, std::string_view rxText, int direction,
                         const ProcessState& state, FreNotices& notices) {
    auto offset = ParseFine(offsetText);
    auto rx = ParseFine(rxText);
    // If either text is not a number the result is "000.00000" and nothing is noted.
    if (!offset || !rx) return FormatReceive(0);
    // Any direction other than 1 adds the offset. The transmit frequency is fitted to the band
    // first, so the result is the difference to the frequency actually taken. Example: rx 145.5,
    // offset 0.6 and direction 1, with 144.9 in band and on the raster, give 60000 units, shown as
    // "000.60000".
    bool minus = direction == 1;
    FreFine tx =
        Checked(FitTxFre(minus ? *rx - *offset : *rx + *offset, state), notices) * kFinePerUnit;
    return FormatReceive(RoundHalfAwayFromZero(minus ? *rx - tx : tx - *rx));
}

const std::array<std::string_view, kCtcssCount> kCtcssTexts = {
    "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",
    "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8",
    "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
    "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5",
    "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7", "218.1",
    "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

std::string_view CtcssText(int index) {
    return index >= 0 && index < kCtcssCount ? kCtcssTexts[static_cast<std::size_t>(index)]
                                             : std::string_view{};
}

std::string DcsText(int code) {
    if (code < 0 || code >= kDcsCount) code = 0;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03o", static_cast<unsigned>(code));
    return buf;
}

bool UsesFineRaster(int bandCode) {
    return bandCode >= 2 && bandCode <= 7;
}

std::span<const std::string_view> StepList(int bandCode) {
    return std::span(kSteps).subspan(UsesFineRaster(bandCode) ? 0 : 1);
}

std::string_view StepText(int bandCode, int stepIndex) {
    auto list = StepList(bandCode);
    return stepIndex >= 0 && static_cast<std::size_t>(stepIndex) < list.size()
               ? list[static_cast<std::size_t>(stepIndex)]
               : std::string_view{};
}

std::string_view BandWidthListText(int bandWidth) {
    return bandWidth == 0 ? "25K" : bandWidth == 1 ? "20K" : "12.5K";
}

std::string DTMFCodeToShow(std::string_view code) {
    std::string shown(code);
    for (auto& c : shown) c = c == 'E' ? '*' : c == 'F' ? '#' : c;
    return shown;
}

std::string DTMFShowToCode(std::string_view shown) {
    std::string code(shown);
    for (auto& c : code) c = c == '*' ? 'E' : c == '#' ? 'F' : c;
    return code;
}

std::string GetFileName(std::string_view path) {
    auto slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void AddComboItem(std::vector<std::string>& list, std::string_view text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

int GetComboIndex(const std::vector<std::string>& list, std::string_view text, int defaultIndex) {
    if (list.empty() || text.empty()) return defaultIndex;
    auto it = std::find(list.begin(), list.end(), text);
    // A text that is not in the list gives 0, not defaultIndex.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

int32_t GetNumOrDefault(std::string_view text, int32_t defaultValue) {
    auto d = ParseDecimal(text);
    if (!d) return defaultValue;
    uint64_t twice = d->fraction * 2;
    // Halves go to the even integer by the parity of the integer part: "2.5" gives 2, "3.5" gives
    // 4, and "-2.5" gives -2.
    bool up = twice > kFractionScale || (twice == kFractionScale && d->integer % 2 == 1);
    uint64_t magnitude = d->integer + (up ? 1 : 0);
    // A negative value may reach 2147483648 in magnitude. So "-2147483648" is kept, while
    // "2147483647.5" rounds to 2147483648 and returns the default.
    auto limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + (d->negative ? 1 : 0);
    if (magnitude > limit) return defaultValue;
    auto value = static_cast<int64_t>(magnitude);
    return static_cast<int32_t>(d->negative ? -value : value);
}

std::string GetComboText(const std::vector<std::string>& list, int index, int fallbackIndex) {
    auto inRange = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < list.size(); };
    if (inRange(index)) return list[static_cast<std::size_t>(index)];
    if (inRange(fallbackIndex)) return list[static_cast<std::size_t>(fallbackIndex)];
    return {};
}

}  // namespace tevra
