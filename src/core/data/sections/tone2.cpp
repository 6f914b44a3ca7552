#include "data/sections/tone2.h"

#include <utility>

#include "data/export_marks.h"
#include "data/radio_data.h"
#include "data/sections/code_names.h"
#include "data/workspace.h"

namespace tevra {
namespace {

// Image addresses of the section.
constexpr std::size_t kOwnTone1 = 0x300;
constexpr std::size_t kOwnTone2 = 0x302;
constexpr std::size_t kOwnTone1Div = 0x304;
constexpr std::size_t kOwnTone2Div = 0x306;
constexpr std::size_t kDecodeResponse = 0x308;
constexpr std::size_t kDuration1 = 0x309;
constexpr std::size_t kDuration2 = 0x30A;
constexpr std::size_t kDuration3 = 0x30B;
constexpr std::size_t kIntervalIndex = 0x30C;
constexpr std::size_t kDuration4 = 0x30D;
constexpr std::size_t kSideTone = 0x30E;
constexpr std::size_t kCallFormat = 0x30F;
constexpr std::size_t kToneA = 0x310;  // A..D follow, 2 bytes each
constexpr int kSettingsBlock = 32;
constexpr std::size_t kUseBitmap = 0x380;
constexpr std::size_t kCodeRecords = 0xB00;
constexpr std::size_t kCodeRecordSize = 16;
constexpr std::size_t kCodeName = 8;

constexpr uint16_t Tone2Data::*kLetters[] = {&Tone2Data::ToneA, &Tone2Data::ToneB,
                                             &Tone2Data::ToneC, &Tone2Data::ToneD};
// Any letter outside A-D counts as A.
std::size_t LetterIndex(int letter) {
    return letter >= 1 && letter <= 3 ? static_cast<std::size_t>(letter) : 0;
}

// A divisor is one of these clocks over the tone, all in 0.1 Hz.
constexpr uint32_t kOwnClockTenths = 180'000'000;  // 36 000 000 / 0.2
constexpr uint32_t kCodeClockTenths = 22'500'000;  // 36 000 000 / 1.6

std::optional<uint16_t> Divisor(uint32_t clock, uint16_t tenths) {
    if (tenths == 0) return std::nullopt;
    uint32_t q = clock / tenths;
    uint32_t twiceRest = 2 * (clock % tenths);
    if (twiceRest > tenths || (twiceRest == tenths && (q & 1) != 0)) ++q;
    if (q > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(q);
}

// The file form keeps most pairs high byte first, tones A-D low byte first.
void PackHighLow(ByteWriter& w, uint16_t v) {
    w.U8(static_cast<uint8_t>(v >> 8));
    w.U8(static_cast<uint8_t>(v & 0xFF));
}
void PackLowHigh(ByteWriter& w, uint16_t v) {
    w.U8(static_cast<uint8_t>(v & 0xFF));
    w.U8(static_cast<uint8_t>(v >> 8));
}
uint16_t UnpackHighLow(ByteReader& r) {
    uint16_t hi = r.U8();
    return static_cast<uint16_t>((hi << 8) | r.U8());
}
uint16_t UnpackLowHigh(ByteReader& r) {
    uint16_t lo = r.U8();
    return static_cast<uint16_t>(lo | (r.U8() << 8));
}

// In the image the orders are the other way round.
void PutLowHigh(CommData& image, std::size_t addr, uint16_t v) {
    image[addr] = static_cast<uint8_t>(v & 0xFF);
    image[addr + 1] = static_cast<uint8_t>(v >> 8);
}
void PutHighLow(CommData& image, std::size_t addr, uint16_t v) {
    image[addr] = static_cast<uint8_t>(v >> 8);
    image[addr + 1] = static_cast<uint8_t>(v & 0xFF);
}
uint16_t GetLowHigh(const CommData& image, std::size_t addr) {
    return static_cast<uint16_t>(image[addr] | (image[addr + 1] << 8));
}
uint16_t GetHighLow(const CommData& image, std::size_t addr) {
    return static_cast<uint16_t>((image[addr] << 8) | image[addr + 1]);
}

void Pack(ByteWriter& w, const Tone2Code& c) {
    w.I16(c.Empty);
    PackHighLow(w, c.Tone1Div);
    PackHighLow(w, c.Tone2Div);
    PackHighLow(w, c.Tone1);
    PackHighLow(w, c.Tone2);
    w.Text(c.Name.bytes);
}

void Unpack(ByteReader& r, Tone2Code& c) {
    c.Empty = r.I16();
    c.Tone1Div = UnpackHighLow(r);
    c.Tone2Div = UnpackHighLow(r);
    c.Tone1 = UnpackHighLow(r);
    c.Tone2 = UnpackHighLow(r);
    r.Text(c.Name.bytes);
}

void PutSettings(CommData& image, const Tone2Data& t) {
    PutLowHigh(image, kOwnTone1, t.OwnTone1);
    PutLowHigh(image, kOwnTone2, t.OwnTone2);
    PutLowHigh(image, kOwnTone1Div, t.OwnTone1Div);
    PutLowHigh(image, kOwnTone2Div, t.OwnTone2Div);
    image[kDecodeResponse] = t.DecodeResponse;
    image[kDuration1] = t.Duration1;
    image[kDuration2] = t.Duration2;
    image[kDuration3] = t.Duration3;
    image[kIntervalIndex] = t.IntervalIndex;
    image[kDuration4] = t.Duration4;
    image[kSideTone] = t.SideTone;
    image[kCallFormat] = t.CallFormat;
    for (int letter = 0; letter < 4; ++letter)
        PutHighLow(image, kToneA + 2 * letter, Tone2Letter(t, letter));
}

void GetSettings(const CommData& image, Tone2Data& t) {
    t.OwnTone1 = GetLowHigh(image, kOwnTone1);
    t.OwnTone2 = GetLowHigh(image, kOwnTone2);
    t.OwnTone1Div = GetLowHigh(image, kOwnTone1Div);
    t.OwnTone2Div = GetLowHigh(image, kOwnTone2Div);
    t.DecodeResponse = image[kDecodeResponse];
    t.Duration1 = image[kDuration1];
    t.Duration2 = image[kDuration2];
    t.Duration3 = image[kDuration3];
    t.IntervalIndex = image[kIntervalIndex];
    t.Duration4 = image[kDuration4];
    t.SideTone = image[kSideTone];
    t.CallFormat = image[kCallFormat] < kTone2CallFormats ? image[kCallFormat] : 0;
    for (int letter = 0; letter < 4; ++letter)
        Tone2Letter(t, letter) = GetHighLow(image, kToneA + 2 * letter);
}

std::size_t CodeRecord(int n) {
    return kCodeRecords + kCodeRecordSize * static_cast<std::size_t>(n);
}

void PutCode(CommData& image, int n, const Tone2Code& c) {
    const std::size_t at = CodeRecord(n);
    PutLowHigh(image, at, c.Tone1Div);
    PutLowHigh(image, at + 2, c.Tone2Div);
    PutLowHigh(image, at + 4, c.Tone1);
    PutLowHigh(image, at + 6, c.Tone2);
    PutCodeName(image, at + kCodeName, c.Name);
}

Tone2Code GetCode(const CommData& image, int n) {
    const std::size_t at = CodeRecord(n);
    Tone2Code c;
    c.Empty = image.Bit(kUseBitmap, static_cast<std::size_t>(n)) ? 1 : 0;
    c.Tone1Div = GetLowHigh(image, at);
    c.Tone2Div = GetLowHigh(image, at + 2);
    c.Tone1 = GetLowHigh(image, at + 4);
    c.Tone2 = GetLowHigh(image, at + 6);
    c.Name = ReadCodeName(image, at + kCodeName, true);
    return c;
}

}  // namespace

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

void Pack(ByteWriter& w, const Tone2Data& t) {
    PackHighLow(w, t.OwnTone1);
    PackHighLow(w, t.OwnTone2);
    w.U8(t.CallFormat);
    PackHighLow(w, t.OwnTone1Div);
    PackHighLow(w, t.OwnTone2Div);
    w.U8(t.Duration4);
    w.U8(t.DecodeResponse);
    w.U8(t.SideTone);
    PackLowHigh(w, t.ToneA);
    PackLowHigh(w, t.ToneB);
    PackLowHigh(w, t.ToneC);
    PackLowHigh(w, t.ToneD);
    w.U8(t.Duration1);
    w.U8(t.Duration2);
    w.U8(t.Duration3);
    w.U8(t.IntervalIndex);
    for (const auto& c : t.Codes) Pack(w, c);
}

void Unpack(ByteReader& r, Tone2Data& t) {
    t.OwnTone1 = UnpackHighLow(r);
    t.OwnTone2 = UnpackHighLow(r);
    t.CallFormat = r.U8();
    t.OwnTone1Div = UnpackHighLow(r);
    t.OwnTone2Div = UnpackHighLow(r);
    t.Duration4 = r.U8();
    t.DecodeResponse = r.U8();
    t.SideTone = r.U8();
    t.ToneA = UnpackLowHigh(r);
    t.ToneB = UnpackLowHigh(r);
    t.ToneC = UnpackLowHigh(r);
    t.ToneD = UnpackLowHigh(r);
    t.Duration1 = r.U8();
    t.Duration2 = r.U8();
    t.Duration3 = r.U8();
    t.IntervalIndex = r.U8();
    for (auto& c : t.Codes) Unpack(r, c);
}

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

bool Update2ToneDivisors(Tone2Data& t) {
    auto own1 = OwnToneDivisor(t.OwnTone1);
    if (!own1) return false;
    t.OwnTone1Div = *own1;
    if (t.OwnTone2 == 0) {
        t.OwnTone2Div = 0;
    } else {
        auto own2 = OwnToneDivisor(t.OwnTone2);
        if (!own2) return false;
        t.OwnTone2Div = *own2;
    }
    for (auto& c : t.Codes) {
        if (c.Empty != 0) continue;
        for (auto [tone, div] :
             {std::pair{c.Tone1, &c.Tone1Div}, std::pair{c.Tone2, &c.Tone2Div}}) {
            if (tone == 0) {
                *div = 0;
                continue;
            }
            auto d = CodeToneDivisor(tone);
            if (!d) return false;
            *div = *d;
        }
    }
    return true;
}

bool SetCommDataBy2Tone(Workspace& ws) {
    Tone2Data& t = ws.working.radio.Tone2;
    if (!Update2ToneDivisors(t)) return false;
    CommData& image = ws.image;
    PutSettings(image, t);
    MarkBlocks(ws, ExportSection::Tone2, kOwnTone1, kSettingsBlock);
    for (int n = 0; n < kTone2Codes; ++n) {
        const Tone2Code& c = t.Codes[static_cast<std::size_t>(n)];
        if (c.Empty == 0) {
            image.SetBit(kUseBitmap, static_cast<std::size_t>(n), false);
            MarkBlocks(ws, ExportSection::Tone2, static_cast<int>(kUseBitmap) + n / 8, 1);
            MarkBlocks(ws, ExportSection::Tone2, static_cast<int>(CodeRecord(n)),
                       static_cast<int>(kCodeRecordSize));
        }
        PutCode(image, n, c);
    }
    return true;
}

void Set2ToneByCommData(Workspace& ws) {
    Tone2Data t = ws.working.radio.Tone2;
    GetSettings(ws.image, t);
    for (int n = 0; n < kTone2Codes; ++n)
        t.Codes[static_cast<std::size_t>(n)] = GetCode(ws.image, n);
    ws.working.radio.Tone2 = t;
}

}  // namespace tevra
