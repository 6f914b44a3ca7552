#include "data/sections/tone5.h"

#include <algorithm>
#include <optional>

#include "data/conversions.h"
#include "data/export_marks.h"
#include "data/radio_data.h"
#include "data/sections/code_names.h"
#include "data/workspace.h"

namespace tevra {
namespace {

// Image addresses of the section.
constexpr std::size_t kSettings = 0x320;  // Spare0 .. PauseTime, 0x320-0x332
constexpr std::size_t kSelfId = 0x325;
constexpr std::size_t kSelfIdDigits = 5;
constexpr std::size_t kDecodeTime = 0x333;
constexpr std::size_t kPttIdBegin = 0x360;
constexpr std::size_t kPttIdEnd = 0x370;
constexpr std::size_t kUseBitmap = 0x390;
constexpr std::size_t kInfoCodes = 0x500;
constexpr std::size_t kCodeRecords = 0xD00;
constexpr std::size_t kRecordSize = 32;     // information and call codes
constexpr std::size_t kPttRecordSize = 16;  // PTT-ID codes, the short form

// Offsets inside the records. Digits may use only the room before the name
// (or the record's end), whatever length a damaged record claims.
constexpr std::size_t kInfoDigits = 3;
constexpr std::size_t kInfoDigitRoom = 13;
constexpr std::size_t kInfoName = 16;
constexpr std::size_t kCodeDigits = 4;
constexpr std::size_t kCallDigitRoom = 40;  // two per byte, +4 .. +23
constexpr std::size_t kPttDigitRoom = 24;   // +4 .. +15
constexpr std::size_t kCallName = 24;
constexpr uint8_t kDefaultTonePeriod = 7;

bool IsHexLetter(char c) {
    return c >= 'A' && c <= 'F';
}

std::optional<uint8_t> AsByte(int16_t v) {
    if (v < 0 || v > 0xFF) return std::nullopt;
    return static_cast<uint8_t>(v);
}

uint8_t ValidTonePeriod(uint8_t period) {
    return period >= 3 && period <= 10 ? period : kDefaultTonePeriod;
}

// The repeat rule over a whole string: a character equal to the one sent
// before it goes as "E". Positions from `keepFrom` (0-based) go unchanged,
// and so do the positions in `keep`.
std::string ApplyRepeat(std::string_view s, std::size_t keepFrom,
                        std::initializer_list<std::size_t> keep = {}) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool unchanged =
            i == 0 || i >= keepFrom || std::find(keep.begin(), keep.end(), i) != keep.end();
        out.push_back(!unchanged && s[i] == out.back() ? 'E' : s[i]);
    }
    return out;
}

// The digits of a code: its text filled with "E" up to `length`, cut to it.
std::string CodeDigits(const std::string& text, std::size_t length) {
    std::string digits = text.substr(0, length);
    digits.resize(length, 'E');
    return digits;
}

bool PutSelfId(CommData& image, const Tone5Data& t) {
    for (std::size_t i = 0; i < kSelfIdDigits; ++i) {
        uint8_t value = 0;
        if (i < t.SelfIdLength) {
            char c = t.SelfId.bytes[i];
            if (c < '0' || c > '9') return false;
            value = static_cast<uint8_t>(c - '0');
        }
        image[kSelfId + i] = value;
    }
    return true;
}

bool PutSettings(CommData& image, const Tone5Data& t) {
    image[0x320] = t.Spare0;
    image[0x321] = t.DecodeResponse;
    image[0x322] = t.Standard;
    image[0x323] = t.SelfIdLength;
    image[0x324] = t.TonePeriod;
    if (!PutSelfId(image, t)) return false;
    image[0x32A] = t.Time1;
    image[0x32B] = t.Time2;
    image[0x32C] = t.Time3;
    image[0x32D] = t.Duration4;
    const std::pair<std::size_t, int16_t> words[] = {{0x32E, t.FirstDigitDelay},
                                                     {0x32F, t.SideTone},
                                                     {0x330, t.AniSeparator},
                                                     {0x331, t.PauseDigit},
                                                     {0x332, t.PauseTime}};
    for (auto [addr, value] : words) {
        auto byte = AsByte(value);
        if (!byte) return false;
        image[addr] = *byte;
    }
    return true;
}

