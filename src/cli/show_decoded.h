#pragma once
// `show --json`: the configuration as decoded, documented values (MHz, Hz,
// kHz, words), the form README describes.
#include <ostream>

#include "core/data/workspace.h"

namespace tevra {

void PrintDecodedJson(const Workspace& ws, std::ostream& out);

}  // namespace tevra
