#pragma once
// Whole-record file access: records are written in place without shortening
// the file, and read only when every byte is there.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace tevra {

// Writes `bytes` at `offset`, creating the file when absent; never truncates.
bool WriteBytesAt(const std::filesystem::path& file, std::uint64_t offset,
                  std::span<const std::uint8_t> bytes);
// Up to `size` bytes from `offset`; nullopt when the file cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadBytesAt(const std::filesystem::path& file,
                                                     std::uint64_t offset, std::size_t size);

}  // namespace tevra
