/*
 * Checks a path without opening it, then reads a byte range from it. ReadBytesAt first runs
 * InputRefusal with no size limit, so a missing path or one that is not a regular file gives
 * nullopt before any stream is opened.
 */
#include "core/data/files/record_io.h"

#include <fstream>

namespace tevra {

std::optional<std::string> InputRefusal(const std::filesystem::path& file, InputSize size) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return "no such file";
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    const auto actual = std::filesystem::file_size(file, ec);
    if (ec) return ec.message();
    // With exact set, a 100-byte file against bytes = 16 reads "100 bytes, not 16"; without it,
    // only a file larger than bytes is refused.
    if (size.exact && actual != size.bytes)
        return std::to_string(actual) + " bytes, not " + std::to_string(size.bytes);
    if (actual > size.bytes)
        return std::to_string(actual) + " bytes, more than " + std::to_string(size.bytes);
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadBytesAt(const std::filesystem::path& file,
                                                     std::uint64_t offset, std::size_t size) {
    if (InputRefusal(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (in.bad()) return std::nullopt;
    // Reading past the end sets eof but not bad, so a short file gives what it holds: 10 bytes
    // asked at offset 8 of a 12-byte file return 4.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

}  // namespace tevra