void GetSettings(const CommData& image, Tone5Data& t) {
    t.Spare0 = image[0x320];
    t.DecodeResponse = image[0x321];
    t.Standard = image[0x322];
    t.SelfIdLength = image[0x323];
    t.TonePeriod = image[0x324];
    std::string id;
    for (std::size_t i = 0; i < t.SelfIdLength && id.size() < t.SelfId.bytes.size(); ++i)
        id += std::to_string(image[kSelfId + i]);
    t.SelfId.Set(id + '\0');
    t.Time1 = image[0x32A];
    t.Time2 = image[0x32B];
    t.Time3 = image[0x32C];
    t.Duration4 = image[0x32D];
    t.FirstDigitDelay = image[0x32E];
    t.SideTone = image[0x32F];
    t.AniSeparator = image[0x330];
    t.PauseDigit = image[0x331];
    t.PauseTime = image[0x332];
}

bool PutInfoCode(CommData& image, std::size_t at, const Tone5InfoCode& c) {
    const std::size_t length = std::min<std::size_t>(c.CodeLength, kInfoDigitRoom);
    image[at] = c.Function;
    image[at + 1] = c.Response;
    image[at + 2] = static_cast<uint8_t>(length);
    const std::string digits = CodeDigits(c.Code.Value(), length);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int value = HexDigitValue(digits[i]);
        if (value < 0) return false;
        image[at + kInfoDigits + i] = static_cast<uint8_t>(value);
    }
    PutCodeName(image, at + kInfoName, c.Name);
    return true;
}

uint8_t ZeroForErased(uint8_t b) {
    return b == 0xFF ? 0 : b;
}

Tone5InfoCode GetInfoCode(const CommData& image, std::size_t at, Tone5InfoCode c) {
    c.Function = ZeroForErased(image[at]);
    c.Response = ZeroForErased(image[at + 1]);
    c.CodeLength = ZeroForErased(image[at + 2]);
    std::string code;
    const std::size_t wanted = std::min<std::size_t>(c.CodeLength, kTone5InfoCodeChars);
    for (std::size_t i = 0; code.size() < wanted; ++i) {
        uint8_t b = image[at + kInfoDigits + i];
        if (b >= 16) code += HexDigitOf(b >> 4);
        code += HexDigitOf(b);
    }
    c.Code.Set(code.substr(0, wanted));
    c.Name = ReadCodeName(image, at + kInfoName, false);
    return c;
}

// The record's standard, length, period and digits two per byte; the name
// only for call codes.
bool PutCodeRecord(CommData& image, std::size_t at, const Tone5CodeRecord& c, std::size_t room) {
    const std::size_t length = std::min<std::size_t>(c.CodeLength, room);
    image[at + 1] = c.Standard;
    image[at + 2] = static_cast<uint8_t>(length);
    image[at + 3] = ValidTonePeriod(c.TonePeriod);
    std::string digits = CodeDigits(c.Code.Value(), length);
    if (digits.size() % 2 != 0) digits += 'E';
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int pair = DigitPair(digits[i], digits[i + 1]);
        if (pair < 0) return false;
        image[at + kCodeDigits + i / 2] = static_cast<uint8_t>(pair);
    }
    if (room == kCallDigitRoom) PutCodeName(image, at + kCallName, c.Name);
    return true;
}

Tone5CodeRecord GetCodeRecord(const CommData& image, std::size_t at, Tone5CodeRecord c) {
    c.Standard = image[at + 1];
    c.CodeLength = image[at + 2];
    c.TonePeriod = ValidTonePeriod(image[at + 3]);
    const std::size_t wanted = std::min<std::size_t>(c.CodeLength, kTone5CodeChars);
    std::string code;
    for (std::size_t i = 0; code.size() < wanted; ++i) {
        uint8_t b = image[at + kCodeDigits + i];
        code += HexDigitOf(b >> 4);
        code += HexDigitOf(b);
    }
    c.Code.Set(code.substr(0, wanted));
    return c;
}

std::size_t InfoCodeAt(int i) {
    return kInfoCodes + kRecordSize * static_cast<std::size_t>(i);
}
std::size_t CallCodeAt(int n) {
    return kCodeRecords + kRecordSize * static_cast<std::size_t>(n);
}

void Mark(Workspace& ws, std::size_t addr, std::size_t n) {
    MarkBlocks(ws, ExportSection::Tone5, static_cast<int>(addr), static_cast<int>(n));
}

}  // namespace

