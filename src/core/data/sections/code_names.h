#pragma once
// The 7-byte code names of the 2-Tone and 5-Tone image records.
#include <cstddef>

#include "core/data/comm_data.h"
#include "core/io/fixed_text.h"

namespace tevra {

using CodeName = FixedText<7>;

// An empty name goes as seven 0x00 bytes, any other padded with spaces.
void PutCodeName(CommData& image, std::size_t addr, const CodeName& name);

// Reads up to 7 bytes, stopping at 0x00 or 0xFF; see ReadStoppedText.
CodeName ReadCodeName(const CommData& image, std::size_t addr, bool markEnd);

}  // namespace tevra
