#include "data/files/config_file.h"

#include <algorithm>

#include "data/files/record_io.h"

namespace tevra {

std::string ChannelFileName(const std::string& dataFileName) {
    auto keep = dataFileName.size() >= 3 ? dataFileName.size() - 3 : 0;
    return dataFileName.substr(0, keep) + "fre";
}

bool WriteConfigurationFile(const std::filesystem::path& file, const RadioData& radio) {
    return WriteBytesAt(file, 0, PackRadioData(radio));
}

bool ReadConfigurationFile(const std::filesystem::path& file, RadioData& radio) {
    auto bytes = ReadBytesAt(file, 0, kRadioDataPackedSize);
    return bytes && UnpackRadioData(*bytes, radio);
}

int WriteChannelFile(const std::filesystem::path& file, const ChannelTable& table, int count) {
    count = std::clamp<int>(count, 0, kChannelSlots);
    ByteWriter w;
    for (int k = 0; k < count; ++k) Pack(w, table[static_cast<std::size_t>(k)]);
    return WriteBytesAt(file, 0, w.Data()) ? count : 0;
}

int ReadChannelFile(const std::filesystem::path& file, ChannelTable& table, int count) {
    count = std::clamp<int>(count, 0, kChannelSlots);
    auto bytes = ReadBytesAt(file, 0, kChannelRecordSize * static_cast<std::size_t>(count));
    if (!bytes) return 0;
    int whole = static_cast<int>(bytes->size() / kChannelRecordSize);
    ByteReader r(*bytes);
    for (int k = 0; k < whole; ++k) Unpack(r, table[static_cast<std::size_t>(k)]);
    return whole;
}

}  // namespace tevra
