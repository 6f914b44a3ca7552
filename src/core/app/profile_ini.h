#pragma once
// Windows profile-string semantics for the settings and language files:
// case-insensitive section and key names, values trimmed and stripped of one
// pair of surrounding quotes, ';' starts a comment only at the start of a
// line, values cut to 255 bytes. Writing a key rewrites only its line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tevra {

inline constexpr std::size_t kProfileValueLimit = 255;

// The value, or nullopt when the file, the section or the key is missing.
std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key);

// Parses text already in memory (same rules as the file form).
std::optional<std::string> FindProfileString(std::string_view text, std::string_view section,
                                             std::string_view key);

// Sets key=value, adding the section or key when absent and keeping every
// other line; creates the file when it does not exist. False on I/O failure.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

// The same edit on text in memory.
std::string SetProfileString(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace tevra
