#pragma once
// `tevra-cli show`: the configuration as text, or every field as JSON.
#include <ostream>

#include "core/data/workspace.h"
#include "json_writer.h"

namespace tevra {

void PrintConfiguration(const Workspace& ws, std::ostream& out);
void PrintConfigurationJson(const Workspace& ws, std::ostream& out);

// One printer per section; each lives beside its section's other CLI code.
using SectionPrinter = void (*)(const Workspace&, std::ostream&);
using SectionJson = void (*)(const Workspace&, JsonWriter&);

}  // namespace tevra
