#include "data/sections/band.h"

namespace tevra {

// The band table comes with the channel values; until then only the code moves.
void SetBandCode(ProcessState& state, int code) { state.BandCode = static_cast<int16_t>(code); }

}  // namespace tevra