void Pack(ByteWriter& w, const Tone5Data& t) {
    for (uint8_t b : {t.Spare0, t.DecodeResponse, t.Standard, t.SelfIdLength, t.TonePeriod})
        w.U8(b);
    w.Text(t.SelfId.bytes);
    for (uint8_t b : {t.Duration4, t.Time1, t.Time2, t.Time3}) w.U8(b);
    for (int16_t v : {t.FirstDigitDelay, t.PauseTime, t.PauseDigit, t.SideTone, t.AniSeparator})
        w.I16(v);
    for (const auto& c : t.InfoCodes) {
        for (uint8_t b : {c.Function, c.Response, c.CodeLength}) w.U8(b);
        w.Text(c.Code.bytes);
        w.Text(c.Name.bytes);
    }
    auto packRecord = [&w](const Tone5CodeRecord& c) {
        w.I16(c.Empty);
        for (uint8_t b : {c.Spare2, c.Standard, c.CodeLength, c.TonePeriod}) w.U8(b);
        w.Text(c.Code.bytes);
        w.Text(c.Name.bytes);
    };
    packRecord(t.PttIdBegin);
    packRecord(t.PttIdEnd);
    for (const auto& c : t.Codes) packRecord(c);
}

void Unpack(ByteReader& r, Tone5Data& t) {
    for (uint8_t* b : {&t.Spare0, &t.DecodeResponse, &t.Standard, &t.SelfIdLength, &t.TonePeriod})
        *b = r.U8();
    r.Text(t.SelfId.bytes);
    for (uint8_t* b : {&t.Duration4, &t.Time1, &t.Time2, &t.Time3}) *b = r.U8();
    for (int16_t* v :
         {&t.FirstDigitDelay, &t.PauseTime, &t.PauseDigit, &t.SideTone, &t.AniSeparator})
        *v = r.I16();
    for (auto& c : t.InfoCodes) {
        for (uint8_t* b : {&c.Function, &c.Response, &c.CodeLength}) *b = r.U8();
        r.Text(c.Code.bytes);
        r.Text(c.Name.bytes);
    }
    auto unpackRecord = [&r](Tone5CodeRecord& c) {
        c.Empty = r.I16();
        for (uint8_t* b : {&c.Spare2, &c.Standard, &c.CodeLength, &c.TonePeriod}) *b = r.U8();
        r.Text(c.Code.bytes);
        r.Text(c.Name.bytes);
    };
    unpackRecord(t.PttIdBegin);
    unpackRecord(t.PttIdEnd);
    for (auto& c : t.Codes) unpackRecord(c);
}

void Set5ToneDefaults(RadioData& radio) {
    Tone5Data& t = radio.Tone5;
    t.Spare0 = 0;
    t.DecodeResponse = 0;
    t.Standard = 0;
    t.SelfIdLength = 0;
    t.TonePeriod = kDefaultTonePeriod;
    t.SelfId.Set(std::string(1, '\0'));
    t.Duration4 = 0;
    t.Time1 = 20;
    t.Time2 = 20;
    t.Time3 = 10;
    t.FirstDigitDelay = 20;
    t.PauseTime = 20;
    t.PauseDigit = 0;
    t.SideTone = 0;
    t.AniSeparator = 13;
    radio.OptionTail[0] = 2;  // DecodeTime
    for (auto& c : t.InfoCodes) {
        c.Function = c.Response = c.CodeLength = 0;
        c.Code.Set(std::string(1, '\0'));
    }
    for (auto& c : t.Codes) {
        c.Empty = 1;
        c.Spare2 = c.Standard = c.CodeLength = 0;
        c.TonePeriod = kDefaultTonePeriod;
        c.Code.Set("");
    }
}

