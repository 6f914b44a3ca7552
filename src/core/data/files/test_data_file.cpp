#include "data/files/test_data_file.h"

#include <algorithm>

#include "data/files/record_io.h"

namespace tevra {

std::string TestDataFileNameFor(const std::string& configPath) {
    if (configPath.size() <= 3) return {};
    return configPath.substr(0, configPath.size() - 4) + ".ted";
}

bool ReadTestDataFile(Workspace& ws, const std::string& configPath) {
    auto name = TestDataFileNameFor(configPath);
    std::error_code ec;
    if (name.empty() || !std::filesystem::is_regular_file(name, ec)) return false;
    auto& record = ws.snapshot.test;
    auto bytes = ReadBytesAt(name, 0, record.size());
    if (!bytes) return false;
    std::copy(bytes->begin(), bytes->end(), record.begin());
    ws.files.TestDataFileName = name;
    return true;
}

bool WriteTestDataFile(Workspace& ws, const std::string& configPath) {
    auto name = TestDataFileNameFor(configPath);
    if (name.empty() || !WriteBytesAt(name, 0, ws.snapshot.test)) return false;
    ws.files.TestDataFileName = name;
    return true;
}

}  // namespace tevra
