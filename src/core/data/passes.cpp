#include "data/passes.h"

#include <vector>

namespace tevra {

// One line per section, in the radio's order. A section registers here when
// its codec exists.
std::span<const EncodeStep> BuildSteps() {
    static const std::vector<EncodeStep> steps = {
        {"SetCommDataByFrequencyError", SetCommDataByFrequency},
    };
    return steps;
}

std::span<const DecodeStep> ParseSteps() {
    static const std::vector<DecodeStep> steps = {
        SetFrequencyByCommData,
    };
    return steps;
}

std::span<const DefaultsStep> DefaultsSteps() {
    static const std::vector<DefaultsStep> steps = {
    };
    return steps;
}

std::optional<std::string> BuildCommData(Workspace& ws, std::span<const EncodeStep> steps) {
    for (const auto& step : steps)
        if (!step.encode(ws)) return std::string(step.failureText);
    return std::nullopt;
}

void ParseCommData(Workspace& ws, std::span<const DecodeStep> steps) {
    for (auto decode : steps) decode(ws);
}

void SetSectionDefaults(RadioData& radio) {
    for (auto defaults : DefaultsSteps()) defaults(radio);
}

}  // namespace tevra
