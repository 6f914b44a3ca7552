#pragma once
// 2-Tone sequential signalling: the radio's own code (tones A-D, call format,
// timing) and 32 call codes that channels select by number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/byte_io.h"
#include "data/fixed_text.h"

namespace tevra {

struct RadioData;
struct Workspace;

inline constexpr int kTone2Codes = 32;
inline constexpr const char* kSetCommDataBy2ToneError = "SetCommDataBy2ToneError";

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

// The call formats, indexed by CallFormat. Letters are 0..3 for A..D.
struct Tone2CallFormat {
    const char* text;
    int first;
    std::optional<int> second;  // none for the "Long" formats
};
inline constexpr int kTone2CallFormats = 15;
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
// Recomputes the divisors in place; false at the first that cannot be
// stored (those already computed stay).
bool Update2ToneDivisors(Tone2Data& t);
bool SetCommDataBy2Tone(Workspace& ws);
void Set2ToneByCommData(Workspace& ws);

}  // namespace tevra
