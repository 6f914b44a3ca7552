#pragma once
// The radio's programming password: bytes 12-15 of the block at 0x0040.
#include <cstdint>
#include <span>
#include <string>

namespace tevra {

inline constexpr uint16_t kPasswordBlockAddress = 0x0040;

// The radio password ends at the first 0x00 or 0xFF; it matches when it
// equals `password` exactly. `data` must hold at least 16 bytes.
bool PasswordMatches(std::span<const uint8_t> data, const std::string& password);

}  // namespace tevra
