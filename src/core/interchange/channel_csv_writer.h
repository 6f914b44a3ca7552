#pragma once
// Writing the channel table: the CSV file and the clipboard's tab-separated
// text, in the words the reader takes back.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/app/process_state.h"
#include "core/io/safe_write.h"

namespace tevra {

struct Configuration;

// The memory channels in location order, CR LF line ends.
std::string WriteChannelCsv(const Configuration& conf, const ProcessState& state);
// Written whole or not at all (safe_write.h); nullopt when written.
std::optional<WriteFailure> WriteChannelCsvFile(const std::filesystem::path& file,
                                                const Configuration& conf,
                                                const ProcessState& state);

// The clipboard's form: the same columns and words, separated by tabs, one
// line per list row in `rows`. PA, PB and the VFO are named by their row
// label in Location; a row without a channel has its Location only.
std::string WriteChannelRowsText(const Configuration& conf, const std::vector<int>& rows,
                                 const ProcessState& state);

}  // namespace tevra
