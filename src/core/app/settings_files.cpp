/*
 * Reads and writes the program's small settings: named keys in the profile file at paths.MySetup()
 * through ReadProfileString and WriteProfileString, an 8-byte binary block of feature flags, and a
 * 128-byte marker text. Every numeric profile value passes through ParseSetupNumber, so
 * surrounding spaces and anything after a NUL are ignored, while text that is not wholly a number
 * in int16 range counts as absent. Readers return a default, false or an empty text instead of an
 * error, and only LoadMySetup also reports what it kept. Profile saves create the settings folder
 * before writing and return what the write returns.
 */
#include "core/app/settings_files.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>

#include "core/app/profile_ini.h"
#include "core/io/byte_io.h"
#include "core/io/fixed_text.h"
#include "core/io/safe_write.h"

namespace tevra {
namespace {

// Section and key names shared by each reader and its matching save, so a value written by one is
// found by the other.
constexpr const char* kSetupSection = "language";
constexpr const char* kLinkSection = "link";
constexpr const char* kVerifyKey = "VerifyAfterWrite";
constexpr const char* kPreviewKey = "PreviewBeforeWrite";
constexpr const char* kFolderSection = "folders";
constexpr const char* kLastFolderKey = "LastFolder";

// The text before the first NUL, trimmed, as a 16-bit integer.
std::optional<int16_t> ParseSetupNumber(std::string value) {
    // Example: " 42 " followed by a NUL and leftover bytes is cut at the NUL, trimmed to "42" and
    // gives 42. Only spaces are trimmed, not tabs.
    value = value.substr(0, value.find('\0'));
    auto b = value.find_first_not_of(' ');
    auto e = value.find_last_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    value = value.substr(b, e - b + 1);
    int n = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // A sign-only text such as "-", a partial one such as "4x" or an out-of-range one such as
    // "40000" returns nullopt. from_chars accepts a leading '-' but refuses a leading '+'.
    if (ec != std::errc() || ptr != value.data() + value.size() || n < INT16_MIN || n > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(n);
}

}  // namespace

void LoadMySetup(const ProgramPaths& paths, ProcessState& state, std::ostream& warn) {
    const auto file = paths.MySetup();
    struct Key {
        const char* name;
        int16_t* target;
    };
    // Each target already holds its default. A bad or missing key leaves that default in place,
    // and the warning prints it.
    const Key keys[] = {{"comPort", &state.ComPort},
                        {"Handshaking", &state.Handshaking},
                        {"StopBit", &state.StopBit},
                        {"FactoryFres", &state.FactoryFres}};
    for (const auto& key : keys) {
        auto raw = ReadProfileString(file, kSetupSection, key.name);
        auto value = raw ? ParseSetupNumber(*raw) : std::nullopt;
        if (value) {
            *key.target = *value;
        } else {
            warn << "tevra: " << file.string() << ": \"" << key.name
                 << "\" missing or not a number, using " << *key.target << "\n";
        }
    }
}

bool SaveComPort(const ProgramPaths& paths, int comPort) {
    // Unlike the other saves, this call passes no error_code, so a folder that cannot be made
    // throws filesystem_error.
    std::filesystem::create_directories(paths.MySetup().parent_path());
    return WriteProfileString(paths.MySetup(), kSetupSection, "comPort", std::to_string(comPort));
}

std::string FactoryMarkerSetting(const ProgramPaths& paths) {
    return ReadProfileString(paths.MySetup(), "factory", "FactoryMarker")
        .value_or(kDefaultFactoryMarker);
}

namespace {

bool LinkFlag(const ProgramPaths& paths, const char* key) {
    auto raw = ReadProfileString(paths.MySetup(), kLinkSection, key);
    // A missing or unparsable value compares unequal to 1, so only a value that parses to exactly
    // 1 turns the flag on; "2" or "yes" is off.
    return raw && ParseSetupNumber(*raw) == 1;
}

bool SaveLinkFlag(const ProgramPaths& paths, const char* key, bool on) {
    std::error_code ignored;  // a folder that cannot be made fails the write below
    std::filesystem::create_directories(paths.MySetup().parent_path(), ignored);
    return WriteProfileString(paths.MySetup(), kLinkSection, key, on ? "1" : "0");
}

}  // namespace

bool VerifyAfterWriteSetting(const ProgramPaths& paths) {
    return LinkFlag(paths, kVerifyKey);
}

bool SaveVerifyAfterWrite(const ProgramPaths& paths, bool verify) {
    return SaveLinkFlag(paths, kVerifyKey, verify);
}

bool PreviewBeforeWriteSetting(const ProgramPaths& paths) {
    return LinkFlag(paths, kPreviewKey);
}

bool SavePreviewBeforeWrite(const ProgramPaths& paths, bool preview) {
    return SaveLinkFlag(paths, kPreviewKey, preview);
}

std::string LastFolder(const ProgramPaths& paths) {
    return ReadProfileString(paths.MySetup(), kFolderSection, kLastFolderKey).value_or("");
}

bool SaveLastFolder(const ProgramPaths& paths, const std::string& folder) {
    // A profile value is one line of at most 255 bytes; a folder that does
    // not fit is not stored rather than stored cut.
    if (folder.empty() || folder.size() > kProfileValueLimit ||
        folder.find_first_of("\r\n") != std::string::npos)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(paths.MySetup().parent_path(), ec);
    return WriteProfileString(paths.MySetup(), kFolderSection, kLastFolderKey, folder);
}

int BackupKeepSetting(const ProgramPaths& paths) {
    auto raw = ReadProfileString(paths.MySetup(), "backup", "BackupKeep");
    auto value = raw ? ParseSetupNumber(*raw) : std::nullopt;
    // Zero and negative values also give the default, so the result is either 1 to 32767 or
    // kDefaultBackupKeep.
    return value && *value >= 1 ? *value : kDefaultBackupKeep;
}

FeatureFlags ReadFeatureFlags(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    uint8_t buf[8] = {};
    // A file shorter than 8 bytes fails the read and yields value-initialised flags, never a
    // partly filled set.
    if (!in || !in.read(reinterpret_cast<char*>(buf), 8)) return {};
    ByteReader r(buf);
    FeatureFlags f;
    f.FiveTone = r.I16();
    f.TwoTone = r.I16();
    f.Dtmf = r.I16();
    f.FeatureBit4 = r.I16();
    return f;
}

bool WriteFeatureFlags(const std::filesystem::path& file, const FeatureFlags& flags) {
    ByteWriter w;
    w.I16(flags.FiveTone);
    w.I16(flags.TwoTone);
    w.I16(flags.Dtmf);
    w.I16(flags.FeatureBit4);
    // The field order matches ReadFeatureFlags. The result is true when WriteFile's result
    // converts to false.
    return !WriteFile(Overlay(file, 0, w.Data()));
}

bool ReadFactoryMarker(const std::filesystem::path& file, const std::string& marker) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    FixedText<128> text;
    // Filling with spaces first lets a file shorter than 128 bytes compare as its own text. A
    // short read sets only eofbit and failbit, so only badbit counts as failure.
    text.bytes.fill(' ');
    in.read(text.bytes.data(), 128);
    if (in.bad()) return false;
    return text.Value() == marker;
}

}  // namespace tevra
