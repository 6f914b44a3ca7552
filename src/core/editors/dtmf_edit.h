#pragma once
// The DTMF dialog's rules that need no window: the repairs made on opening,
// the list entries of the stored values, the key rule of the code boxes and
// the ID-bearing codes (three digits, the middle character and the DTMF ID,
// or the middle character and the DTMF ID) that follow the DTMF ID and the
// middle character.
#include <optional>
#include <string>

#include "core/data/sections/dtmf.h"
#include "core/data/sections/values.h"

namespace tevra {

inline constexpr std::size_t kDtmfIdLength = 3;
inline constexpr int kDtmfCodeBoxes = 20;       // M1-M16, PTT ID begin, end, kill, stun
inline constexpr int kDtmfIdBearingBoxes = 18;  // the boxes the ID updates reach
inline constexpr int kDtmfKillBox = 18;
inline constexpr int kDtmfStunBox = 19;
// The middle and group characters as the dialog shows them (value 10-15).
inline constexpr const char* kDtmfCharLetters = "ABCD*#";

// The stored repairs of opening: ANI, send time, PTT ID mode, decode
// response, first-digit delay, DTMF ID, middle character, pause time (0-4
// -> 0) and side tone. The group character and the delays are only shown
// through their fallbacks and stay as stored.
void NormaliseDtmfForDialog(DTMFData& d);

// "0" appended up to three characters; an ID that is not all digits is "000".
std::string PadDtmfId(const std::string& id);

// List entries of the stored values (first entry when out of range).
int DtmfGroupCharEntry(int groupChar);  // 0 off, 1-6 for 10-15
int DtmfGroupCharOfEntry(int entry);    // 255 for entry 0
int DtmfDelayEntry(int value);          // pre- and post-send delay: value 1-250
int DtmfResetTimeEntry(int value);      // 0-250
int DtmfPauseTimeEntry(int value);      // 0 off, 1-71 for 5-75
int DtmfPauseTimeOfEntry(int entry);

// The code box key rule: the character a typed printable character becomes,
// nullopt when it is dropped (0-9, *, #, a-d/A-D).
std::optional<char> DtmfCodeKey(char16_t c);

// Code boxes show and take "*" and "#"; the record holds "E" and "F".
std::string DtmfCodeShown(const DTMFCode<24>& c);
std::string DtmfCodeShown(const DTMFCode<14>& c);
template <std::size_t N>
void StoreDtmfCode(DTMFCode<N>& c, const std::string& shown) {
    c.Length = static_cast<int16_t>(shown.size());
    c.Code.Set(DTMFShowToCode(shown));
}

// A DTMF ID as the ID box holds it when left: exactly three digits.
bool IsDtmfId(const std::string& id);
// The DTMF ID `id` (IsDtmfId) with the ID-bearing codes of boxes 0-17
// following it, as leaving the ID box does.
void SetDtmfId(DTMFData& d, const std::string& id);

// An ID-bearing code with its DTMF ID replaced by `newId` when its middle
// character is `middle`; any other code unchanged.
std::string CodeForNewId(const std::string& code, char middle, const std::string& newId);
// An ID-bearing code of the DTMF ID `id` whose middle character is not a
// digit gets `newMiddle`; any other code unchanged.
std::string CodeForNewMiddle(const std::string& code, const std::string& id, char newMiddle);
// The special call's code: "ANI" the called code (padded to three digits),
// the middle character and the ID; "PTTID" the middle character and the ID.
std::string DtmfSpecialCode(bool ani, const std::string& called, char middle,
                            const std::string& id);

}  // namespace tevra
