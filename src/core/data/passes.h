#pragma once
// The section registry: defaults, the build pass (working data -> image) and
// the parse pass (image -> working data), each in its fixed order.
#include <optional>
#include <span>
#include <string>

#include "core/data/encode_stop.h"
#include "core/data/workspace.h"

namespace tevra {

struct EncodeStep {
    const char* failureText;  // shown when the encoder fails
    EncodeResult (*encode)(Workspace&);
};
using DecodeStep = void (*)(Workspace&);
using DefaultsStep = void (*)(RadioData&);

std::span<const EncodeStep> BuildSteps();
std::span<const DecodeStep> ParseSteps();
std::span<const DefaultsStep> DefaultsSteps();

// Runs the encoders in order on an image the caller has filled; stops at the
// first that fails and returns its failure text, followed by ": " and what
// stopped it. Bytes already written stay.
std::optional<std::string> BuildCommData(Workspace& ws,
                                         std::span<const EncodeStep> steps = BuildSteps());
// Decoders never fail; every one runs.
void ParseCommData(Workspace& ws, std::span<const DecodeStep> steps = ParseSteps());
void SetSectionDefaults(RadioData& radio);

}  // namespace tevra
