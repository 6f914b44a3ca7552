/*
 * Holds the two-tone settings and code records, derives their divisors, and moves them between the
 * working record and the image. The encode first recomputes every divisor from its tone in the
 * working record and stops, before any image byte changes, when a tone has none. It then writes
 * the settings, marks the section, and writes each code record, clearing a used code's bit in the
 * use bitmap. The decode fills a copy of the working data and assigns it back only at the end.
 */
#include "core/data/sections/tone2.h"

#include <limits>
#include <utility>

#include "core/data/export_marks.h"
#include "core/data/radio_data.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

constexpr std::size_t kSettings = memory_map::kTone2Settings.from;
constexpr std::size_t kUseBitmap = memory_map::kTone2UseBitmap.from;

// Index 0-3 is letter A-D, matching the letter indexes of the call format table.
constexpr uint16_t Tone2Data::*kLetters[] = {&Tone2Data::ToneA, &Tone2Data::ToneB,
                                             &Tone2Data::ToneC, &Tone2Data::ToneD};
// Any letter outside A-D counts as A.
std::size_t LetterIndex(int letter) {
    return letter >= 1 && letter <= 3 ? static_cast<std::size_t>(letter) : 0;
}

// A divisor is one of these clocks over the tone, all in 0.1 Hz.
constexpr uint32_t kOwnClockTenths = 180'000'000;  // 36 000 000 / 0.2
constexpr uint32_t kCodeClockTenths = 22'500'000;  // 36 000 000 / 1.6

// Rounds clock / tenths to the nearest whole number, with exact halves going to the even quotient.
// For example 180 000 000 / 3217 leaves a rest of 2416, twice that exceeds 3217, so the result is
// 55953. A zero tone, or a quotient above 65535, gives no divisor; with the own clock that is any
// tone of 2746 or less.
std::optional<uint16_t> Divisor(uint32_t clock, uint16_t tenths) {
    if (tenths == 0) return std::nullopt;
    uint32_t q = clock / tenths;
    uint32_t twiceRest = 2 * (clock % tenths);
    if (twiceRest > tenths || (twiceRest == tenths && (q & 1) != 0)) ++q;
    if (q > std::numeric_limits<uint16_t>::max()) return std::nullopt;
    return static_cast<uint16_t>(q);
}

// The image address of code record n, which is records of kTone2CodeRecordSize bytes laid end to
// end from kTone2Codes.
std::size_t CodeRecord(int n) {
    return memory_map::kTone2Codes.from + kTone2CodeRecordSize * static_cast<std::size_t>(n);
}

}  // namespace

// Built once on first use. Each entry is a name, then the letter indexes (0 A to 3 D) of the first
// and second tone; the three long forms have no second tone.
const std::array<Tone2CallFormat, kTone2CallFormats>& Tone2CallFormats() {
    static const std::array<Tone2CallFormat, kTone2CallFormats> formats = {{
        {"A-B", 0, 1},
        {"A-C", 0, 2},
        {"A-D", 0, 3},
        {"B-A", 1, 0},
        {"B-C", 1, 2},
        {"B-D", 1, 3},
        {"C-A", 2, 0},
        {"C-B", 2, 1},
        {"C-D", 2, 3},
        {"D-A", 3, 0},
        {"D-B", 3, 1},
        {"D-C", 3, 2},
        {"Long A", 0, std::nullopt},
        {"Long B", 1, std::nullopt},
        {"Long C", 2, std::nullopt},
    }};
    return formats;
}

// A letter outside 1-3, including negatives, selects ToneA.
uint16_t& Tone2Letter(Tone2Data& t, int letter) {
    return t.*kLetters[LetterIndex(letter)];
}

uint16_t Tone2Letter(const Tone2Data& t, int letter) {
    return t.*kLetters[LetterIndex(letter)];
}

std::optional<uint16_t> OwnToneDivisor(uint16_t tenths) {
    return Divisor(kOwnClockTenths, tenths);
}
std::optional<uint16_t> CodeToneDivisor(uint16_t tenths) {
    return Divisor(kCodeClockTenths, tenths);
}

// The settings come first, then each code in array order, and Unpack reads them back in that same
// order.
void Pack(ByteWriter& w, const Tone2Data& t) {
    PackFields(w, t, kTone2Fields);
    for (const auto& c : t.Codes) PackFields(w, c, kTone2CodeFields);
}

void Unpack(ByteReader& r, Tone2Data& t) {
    UnpackFields(r, t, kTone2Fields);
    for (auto& c : t.Codes) UnpackFields(r, c, kTone2CodeFields);
}

