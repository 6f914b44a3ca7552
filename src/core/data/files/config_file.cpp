/*
 * Packs and unpacks the configuration record and its channel records to and from disk. The writers
 * build a FileWrite that overlays the packed bytes at offset 0 and pass it to WriteFile, reporting
 * true when WriteFile returns nothing. The FileWrite builders are separate so callers can batch
 * several writes. The channel readers clamp the requested count to the table and return how many
 * whole records the file held.
 */
#include "core/data/files/config_file.h"

#include <algorithm>

#include "core/data/files/record_io.h"

namespace tevra {

std::string ChannelFileName(const std::string& dataFileName) {
    // Strips the last three characters, so "radio.dat" becomes "radio.fre"; a name shorter than
    // three characters is dropped whole, so "ab" gives "fre".
    auto keep = dataFileName.size() >= 3 ? dataFileName.size() - 3 : 0;
    return dataFileName.substr(0, keep) + "fre";
}

FileWrite ConfigurationFileWrite(const std::filesystem::path& file, const RadioData& radio) {
    return Overlay(file, 0, PackRadioData(radio));
}

bool WriteConfigurationFile(const std::filesystem::path& file, const RadioData& radio) {
    return !WriteFile(ConfigurationFileWrite(file, radio));
}

bool ReadConfigurationFile(const std::filesystem::path& file, RadioData& radio) {
    auto bytes = ReadBytesAt(file, 0, kRadioDataPackedSize);
    return bytes && UnpackRadioData(*bytes, radio);
}

std::vector<std::uint8_t> PackChannelRecords(const ChannelTable& table, int count) {
    // The clamp keeps the loop inside the table: a negative count packs nothing, and a count above
    // kChannelSlots packs kChannelSlots records.
    count = std::clamp<int>(count, 0, kChannelSlots);
    ByteWriter w;
    for (int k = 0; k < count; ++k) Pack(w, table[static_cast<std::size_t>(k)]);
    return {w.Data().begin(), w.Data().end()};
}

int ReadChannelRecords(const std::filesystem::path& file, std::uint64_t offset, ChannelTable& table,
                       int count) {
    count = std::clamp<int>(count, 0, kChannelSlots);
    auto bytes = ReadBytesAt(file, offset, kChannelRecordSize * static_cast<std::size_t>(count));
    if (!bytes) return 0;
    // Integer division drops a trailing partial record, so 250 bytes at 108 per record give 2
    // whole records; entries from there on keep their previous contents.
    int whole = static_cast<int>(bytes->size() / kChannelRecordSize);
    ByteReader r(*bytes);
    for (int k = 0; k < whole; ++k) Unpack(r, table[static_cast<std::size_t>(k)]);
    return whole;
}

FileWrite ChannelFileWrite(const std::filesystem::path& file, const ChannelTable& table,
                           int count) {
    return Overlay(file, 0, PackChannelRecords(table, count));
}

bool WriteChannelFile(const std::filesystem::path& file, const ChannelTable& table, int count) {
    return !WriteFile(ChannelFileWrite(file, table, count));
}

int ReadChannelFile(const std::filesystem::path& file, ChannelTable& table, int count) {
    return ReadChannelRecords(file, 0, table, count);
}

}  // namespace tevra
