#pragma once
// The rules of the 5-Tone editor and its special-call dialog that need no
// window: the lists and their fallbacks, the information-code checks, the
// self-ID rewrite of the codes, the grid texts and the special code strings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/sections/tone5.h"

namespace tevra {

// List texts (the first item of Time3 and PauseDigit is a language text).
std::vector<std::string> Tone5PeriodTexts();      // the tone periods in ms
std::vector<std::string> Tone5TimeTexts();        // "10" .. "2550"
std::vector<std::string> Tone5Time3Texts();       // "5" .. "75", after the "off" item
std::vector<std::string> Tone5PauseTimeTexts();   // "0" .. "2550"
std::vector<std::string> Tone5PauseDigitTexts();  // "B", "C", "D", "F", after the "off" item
std::vector<std::string> Tone5DecodeTimeTexts();  // "0" .. "2000"

// The item of each settings list.
struct Tone5Lists {
    int standard = 0;
    int decodeResponse = 0;
    int tonePeriod = 0;
    int time1 = 0;
    int duration4 = 0;
    int time2 = 0;
    int time3 = 0;
    int firstDigitDelay = 0;
    int pauseTime = 0;
    int pauseDigit = 0;
    int decodeTime = 0;
};
// Shows the settings: a tone period of 0 becomes 7 and a Time3 of 4 or less
// becomes 0 in the record; values without an item show the first item.
Tone5Lists Tone5ListsOf(Tone5Data& t, uint8_t decodeTime);
// Stores the lists (and the side tone) into the record; DecodeTime apart.
void StoreTone5Lists(Tone5Data& t, const Tone5Lists& l, bool sideTone);

// Showing the data corrects the code records: a code length above
// kTone5CodeChars or a standard above 15 becomes 0, a call code's tone period
// outside the limits the default.
void RepairTone5ForEditing(Tone5Data& t);

// A code as the code box shows it: its text cut to CodeLength or filled
// with "E" up to it.
std::string CodeBoxText(const Tone5CodeRecord& c);
// The period item (from kTone5MinTonePeriod) of a PTT-ID code; the default
// period's for one out of range.
int PttIdPeriodItem(const Tone5CodeRecord& c);

// The grid's view of a call code.
enum class SpecialKind { None, Data, Ani, PttId };
struct Tone5Row {
    SpecialKind kind = SpecialKind::None;
    std::string code;     // column 2; for a data call the called ID
    std::string message;  // data calls: the message characters
    int standard = 0;     // column 3 (index; 0 for one without a name)
    int periodMs = kTone5DefaultTonePeriod * kTone5PeriodMs;  // column 4
    std::string name;                                         // column 5
};
Tone5Row Tone5RowOf(const Tone5CodeRecord& c, std::string_view selfId);
// The kind column of the grid: `dataText` (a language text) for a data call,
// "ANI", "PTTID", or nothing.
std::string SpecialKindText(SpecialKind kind, const std::string& dataText);

// The message of a data call's hexadecimal digits, one character per pair.
std::string MessageOfDigits(std::string_view digits);
// A message's characters as two upper-case hexadecimal digits each.
std::string DigitsOfMessage(std::string_view message);

// After a self-ID change: "E2" and "E6" codes take the new ID, and so do the
// ANI codes of the previous ID (call codes and both PTT-ID codes).
void RewriteSelfId(Tone5Data& t, std::string_view previous, std::string_view selfId);

inline constexpr std::size_t kSelfIdDigits = 5;
// A self ID the editor takes: exactly five digits.
bool IsSelfId(std::string_view selfId);
// The self ID `selfId` (IsSelfId) with the codes rewritten as leaving the
// self-ID box does.
void SetSelfId(Tone5Data& t, std::string_view selfId);

// A call code as OK stores it: "E2"/"E6" codes and ANI codes get the self
// ID, then the repeat rule.
std::string CallCodeOnOk(std::string_view code, std::string_view selfId);
// A grid tone-period cell on OK: ms / kTone5PeriodMs, or the default period
// when that is no tone period.
uint8_t PeriodOfCell(std::string_view text);

// Information codes.
struct InfoCodeFields {
    int function = 0;
    int response = 0;
    std::string code;
    std::string name;
};
void SaveInfoCode(Tone5Data& t, int n, const InfoCodeFields& f);  // n = 1..8
InfoCodeFields InfoCodeShown(const Tone5InfoCode& c);

// What choosing a function does to the response list and the name.
struct InfoResponseRule {
    int items = 3;              // responses offered
    std::optional<int> forced;  // the response set
    bool responseEnabled = true;
    bool nameEnabled = true;
};
InfoResponseRule InfoResponseRuleOf(int function);

struct InfoCodeCheck {
    bool noWakeUp = false;   // kill or stun without wake-up (option::kKillNeedsWakeUp)
    bool codeClash = false;  // kill/stun/wake-up code shared (option::kFunctionCodesDiffer)
    bool ok() const { return !noWakeUp && !codeClash; }
};
InfoCodeCheck CheckInfoKillStunWaken(const Tone5Data& t);

// Special calls built for a call code or a PTT-ID code.
struct SpecialCall {
    SpecialKind kind = SpecialKind::Data;
    std::string calledId;  // kTone5IdDigits characters for data and ANI calls
    std::string message;   // data calls
    char separator = 0;    // ANI: 'A'..'F', 0 for none
};
inline constexpr const char* kSelfIdPlaceholder = "SelfID";
// The code for a call code: the own ID as placeholder, repeat-encoded (a
// data call's message digits unchanged).
std::string SpecialGridCode(const SpecialCall& call, std::string_view selfId);
// The code for a PTT-ID code box: the own ID itself, cut to the record's
// room, encoded.
std::string SpecialPttIdCode(const SpecialCall& call, std::string_view selfId);
// The separator letter of AniSeparator, 0 for none.
char AniSeparatorLetter(int16_t aniSeparator);
int16_t AniSeparatorOf(char letter);

}  // namespace tevra