// The divisors here are the values Update2ToneDivisors derives for these tones. For example 22 500
// 000 / 3217 rounds to 6994 and 180 000 000 / 9281 rounds to 19394. Only code 0 starts in use.
void Set2ToneDefaults(RadioData& radio) {
    Tone2Data& t = radio.Tone2;
    t.OwnTone1 = 3217;
    t.OwnTone2 = 9281;
    t.CallFormat = 0;
    t.OwnTone1Div = 55953;
    t.OwnTone2Div = 19394;
    t.Duration4 = 0;
    t.DecodeResponse = 0;
    t.SideTone = 0;
    t.ToneA = 3217;
    t.ToneB = 9281;
    t.ToneC = 6265;
    t.ToneD = 20438;
    t.Duration1 = 5;
    t.Duration2 = 5;
    t.Duration3 = 10;
    t.IntervalIndex = 0;
    for (auto& c : t.Codes) {
        c.Empty = 1;
        c.Tone1Div = c.Tone2Div = c.Tone1 = c.Tone2 = 0;
    }
    Tone2Code& first = t.Codes[0];
    first.Empty = 0;
    first.Tone1Div = 6994;
    first.Tone2Div = 2424;
    first.Tone1 = 3217;
    first.Tone2 = 9281;
}

// OwnTone1 must have a divisor, so 0 fails, while a zero OwnTone2 or code tone means no tone and
// gets divisor 0. Empty codes keep their stored divisors. Divisors derived before a failure stay
// in the record.
EncodeResult Update2ToneDivisors(Tone2Data& t) {
    auto refused = [](std::string place, const char* what, int tone) {
        return EncodeStop{std::move(place), what, std::to_string(tone), "has no divisor"};
    };
    auto own1 = OwnToneDivisor(t.OwnTone1);
    if (!own1) return refused({}, "OwnTone1", t.OwnTone1);
    t.OwnTone1Div = *own1;
    if (t.OwnTone2 == 0) {
        t.OwnTone2Div = 0;
    } else {
        auto own2 = OwnToneDivisor(t.OwnTone2);
        if (!own2) return refused({}, "OwnTone2", t.OwnTone2);
        t.OwnTone2Div = *own2;
    }
    for (std::size_t n = 0; n < t.Codes.size(); ++n) {
        auto& c = t.Codes[n];
        if (c.Empty != 0) continue;
        // The tone is copied but the divisor is a pointer into the code, so the write lands in c.
        for (auto [tone, div, what] : {std::tuple{c.Tone1, &c.Tone1Div, "Tone1"},
                                       std::tuple{c.Tone2, &c.Tone2Div, "Tone2"}}) {
            if (tone == 0) {
                *div = 0;
                continue;
            }
            auto d = CodeToneDivisor(tone);
            // The place names the 0-based code number.
            if (!d) return refused("code " + std::to_string(n), what, tone);
            *div = *d;
        }
    }
    return std::nullopt;
}

// The divisors are updated in the working record itself, so they remain changed there even when
// the encode stops.
EncodeResult SetCommDataBy2Tone(Workspace& ws) {
    Tone2Data& t = ws.working.radio.Tone2;
    if (auto stop = Update2ToneDivisors(t)) return stop;
    CommData& image = ws.image;
    PutFields(image, kSettings, t, kTone2Fields);
    MarkSection(ws, ExportSection::Tone2);
    for (int n = 0; n < kTone2Codes; ++n) {
        const Tone2Code& c = t.Codes[static_cast<std::size_t>(n)];
        // A clear bit marks a used code, as the decode reads it. Each record is written whether it
        // is used or not.
        if (c.Empty == 0) {
            image.SetBit(kUseBitmap, static_cast<std::size_t>(n), false);
            MarkRecord(ws, ExportSection::Tone2, static_cast<std::size_t>(n));
        }
        PutFields(image, CodeRecord(n), c, kTone2CodeFields);
    }
    return std::nullopt;
}

void Set2ToneByCommData(Workspace& ws) {
    Tone2Data t = ws.working.radio.Tone2;
    GetFields(ws.image, kSettings, t, kTone2Fields);
    for (int n = 0; n < kTone2Codes; ++n) {
        Tone2Code& c = t.Codes[static_cast<std::size_t>(n)];
        // A set bit marks the code empty.
        c.Empty = ws.image.Bit(kUseBitmap, static_cast<std::size_t>(n)) ? 1 : 0;
        GetFields(ws.image, CodeRecord(n), c, kTone2CodeFields);
    }
    ws.working.radio.Tone2 = t;
}

}  // namespace tevra
