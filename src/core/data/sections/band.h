#pragma once
// Models and frequency bands: the band codes, their band strings and limits.
#include <string>
#include <string_view>

#include "core/app/process_state.h"

namespace tevra {

inline constexpr int kBandListSize = 32;
inline constexpr std::string_view kModelListEntry = "Tevra 2M";

// The band string of a code; codes not in the table give the 400 - 469.9950 MHz one.
std::string_view BandStringOfCode(int code);
// The band list of the model dialog: index L <-> code (L div 8) x 16 + L mod 8.
// An index outside 0..31 reads as 0; a code whose index is outside reads as index 0.
int BandCodeOfListIndex(int index);
int BandListIndexOfCode(int code);

// RxLow, RxHigh, TxLow, TxHigh from BandText. A part that cannot be read
// keeps its previous limits.
void ParseBandLimits(ProcessState& state);
// BandCode = code, BandText = its band string, parsed into the band limits.
void SetBandCode(ProcessState& state, int code);

}  // namespace tevra
