#pragma once
// Reading records from a file; writing goes through safe_write.h.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tevra {

// How many bytes an input may hold.
struct InputSize {
    std::uintmax_t bytes = std::numeric_limits<std::uintmax_t>::max();
    bool exact = false;  // exactly `bytes`, else at most
};

// Why `file` is refused as an input (no such file, not a regular file, its
// size), looked at without opening it: opening a FIFO or a terminal would
// wait for a writer, and a device may never end.
std::optional<std::string> InputRefusal(const std::filesystem::path& file, InputSize size = {});

// Up to `size` bytes from `offset`; nullopt when the file cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadBytesAt(const std::filesystem::path& file,
                                                     std::uint64_t offset, std::size_t size);

}  // namespace tevra
