/*
 * Converts 5-Tone selective-calling data between the Tone5Data record, its packed file form and
 * the radio's memory image, and turns typed code strings into the digits actually sent. Pack and
 * Unpack walk the settings, the information codes, the PTT-ID begin and end codes and the call
 * codes in one fixed order, so the two must stay in step. SetCommDataBy5Tone writes the same parts
 * into the image at fixed offsets, marking each area for export. Set5ToneByCommData reads them
 * into a copy that replaces the working record only at the end. The digit helpers store
 * information codes and the self ID one digit a byte and call codes two a byte; the repeat helpers
 * send a digit equal to the one before it as "E".
 */
#include "core/data/sections/tone5.h"

#include <algorithm>

#include "core/data/export_marks.h"
#include "core/data/memory_map.h"
#include "core/data/radio_data.h"
#include "core/data/workspace.h"
#include "core/io/conversions.h"

namespace tevra {
namespace {

constexpr std::size_t kSettings = memory_map::kTone5Settings.from;
// The area's last byte holds DecodeTime, which the codec copies to and from OptionTail[0] rather
// than Tone5Data.
constexpr std::size_t kDecodeTime = memory_map::kTone5Settings.to;
constexpr std::size_t kPttIdBegin = memory_map::kTone5PttIds.from;
// The end code's record follows the begin code's 16-byte record.
constexpr std::size_t kPttIdEnd = kPttIdBegin + 16;  // the short records
constexpr std::size_t kUseBitmap = memory_map::kTone5UseBitmap.from;
// Only the image codec uses the short PTT-ID table; Pack and Unpack use the call-code table for
// the PTT-ID codes too.
constexpr const auto& kPttIdFields = kTone5CodeFieldsAs<Tone5Form::PttId>;

// Upper case only; used to spot a separator at position 5 of an ANI code.
bool IsHexLetter(char c) {
    return c >= 'A' && c <= 'F';
}

// The repeat rule over a whole string: a character equal to the one sent
// before it goes as "E". Positions from `keepFrom` (0-based) go unchanged,
// and so do the positions in `keep`.
std::string ApplyRepeat(std::string_view s, std::size_t keepFrom,
                        std::initializer_list<std::size_t> keep = {}) {
    // Comparing with out.back(), the character already produced, means a run alternates: "111"
    // becomes "1E1". Position 0 is always kept, so out is never empty when back() is read.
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
    // For example "12" with length 4 gives "12EE", and "12345" with length 3 gives "123".
    std::string digits = text.substr(0, length);
    digits.resize(length, 'E');
    return digits;
}

std::size_t InfoCodeAt(int i) {
    return memory_map::kTone5InfoCodes.from + kTone5CodeRecordSize * static_cast<std::size_t>(i);
}
std::size_t CallCodeAt(int n) {
    return memory_map::kTone5Codes.from + kTone5CodeRecordSize * static_cast<std::size_t>(n);
}

}  // namespace

// Always writes all five bytes, zero past SelfIdLength; returns false at the first non-decimal
// character, after the earlier bytes are written.
bool PutTone5SelfId(CommData& image, std::size_t at, const Tone5Data& t) {
    for (std::size_t i = 0; i < kTone5IdDigits; ++i) {
        uint8_t value = 0;
        if (i < t.SelfIdLength) {
            char c = t.SelfId.bytes[i];
            if (c < '0' || c > '9') return false;
            value = static_cast<uint8_t>(c - '0');
        }
        image[at + i] = value;
    }
    return true;
}

// Each byte becomes its decimal text. Reading stops after SelfIdLength bytes or once the text
// reaches SelfId's capacity.
void GetTone5SelfId(const CommData& image, std::size_t at, Tone5Data& t) {
    std::string id;
    for (std::size_t i = 0; i < t.SelfIdLength && id.size() < t.SelfId.bytes.size(); ++i)
        id += std::to_string(image[at + i]);
    t.SelfId.Set(id + '\0');
}

// The length is capped at 13 and padded with "E", one hex digit a byte: "12A" with CodeLength 5
// gives bytes 1, 2, 10, 14, 14.
bool PutTone5InfoDigits(CommData& image, std::size_t at, const Tone5InfoCode& c) {
    const auto length =
        static_cast<std::size_t>(Tone5DigitsKept(c.CodeLength, kTone5InfoDigitRoom));
    const std::string digits = CodeDigits(c.Code.Value(), length);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int value = HexDigitValue(digits[i]);
        if (value < 0) return false;
        image[at + i] = static_cast<uint8_t>(value);
    }
    return true;
}

