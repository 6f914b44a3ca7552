#pragma once
// Models and frequency bands.
#include <string>

#include "app/process_state.h"

namespace tevra {

// BandCode = code, BandText = its band text, parsed into the band limits.
void SetBandCode(ProcessState& state, int code);

}  // namespace tevra
