/*
 * Holds the DTMF dialog's rules that need no window: value repairs on opening, conversion between
 * stored values and list entries, filtering of typed code characters, and rewriting the ID-bearing
 * codes when the DTMF ID or middle character changes. SetDtmfId ties these together by passing
 * each code through CodeForNewId.
 */
#include "core/editors/dtmf_edit.h"

#include <algorithm>

namespace tevra {
namespace {

bool AllDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string PadDtmfId(const std::string& id) {
    // E.g. "12" becomes "120", while "1a" and "1234" both become "000".
    if (!AllDigits(id) || id.size() > kDtmfIdLength) return "000";
    return id + std::string(kDtmfIdLength - id.size(), '0');
}

void NormaliseDtmfForDialog(DTMFData& d) {
    // A value outside 0..max is reset to 0.
    auto limit = [](int16_t& v, int max) {
        if (v < 0 || v > max) v = 0;
    };
    limit(d.Ani, 1);
    limit(d.SendTime, 5);
    limit(d.PttIdMode, 3);
    limit(d.DecodeResponse, 2);
    limit(d.FirstDigitDelay, 250);
    limit(d.SideTone, 1);
    d.Id.Set(PadDtmfId(d.Id.Value()));
    // A middle character outside 10..15 becomes 14.
    if (d.MiddleChar < 10 || d.MiddleChar > 15) d.MiddleChar = 14;
    // A pause time of 0..4 becomes 0; other values, including negative ones, stay as they are.
    if (d.PauseTime >= 0 && d.PauseTime <= 4) d.PauseTime = 0;
}

int DtmfGroupCharEntry(int groupChar) {
    // Stored 10..15 map to entries 1..6; any other value maps to entry 0.
    return groupChar >= 10 && groupChar <= 15 ? groupChar - 9 : 0;
}

int DtmfGroupCharOfEntry(int entry) {
    // E.g. entry 3 gives 12.
    return entry <= 0 ? kDtmfGroupOff : entry + 9;
}

int DtmfDelayEntry(int value) {
    return value >= 1 && value <= 250 ? value - 1 : 0;
}

int DtmfResetTimeEntry(int value) {
    return value >= 0 && value <= 250 ? value : 0;
}

int DtmfPauseTimeEntry(int value) {
    // Stored 5..75 map to entries 1..71, and DtmfPauseTimeOfEntry reverses this (entry 1 gives 5).
    return value >= 5 && value <= 75 ? value - 4 : 0;
}

int DtmfPauseTimeOfEntry(int entry) {
    return entry <= 0 ? 0 : entry + 4;
}

std::optional<char> DtmfCodeKey(char16_t c) {
    if ((c >= u'0' && c <= u'9') || c == u'*' || c == u'#') return static_cast<char>(c);
    // Lower-case a-d become upper-case.
    if (c >= u'a' && c <= u'd') return static_cast<char>(c - u'a' + 'A');
    if (c >= u'A' && c <= u'D') return static_cast<char>(c);
    return std::nullopt;
}

std::string DtmfCodeShown(const DTMFCode<24>& c) {
    return DtmfDigitsText(c.Code.Value(), c.Length);
}
std::string DtmfCodeShown(const DTMFCode<14>& c) {
    return DtmfDigitsText(c.Code.Value(), c.Length);
}

std::string CodeForNewId(const std::string& code, char middle, const std::string& newId) {
    // A seven-character code is three digits, the middle character and three digits, e.g.
    // "123A456" with middle 'A' and newId "789" becomes "123A789".
    if (code.size() == 7 && AllDigits(code.substr(0, 3)) && AllDigits(code.substr(4)) &&
        code[3] == middle)
        return code.substr(0, 4) + newId;
    // A four-character code is the middle character and three digits.
    if (code.size() == 4 && AllDigits(code.substr(1)) && code[0] == middle)
        return code.substr(0, 1) + newId;
    return code;
}

bool IsDtmfId(const std::string& id) {
    return id.size() == kDtmfIdLength && AllDigits(id);
}

void SetDtmfId(DTMFData& d, const std::string& id) {
    d.Id.Set(id);
    // With a middle character outside 10..15 the ID is still stored, but no code changes.
    if (d.MiddleChar < 10 || d.MiddleChar > 15) return;
    const char middle = kDtmfCharLetters[d.MiddleChar - 10];
    auto follow = [&](auto& code) {
        StoreDtmfCode(code, CodeForNewId(DtmfCodeShown(code), middle, id));
    };
    // The memory codes and the PTT ID begin and end codes follow the new ID.
    for (auto& code : d.Memory) follow(code);
    follow(d.PttIdBegin);
    follow(d.PttIdEnd);
}

std::string CodeForNewMiddle(const std::string& code, const std::string& id, char newMiddle) {
    // Only the middle character is swapped, and only when the code ends in `id` and its old middle
    // is not a digit.
    if (code.size() == 7 && AllDigits(code.substr(0, 3)) && code.substr(4) == id && AllDigits(id) &&
        !IsDigit(code[3]))
        return code.substr(0, 3) + newMiddle + id;
    if (code.size() == 4 && code.substr(1) == id && AllDigits(id) && !IsDigit(code[0]))
        return newMiddle + id;
    return code;
}

std::string DtmfSpecialCode(bool ani, const std::string& called, char middle,
                            const std::string& id) {
    std::string code = std::string(1, middle) + id;
    // With ANI, called "12", middle 'A' and id "345" give "120A345".
    return ani ? PadDtmfId(called) + code : code;
}

}  // namespace tevra
