#include "core/data/files/record_io.h"

#include <fstream>

namespace tevra {

std::optional<std::vector<std::uint8_t>> ReadBytesAt(const std::filesystem::path& file,
                                                     std::uint64_t offset, std::size_t size) {
    std::error_code ec;
    // Looked at first: opening a FIFO would wait for a writer.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

}  // namespace tevra
