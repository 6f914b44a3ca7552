/*
 * Maps the 5-Tone record to and from the editor's lists, grid rows, information-code fields and
 * special-call code strings, and keeps the codes in line with the self ID. Tone5ListsOf, which
 * also corrects two values in the record, and StoreTone5Lists are inverse mappings that share the
 * same offsets. A self-ID change runs SetSelfId, then RewriteSelfId, then RewriteCode on every
 * call code and both PTT-ID codes. Codes written on OK pass through CallCodeOnOk, SpecialGridCode
 * or SpecialPttIdCode, each of which ends in EncodeCode with the self ID. A data call's message is
 * kept as hexadecimal digit pairs.
 */
#include "core/editors/tone5_edit.h"

#include <algorithm>
#include <array>

#include "core/editors/tone2_edit.h"
#include "core/editors/tone5_standards.h"
#include "core/io/conversions.h"

namespace tevra {
namespace {

constexpr int kTime3Min = 5;
constexpr int kTime3Max = 75;
constexpr int kDecodeTimeMax = 200;
constexpr int kDecodeResponses = 3;
constexpr int kMaxStandard = 15;
// These are the stored values behind the pause-digit items 1 to 4, which show "B", "C", "D" and
// "F"; item 0 is off.
constexpr std::array<int, 4> kPauseDigits = {11, 12, 13, 15};
constexpr int kKill = 3;
constexpr int kStun = 4;
constexpr int kWakeUp = 5;

std::vector<std::string> Steps(int first, int last, int step) {
    std::vector<std::string> texts;
    // Both ends are included, so Steps(5, 75, 1) gives 71 texts.
    for (int v = first; v <= last; v += step) texts.push_back(std::to_string(v));
    return texts;
}

int ItemOr0(int value, int first, int last, int offset) {
    // A value inside first..last becomes value - offset; any other value shows item 0. For
    // example, Time1 255 is item 254 and Time1 0 is item 0.
    return value >= first && value <= last ? value - offset : 0;
}

bool IsKillStunWake(int function) {
    return function == kKill || function == kStun || function == kWakeUp;
}

std::string InfoCodeText(const Tone5InfoCode& c) {
    // Cuts the code to CodeLength; unlike CodeBoxText, a shorter stored text is not filled.
    return c.Code.Value().substr(0, c.CodeLength);
}

void RewriteCode(Tone5CodeRecord& c, std::string_view previous, std::string_view selfId) {
    const std::string code = c.Code.Value();
    // Codes of one character or none are left unchanged.
    if (code.size() <= 1) return;
    std::string now;
    if (code.starts_with("E2") || code.starts_with("E6")) {
        now = code.substr(0, 2) + std::string(selfId);
    } else if (IsAniCode(code, previous)) {
        // Applies only when IsAniCode accepts the code for the previous ID. The called part is
        // kept, the separator is kept if present, and the previous ID is replaced.
        now = Mid5ToneNoE(code, 1, 5);
        // The separator stays: at position 6 of an 11-character code with an
        // ID, or of a 12-character one with the placeholder.
        const bool placeholder = code.ends_with(kSelfIdPlaceholder);
        if (code.size() == (placeholder ? 12u : 11u)) now += code[5];
        now += selfId;
    } else {
        return;
    }
    c.Code.Set(now);
    // The length follows the code, so the code box shows it without fill.
    c.CodeLength = static_cast<uint8_t>(std::min(now.size(), kTone5CodeChars));
}

}  // namespace

std::vector<std::string> Tone5PeriodTexts() {
    // Item 0 is kTone5MinTonePeriod, which is why stored periods are offset by that value.
    return Steps(kTone5MinTonePeriod * kTone5PeriodMs, kTone5MaxTonePeriod * kTone5PeriodMs,
                 kTone5PeriodMs);
}
std::vector<std::string> Tone5TimeTexts() {
    // Item k is a stored value of k+1, covering 1 to 255 in steps of 10 ms.
    return Steps(10, 2550, 10);
}
std::vector<std::string> Tone5Time3Texts() {
    return Steps(kTime3Min, kTime3Max, 1);
}
std::vector<std::string> Tone5PauseTimeTexts() {
    return Steps(0, 2550, 10);
}
std::vector<std::string> Tone5PauseDigitTexts() {
    return {"B", "C", "D", "F"};
}
std::vector<std::string> Tone5DecodeTimeTexts() {
    return Steps(0, 2000, 10);
}

Tone5Lists Tone5ListsOf(Tone5Data& t, uint8_t decodeTime) {
    // Both corrections are written into the record, not just into the lists: a period of 0 becomes
    // the default, and a Time3 below 5 becomes 0, which is the off item.
    if (t.TonePeriod == 0) t.TonePeriod = kTone5DefaultTonePeriod;
    if (t.Time3 < kTime3Min) t.Time3 = 0;
    Tone5Lists l;
    l.standard = ItemOr0(t.Standard, 0, kTone5Standards - 1, 0);
    l.decodeResponse = ItemOr0(t.DecodeResponse, 0, kDecodeResponses - 1, 0);
    l.tonePeriod =
        ItemOr0(t.TonePeriod, kTone5MinTonePeriod, kTone5MaxTonePeriod, kTone5MinTonePeriod);
    l.time1 = ItemOr0(t.Time1, 1, 255, 1);
    l.duration4 = ItemOr0(t.Duration4, 0, 250, 0);
    l.time2 = ItemOr0(t.Time2, 1, 255, 1);
    // Time3 values 5 to 75 become items 1 to 71, leaving item 0 for off.
    l.time3 = ItemOr0(t.Time3, kTime3Min, kTime3Max, kTime3Min - 1);
    l.firstDigitDelay = ItemOr0(t.FirstDigitDelay, 1, 255, 1);
    l.pauseTime = ItemOr0(t.PauseTime, 0, 255, 0);
    for (std::size_t k = 0; k < kPauseDigits.size(); ++k)
        if (t.PauseDigit == kPauseDigits[k]) l.pauseDigit = static_cast<int>(k) + 1;
    // The decode time is not stored in Tone5Data, so it is passed in here and StoreTone5Lists does
    // not write it.
    l.decodeTime = ItemOr0(decodeTime, 0, kDecodeTimeMax, 0);
    return l;
}

void StoreTone5Lists(Tone5Data& t, const Tone5Lists& l, bool sideTone) {
    t.Standard = static_cast<uint8_t>(l.standard);
    t.DecodeResponse = static_cast<uint8_t>(l.decodeResponse);
    t.TonePeriod = static_cast<uint8_t>(l.tonePeriod + kTone5MinTonePeriod);
    t.Time1 = static_cast<uint8_t>(l.time1 + 1);
    t.Duration4 = static_cast<uint8_t>(l.duration4);
    t.Time2 = static_cast<uint8_t>(l.time2 + 1);
    // Item 0 stores 0 (off), item 1 stores 5 and item 71 stores 75.
    t.Time3 = static_cast<uint8_t>(l.time3 == 0 ? 0 : l.time3 + kTime3Min - 1);
    t.FirstDigitDelay = static_cast<int16_t>(l.firstDigitDelay + 1);
    t.PauseTime = static_cast<int16_t>(l.pauseTime);
    t.PauseDigit = static_cast<int16_t>(
        l.pauseDigit <= 0 ? 0 : kPauseDigits[static_cast<std::size_t>(l.pauseDigit - 1)]);
    t.SideTone = sideTone ? 1 : 0;
}

void RepairTone5ForEditing(Tone5Data& t) {
    auto repair = [](Tone5CodeRecord& c) {
        if (c.CodeLength > kTone5CodeChars) c.CodeLength = 0;
        if (c.Standard > kMaxStandard) c.Standard = 0;
    };
    repair(t.PttIdBegin);
    repair(t.PttIdEnd);
    // Only call codes have their TonePeriod repaired here; PttIdPeriodItem corrects the PTT-ID
    // periods when they are read.
    for (auto& c : t.Codes) {
        repair(c);
        c.TonePeriod = static_cast<uint8_t>(ValidTone5Period(c.TonePeriod));
    }
}

std::string CodeBoxText(const Tone5CodeRecord& c) {
    std::string code = c.Code.Value().substr(0, c.CodeLength);
    // For example, "123" with a CodeLength of 5 shows "123EE", and a longer text is cut to 5
    // characters.
    code.resize(c.CodeLength, 'E');
    return code;
}

int PttIdPeriodItem(const Tone5CodeRecord& c) {
    return ValidTone5Period(c.TonePeriod) - kTone5MinTonePeriod;
}

Tone5Row Tone5RowOf(const Tone5CodeRecord& c, std::string_view selfId) {
    Tone5Row row;
    if (c.Empty != 0) return row;
    const std::string code = c.Code.Value();
    // The checks run in order: a data call needs at least "E1", the five ID characters and "E"
    // before the message digits at index 8, the layout that SpecialCode builds.
    if (code.starts_with("E1") && code.size() >= 8) {
        row.kind = SpecialKind::Data;
        row.code = Mid5ToneNoE(code, 3, 5);
        row.message = MessageOfDigits(code.substr(8));
    } else if (code.starts_with("E6") && code.size() >= 6) {
        row.kind = SpecialKind::PttId;
    } else if (IsAniCode(code, selfId)) {
        row.kind = SpecialKind::Ani;
        // An 11-character ANI code with a real ID shows only the called part and the separator;
        // any other ANI code, including one with the placeholder, shows whole.
        row.code = code.size() == 11 && !code.ends_with(kSelfIdPlaceholder)
                       ? Mid5ToneNoE(code, 1, 5) + code[5]
                       : code;
    } else {
        row.code = CodeBoxText(c);
    }
    // A standard with no name shows as 0.
    row.standard = c.Standard < kTone5Standards ? c.Standard : 0;
    row.periodMs = c.TonePeriod * kTone5PeriodMs;
    row.name = c.Name.Value();
    return row;
}

std::string MessageOfDigits(std::string_view digits) {
    std::string message;
    // Digits are taken in pairs and an odd last digit is ignored. A pair that DigitPair rejects
    // becomes '?'.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int pair = DigitPair(digits[i], digits[i + 1]);
        message.push_back(pair < 0 ? '?' : static_cast<char>(pair));
    }
    return message;
}

