#pragma once
// `show`: DTMF, options, scan, alert and communication book, as text and as
// JSON.
#include <ostream>

#include "core/data/workspace.h"
#include "json_writer.h"

namespace tevra {

void PrintDtmf(const Workspace& ws, std::ostream& out);
void DtmfJson(const Workspace& ws, JsonWriter& json);
void PrintOptions(const Workspace& ws, std::ostream& out);
void OptionsJson(const Workspace& ws, JsonWriter& json);
void PrintScan(const Workspace& ws, std::ostream& out);
void ScanJson(const Workspace& ws, JsonWriter& json);
void PrintAlert(const Workspace& ws, std::ostream& out);
void AlertJson(const Workspace& ws, JsonWriter& json);
void PrintBook(const Workspace& ws, std::ostream& out);
void BookJson(const Workspace& ws, JsonWriter& json);

}  // namespace tevra
