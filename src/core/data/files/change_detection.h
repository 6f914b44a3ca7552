#pragma once
// Change detection: the working data against the snapshot, in a fixed order
// of steps, each comparing only the fields that count as a change.
#include <optional>
#include <string>
#include <vector>

#include "core/data/workspace.h"

namespace tevra {

enum class ChangeStep {
    BandCode = 1,
    ChannelCount,
    OptionTail0,
    Channels,
    Dtmf,
    Tone2,
    Tone5,
    Options,
    ScanAlert,
    Book,
    TestRecord,
};

// A short name of the step ("band code", "channels", ...).
const char* ChangeStepName(ChangeStep step);

struct Difference {
    ChangeStep step;
    std::string field;     // which field, e.g. "channel 5: ChName"
    std::string working;   // its working value as text
    std::string snapshot;  // its snapshot value as text
};

// True when the working data differ from the snapshot in a field that counts.
bool IsModified(const Workspace& ws);
// The first difference in step order, as IsModified sees it.
std::optional<Difference> FirstDifference(const Workspace& ws);
// Every difference of every step, in step order.
std::vector<Difference> AllDifferences(const Workspace& ws);

}  // namespace tevra
