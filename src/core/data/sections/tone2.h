#pragma once
// 2-Tone sequential signalling: the radio's own code (tones A-D, call format,
// timing) and 32 call codes that channels select by number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/app/text_numbers.h"
#include "core/data/field_table.h"
#include "core/data/memory_map.h"
#include "core/data/sections/code_names.h"
#include "core/io/byte_io.h"
#include "core/io/fixed_text.h"

namespace tevra {

struct RadioData;
struct Workspace;

inline constexpr int kTone2Codes = 32;
inline constexpr const char* kSetCommDataBy2ToneError = "SetCommDataBy2ToneError";

// The decode responses of 2-Tone, 5-Tone and the information codes (section OPTION).
inline constexpr std::array<int, 3> kToneResponseTexts = {
    text::option::kResponseNone, text::option::kResponseRing, text::option::kResponseAutoReply};
// The word of entry `index` of a list of OPTION texts, the first outside it.
template <std::size_t N>
std::string OptionWord(const std::array<int, N>& keys, int index, const ShowContext& ctx) {
    return ctx.words.Text(OptionText(
        keys[index >= 0 && index < static_cast<int>(N) ? static_cast<std::size_t>(index) : 0]));
}
template <class R>
std::string ShowToneResponse(const R& d, const ShowContext& ctx) {
    return OptionWord(kToneResponseTexts, d.DecodeResponse, ctx);
}

// One call code. Tones are in 0.1 Hz; a second tone of 0 means none.
struct Tone2Code {
    int16_t Empty = 0;  // 0 = in use, 1 = empty
    uint16_t Tone1Div = 0;
    uint16_t Tone2Div = 0;
    uint16_t Tone1 = 0;
    uint16_t Tone2 = 0;
    FixedText<7> Name{std::string(7, '\0')};

    bool operator==(const Tone2Code&) const = default;
};

// A default-constructed record is the never-written one: zeros and NUL names.
struct Tone2Data {
    static constexpr std::size_t kPackedSize = 568;

    uint16_t OwnTone1 = 0;  // 0.1 Hz
    uint16_t OwnTone2 = 0;  // 0.1 Hz; 0 for the "Long" formats
    uint8_t CallFormat = 0;
    uint16_t OwnTone1Div = 0;
    uint16_t OwnTone2Div = 0;
    uint8_t Duration4 = 0;  // 0.1 s
    uint8_t DecodeResponse = 0;
    uint8_t SideTone = 0;
    uint16_t ToneA = 0;  // 0.1 Hz
    uint16_t ToneB = 0;
    uint16_t ToneC = 0;
    uint16_t ToneD = 0;
    uint8_t Duration1 = 0;  // 0.1 s
    uint8_t Duration2 = 0;
    uint8_t Duration3 = 0;
    uint8_t IntervalIndex = 0;                 // x 100 ms
    std::array<Tone2Code, kTone2Codes> Codes;  // Codes[n] is code number n (entry n + 1)