bool SetCommDataBy5Tone(Workspace& ws) {
    const Tone5Data& t = ws.working.radio.Tone5;
    CommData& image = ws.image;
    Mark(ws, kSettings, kRecordSize);
    if (!PutSettings(image, t)) return false;
    image[kDecodeTime] = ws.working.radio.OptionTail[0];
    Mark(ws, kPttIdBegin, 2 * kPttRecordSize);
    if (!PutCodeRecord(image, kPttIdBegin, t.PttIdBegin, kPttDigitRoom)) return false;
    if (!PutCodeRecord(image, kPttIdEnd, t.PttIdEnd, kPttDigitRoom)) return false;
    Mark(ws, kInfoCodes, kTone5InfoCodes * kRecordSize);
    for (int i = 0; i < kTone5InfoCodes; ++i)
        if (!PutInfoCode(image, InfoCodeAt(i), t.InfoCodes[static_cast<std::size_t>(i)]))
            return false;
    for (int n = 0; n < kTone5Codes; ++n) {
        const Tone5CodeRecord& c = t.Codes[static_cast<std::size_t>(n)];
        if (c.Empty == 0) {
            image.SetBit(kUseBitmap, static_cast<std::size_t>(n), false);
            Mark(ws, kUseBitmap + static_cast<std::size_t>(n) / 8, 1);
            Mark(ws, CallCodeAt(n), kRecordSize);
        }
        if (!PutCodeRecord(image, CallCodeAt(n), c, kCallDigitRoom)) return false;
    }
    return true;
}

void Set5ToneByCommData(Workspace& ws) {
    const CommData& image = ws.image;
    Tone5Data t = ws.working.radio.Tone5;
    GetSettings(image, t);
    for (int i = 0; i < kTone5InfoCodes; ++i) {
        auto& c = t.InfoCodes[static_cast<std::size_t>(i)];
        c = GetInfoCode(image, InfoCodeAt(i), c);
    }
    t.PttIdBegin = GetCodeRecord(image, kPttIdBegin, t.PttIdBegin);
    t.PttIdEnd = GetCodeRecord(image, kPttIdEnd, t.PttIdEnd);
    for (int n = 0; n < kTone5Codes; ++n) {
        auto& c = t.Codes[static_cast<std::size_t>(n)];
        c = GetCodeRecord(image, CallCodeAt(n), c);
        c.Name = ReadCodeName(image, CallCodeAt(n) + kCallName, true);
        c.Empty = image.Bit(kUseBitmap, static_cast<std::size_t>(n)) ? 1 : 0;
    }
    ws.working.radio.Tone5 = t;
    ws.working.radio.OptionTail[0] = image[kDecodeTime];
}

std::string RepeatEncode(std::string_view code, std::string_view previous) {
    const std::string text = TextValue(code);
    if (text.empty()) return {};
    const bool hasPrevious = !previous.empty() && previous != "X";
    const std::string s = hasPrevious ? std::string(previous) + text : text;
    // A data call's message digits (from position 9) are sent as they are.
    const std::size_t keepFrom = s.starts_with("E1") ? 8 : s.size();
    std::string out = ApplyRepeat(s, keepFrom);
    return hasPrevious ? out.substr(1) : out;
}

std::string RepeatEncodeAni(std::string_view code) {
    const std::string s = TextValue(code);
    // With a separator, it and the first own-ID digit go unchanged.
    if (s.size() == 11) return ApplyRepeat(s, s.size(), {5, 6});
    return ApplyRepeat(s, s.size());
}

bool IsAniCode(std::string_view code, std::string_view selfId) {
    const std::string s = TextValue(code);
    if (s.size() <= 9) return false;
    if (s.ends_with("SelfID")) return s.size() == 11 || (s.size() == 12 && IsHexLetter(s[5]));
    const std::string id = TextValue(selfId);
    if (id.size() != 5) return false;
    const std::string tail = s.substr(s.size() - 5);
    if (tail != id && tail != RepeatEncode(id, "X")) return false;
    return s.size() == 10 || (s.size() == 11 && IsHexLetter(s[5]));
}

std::string EncodeCode(std::string_view code, std::string_view selfId) {
    return IsAniCode(code, selfId) ? RepeatEncodeAni(code) : RepeatEncode(code, "X");
}

std::string Mid5ToneNoE(std::string_view rStr, int rStart, int rLen) {
    std::string out;
    if (rStart < 1 || rLen <= 0) return out;
    const auto first = static_cast<std::size_t>(rStart - 1);
    const std::size_t end = std::min(rStr.size(), first + static_cast<std::size_t>(rLen));
    for (std::size_t i = first; i < end; ++i)
        out.push_back(rStr[i] == 'E' && i > 0 ? rStr[i - 1] : rStr[i]);
    return out;
}

}  // namespace tevra
