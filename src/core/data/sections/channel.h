#pragma once
#include "app/process_state.h"
#include "data/raw_record.h"

namespace tevra {

// Fields come with this section's codec.
struct UFreData : RawRecord<108> {};

// The default VFO channel (channel number 203) for the current band.
void SetDefaultVFO(UFreData& channel, const ProcessState& state);

}  // namespace tevra
