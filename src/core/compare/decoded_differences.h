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

// One side of a comparison: a configuration (ws.working) or an image read or
// opened (ws.image, as ws.working decodes it).
struct DiffSide {
    const Workspace& ws;
    bool image = false;
};

// Every difference of `after` from `before`, section by section, each side in
// its own band and as the radio holds it: a configuration as the image its
// write sends, an image as it is, both decoded from the same start, so a
// configuration and its own image have none and what never reaches the radio
// is no difference. A configuration that cannot be built is taken as it
// stands. A value with no shown form, or whose change its shown form hides,
// is given as stored, by its field's name. languageIndex: 1 English, 2
// Chinese; the texts come from the language files of `before`'s program folder.
std::vector<DecodedDifference> DecodedDifferences(DiffSide before, DiffSide after,
                                                  int languageIndex);

// "Section: place: item: before -> after", the empty parts left out.
std::string DifferenceLine(const DecodedDifference& d);

}  // namespace tevra
