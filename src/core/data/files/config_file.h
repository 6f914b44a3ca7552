#pragma once
// The configuration file (.dat: one packed RadioData) and its channel file
// (.fre: ChannelCount packed UFreData records).
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/workspace.h"

namespace tevra {

inline constexpr std::size_t kChannelRecordSize = 108;

// The channel file pairs with the configuration file by replacing the last
// three characters of its name with "fre".
std::string ChannelFileName(const std::string& dataFileName);

bool WriteConfigurationFile(const std::filesystem::path& file, const RadioData& radio);
// False (and `radio` untouched) when the file cannot be read or is short.
bool ReadConfigurationFile(const std::filesystem::path& file, RadioData& radio);

// Records 0 .. count-1 at `offset`, 108 bytes each. Writing returns false
// when the file cannot be written; reading returns the number of whole
// records read (0 when the file cannot be opened) and leaves later entries.
bool WriteChannelRecords(const std::filesystem::path& file, std::uint64_t offset,
                         const ChannelTable& table, int count);
int ReadChannelRecords(const std::filesystem::path& file, std::uint64_t offset, ChannelTable& table,
                       int count);

// The channel file itself: the records from offset 0.
bool WriteChannelFile(const std::filesystem::path& file, const ChannelTable& table, int count);
int ReadChannelFile(const std::filesystem::path& file, ChannelTable& table, int count);

}  // namespace tevra