// Reads until CodeLength characters (at most 12) are gathered, so a length of 0 reads nothing. A
// byte of 16 or more gives two characters, its high nibble first.
void GetTone5InfoDigits(const CommData& image, std::size_t at, Tone5InfoCode& c) {
    std::string code;
    const std::size_t wanted = std::min<std::size_t>(c.CodeLength, kTone5InfoCodeChars);
    for (std::size_t i = 0; code.size() < wanted; ++i) {
        uint8_t b = image[at + i];
        if (b >= 16) code += HexDigitOf(b >> 4);
        code += HexDigitOf(b);
    }
    c.Code.Set(code.substr(0, wanted));
}

// The length is capped by the form's room, 40 or 24, padded with "E" and made even with one more
// "E": "123" becomes "123E", two bytes. A pair DigitPair rejects fails the field.
bool PutTone5CodeDigits(CommData& image, std::size_t at, const Tone5CodeRecord& c,
                        std::size_t room) {
    const auto length = static_cast<std::size_t>(Tone5DigitsKept(c.CodeLength, room));
    std::string digits = CodeDigits(c.Code.Value(), length);
    if (digits.size() % 2 != 0) digits += 'E';
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int pair = DigitPair(digits[i], digits[i + 1]);
        if (pair < 0) return false;
        image[at + i / 2] = static_cast<uint8_t>(pair);
    }
    return true;
}

// Two characters a byte, high nibble first, capped at 40 for both forms; substr drops the extra
// character of an odd length.
void GetTone5CodeDigits(const CommData& image, std::size_t at, Tone5CodeRecord& c) {
    const std::size_t wanted = std::min<std::size_t>(c.CodeLength, kTone5CodeChars);
    std::string code;
    for (std::size_t i = 0; code.size() < wanted; ++i) {
        uint8_t b = image[at + i];
        code += HexDigitOf(b >> 4);
        code += HexDigitOf(b);
    }
    c.Code.Set(code.substr(0, wanted));
}

// A length over five, such as an erased 0xFF byte, shows nothing.
std::string ShowTone5SelfId(const Tone5Data& t, const ShowContext&) {
    if (t.SelfIdLength > kTone5IdDigits) return {};
    return t.SelfId.Value().substr(0, t.SelfIdLength);
}

// For example 6 gives "CCIR1", 0xFF gives nothing and 20 gives "#20".
std::string Tone5StandardName(int index) {
    if (index == 0xFF) return {};
    if (index < 0 || index >= static_cast<int>(kTone5StandardNames.size()))
        return "#" + std::to_string(index);
    return kTone5StandardNames[static_cast<std::size_t>(index)];
}

std::string ShowTone5Function(const Tone5InfoCode& c, const ShowContext& ctx) {
    return OptionWord(kTone5FunctionTexts, c.Function, ctx);
}

std::string ShowTone5Response(const Tone5InfoCode& c, const ShowContext& ctx) {
    return OptionWord(kToneResponseTexts, c.Response, ctx);
}

// Unpack reads in this same order.
void Pack(ByteWriter& w, const Tone5Data& t) {
    PackFields(w, t, kTone5Fields);
    for (const auto& c : t.InfoCodes) PackFields(w, c, kTone5InfoCodeFields);
    PackFields(w, t.PttIdBegin, kTone5CodeFields);
    PackFields(w, t.PttIdEnd, kTone5CodeFields);
    for (const auto& c : t.Codes) PackFields(w, c, kTone5CodeFields);
}

void Unpack(ByteReader& r, Tone5Data& t) {
    UnpackFields(r, t, kTone5Fields);
    for (auto& c : t.InfoCodes) UnpackFields(r, c, kTone5InfoCodeFields);
    UnpackFields(r, t.PttIdBegin, kTone5CodeFields);
    UnpackFields(r, t.PttIdEnd, kTone5CodeFields);
    for (auto& c : t.Codes) UnpackFields(r, c, kTone5CodeFields);
}

// Call codes start empty with the default tone period; information codes and the self ID start
// zeroed.
void Set5ToneDefaults(RadioData& radio) {
    Tone5Data& t = radio.Tone5;
    t.Spare0 = 0;
    t.DecodeResponse = 0;
    t.Standard = 0;
    t.SelfIdLength = 0;
    t.TonePeriod = kTone5DefaultTonePeriod;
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
        c.TonePeriod = kTone5DefaultTonePeriod;
        c.Code.Set("");
    }
}

