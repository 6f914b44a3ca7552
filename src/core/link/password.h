#pragma once
// The radio's programming password: bytes 12-15 of its block.
#include <cstdint>
#include <span>
#include <string>

#include "core/data/memory_map.h"

namespace tevra {

inline constexpr auto kPasswordBlockAddress = static_cast<uint16_t>(memory_map::kPasswordBlock);

// The radio password ends at the first 0x00 or 0xFF; it matches when it
// equals `password` exactly. `data` must hold at least 16 bytes.
bool PasswordMatches(std::span<const uint8_t> data, const std::string& password);

}  // namespace tevra
