#pragma once
// DTMF settings: memory codes, PTT ID, remote kill/stun codes, the radio's
// DTMF ID and the timing parameters, with their image codec.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "core/app/text_numbers.h"
#include "core/data/field_table.h"
#include "core/data/memory_map.h"
#include "core/data/sections/channel.h"
#include "core/io/byte_io.h"
#include "core/io/fixed_text.h"

namespace tevra {

struct Workspace;
struct RadioData;

// A code of up to N symbols, stored as hexadecimal digits (E = "*", F = "#")
// with the number of symbols entered.
template <std::size_t N>
struct DTMFCode {
    static constexpr int kMaxLength = static_cast<int>(N);
    FixedText<N> Code;
    int16_t Length = 0;
    bool operator==(const DTMFCode&) const = default;
};

inline constexpr std::size_t kDtmfMemoryCodes = 16;

struct DTMFData {
    static constexpr std::size_t kPackedSize = 527;

    std::array<DTMFCode<24>, kDtmfMemoryCodes> Memory;  // M1-M16
    DTMFCode<24> PttIdBegin;
    DTMFCode<24> PttIdEnd;
    DTMFCode<14> RemoteKill;
    DTMFCode<14> RemoteStun;
    int16_t Ani = 0;        // 0 off, 1 on; encoded by the option codec
    int16_t SendTime = 1;   // index into kDtmfSendTimesMs; encoded by the option codec
    int16_t PttIdMode = 3;  // 0-3; not in the image
    FixedText<3> Id{"000"};
    int16_t MiddleChar = 14;       // 10-15: A B C D * #
    int16_t GroupChar = 10;        // 10-15, 255 = off
    int16_t DecodeResponse = 0;    // 0-2
    int16_t FirstDigitDelay = 20;  // 0-250 x 10 ms
    int16_t PreSendDelay = 20;     // 1-250 x 10 ms
    int16_t ResetTime = 0;         // 0-250 x 0.1 s
    int16_t PostSendDelay = 20;    // 1-250 x 10 ms
    int16_t PauseTime = 10;        // 0 off, 5-75
    int16_t SideTone = 0;          // 0 off, 1 on

