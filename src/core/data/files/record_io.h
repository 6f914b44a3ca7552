#pragma once
// Reading records from a file; writing goes through safe_write.h.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace tevra {

// Up to `size` bytes from `offset`; nullopt when the file cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadBytesAt(const std::filesystem::path& file,
                                                     std::uint64_t offset, std::size_t size);

}  // namespace tevra