    bool operator==(const Tone2Data&) const = default;
};

// The number of call formats.
inline constexpr int kTone2CallFormats = 15;

// clang-format off
// Fields in the order of the file form. In the image the settings lie from
// memory_map::kTone2Settings and each code's record at memory_map::kTone2Codes
// + 16 x its number; both forms keep
// the pairs in opposite byte orders. Changes of the own tones, tones A-D and
// the codes' Empty flags, tones and names do not count: the radio gets only
// their divisors.
inline constexpr auto kTone2Fields = std::tuple{
    Field{"OwnTone1",       &Tone2Data::OwnTone1,       Stored::HighLow, {0x00, Stored::LowHigh}, Change::Ignored},
    Field{"OwnTone2",       &Tone2Data::OwnTone2,       Stored::HighLow, {0x02, Stored::LowHigh}, Change::Ignored},
    // A call format the list does not hold reads as the first.
    Field{"CallFormat",     &Tone2Data::CallFormat,     Stored::Byte,    {0x0F, Stored::Byte,
          {nullptr, [](int b) { return b < kTone2CallFormats ? b : 0; }}},                        Change::Counts},
    Field{"OwnTone1Div",    &Tone2Data::OwnTone1Div,    Stored::HighLow, {0x04, Stored::LowHigh}, Change::Counts},
    Field{"OwnTone2Div",    &Tone2Data::OwnTone2Div,    Stored::HighLow, {0x06, Stored::LowHigh}, Change::Counts},
    Field{"Duration4",      &Tone2Data::Duration4,      Stored::Byte,    {0x0D, Stored::Byte},    Change::Counts}.Number(OptionText(text::option::kAutoResetTime), 0, 1, 1),
    Field{"DecodeResponse", &Tone2Data::DecodeResponse, Stored::Byte,    {0x08, Stored::Byte},    Change::Counts}.Shows(OptionText(text::option::kDecodeResponse), ShowToneResponse<Tone2Data>),
    Field{"SideTone",       &Tone2Data::SideTone,       Stored::Byte,    {0x0E, Stored::Byte},    Change::Counts}.Flag(OptionText(text::option::kSideTone)),
    Field{"ToneA",          &Tone2Data::ToneA,          Stored::LowHigh, {0x10, Stored::HighLow}, Change::Ignored}.Means({OptionText(text::option::kTonePrefix), "A", ShowAs::Number, 0, 1, 1}),
    Field{"ToneB",          &Tone2Data::ToneB,          Stored::LowHigh, {0x12, Stored::HighLow}, Change::Ignored}.Means({OptionText(text::option::kTonePrefix), "B", ShowAs::Number, 0, 1, 1}),
    Field{"ToneC",          &Tone2Data::ToneC,          Stored::LowHigh, {0x14, Stored::HighLow}, Change::Ignored}.Means({OptionText(text::option::kTonePrefix), "C", ShowAs::Number, 0, 1, 1}),
    Field{"ToneD",          &Tone2Data::ToneD,          Stored::LowHigh, {0x16, Stored::HighLow}, Change::Ignored}.Means({OptionText(text::option::kTonePrefix), "D", ShowAs::Number, 0, 1, 1}),
    Field{"Duration1",      &Tone2Data::Duration1,      Stored::Byte,    {0x09, Stored::Byte},    Change::Counts}.Number(OptionText(text::option::kFirstToneDuration), 0, 1, 1),
    Field{"Duration2",      &Tone2Data::Duration2,      Stored::Byte,    {0x0A, Stored::Byte},    Change::Counts}.Number(OptionText(text::option::kSecondToneDuration), 0, 1, 1),
    Field{"Duration3",      &Tone2Data::Duration3,      Stored::Byte,    {0x0B, Stored::Byte},    Change::Counts}.Number(OptionText(text::option::kLongToneDuration), 0, 1, 1),
    Field{"IntervalIndex",  &Tone2Data::IntervalIndex,  Stored::Byte,    {0x0C, Stored::Byte},    Change::Counts}.Number(OptionText(text::option::kToneInterval), 0, 100, 0),
};
// Empty is bit n of the use bitmap (see the codec).
inline constexpr auto kTone2CodeFields = std::tuple{
    Field{"Empty",    &Tone2Code::Empty,    Stored::LowHigh, kNotInImage,             Change::Ignored},
    Field{"Tone1Div", &Tone2Code::Tone1Div, Stored::HighLow, {0, Stored::LowHigh},    Change::Counts},
    Field{"Tone2Div", &Tone2Code::Tone2Div, Stored::HighLow, {2, Stored::LowHigh},    Change::Counts},
    Field{"Tone1",    &Tone2Code::Tone1,    Stored::HighLow, {4, Stored::LowHigh},    Change::Ignored}.Number(OptionText(text::option::kFirstToneHeader), 0, 1, 1),
    Field{"Tone2",    &Tone2Code::Tone2,    Stored::HighLow, {6, Stored::LowHigh},    Change::Ignored}.Number(OptionText(text::option::kSecondToneHeader), 0, 1, 1),
    Field{"Name",     &Tone2Code::Name,     Stored::Bytes,   {8, Stored::Own},        Change::Ignored,
          +[](CommData& image, std::size_t at, const Tone2Code& c) { PutCodeName(image, at, c.Name); return true; },
          +[](const CommData& image, std::size_t at, Tone2Code& c) { c.Name = ReadCodeName(image, at, true); }}.Text(OptionText(text::option::kTwoToneName)),
};
// clang-format on
inline constexpr std::size_t kTone2CodeRecordSize = 16;

// The call formats, indexed by CallFormat. Letters are 0..3 for A..D.
struct Tone2CallFormat {
    const char* text;
    int first;
    std::optional<int> second;  // none for the "Long" formats
};
const std::array<Tone2CallFormat, kTone2CallFormats>& Tone2CallFormats();

// Tone A..D by letter 0..3.
uint16_t& Tone2Letter(Tone2Data& t, int letter);
uint16_t Tone2Letter(const Tone2Data& t, int letter);

// Divisors from tenths of a hertz, rounded half to even; none when the
// result does not fit 16 bits (or the tone is 0).
std::optional<uint16_t> OwnToneDivisor(uint16_t tenths);
std::optional<uint16_t> CodeToneDivisor(uint16_t tenths);

void Pack(ByteWriter& w, const Tone2Data& t);
void Unpack(ByteReader& r, Tone2Data& t);

void Set2ToneDefaults(RadioData& radio);
// Recomputes the divisors in place; names the first tone that has none
// (those already computed stay).
EncodeResult Update2ToneDivisors(Tone2Data& t);
EncodeResult SetCommDataBy2Tone(Workspace& ws);
void Set2ToneByCommData(Workspace& ws);

}  // namespace tevra
