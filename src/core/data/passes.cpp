/*
 * Keeps the fixed section order for building, parsing and defaulting in function-local static
 * tables, and runs those tables over a Workspace or RadioData. The build pass stops at the first
 * encoder that returns a stop; the parse and defaults passes run every step.
 */
#include "core/data/passes.h"

#include <vector>

#include "core/data/sections/alert.h"
#include "core/data/sections/book.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/dtmf.h"
#include "core/data/sections/emg.h"
#include "core/data/sections/option.h"
#include "core/data/sections/scan.h"
#include "core/data/sections/tone2.h"
#include "core/data/sections/tone5.h"

namespace tevra {

// One line per section, in the radio's order. A section registers here when
// its codec exists.
std::span<const EncodeStep> BuildSteps() {
    // The build order differs from the parse order: frequency is third here but first in parsing,
    // and parsing also runs the EMG decoder, which has no encoder.
    static const std::vector<EncodeStep> steps = {
        {"", SetCommDataByScan},
        {"", SetCommDataByAlert},
        {"SetCommDataByFrequencyError", SetCommDataByFrequency},
        {"SetCommDataByOptionError", SetCommDataByOption},
        {kSetCommDataBy5ToneError, SetCommDataBy5Tone},
        {kSetCommDataBy2ToneError, SetCommDataBy2Tone},
        {"SetCommDataByDTMFError", SetCommDataByDTMF},
        {"SetCommDataByDTMFCommuBookError", SetCommDataByDTMFCommuBook},
    };
    return steps;
}

std::span<const DecodeStep> ParseSteps() {
    static const std::vector<DecodeStep> steps = {
        SetFrequencyByCommData, SetScanByCommData,   SetAlertByCommData,
        SetEMGByCommData,       SetOptionByCommData, Set5ToneByCommData,
        Set2ToneByCommData,     SetDTMFByCommData,   SetBookByCommData,
    };
    return steps;
}

std::span<const DefaultsStep> DefaultsSteps() {
    static const std::vector<DefaultsStep> steps = {
        SetDTMFDefaults, Set2ToneDefaults, Set5ToneDefaults, SetOptionDefaults,
        SetScanDefaults, SetAlertDefaults, SetBookDefaults,
    };
    return steps;
}

std::optional<std::string> BuildCommData(Workspace& ws, std::span<const EncodeStep> steps) {
    for (const auto& step : steps)
        if (auto stop = step.encode(ws)) return step.failureText + (": " + EncodeStopText(*stop));
    return std::nullopt;
}

void ParseCommData(Workspace& ws, std::span<const DecodeStep> steps) {
    for (auto decode : steps) decode(ws);
}

// Defaults always come from the registry table; callers cannot pass their own steps.
void SetSectionDefaults(RadioData& radio) {
    for (auto defaults : DefaultsSteps()) defaults(radio);
}

}  // namespace tevra
