#pragma once
// The fourteen 5-Tone signalling standards: the names stored by index, their
// nominal tone periods, and the digit frequencies shown as information.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/process_state.h"
#include "core/app/program_paths.h"

namespace tevra {

inline constexpr int kTone5Standards = 14;

struct Tone5Standard {
    const char* name;
    int periodMs;                             // nominal tone period
    std::array<const char*, 16> frequencies;  // digits 0-9, A-F; "" = none
};

const std::array<Tone5Standard, kTone5Standards>& Tone5Standards();

// The standard at a stored index; none for an index without one.
const Tone5Standard* Tone5StandardAt(int index);
// The index of a name, none when no standard has it.
std::optional<int> Tone5StandardIndex(std::string_view name);

// The labelling texts of the information (language texts text::option::kToneFrequency to
// kRepeatTone).
struct StandardInfoLabels {
    std::string frequencyHeading;  // kToneFrequency, followed by "(Hz)"
    std::string period;            // kTonePeriod, followed by "(ms) " and the period
    std::string digitA;            // kGroupTone, followed by " A"
    std::string digitE;            // kRepeatTone, followed by " E" (some standards only)
};
StandardInfoLabels LoadStandardInfoLabels(const ProgramPaths& paths, const ProcessState& state);

// The lines of the information box for a standard (each is shown ended by
// CR LF); no lines for an unknown name.
std::vector<std::string> ShowStandardInfo(std::string_view name, const StandardInfoLabels& labels);

}  // namespace tevra
