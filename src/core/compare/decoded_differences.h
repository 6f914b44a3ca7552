#pragma once
// The differences between two configurations as a person reads them: by
// section, by the place the user sees (a channel by its row label, a code by
// its list name, a setting by its dialog label) and with both values as the
// dialogs show them. Driven by the meanings in the field tables. The change
// detection (modified mark, Save questions) stays separate and unchanged.
#include <string>
#include <vector>

#include "core/data/workspace.h"

namespace tevra {

enum class DiffSection : uint8_t {
    Model,
    Channels,
    Options,
    Scan,
    Alert,
    Dtmf,
    Tone2,
    Tone5,
    Book
};

struct DecodedDifference {
    DiffSection section;
    std::string sectionName;  // in the chosen language
    std::string place;        // "5", "PA", "M3", a code's label; empty for a setting
    std::string item;         // the setting's label; empty for a whole channel or code
    std::string before;       // "(empty)" in the chosen language for nothing
    std::string after;
    bool operator==(const DecodedDifference&) const = default;
};

// Every difference of `after` from `before` (their working configurations and
// bands), section by section. languageIndex: 1 English, 2 Chinese; the texts
// come from the language files of `before`'s program folder.
std::vector<DecodedDifference> DecodedDifferences(const Workspace& before, const Workspace& after,
                                                  int languageIndex);

// "Section: place: item: before -> after", the empty parts left out.
std::string DifferenceLine(const DecodedDifference& d);

}  // namespace tevra
