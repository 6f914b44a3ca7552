/*
 * Converts the 2-Tone record between its stored bytes and the editor's list items, tone boxes and
 * grid cells. Tone2ListsOf turns stored values into item indices, falling back for values with no
 * item, and StoreTone2Settings adds the same offsets back, so both rely on the constants below.
 * Tone texts are parsed by NumberOf and LeadingNumber without any C library call and printed back
 * by PlainNumber. Frequencies are stored as tenths of a hertz together with a divisor derived from
 * 36000000. RepairTone2ForEditing writes its corrections into the record it is given.
 */
#include "core/editors/tone2_edit.h"

#include <algorithm>
#include <cmath>

#include "core/data/radio_data.h"

namespace tevra {
namespace {

// A stored duration of 5 is item 0 and 100 is item 95, the last of the 96 items.
constexpr int kDurationOffset = 5;  // list item 0 is 0.5 s
constexpr int kDurationItems = 96;
constexpr int kIntervalItems = 21;
constexpr int kTenthSecondItems = 251;
// Item 5 is stored value 10, shown as "1.0"; interval item 10 is shown as "1000".
constexpr int kDuration3Fallback = 5;  // "1.0"
constexpr int kIntervalFallback = 10;  // "1000"
constexpr int kDecodeResponses = 3;

// Default tones A-D, as stored (tenths of a hertz).
constexpr std::array<uint16_t, 4> kDefaultTones = {3217, 9281, 6265, 20438};

int ItemOr(int value, int items, int fallback) {
    // A value outside 0..items-1 takes the fallback; for example, a Duration3 of 200 gives 195,
    // which is not below 96, so item 5 is used.
    return value >= 0 && value < items ? value : fallback;
}

double Clamp(double v, double low, double high) {
    return std::min(std::max(v, low), high);
}

}  // namespace

std::vector<std::string> Tone2DurationTexts() {
    std::vector<std::string> texts;
    // Item k shows k+5 tenths, so item 0 is "0.5" and item 95 is "10.0".
    for (int k = 0; k < kDurationItems; ++k) texts.push_back(TenthsText(k + kDurationOffset));
    return texts;
}

std::vector<std::string> Tone2IntervalTexts() {
    std::vector<std::string> texts;
    for (int k = 0; k < kIntervalItems; ++k) texts.push_back(std::to_string(k * 100));
    return texts;
}

std::vector<std::string> TenthSecondTexts() {
    std::vector<std::string> texts;
    for (int k = 0; k < kTenthSecondItems; ++k) texts.push_back(TenthsText(k));
    return texts;
}

Tone2Lists Tone2ListsOf(const Tone2Data& t) {
    Tone2Lists l;
    // A stored duration below 5 gives a negative index and so falls back to item 0.
    l.duration1 = ItemOr(t.Duration1 - kDurationOffset, kDurationItems, 0);
    l.duration2 = ItemOr(t.Duration2 - kDurationOffset, kDurationItems, 0);
    l.duration3 = ItemOr(t.Duration3 - kDurationOffset, kDurationItems, kDuration3Fallback);
    l.interval = ItemOr(t.IntervalIndex, kIntervalItems, kIntervalFallback);
    l.duration4 = ItemOr(t.Duration4, kTenthSecondItems, 0);
    l.callFormat = ItemOr(t.CallFormat, kTone2CallFormats, 0);
    l.decodeResponse = ItemOr(t.DecodeResponse, kDecodeResponses, 0);
    return l;
}

void RepairTone2ForEditing(Tone2Data& t) {
    if (t.SideTone > 1) t.SideTone = 0;
    for (int letter = 0; letter < 4; ++letter) {
        uint16_t& tone = Tone2Letter(t, letter);
        const int high = tone >> 8;
        // A high byte of 0 means a value below 256 tenths. Tone2Letter returns a reference, so the
        // default is written into the record itself.
        if (high == 0 || high == 0xFF) tone = kDefaultTones[static_cast<std::size_t>(letter)];
    }
}

std::optional<double> NumberOf(std::string_view text) {
    // Only spaces are trimmed, at both ends; "12a", "1.2.3", "." and a blank text give none.
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int digits = 0;
    int points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    return LeadingNumber(text);
}

double LeadingNumber(std::string_view text) {
    std::string digits;
    bool point = false;
    for (char c : text) {
        // Takes digits and the first point, stopping at any other character or at a second point,
        // so "12.5kHz" keeps "12.5".
        if (c == '.' && !point)
            point = true;
        else if (c < '0' || c > '9')
            break;
        digits.push_back(c);
    }
    // The digits as one whole number over a power of ten: both exact in a
    // double up to 15 digits, so the quotient is the correctly rounded value,
    // and no C library call can read the point as its locale's comma. Past 15
    // digits the fraction is rounded: nothing finer matters to a tone.
    constexpr int kKeptDigits = 15;
    double whole = 0;
    double over = 1;
    int kept = 0;
    bool fraction = false;
    bool rounded = false;
    for (char c : digits) {
        if (c == '.') {
            fraction = true;
        } else if (kept < kKeptDigits || !fraction) {
            whole = whole * 10 + (c - '0');
            // Leading zeros do not count toward the 15 kept digits. Integer digits are always
            // accumulated; only fraction digits past the limit are dropped. For example, "0.0005"
            // gives a whole of 5 over 10000.
            kept += whole > 0 ? 1 : 0;
            if (fraction) over *= 10;
        } else if (!rounded) {
            rounded = true;
            // Only the first dropped digit is used, adding one when it is 5 or more; the remaining
            // digits are ignored.
            whole += c >= '5' ? 1 : 0;
        }
    }
    // An empty text or one with no digits gives 0/1, which is 0; "321.75" gives 32175/100.
    return whole / over;
}

std::string PlainNumber(double v) {
    // The fewest decimals that read back as the same value.
    constexpr int kMostDecimals = 12;
    double scale = 1;
    // Tries 0 to 12 decimals and returns the first text that LeadingNumber reads back as exactly
    // v; at 12 decimals the text is returned as it is. For example, 321.7 fails as "322" and
    // succeeds as "321.7".
    for (int decimals = 0;; ++decimals, scale *= 10) {
        const double scaled = std::nearbyint(v * scale);
        std::string text = std::to_string(static_cast<unsigned long long>(scaled));
        if (decimals > 0) {
            if (text.size() <= static_cast<std::size_t>(decimals))
                text.insert(0, static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
            text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
        }
        if (LeadingNumber(text) == v || decimals == kMostDecimals) return text;
    }
}

std::string ToneBoxOnLeave(std::string_view text) {
    // Typing "5000" leaves "3116", and "abc" reads as 0, which becomes "288".
    return PlainNumber(Clamp(LeadingNumber(text), kToneEditLow, kToneEditHigh));
}

std::string TenthsText(int tenths) {
    // 3217 tenths gives "321" + "." + "7".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

int RoundHalfEven(double v) {
    // std::nearbyint follows the current rounding mode, which by default rounds to nearest with
    // ties to even, so 2.5 gives 2.
    return static_cast<int>(std::nearbyint(v));
}

Tone2Row Tone2RowOf(const Tone2Code& c) {
    // An unused code, or one with no first-tone divisor, shows blank cells; the second tone is
    // blank whenever its own divisor is 0.
    if (c.Empty != 0 || c.Tone1Div == 0) return {};
    return {TenthsText(c.Tone1), c.Tone2Div != 0 ? TenthsText(c.Tone2) : std::string(),
            c.Name.Value()};
}

std::string SaveTone2Frequency(Tone2Code& c, int column, std::string_view text) {
    auto number = NumberOf(text);
    if (!number) {
        // In column 1 a non-number clears the whole code, its name included; in any other column
        // only the second tone is cleared.
        if (column == 1) {
            c.Empty = 1;
            c.Tone1Div = c.Tone2Div = c.Tone1 = c.Tone2 = 0;
            c.Name.Set("");
        } else {
            c.Tone2Div = c.Tone2 = 0;
        }
        return {};
    }
    const double v = Clamp(*number, kToneEditLow, kToneEditHigh);
    const auto tenths = static_cast<uint16_t>(RoundHalfEven(v * 10));
    // For example, 1000 Hz stores 10000 tenths and a divisor of 36000000/16000 = 2250; at the 288
    // Hz floor the divisor truncates to 7812, which still fits in 16 bits.
    const auto divisor = static_cast<uint16_t>(36000000.0 / (v * 16));
    if (column == 1) {
        c.Empty = 0;
        c.Tone1Div = divisor;
        c.Tone1 = tenths;
    } else {
        c.Tone2Div = divisor;
        c.Tone2 = tenths;
    }
    // The cell shows the stored tenths rather than the typed text, so "1000.04" shows as "1000.0".
    return TenthsText(tenths);
}

std::array<std::string, 4> StoreTone2Settings(Tone2Data& t, const Tone2Settings& s) {
    const auto& l = s.lists;
    t.DecodeResponse = static_cast<uint8_t>(l.decodeResponse);
    t.IntervalIndex = static_cast<uint8_t>(l.interval);
    // These add back the offsets that Tone2ListsOf subtracted, so item 0 of a duration list is
    // stored as 5.
    t.Duration3 = static_cast<uint8_t>(l.duration3 + kDurationOffset);
    t.Duration1 = static_cast<uint8_t>(l.duration1 + kDurationOffset);
    t.Duration2 = static_cast<uint8_t>(l.duration2 + kDurationOffset);
    t.Duration4 = static_cast<uint8_t>(l.duration4);
    t.SideTone = s.sideTone ? 1 : 0;

    std::array<std::string, 4> boxes;
    std::array<double, 4> hz{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto v = NumberOf(s.tones[i]);
        // A box that is not a number becomes "2000", one above 3116 becomes "3116", and one below
        // 280 becomes "280". Any other value is kept exactly as typed, so a value from 280 up to
        // 288 passes even though ToneBoxOnLeave would raise it.
        boxes[i] = !v                   ? kToneOkDefault
                   : *v > kToneEditHigh ? PlainNumber(kToneEditHigh)
                   : *v < kToneOkLow    ? PlainNumber(kToneOkLow)
                                        : s.tones[i];
        hz[i] = LeadingNumber(boxes[i]);
    }
    t.CallFormat = static_cast<uint8_t>(l.callFormat);
    // CallFormat is stored as given, but an item outside the table reads format 0 here. The
    // format's letters index into hz, which holds tones A-D.
    const auto& format =
        Tone2CallFormats()[static_cast<std::size_t>(ItemOr(l.callFormat, kTone2CallFormats, 0))];
    const double f1 = hz[static_cast<std::size_t>(format.first)];
    const double f2 = format.second ? hz[static_cast<std::size_t>(*format.second)] : 0;
    t.OwnTone1 = static_cast<uint16_t>(RoundHalfEven(f1 * 10));
    // Own tones use a divisor of 36000000/(2f), not the /(16f) used for code tones; for example,
    // 1000 Hz gives 18000.
    t.OwnTone1Div = static_cast<uint16_t>(36000000.0 / (f1 * 2));
    // A format without a second letter leaves f2 at 0, which zeroes both second own-tone fields.
    t.OwnTone2 = f2 > 0 ? static_cast<uint16_t>(RoundHalfEven(f2 * 10)) : 0;
    t.OwnTone2Div = f2 > 0 ? static_cast<uint16_t>(36000000.0 / (f2 * 2)) : 0;
    for (int letter = 0; letter < 4; ++letter)
        Tone2Letter(t, letter) =
            static_cast<uint16_t>(RoundHalfEven(hz[static_cast<std::size_t>(letter)] * 10));
    return boxes;
}

void StoreSettingsSections(RadioData& working, const RadioData& edit) {
    // Only these six sections are copied; every other section of `working` is left unchanged.
    working.Dtmf = edit.Dtmf;
    working.Tone2 = edit.Tone2;
    working.Tone5 = edit.Tone5;
    working.Option = edit.Option;
    working.Scan = edit.Scan;
    working.Alert = edit.Alert;
}

}  // namespace tevra
