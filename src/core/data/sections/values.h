#pragma once
// Conversions between the forms a channel value takes (typed/shown text,
// record text, image bytes), and the value lists other sections index into.
//
// Frequencies are computed in integers: a stored or shown frequency counts
// units of 10 Hz (145.00000 MHz = 14500000), a number typed by the user is
// read exactly to 10 decimals of a MHz ("fine" units, 100000 per 10 Hz), so no
// binary rounding can move a frequency by a raster step.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/process_state.h"
#include "core/io/conversions.h"

namespace tevra {

using FreUnits = int64_t;  // 10 Hz
using FreFine = int64_t;   // 1e-10 MHz
inline constexpr FreUnits kUnitsPerMHz = 100000;
inline constexpr FreFine kFinePerUnit = 100000;

// ---- numbers in texts ("." is always the decimal separator) ----

// A decimal number: optional spaces, sign, digits with at most one ".", at
// least one digit, optional trailing spaces. Digits past the tenth decimal are
// ignored; magnitudes are capped far beyond any frequency.
std::optional<FreFine> ParseFine(std::string_view text);
bool IsNumber(std::string_view text);
FreUnits RoundHalfEven(FreFine fine);
FreUnits RoundHalfAwayFromZero(FreFine fine);

// Patterns "000.00000" (receive form; transmit frequencies are shown in it
// too) and "0.00000" (offset form).
std::string FormatReceive(FreUnits f);
std::string FormatOffset(FreUnits f);
// As a plain number without leading or trailing zeros (136, 173.9975).
std::string FormatPlain(FreUnits f);

// ---- what a conversion had to change ----

// A conversion that had to take another value than it was given says so
// here, and the caller decides what the user hears: a stored frequency that
// is no number, or a frequency outside the band (or no number at all) replaced
// by the band's limit `setTo`.
struct FreNotice {
    enum class Kind : uint8_t { NotNumeric, OutOfBand };
    Kind kind = Kind::NotNumeric;
    FreUnits setTo = 0;
    bool operator==(const FreNotice&) const = default;
};
using FreNotices = std::vector<FreNotice>;

// ---- stored frequencies (9 digits counting 10 Hz, "FFFFFFFFF" = unset) ----

inline constexpr std::string_view kUnsetFrequency = "FFFFFFFFF";

// A formatted frequency text -> 9 digits; empty gives empty. A text that is
// not a number gives empty (unset), values are kept within 0..999999999.
std::string FreTextToData(std::string_view text);
// Receive form, empty for unset. Not numeric: RxLow, noted.
std::string FreDataToText(std::string_view stored, const ProcessState& state, FreNotices& notices);
// Offset form, "0.00000" for unset. Not numeric: "0.00000", noted.
std::string OffsetDataToText(std::string_view stored, FreNotices& notices);
// The value of a stored frequency, nullopt when blank, unset or not numeric.
std::optional<FreUnits> StoredFrequencyUnits(std::string_view stored);

// Image form: 4 packed-BCD bytes of the first 8 digits of the text value
// (empty: FF FF FF FF; shorter: "0" appended). nullopt when a character is not
// a hexadecimal digit.
std::optional<std::array<uint8_t, 4>> FreDataToBcd(std::string_view stored);
// The first 8 characters exactly as they stand, paired into 4 bytes.
std::optional<std::array<uint8_t, 4>> HexPairsToBytes(std::string_view text);
// "FFFFFFFFF" when the bytes are not all decimal digits; the 10 Hz digit is
// rebuilt so 6.25 and 8.33 kHz points come back exact.
std::string BcdToFreData(std::span<const uint8_t, 4> bytes);

// ---- band limits and the raster ----

// The frequency (rounded halves to even to 10 Hz) snapped to the band raster
// counted from RxLow / TxLow.
FreUnits AlignRxFre(FreFine f, const ProcessState& state);
FreUnits AlignTxFre(FreFine f, const ProcessState& state);

// A frequency as the band takes it: aligned to the raster inside the band,
// else the limit it is clamped to (not aligned), marked out of band. What to
// tell the user is the caller's.
struct BandFit {
    FreUnits value = 0;
    bool outOfBand = false;
};
BandFit FitRxFre(FreFine f, const ProcessState& state);
BandFit FitTxFre(FreFine f, const ProcessState& state);

// A typed text -> receive form of the frequency the band takes; outside the
// band (or not a number) the limit (the lower one), noted.
std::string ShowRxFre(std::string_view text, const ProcessState& state, FreNotices& notices);
std::string ShowTxFre(std::string_view text, const ProcessState& state, FreNotices& notices);
// direction 0 off, 1 minus, 2 plus; the offset keeping the transmit frequency in band.
std::string GetOffsetFre(std::string_view offsetText, std::string_view rxText, int direction,
                         const ProcessState& state, FreNotices& notices);

// ---- value lists ----

inline constexpr int kCtcssCount = 51;
extern const std::array<std::string_view, kCtcssCount> kCtcssTexts;
// The tone text, empty outside 0..50.
std::string_view CtcssText(int index);

inline constexpr int kDcsCount = 512;
// Three octal digits with leading zeros (19 -> "023"); codes outside 0..511 read as 0.
std::string DcsText(int code);

// "2.5K" only when the band code is 2..7, then "5K" .. "50K".
bool UsesFineRaster(int bandCode);
std::span<const std::string_view> StepList(int bandCode);
// Empty when the index is outside the band's list.
std::string_view StepText(int bandCode, int stepIndex);

inline constexpr std::array<std::string_view, 3> kBandWidthEditorTexts = {"25KHz", "20KHz",
                                                                          "12.5KHz"};
// The channel list's texts: 0 "25K", 1 "20K", anything else "12.5K".
std::string_view BandWidthListText(int bandWidth);

// Stored DTMF digits use "E" and "F" for the keys shown as "*" and "#".
std::string DTMFCodeToShow(std::string_view code);
std::string DTMFShowToCode(std::string_view shown);

// ---- small text and list helpers ----

// The part after the last path separator ("\" or "/"); the whole text if none.
std::string GetFileName(std::string_view path);
void AddComboItem(std::vector<std::string>& list, std::string_view text);
// Default when the list or the text is empty; else the first equal item, or 0.
int GetComboIndex(const std::vector<std::string>& list, std::string_view text, int defaultIndex);
// The number (rounded halves to even), or the default when not a number or
// outside the 32-bit range.
int32_t GetNumOrDefault(std::string_view text, int32_t defaultValue);
// The item at the index, or at the fallback index when the index is outside
// the list; empty when both are.
std::string GetComboText(const std::vector<std::string>& list, int index, int fallbackIndex);

}  // namespace tevra
