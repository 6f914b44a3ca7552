#pragma once
// `show`: the channel table as the channel list shows it, and as JSON.
#include <ostream>
#include <string>

#include "core/data/workspace.h"
#include "json_writer.h"

namespace tevra {

// Language text OTHER/key of the English file; a few list words have a
// fallback when the file is missing, others show as "#key".
std::string EnglishOtherText(const Workspace& ws, int key);

void PrintChannels(const Workspace& ws, std::ostream& out);
void ChannelsJson(const Workspace& ws, JsonWriter& json);

}  // namespace tevra
