#pragma once
// The section registry: defaults, the build pass (working data -> image) and
// the parse pass (image -> working data), each in its fixed order.
#include <optional>
#include <span>
#include <string>

#include "core/data/workspace.h"

namespace tevra {

struct EncodeStep {
    const char* failureText;  // shown when the encoder fails
    bool (*encode)(Workspace&);
    // After a failure: the channel or section and the value that stopped it.
    std::string (*explain)(const Workspace&) = nullptr;
};
using DecodeStep = void (*)(Workspace&);
using DefaultsStep = void (*)(RadioData&);

std::span<const EncodeStep> BuildSteps();
std::span<const DecodeStep> ParseSteps();
std::span<const DefaultsStep> DefaultsSteps();

// Runs the encoders in order on an image the caller has filled; stops at the
// first that fails and returns its failure text, followed by ": " and what
// stopped it where the encoder can tell. Bytes already written stay.
std::optional<std::string> BuildCommData(Workspace& ws,
                                         std::span<const EncodeStep> steps = BuildSteps());
// Decoders never fail; every one runs.
void ParseCommData(Workspace& ws, std::span<const DecodeStep> steps = ParseSteps());
void SetSectionDefaults(RadioData& radio);

}  // namespace tevra
