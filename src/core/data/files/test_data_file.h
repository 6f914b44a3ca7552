#pragma once
// The factory test-data file (.ted): the 16 bytes of the snapshot test record
// beside a configuration, read and written only in factory mode.
#include <string>

#include "core/data/workspace.h"
#include "core/io/safe_write.h"

namespace tevra {

// The first 16 bytes of an existing file replace `record`; a shorter file
// replaces only the bytes it holds. False (record unchanged) when the file is
// missing or cannot be read.
bool LoadTestRecord(const std::string& path, TestRecord& record);
// The 16 bytes at offset 0 of the file, created when absent.
FileWrite TestRecordWrite(const std::string& path, const TestRecord& record);
bool SaveTestRecord(const std::string& path, const TestRecord& record);

// The configuration path with its last four characters replaced by ".ted";
// empty for a path of three characters or fewer.
std::string TestDataFileNameFor(const std::string& configPath);

// Reads the test-data file of `configPath` into the snapshot test record when
// it exists; a short file replaces only the bytes it holds. False when there
// is no file or it cannot be read (the record is then unchanged).
bool ReadTestDataFile(Workspace& ws, const std::string& configPath);

// Writes the snapshot test record at offset 0 of the test-data file of
// `configPath`, creating it when absent.
bool WriteTestDataFile(Workspace& ws, const std::string& configPath);

}  // namespace tevra
