/*
 * Maps each band code to a band string and reads the receive and transmit limits out of that
 * string into the process state. A code's list index is built from its high nibble times eight
 * plus its low nibble, so codes 0x00-0x07, 0x10-0x17, 0x20-0x27 and 0x30-0x37 fill indices 0-31 in
 * that order. SetBandCode stores the code and its string before ParseBandLimits runs, so the
 * limits always come from the string of the stored code.
 */
#include "core/data/sections/band.h"

#include <array>
#include <limits>
#include <optional>

#include "core/data/sections/values.h"

namespace tevra {
namespace {

// Both the fallback for codes that are not listed and entry 24 of the table.
constexpr std::string_view kRest = "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)";
// Shared by several table entries, like the other named strings here.
constexpr std::string_view k136To174 = "Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)";
constexpr std::string_view k300To400 = "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)";

// In band list order; entry 24 stands for 0x30 and every code not listed.
constexpr std::array<std::string_view, kBandListSize> kBandStrings = {
    "Rx(26 - 45.9950 MHz) Tx(26 - 45.9950 MHz)",
    "Rx(66 - 87.9950 MHz) Tx(66 - 87.9950 MHz)",
    "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)",
    k136To174,
    "Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)",
    "Rx(136 - 173.99750 MHz) Tx(144 - 147.99750 MHz)",
    "Rx(144 - 147.99750 MHz) Tx(144 - 147.99750 MHz)",
    k136To174,
    "Rx(245 - 245.9875 MHz) Tx(245 - 245.9875 MHz)",
    "Rx(220 - 259.9950 MHz) Tx(220 - 259.9950 MHz)",
    "Rx(200 - 229.9950 MHz) Tx(200 - 229.9950 MHz)",
    "Rx(230 - 249.9950 MHz) Tx(230 - 249.9950 MHz)",
    "Rx(200 - 299.9950 MHz) Tx(200 - 299.9950 MHz)",
    "Rx(220 - 279.9950 MHz) Tx(220 - 279.9950 MHz)",
    "Rx(216 - 279.9950 MHz) Tx(222 - 224.9950 MHz)",
    "Rx(216 - 279.9950 MHz) Tx(220 - 259.9950 MHz)",
    "Rx(340 - 399.9950 MHz) Tx(340 - 399.9950 MHz)",
    "Rx(300 - 349.9950 MHz) Tx(300 - 349.9950 MHz)",
    "Rx(350 - 389.9950 MHz) Tx(350 - 389.9950 MHz)",
    k300To400,
    k300To400,
    k300To400,
    k300To400,
    k300To400,
    kRest,
    "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)",
    "Rx(430 - 439.9950 MHz) Tx(430 - 439.9950 MHz)",
    "Rx(420 - 449.9950 MHz) Tx(420 - 449.9950 MHz)",
    "Rx(350 - 511.9950 MHz) Tx(400 - 489.9950 MHz)",
    "Rx(440 - 511.9950 MHz) Tx(440 - 511.9950 MHz)",
    "Rx(410 - 429.9950 MHz) Tx(410 - 429.9950 MHz)",
    "Rx(400 - 429.9950 MHz) Tx(400 - 429.9950 MHz)",
};

// ParseFine reads the text, and RoundHalfEven turns it into whole units; a result below zero or
// above the int32_t range gives nullopt.
std::optional<int32_t> LimitOf(std::string_view text) {
    auto fine = ParseFine(text);
    if (!fine) return std::nullopt;
    auto units = RoundHalfEven(*fine);
    if (units < 0 || units > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(units);
}

// "<low> - <high> MHz" between `open` and the next ")".
bool ParsePart(std::string_view text, std::string_view open, int32_t& low, int32_t& high) {
    // For "Rx(136 - 173.99750 MHz)" the part is "136 - 173.99750 MHz": the first space ends the
    // low limit, the second and third spaces enclose the high limit, and the "-" and "MHz" are
    // skipped unchecked.
    auto a = text.find(open);
    if (a == std::string_view::npos) return false;
    auto start = a + open.size();
    auto close = text.find(')', start);
    if (close == std::string_view::npos) return false;
    auto part = text.substr(start, close - start);
    auto l = part.find(' ');
    // An npos carries forward through these finds, so the single test below covers a missing
    // first, second or third space.
    auto m = l == std::string_view::npos ? l : part.find(' ', l + 1);
    auto t = m == std::string_view::npos ? m : part.find(' ', m + 1);
    if (t == std::string_view::npos) return false;
    auto lo = LimitOf(part.substr(0, l));
    auto hi = LimitOf(part.substr(m + 1, t - m - 1));
    // Both limits are parsed before either output is written, so a failure leaves low and high as
    // they were.
    if (!lo || !hi) return false;
    low = *lo;
    high = *hi;
    return true;
}

// The high nibble must be 0-3 and the low nibble 0-7; for example 0x17 is listed, while 0x18 and
// 0x40 are not.
bool IsListedCode(int code) {
    return code >= 0 && code <= 0x37 && code % 16 < 8;
}

}  // namespace

std::string_view BandStringOfCode(int code) {
    return IsListedCode(code) ? kBandStrings[static_cast<std::size_t>(BandListIndexOfCode(code))]
                              : kRest;
}

// Example: index 13 gives 1 * 16 + 5 = 0x15.
int BandCodeOfListIndex(int index) {
    if (index < 0 || index >= kBandListSize) index = 0;
    return (index / 8) * 16 + index % 8;
}

// Example: 0x23 gives 2 * 8 + 3 = 19, while 0x40 gives 32 and a negative code gives -1, and both
// of these read as index 0.
int BandListIndexOfCode(int code) {
    int index = code < 0 ? -1 : (code / 16) * 8 + code % 16;
    return index >= 0 && index < kBandListSize ? index : 0;
}

// Each call searches the whole text for its own marker, so the Rx and Tx parts may appear in
// either order.
void ParseBandLimits(ProcessState& state) {
    ParsePart(state.BandText, "Rx(", state.RxLow, state.RxHigh);
    ParsePart(state.BandText, "Tx(", state.TxLow, state.TxHigh);
}

// The code is narrowed to int16_t before the lookup, so BandText matches the value actually
// stored.
void SetBandCode(ProcessState& state, int code) {
    state.BandCode = static_cast<int16_t>(code);
    state.BandText = std::string(BandStringOfCode(state.BandCode));
    ParseBandLimits(state);
}

}  // namespace tevra
