#include "core/data/files/test_data_file.h"

#include "core/factory/test_record_file.h"

namespace tevra {

std::string TestDataFileNameFor(const std::string& configPath) {
    if (configPath.size() <= 3) return {};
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