    bool operator==(const DTMFData&) const = default;
};

inline constexpr std::array<int, 6> kDtmfSendTimesMs = {30, 50, 100, 200, 300, 500};
inline constexpr int kDtmfGroupOff = 255;

// A code's image form: its symbols two a byte, first symbol in the high
// nibble, then its length byte; for the table below.
template <std::size_t N>
bool PutDtmfCode(CommData& image, std::size_t at, const DTMFCode<N>& code);
template <std::size_t N>
void GetDtmfCode(const CommData& image, std::size_t at, DTMFCode<N>& code);
// The ID, one digit a byte; a non-numeric ID goes as "000", which a build
// that reaches the ID leaves in the record (the repair).
bool PutDtmfId(CommData& image, std::size_t at, const DTMFData& d);
void GetDtmfId(const CommData& image, std::size_t at, DTMFData& d);
void RepairDtmfId(DTMFData& d);

// A middle or group character outside A-# goes and reads as `fallback`.
template <int Fallback>
constexpr int DtmfCharOr(int v) {
    return v >= 10 && v <= 15 ? v : Fallback;
}
// Above `max` a value goes and reads as 0.
template <int Max>
constexpr int DtmfZeroAbove(int v) {
    return v > Max ? 0 : v;
}
// As DtmfZeroAbove; read out of range, the image is cleared too.
template <int Max>
inline constexpr Transform kDtmfClearedAbove{DtmfZeroAbove<Max>, DtmfZeroAbove<Max>, true};

inline constexpr std::array<int, 3> kDtmfResponseTexts = {text::other::kDtmfResponseNone,
                                                          text::other::kDtmfResponseRing,
                                                          text::other::kDtmfResponseRingAndReply};
// The send times, by SendTime.
ValueList DtmfSendTimes();
// Off, then the characters A-# of the stored values 10-15 as entries 1-6.
ValueList DtmfCharacters();
int DtmfCharacterEntry(int stored);
// The symbols as keyed ("*" and "#"), cut to the code's length when it is
// shorter.
std::string DtmfDigitsText(std::string_view code, int length);
template <std::size_t N>
std::string ShowDtmfDigits(const DTMFCode<N>& c, const ShowContext&) {
    return DtmfDigitsText(c.Code.Value(), c.Length);
}

// clang-format off
// A code's length counts as a change, and its symbols as far as the length
// says (change detection's own rule). The length goes with the symbols.
template <std::size_t N>
inline constexpr auto kDtmfCodeFields = std::tuple{
    Field{"Code",   &DTMFCode<N>::Code,   Stored::Bytes,   {0x0, Stored::Own}, Change::Raw, PutDtmfCode<N>, GetDtmfCode<N>}.Shows({}, ShowDtmfDigits<N>),
    Field{"Length", &DTMFCode<N>::Length, Stored::LowHigh, kNotInImage,        Change::Counts},
};

// The codes besides M1-M16, in the order of the file form and of the build.
template <std::size_t N>
struct DtmfCodeAt {
    static constexpr const auto& kFields = kDtmfCodeFields<N>;
    const char* name;
    DTMFCode<N> DTMFData::*member;
    std::size_t addr;
    TextRef label;  // the DTMF dialog's label
};
template <std::size_t N>
DtmfCodeAt(const char*, DTMFCode<N> DTMFData::*, std::size_t, TextRef) -> DtmfCodeAt<N>;
inline constexpr auto kDtmfCodes = std::tuple{
    DtmfCodeAt{"PttIdBegin", &DTMFData::PttIdBegin, memory_map::kDtmfPttIds.from,          OptionText(text::option::kPttIdBeginCode)},
    DtmfCodeAt{"PttIdEnd",   &DTMFData::PttIdEnd,   memory_map::kDtmfPttIds.from + 0x10,   OptionText(text::option::kPttIdEndCode)},
    DtmfCodeAt{"RemoteKill", &DTMFData::RemoteKill, memory_map::kDtmfSettings.from + 0x10, OptionText(text::option::kRemoteKill)},
    DtmfCodeAt{"RemoteStun", &DTMFData::RemoteStun, memory_map::kDtmfSettings.from + 0x18, OptionText(text::option::kRemoteStun)},
};
// M1-M16, 16 bytes each.
inline constexpr std::size_t kDtmfMemoryStride = 16;

// Fields in the order of the file form, after the codes; in the image from
// memory_map::kDtmfSettings. The ANI flag and send time are the option codec's; the PTT ID mode
// is not in the image. A change of the decode response does not count.
inline constexpr auto kDtmfFields = std::tuple{
    Field{"Ani",             &DTMFData::Ani,             Stored::LowHigh, kNotInImage,                                                       Change::Counts}.Flag(text::other::kAni),
    Field{"SendTime",        &DTMFData::SendTime,        Stored::LowHigh, kNotInImage,                                                       Change::Counts}.Words(text::other::kDigitDuration, DtmfSendTimes),
    Field{"PttIdMode",       &DTMFData::PttIdMode,       Stored::LowHigh, kNotInImage,                                                       Change::Counts}.Words(text::other::kDtmfPttId, WordsOf<kPttIdTexts>),
    Field{"Id",              &DTMFData::Id,              Stored::Bytes,   {0x07, Stored::Own},                                               Change::Counts,
          PutDtmfId, GetDtmfId, RepairDtmfId}.Text(text::other::kDtmfId),
    Field{"MiddleChar",      &DTMFData::MiddleChar,      Stored::LowHigh, {0x00, Stored::Byte, {DtmfCharOr<14>, DtmfCharOr<14>}},            Change::Counts}.Words(text::other::kSeparator, DtmfCharacters, DtmfCharacterEntry),
    // Anything else reads as off, so an image read from a radio writes back as it was.
    Field{"GroupChar",       &DTMFData::GroupChar,       Stored::LowHigh, {0x01, Stored::Byte, {DtmfCharOr<0xFF>, DtmfCharOr<0xFF>}},        Change::Counts}.Words(text::other::kGroupCode, DtmfCharacters, DtmfCharacterEntry),
    Field{"DecodeResponse",  &DTMFData::DecodeResponse,  Stored::LowHigh, {0x02, Stored::Byte, kDtmfClearedAbove<2>},                         Change::Ignored}.Words(text::other::kDecodeResponse, WordsOf<kDtmfResponseTexts>),
    Field{"FirstDigitDelay", &DTMFData::FirstDigitDelay, Stored::LowHigh, {0x04, Stored::Byte, kDtmfClearedAbove<250>},                       Change::Counts}.Number(text::other::kFirstDigitDelay, 0, 10, 0),
    Field{"PreSendDelay",    &DTMFData::PreSendDelay,    Stored::LowHigh, {0x03, Stored::Byte},                                              Change::Counts}.Number(text::other::kPreSendDelay, 0, 10, 0),
    Field{"ResetTime",       &DTMFData::ResetTime,       Stored::LowHigh, {0x05, Stored::Byte},                                              Change::Counts}.Number(text::other::kAutoResetTime, 0, 1, 1),
    Field{"PostSendDelay",   &DTMFData::PostSendDelay,   Stored::LowHigh, {0x0E, Stored::Byte},                                              Change::Counts}.Number(text::other::kPostSendDelay, 0, 10, 0),
    Field{"PauseTime",       &DTMFData::PauseTime,       Stored::LowHigh, {0x0F, Stored::Byte},                                              Change::Counts}.Number(text::other::kPauseTime, 0, 1, 0),
    Field{"SideTone",        &DTMFData::SideTone,        Stored::LowHigh, {0x0D, Stored::Byte},                                              Change::Counts}.Flag(text::other::kSideTone),
};
// clang-format on

void Pack(ByteWriter& w, const DTMFData& d);
void Unpack(ByteReader& r, DTMFData& d);

void SetDTMFDefaults(RadioData& radio);
// Build: fails on a value that does not fit its byte or a symbol that is not
// a hexadecimal digit. A non-numeric DTMF ID is replaced by "000" in the record.
EncodeResult SetCommDataByDTMF(Workspace& ws);
// Parse; the ANI flag, send time and PTT ID mode keep their values.
void SetDTMFByCommData(Workspace& ws);

}  // namespace tevra
