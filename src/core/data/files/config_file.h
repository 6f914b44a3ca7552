#pragma once
// The configuration file (.dat: one packed RadioData) and its channel file
// (.fre: ChannelCount packed UFreData records).
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/data/workspace.h"
#include "core/io/safe_write.h"

namespace tevra {

inline constexpr std::size_t kChannelRecordSize = UFreData::kPackedSize;

// The channel file pairs with the configuration file by replacing the last
// three characters of its name with "fre".
std::string ChannelFileName(const std::string& dataFileName);

// The packed record at offset 0 of `file`; a longer file keeps its tail.
FileWrite ConfigurationFileWrite(const std::filesystem::path& file, const RadioData& radio);
bool WriteConfigurationFile(const std::filesystem::path& file, const RadioData& radio);
// False (and `radio` untouched) when the file cannot be read or is short.
bool ReadConfigurationFile(const std::filesystem::path& file, RadioData& radio);

// Records 0 .. count-1, 108 bytes each, packed one after the other.
std::vector<std::uint8_t> PackChannelRecords(const ChannelTable& table, int count);
// Reading returns the number of whole records read at `offset` (0 when the
// file cannot be opened) and leaves later entries.
int ReadChannelRecords(const std::filesystem::path& file, std::uint64_t offset, ChannelTable& table,
                       int count);

// The channel file itself: the records from offset 0.
FileWrite ChannelFileWrite(const std::filesystem::path& file, const ChannelTable& table, int count);
bool WriteChannelFile(const std::filesystem::path& file, const ChannelTable& table, int count);
int ReadChannelFile(const std::filesystem::path& file, ChannelTable& table, int count);

}  // namespace tevra
