#pragma once
// `show`: the 2-Tone and 5-Tone sections as text and as JSON.
#include <ostream>

#include "core/data/workspace.h"
#include "json_writer.h"

namespace tevra {

void PrintTone2(const Workspace& ws, std::ostream& out);
void Tone2Json(const Workspace& ws, JsonWriter& json);
void PrintTone5(const Workspace& ws, std::ostream& out);
void Tone5Json(const Workspace& ws, JsonWriter& json);

}  // namespace tevra
