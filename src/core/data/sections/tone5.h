#pragma once
// 5-Tone selective calling: the own settings, 8 information codes the radio
// decodes, the PTT-ID begin and end codes and 100 call codes that channels
// select by number; the code strings with their repeat tone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/byte_io.h"
#include "data/fixed_text.h"
#include "data/sections/tone2.h"

namespace tevra {

struct RadioData;
struct Workspace;

inline constexpr int kTone5Codes = 100;
inline constexpr int kTone5InfoCodes = 8;
inline constexpr std::size_t kTone5CodeChars = 40;      // call and PTT-ID codes
inline constexpr std::size_t kTone5InfoCodeChars = 12;  // information codes
inline constexpr const char* kSetCommDataBy5ToneError = "SetCommDataBy5ToneError";

// Default-constructed records are the never-written ones: zeros and NULs.
struct Tone5InfoCode {
    uint8_t Function = 0;  // 0-6; 3 kill, 4 stun, 5 wake-up
    uint8_t Response = 0;  // 0-2
    uint8_t CodeLength = 0;
    FixedText<kTone5InfoCodeChars> Code{std::string(kTone5InfoCodeChars, '\0')};  // as typed
    FixedText<7> Name{std::string(7, '\0')};

    bool operator==(const Tone5InfoCode&) const = default;
};

// A call code, or the PTT-ID begin or end code (which use neither Empty nor Name).
struct Tone5CodeRecord {
    int16_t Empty = 0;  // call codes: 0 = in use, 1 = empty
    uint8_t Spare2 = 0;
    uint8_t Standard = 0;  // index into Tone5Standards()
    uint8_t CodeLength = 0;
    uint8_t TonePeriod = 0;                                               // x 10 ms, 3-10
    FixedText<kTone5CodeChars> Code{std::string(kTone5CodeChars, '\0')};  // repeat-encoded
    FixedText<7> Name{std::string(7, '\0')};

    bool operator==(const Tone5CodeRecord&) const = default;
};

struct Tone5Data {
    static constexpr std::size_t kPackedSize = 5607;

    uint8_t Spare0 = 0;  // carried to and from the radio, never edited
    uint8_t DecodeResponse = 0;
    uint8_t Standard = 0;
    uint8_t SelfIdLength = 0;
    uint8_t TonePeriod = 0;  // x 10 ms
    FixedText<6> SelfId{std::string(6, '\0')};
    uint8_t Duration4 = 0;  // 0.1 s
    uint8_t Time1 = 0;      // x 10 ms
    uint8_t Time2 = 0;
    uint8_t Time3 = 0;
    int16_t FirstDigitDelay = 0;  // x 10 ms
    int16_t PauseTime = 0;        // x 10 ms
    int16_t PauseDigit = 0;       // 0 off, or 11, 12, 13, 15
    int16_t SideTone = 0;
    int16_t AniSeparator = 0;  // 0 none, or 10-15
    std::array<Tone5InfoCode, kTone5InfoCodes> InfoCodes;
    Tone5CodeRecord PttIdBegin;
    Tone5CodeRecord PttIdEnd;
    std::array<Tone5CodeRecord, kTone5Codes> Codes;  // Codes[n] is code number n

    bool operator==(const Tone5Data&) const = default;
};

void Pack(ByteWriter& w, const Tone5Data& t);
void Unpack(ByteReader& r, Tone5Data& t);

// Also sets DecodeTime, which lives in the option tail (OptionTail[0]).
void Set5ToneDefaults(RadioData& radio);
bool SetCommDataBy5Tone(Workspace& ws);
void Set5ToneByCommData(Workspace& ws);

// Code strings. A digit equal to the one sent before it goes as the repeat
// tone "E". `previous` "X" means no preceding digit.
std::string RepeatEncode(std::string_view code, std::string_view previous);
std::string RepeatEncodeAni(std::string_view code);
bool IsAniCode(std::string_view code, std::string_view selfId);
std::string EncodeCode(std::string_view code, std::string_view selfId);
// Characters rStart (1-based) .. rStart + rLen - 1 with the repeat tone undone.
std::string Mid5ToneNoE(std::string_view rStr, int rStart, int rLen);

}  // namespace tevra
