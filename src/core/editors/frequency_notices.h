#pragma once
// What the user hears of the frequencies the conversions had to change: the
// editors hold the prompt, the conversions only say what they changed.
#include "core/app/process_state.h"
#include "core/app/program_paths.h"
#include "core/app/prompt.h"
#include "core/data/sections/values.h"

namespace tevra {

// Whom an editor tells, and the band and language it tells in.
struct FreCheckContext {
    const ProcessState& state;
    const ProgramPaths& paths;
    Prompt& prompt;
};

// One message per notice, in order: "Not IsNumeric", or the out-of-band
// warning (other::kFrequencyOutOfBand) with the frequency taken instead.
void TellFreNotices(const FreCheckContext& ctx, const FreNotices& notices);

}  // namespace tevra