// Stops at the first field that fails and returns its result, with information codes placed
// 1-based and call codes 0-based. Earlier writes stay in the image.
EncodeResult SetCommDataBy5Tone(Workspace& ws) {
    const Tone5Data& t = ws.working.radio.Tone5;
    CommData& image = ws.image;
    MarkArea(ws, memory_map::kTone5Settings);
    if (auto stop = PutFields(image, kSettings, t, kTone5Fields)) return stop;
    image[kDecodeTime] = ws.working.radio.OptionTail[0];
    MarkArea(ws, memory_map::kTone5PttIds);
    const std::pair<std::size_t, const Tone5CodeRecord*> pttIds[] = {{kPttIdBegin, &t.PttIdBegin},
                                                                     {kPttIdEnd, &t.PttIdEnd}};
    for (const auto& [at, code] : pttIds)
        if (auto stop = PutFields(image, at, *code, kPttIdFields)) return stop;
    MarkArea(ws, memory_map::kTone5InfoCodes);
    // Attaches the place description to a failure; success passes through as nullopt.
    auto placed = [](EncodeResult stop, const std::string& place) {
        if (stop) stop->place = place;
        return stop;
    };
    for (int i = 0; i < kTone5InfoCodes; ++i)
        if (auto stop =
                placed(PutFields(image, InfoCodeAt(i), t.InfoCodes[static_cast<std::size_t>(i)],
                                 kTone5InfoCodeFields),
                       "information code " + std::to_string(i + 1)))
            return stop;
    for (int n = 0; n < kTone5Codes; ++n) {
        const Tone5CodeRecord& c = t.Codes[static_cast<std::size_t>(n)];
        // A cleared bitmap bit marks a code in use. Only in-use codes clear their bit; an empty
        // code's bit stays as the image had it, though its fields are still written.
        if (c.Empty == 0) {
            image.SetBit(kUseBitmap, static_cast<std::size_t>(n), false);
            MarkRecord(ws, ExportSection::Tone5, static_cast<std::size_t>(n));
        }
        if (auto stop = placed(PutFields(image, CallCodeAt(n), c, kTone5CodeFields),
                               "code " + std::to_string(n)))
            return stop;
    }
    return std::nullopt;
}

void Set5ToneByCommData(Workspace& ws) {
    const CommData& image = ws.image;
    // Starting from the working record keeps the values of fields that have no place in the image,
    // such as Spare2.
    Tone5Data t = ws.working.radio.Tone5;
    GetFields(image, kSettings, t, kTone5Fields);
    for (int i = 0; i < kTone5InfoCodes; ++i)
        GetFields(image, InfoCodeAt(i), t.InfoCodes[static_cast<std::size_t>(i)],
                  kTone5InfoCodeFields);
    GetFields(image, kPttIdBegin, t.PttIdBegin, kPttIdFields);
    GetFields(image, kPttIdEnd, t.PttIdEnd, kPttIdFields);
    for (int n = 0; n < kTone5Codes; ++n) {
        auto& c = t.Codes[static_cast<std::size_t>(n)];
        // A set bit reads as empty, the reverse of the encoder's cleared bit for a code in use.
        c.Empty = image.Bit(kUseBitmap, static_cast<std::size_t>(n)) ? 1 : 0;
        GetFields(image, CallCodeAt(n), c, kTone5CodeFields);
    }
    ws.working.radio.Tone5 = t;
    ws.working.radio.OptionTail[0] = image[kDecodeTime];
}

// The previous digit is put in front so the first code digit is compared with it, then removed:
// previous "5" with "55" gives "5E5", then "E5".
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

// With an 11-character code, positions 5 and 6 stay unchanged even when they repeat the digit
// before them.
std::string RepeatEncodeAni(std::string_view code) {
    const std::string s = TextValue(code);
    // With a separator, it and the first own-ID digit go unchanged.
    if (s.size() == 11) return ApplyRepeat(s, s.size(), {5, 6});
    return ApplyRepeat(s, s.size());
}

// Needs more than nine characters. A "SelfID" placeholder code must total 11, or 12 with a letter
// A-F at position 5. Otherwise the last five characters must equal the five-digit self ID, plain
// or repeat-encoded, in a code of 10 characters, or 11 with the separator letter.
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

// Each "E" after the first character becomes the input character before it: "1E23" from 1 for 4
// gives "1123". A start below 1 or a length of 0 or less gives nothing, and the end is clamped to
// the string.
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
