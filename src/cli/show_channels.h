#pragma once
// `show`: the channel table as the channel list shows it, and as JSON.
#include <ostream>

#include "data/workspace.h"
#include "json_writer.h"

namespace tevra {

void PrintChannels(const Workspace& ws, std::ostream& out);
void ChannelsJson(const Workspace& ws, JsonWriter& json);

}  // namespace tevra
