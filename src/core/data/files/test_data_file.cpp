/*
 * Finds the .ted file of a configuration by swapping its four-character extension, and moves the
 * snapshot test record between that file and the workspace. ws.files is updated only on success.
 */
#include "core/data/files/test_data_file.h"

#include <algorithm>
#include <filesystem>

#include "core/data/files/record_io.h"

namespace tevra {

bool LoadTestRecord(const std::string& path, TestRecord& record) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    auto bytes = ReadBytesAt(path, 0, record.size());
    if (!bytes) return false;
    // Only the bytes read are copied: a 10-byte file changes record bytes 0-9 and leaves the rest.
    std::copy(bytes->begin(), bytes->end(), record.begin());
    return true;
}

FileWrite TestRecordWrite(const std::string& path, const TestRecord& record) {
    return Overlay(path, 0, record);
}

bool SaveTestRecord(const std::string& path, const TestRecord& record) {
    // WriteFile returns a failure only on error, so its absence means saved; an empty path is
    // refused before any write.
    return !path.empty() && !WriteFile(TestRecordWrite(path, record));
}

std::string TestDataFileNameFor(const std::string& configPath) {
    if (configPath.size() <= 3) return {};
    // "dir/radio.dat" becomes "dir/radio.ted"; the last four characters are dropped whatever they
    // are.
    return configPath.substr(0, configPath.size() - 4) + ".ted";
}

bool ReadTestDataFile(Workspace& ws, const std::string& configPath) {
    auto name = TestDataFileNameFor(configPath);
    if (name.empty() || !LoadTestRecord(name, ws.snapshot.test)) return false;
    ws.files.TestDataFileName = name;
    return true;
}

bool WriteTestDataFile(Workspace& ws, const std::string& configPath) {
    auto name = TestDataFileNameFor(configPath);
    if (name.empty() || !SaveTestRecord(name, ws.snapshot.test)) return false;
    ws.files.TestDataFileName = name;
    return true;
}

}  // namespace tevra
