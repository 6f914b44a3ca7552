#pragma once
// The report of a fleet: a CSV line per radio and outcome, replaced whole
// after each radio, its cells inert (InertCsvText). Read back, it tells
// which radios are done, so running the same fleet again skips them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fleet/fleet_values.h"
#include "core/io/safe_write.h"

namespace tevra {

struct FleetReportRow {
    std::string time;  // UTC, ISO 8601
    std::string port;
    std::string serial;
    std::string label;
    std::string dtmfId;  // the values written; empty when not given
    std::string fiveToneId;
    std::string powerOnText;
    std::string result;    // FleetResultText
    std::string verified;  // "yes" or "no"
    std::string backup;    // the file keeping what the radio held
    std::string sha256;    // of the image written
    bool operator==(const FleetReportRow&) const = default;
};

enum class FleetResult { Done, Failed, Skipped, Stopped };
// "done", "failed: MESSAGE", "skipped: already done", "stopped".
std::string FleetResultText(FleetResult result, const std::string& message = {});
bool FleetRowDone(const FleetReportRow& row);

// The row's values as the report names them.
void PutFleetValues(FleetReportRow& report, const FleetRow& row);
// The values a done radio got, as the values file would give them.
FleetRow WrittenFleetValues(const FleetReportRow& report);

std::string FleetReportText(const std::vector<FleetReportRow>& rows);

struct FleetReportRead {
    std::vector<FleetReportRow> rows;
    std::string failure;  // why the report cannot be taken; a missing file is no failure
};
FleetReportRead ReadFleetReport(std::string_view text);
FleetReportRead ReadFleetReportFile(const std::filesystem::path& file);
std::optional<WriteFailure> WriteFleetReport(const std::filesystem::path& file,
                                             const std::vector<FleetReportRow>& rows);

}  // namespace tevra
