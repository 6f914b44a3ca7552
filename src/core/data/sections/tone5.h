#pragma once
// 5-Tone selective calling: the own settings, 8 information codes the radio
// decodes, the PTT-ID begin and end codes and 100 call codes that channels
// select by number; the code strings with their repeat tone.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/text_numbers.h"
#include "core/data/field_table.h"
#include "core/data/sections/code_names.h"
#include "core/data/sections/tone2.h"
#include "core/io/byte_io.h"
#include "core/io/fixed_text.h"

namespace tevra {

struct RadioData;
struct Workspace;

inline constexpr int kTone5Codes = 100;
inline constexpr int kTone5InfoCodes = 8;
inline constexpr std::size_t kTone5CodeChars = 40;       // call and PTT-ID codes
inline constexpr std::size_t kTone5InfoCodeChars = 12;   // information codes
inline constexpr std::size_t kTone5CodeRecordSize = 32;  // information and call codes
inline constexpr std::size_t kTone5IdDigits = 5;         // the self ID and a called ID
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

// Digits may use only the room before the name (or the record's end),
// whatever length a damaged record claims.
inline constexpr std::size_t kTone5InfoDigitRoom = 13;  // one a byte, +3 .. +15
inline constexpr std::size_t kTone5CallDigitRoom = 40;  // two a byte, +4 .. +23
inline constexpr std::size_t kTone5PttDigitRoom = 24;   // +4 .. +15, the short record
constexpr int Tone5DigitsKept(int length, std::size_t room) {
    return std::min(length, static_cast<int>(room));
}

// Tone periods in steps of kTone5PeriodMs.
inline constexpr int kTone5PeriodMs = 10;
inline constexpr int kTone5MinTonePeriod = 3;
inline constexpr int kTone5MaxTonePeriod = 10;
inline constexpr uint8_t kTone5DefaultTonePeriod = 7;
constexpr bool IsTone5Period(int period) {
    return period >= kTone5MinTonePeriod && period <= kTone5MaxTonePeriod;
}
// A tone period outside the limits goes and reads as the default.
constexpr int ValidTone5Period(int period) {
    return IsTone5Period(period) ? period : kTone5DefaultTonePeriod;
}

// The information codes' erased bytes read as 0.
constexpr int Tone5ErasedAsZero(int b) {
    return b == 0xFF ? 0 : b;
}

// The digit strings' image forms, for the tables below.
bool PutTone5SelfId(CommData& image, std::size_t at, const Tone5Data& t);
void GetTone5SelfId(const CommData& image, std::size_t at, Tone5Data& t);
bool PutTone5InfoDigits(CommData& image, std::size_t at, const Tone5InfoCode& c);
void GetTone5InfoDigits(const CommData& image, std::size_t at, Tone5InfoCode& c);
bool PutTone5CodeDigits(CommData& image, std::size_t at, const Tone5CodeRecord& c,
                        std::size_t room);
void GetTone5CodeDigits(const CommData& image, std::size_t at, Tone5CodeRecord& c);

// The digits as far as the code's length says.
template <class R>
std::string ShowTone5Digits(const R& c, const ShowContext&) {
    const std::string code = c.Code.Value();
    return code.substr(0, static_cast<std::size_t>(
                              std::clamp<int>(c.CodeLength, 0, static_cast<int>(code.size()))));
}
// The own ID as far as its length says; nothing for a length no ID has, as
// on an erased radio.
std::string ShowTone5SelfId(const Tone5Data& t, const ShowContext&);

// The signalling standards by their stored index.
inline constexpr std::array<const char*, 14> kTone5StandardNames = {
    "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI",       "DZVEI", "PDZVEI", "CCIR1",
    "CCIR2", "PCCIR", "EEA",   "EURO SIGNAL", "NATEL", "MODAT",  "CCITT"};
// The standard's name; nothing for an erased byte, "#" and the index for
// any other index without one.
std::string Tone5StandardName(int index);
template <class R>
std::string ShowTone5Standard(const R& r, const ShowContext&) {
    return Tone5StandardName(r.Standard);
}

// The information code functions and the decode responses (section OPTION).
inline constexpr std::array<int, 7> kTone5FunctionTexts = {
    text::option::kFunctionNone, text::option::kIndividualCall, text::option::kGroupCall,
    text::option::kRemoteKill,   text::option::kRemoteStun,     text::option::kWakeUp,
    text::option::kAllCall};
std::string ShowTone5Function(const Tone5InfoCode& c, const ShowContext& ctx);
std::string ShowTone5Response(const Tone5InfoCode& c, const ShowContext& ctx);

// The image forms of a code record: a call code's 32 bytes, or a PTT-ID
// code's 16 with fewer digits and no name.
enum class Tone5Form : uint8_t { Call, PttId };
constexpr std::size_t Tone5DigitRoom(Tone5Form form) {
    return form == Tone5Form::Call ? kTone5CallDigitRoom : kTone5PttDigitRoom;
}

// clang-format off
// Fields in the order of the file form. In the image the settings lie from
// memory_map::kTone5Settings, the self ID one digit a byte; the words go as
// single bytes and a value outside 0-255 fails the build. DecodeTime, the
// area's last byte, is OptionTail[0].
inline constexpr auto kTone5Fields = std::tuple{
    Field{"Spare0",          &Tone5Data::Spare0,          Stored::Byte,    {0x00, Stored::Byte}, Change::Counts},
    Field{"DecodeResponse",  &Tone5Data::DecodeResponse,  Stored::Byte,    {0x01, Stored::Byte}, Change::Counts}.Shows(OptionText(text::option::kResponse), ShowToneResponse<Tone5Data>),
    Field{"Standard",        &Tone5Data::Standard,        Stored::Byte,    {0x02, Stored::Byte}, Change::Counts}.Shows(OptionText(text::option::kStandard), ShowTone5Standard<Tone5Data>),
    Field{"SelfIdLength",    &Tone5Data::SelfIdLength,    Stored::Byte,    {0x03, Stored::Byte}, Change::Counts},
    Field{"TonePeriod",      &Tone5Data::TonePeriod,      Stored::Byte,    {0x04, Stored::Byte}, Change::Counts}.Number(OptionText(text::option::kTonePeriodLabel), 0, 10, 0),
    Field{"SelfId",          &Tone5Data::SelfId,          Stored::Bytes,   {0x05, Stored::Own},  Change::Raw,
          PutTone5SelfId, GetTone5SelfId}.Shows(OptionText(text::option::kSelfId), ShowTone5SelfId),
    Field{"Duration4",       &Tone5Data::Duration4,       Stored::Byte,    {0x0D, Stored::Byte}, Change::Counts}.Number(OptionText(text::option::kAutoResetTime), 0, 1, 1),
    Field{"Time1",           &Tone5Data::Time1,           Stored::Byte,    {0x0A, Stored::Byte}, Change::Counts}.Number(OptionText(text::option::kPreSendDelay), 0, 10, 0),
    Field{"Time2",           &Tone5Data::Time2,           Stored::Byte,    {0x0B, Stored::Byte}, Change::Counts}.Number(OptionText(text::option::kPostSendDelay), 0, 10, 0),
    Field{"Time3",           &Tone5Data::Time3,           Stored::Byte,    {0x0C, Stored::Byte}, Change::Counts}.Number(OptionText(text::option::kPauseTime), 0, 1, 0),
    Field{"FirstDigitDelay", &Tone5Data::FirstDigitDelay, Stored::LowHigh, {0x0E, Stored::Byte}, Change::Counts}.Number(OptionText(text::option::kFirstDigitDelay), 0, 10, 0),
    Field{"PauseTime",       &Tone5Data::PauseTime,       Stored::LowHigh, {0x12, Stored::Byte}, Change::Counts}.Number(OptionText(text::option::kPauseDigitTime), 0, 10, 0),
    Field{"PauseDigit",      &Tone5Data::PauseDigit,      Stored::LowHigh, {0x11, Stored::Byte}, Change::Counts}.Number(OptionText(text::option::kPauseDigit), 0, 1, 0),
    Field{"SideTone",        &Tone5Data::SideTone,        Stored::LowHigh, {0x0F, Stored::Byte}, Change::Counts}.Flag(OptionText(text::option::kSideTone)),
    Field{"AniSeparator",    &Tone5Data::AniSeparator,    Stored::LowHigh, {0x10, Stored::Byte}, Change::Counts},
};
// Each at memory_map::kTone5InfoCodes + 32 x its index.
inline constexpr auto kTone5InfoCodeFields = std::tuple{
    Field{"Function",   &Tone5InfoCode::Function,   Stored::Byte,  {0x00, Stored::Byte, {nullptr, Tone5ErasedAsZero}}, Change::Counts}.Shows(OptionText(text::option::kFunction), ShowTone5Function),
    Field{"Response",   &Tone5InfoCode::Response,   Stored::Byte,  {0x01, Stored::Byte, {nullptr, Tone5ErasedAsZero}}, Change::Counts}.Shows(OptionText(text::option::kResponse), ShowTone5Response),
    Field{"CodeLength", &Tone5InfoCode::CodeLength, Stored::Byte,  {0x02, Stored::Byte,
          {[](int v) { return Tone5DigitsKept(v, kTone5InfoDigitRoom); }, Tone5ErasedAsZero}},      Change::Counts},
    Field{"Code",       &Tone5InfoCode::Code,       Stored::Bytes, {0x03, Stored::Own},                                Change::Raw,
          PutTone5InfoDigits, GetTone5InfoDigits}.Shows(OptionText(text::option::kInfoCode), ShowTone5Digits<Tone5InfoCode>),
    Field{"Name",       &Tone5InfoCode::Name,       Stored::Bytes, {0x10, Stored::Own},                                Change::Raw,
          +[](CommData& image, std::size_t at, const Tone5InfoCode& c) { PutCodeName(image, at, c.Name); return true; },
          +[](const CommData& image, std::size_t at, Tone5InfoCode& c) { c.Name = ReadCodeName(image, at, false); }}.Text(OptionText(text::option::kInfoCodeName)),
};
// A call code at memory_map::kTone5Codes + 32 x its number, the PTT-ID codes
// at memory_map::kTone5PttIds and 16 bytes on. Byte +0 is left as the radio
// has it. Empty is bit n of the use bitmap (see the codec). Changes of Empty
// and the name do not count.
template <Tone5Form Form>
inline constexpr auto kTone5CodeFieldsAs = std::tuple{
    Field{"Empty",      &Tone5CodeRecord::Empty,      Stored::LowHigh, kNotInImage,                     Change::Ignored},
    Field{"Spare2",     &Tone5CodeRecord::Spare2,     Stored::Byte,    kNotInImage,                     Change::Counts},
    Field{"Standard",   &Tone5CodeRecord::Standard,   Stored::Byte,    {0x01, Stored::Byte},            Change::Counts}.Shows(OptionText(text::option::kStandard), ShowTone5Standard<Tone5CodeRecord>),
    Field{"CodeLength", &Tone5CodeRecord::CodeLength, Stored::Byte,    {0x02, Stored::Byte,
          {[](int v) { return Tone5DigitsKept(v, Tone5DigitRoom(Form)); }}},                            Change::Counts},
    Field{"TonePeriod", &Tone5CodeRecord::TonePeriod, Stored::Byte,    {0x03, Stored::Byte,
          {ValidTone5Period, ValidTone5Period}},                                                        Change::Counts}.Number(OptionText(text::option::kTonePeriodHeader), 0, 10, 0),
    Field{"Code",       &Tone5CodeRecord::Code,       Stored::Bytes,   {0x04, Stored::Own},             Change::Raw,
          +[](CommData& image, std::size_t at, const Tone5CodeRecord& c) {
              return PutTone5CodeDigits(image, at, c, Tone5DigitRoom(Form)); },
          GetTone5CodeDigits}.Shows(OptionText(text::option::kCode), ShowTone5Digits<Tone5CodeRecord>),
    Field{"Name",       &Tone5CodeRecord::Name,       Stored::Bytes,
          Form == Tone5Form::Call ? ImagePlace{0x18, Stored::Own} : kNotInImage,                        Change::Ignored,
          +[](CommData& image, std::size_t at, const Tone5CodeRecord& c) { PutCodeName(image, at, c.Name); return true; },
          +[](const CommData& image, std::size_t at, Tone5CodeRecord& c) { c.Name = ReadCodeName(image, at, true); }}.Text(OptionText(text::option::kCallCodeName)),
};
// clang-format on
// The file form, the values shown and change detection are the same for both.
inline constexpr const auto& kTone5CodeFields = kTone5CodeFieldsAs<Tone5Form::Call>;

void Pack(ByteWriter& w, const Tone5Data& t);
void Unpack(ByteReader& r, Tone5Data& t);

// Also sets DecodeTime, which lives in the option tail (OptionTail[0]).
void Set5ToneDefaults(RadioData& radio);
EncodeResult SetCommDataBy5Tone(Workspace& ws);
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