std::string DigitsOfMessage(std::string_view message) {
    std::string digits;
    for (char c : message) {
        auto byte = static_cast<unsigned char>(c);
        // Each character gives two digits, the high four bits first.
        digits.push_back(HexDigitOf(byte >> 4));
        digits.push_back(HexDigitOf(byte));
    }
    return digits;
}

void RewriteSelfId(Tone5Data& t, std::string_view previous, std::string_view selfId) {
    for (auto& c : t.Codes) RewriteCode(c, previous, selfId);
    RewriteCode(t.PttIdBegin, previous, selfId);
    RewriteCode(t.PttIdEnd, previous, selfId);
}

bool IsSelfId(std::string_view selfId) {
    // Exactly five ASCII digits, so "1234" and "12a45" are both rejected.
    return selfId.size() == kSelfIdDigits &&
           std::all_of(selfId.begin(), selfId.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SetSelfId(Tone5Data& t, std::string_view selfId) {
    // The old ID must be read before Set, because the rewrite looks for ANI codes of the previous
    // ID. Setting the same ID again leaves the codes untouched.
    const std::string previous = t.SelfId.Value();
    t.SelfId.Set(selfId);
    t.SelfIdLength = static_cast<uint8_t>(selfId.size());
    if (previous != selfId) RewriteSelfId(t, previous, selfId);
}

std::string CallCodeOnOk(std::string_view code, std::string_view selfId) {
    std::string s = FixedText<kTone5CodeChars>(code).Value();
    // Codes of two characters or fewer are returned without encoding.
    if (s.size() <= 2) return s;
    if (s.starts_with("E2") || s.starts_with("E6")) s = s.substr(0, 2) + std::string(selfId);
    if (IsAniCode(s, selfId)) {
        const std::size_t own = s.ends_with(kSelfIdPlaceholder) ? 6 : 5;
        // Replaces the trailing ID, or the 6-character placeholder, with the self ID; for example,
        // a called part, "A" and "SelfID" becomes the called part, "A" and the real ID.
        s = s.substr(0, s.size() - own) + std::string(selfId);
    }
    return EncodeCode(s, selfId);
}

uint8_t PeriodOfCell(std::string_view text) {
    auto ms = NumberOf(text);
    if (!ms) return kTone5DefaultTonePeriod;
    // The cell in milliseconds is divided by kTone5PeriodMs and rounded half to even, then
    // ValidTone5Period keeps the result within the limits; a cell that is not a number gives the
    // default period.
    return static_cast<uint8_t>(ValidTone5Period(RoundHalfEven(*ms / kTone5PeriodMs)));
}

void SaveInfoCode(Tone5Data& t, int n, const InfoCodeFields& f) {
    // n is one-based; any value outside 1..kTone5InfoCodes is ignored.
    if (n < 1 || n > kTone5InfoCodes) return;
    auto& c = t.InfoCodes[static_cast<std::size_t>(n - 1)];
    c.Function = static_cast<uint8_t>(f.function);
    c.Response = static_cast<uint8_t>(f.response);
    c.Code.Set(f.code);
    c.CodeLength = static_cast<uint8_t>(std::min(f.code.size(), kTone5InfoCodeChars));
    c.Name.Set(FixedText<7>(f.name).Value());
}

InfoCodeFields InfoCodeShown(const Tone5InfoCode& c) {
    InfoCodeFields f;
    f.function = c.Function;
    f.response = c.Response;
    f.code = InfoCodeText(c);
    // Functions 0 and 6 show no name even when one is stored, which matches nameEnabled holding
    // only for 1 to 5.
    if (c.Function != 0 && c.Function != 6) f.name = c.Name.Value();
    return f;
}

InfoResponseRule InfoResponseRuleOf(int function) {
    InfoResponseRule r;
    // Functions 2 and 6 force response 0 and lock the list. Function 1 offers two items and sets 0
    // but leaves the list enabled. Kill, stun and wake-up force 2 and lock it. Any other function
    // offers three items with nothing forced.
    if (function == 2 || function == 6) {
        r.forced = 0;
        r.responseEnabled = false;
    } else if (function == 1) {
        r.items = 2;
        r.forced = 0;
    } else if (IsKillStunWake(function)) {
        r.forced = 2;
        r.responseEnabled = false;
    }
    r.nameEnabled = function >= 1 && function <= 5;
    return r;
}

InfoCodeCheck CheckInfoKillStunWaken(const Tone5Data& t) {
    InfoCodeCheck check;
    bool killOrStun = false;
    bool wakeUp = false;
    for (const auto& c : t.InfoCodes) {
        killOrStun = killOrStun || c.Function == kKill || c.Function == kStun;
        wakeUp = wakeUp || c.Function == kWakeUp;
    }
    // Any kill or stun code set without any wake-up code is flagged.
    check.noWakeUp = killOrStun && !wakeUp;
    for (const auto& a : t.InfoCodes) {
        if (!IsKillStunWake(a.Function)) continue;
        // Two kill codes with the same text do not clash because their functions match. A kill
        // code "123" and a function-1 code "123" do clash, because the partner may have any
        // function.
        for (const auto& b : t.InfoCodes)
            if (b.Function != a.Function && InfoCodeText(a) == InfoCodeText(b))
                check.codeClash = true;
    }
    return check;
}

std::string SpecialKindText(SpecialKind kind, const std::string& dataText) {
    switch (kind) {
        case SpecialKind::Data:
            return dataText;
        case SpecialKind::Ani:
            return "ANI";
        case SpecialKind::PttId:
            return "PTTID";
        case SpecialKind::None:
            break;
    }
    return {};
}

namespace {

std::string SpecialCode(const SpecialCall& call, std::string_view ownId) {
    switch (call.kind) {
        case SpecialKind::Data:
            // This gives "E1", the called ID, "E" and then two hexadecimal digits per message
            // character, the layout that Tone5RowOf reads back from index 8.
            return "E1" + call.calledId + "E" + DigitsOfMessage(call.message);
        case SpecialKind::Ani:
            return call.calledId + (call.separator ? std::string(1, call.separator) : "") +
                   std::string(ownId);
        case SpecialKind::PttId:
            return "E6" + std::string(ownId);
        case SpecialKind::None:
            break;
    }
    return {};
}

}  // namespace

std::string SpecialGridCode(const SpecialCall& call, std::string_view selfId) {
    if (call.kind == SpecialKind::Data)
        return EncodeCode("E1" + call.calledId + "E", selfId) + DigitsOfMessage(call.message);
    return EncodeCode(SpecialCode(call, kSelfIdPlaceholder), selfId);
}

std::string SpecialPttIdCode(const SpecialCall& call, std::string_view selfId) {
    // This uses the real ID, cut to kTone5PttDigitRoom characters before encoding.
    std::string code = SpecialCode(call, selfId).substr(0, kTone5PttDigitRoom);
    return EncodeCode(code, selfId);
}

char AniSeparatorLetter(int16_t aniSeparator) {
    // 10 to 15 give 'A' to 'F', so 12 gives 'C'; any other value gives 0.
    return aniSeparator >= 10 && aniSeparator <= 15 ? static_cast<char>('A' + aniSeparator - 10)
                                                    : 0;
}

int16_t AniSeparatorOf(char letter) {
    // The inverse of AniSeparatorLetter; any character other than 'A' to 'F' gives 0.
    return letter >= 'A' && letter <= 'F' ? static_cast<int16_t>(letter - 'A' + 10) : 0;
}

}  // namespace tevra
