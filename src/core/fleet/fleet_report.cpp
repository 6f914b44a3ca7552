/*
 * Writes a fleet run's outcomes as a CSV report and reads such a report back, so a repeated run
 * can tell which radios are done. FleetReportText writes the names in kReportColumns as the header
 * and each FleetReportRow's cells through InertCsvText. ReadFleetReport maps the header names back
 * onto the same member pointers, so that one table decides both directions. PutFleetValues and
 * WrittenFleetValues move values between a values-file FleetRow and a report row, turning an
 * absent value into an empty cell and back. WriteFleetReport replaces the whole file with the full
 * text each time.
 */
#include "core/fleet/fleet_report.h"

#include <array>

#include "core/interchange/csv_text.h"

namespace tevra {
namespace {

// Each column pairs its header name with the FleetReportRow member it reads or fills, so one loop
// serves every column when writing and when reading.
struct ReportColumn {
    const char* name;
    std::string FleetReportRow::*member;
};
constexpr std::array<ReportColumn, 11> kReportColumns = {{
    {"Time", &FleetReportRow::time},
    {"Port", &FleetReportRow::port},
    {kFleetSerial, &FleetReportRow::serial},
    {kFleetLabel, &FleetReportRow::label},
    {kFleetDtmfId, &FleetReportRow::dtmfId},
    {kFleetFiveToneId, &FleetReportRow::fiveToneId},
    {kFleetPowerOnText, &FleetReportRow::powerOnText},
    {"Result", &FleetReportRow::result},
    {"Verified", &FleetReportRow::verified},
    {"Backup", &FleetReportRow::backup},
    {"SHA256", &FleetReportRow::sha256},
}};

// FleetRowDone compares with this same text, so a row counts as done only when FleetResultText
// wrote Done into it.
constexpr const char* kDone = "done";

// An empty report cell means the value was not given, not that an empty value was written.
std::optional<std::string> Given(const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
}

}  // namespace

std::string FleetResultText(FleetResult result, const std::string& message) {
    switch (result) {
        case FleetResult::Done:
            return kDone;
        case FleetResult::Failed:
            return "failed: " + message;
        case FleetResult::Skipped:
            return "skipped: already done";
        case FleetResult::Stopped:
            return "stopped";
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

bool FleetRowDone(const FleetReportRow& row) {
    return row.result == kDone;
}

void PutFleetValues(FleetReportRow& report, const FleetRow& row) {
    report.label = row.label;
    report.dtmfId = row.dtmfId.value_or("");
    report.fiveToneId = row.fiveToneId.value_or("");
    report.powerOnText = row.powerOnText.value_or("");
}

FleetRow WrittenFleetValues(const FleetReportRow& report) {
    FleetRow row;
    row.serial = report.serial;
    row.label = report.label;
    row.dtmfId = Given(report.dtmfId);
    row.fiveToneId = Given(report.fiveToneId);
    row.powerOnText = Given(report.powerOnText);
    return row;
}

std::string FleetReportText(const std::vector<FleetReportRow>& rows) {
    std::string text;
    // Writes one CSV line from a getter applied to each column in table order, ending in CRLF; the
    // header getter gives the names without making them inert.
    auto line = [&](auto field) {
        for (std::size_t c = 0; c < kReportColumns.size(); ++c)
            text += (c ? "," : "") + CsvField(field(kReportColumns[c]));
        text += "\r\n";
    };
    line([](const ReportColumn& c) { return std::string(c.name); });
    // Labels, messages and serial numbers come from the user and the radio.
    for (const auto& row : rows)
        line([&](const ReportColumn& c) { return InertCsvText(row.*c.member); });
    return text;
}

FleetReportRead ReadFleetReport(std::string_view text) {
    FleetReportRead read;
    const auto table = ParseCsv(text);
    if (table.error != CsvError::None) {
        read.failure = table.error == CsvError::NotText
                           ? "not a text file"
                           : "line " + std::to_string(table.errorLine) +
                                 ": a quote opened here is never closed";
        return read;
    }
    // A text with no lines at all reads as an empty report with no failure.
    if (table.records.empty()) return read;
    // Columns by their names, so a report a spreadsheet rearranged still resumes.
    const auto& header = table.records.front().fields;
    std::vector<const ReportColumn*> columns;
    bool serial = false;
    bool result = false;
    for (const auto& name : header) {
        const ReportColumn* found = nullptr;
        // A header name matching no column stays null, so its cells are skipped when rows are
        // read.
        for (const auto& c : kReportColumns)
            if (name == c.name) found = &c;
        columns.push_back(found);
        serial = serial || (found && found->member == &FleetReportRow::serial);
        result = result || (found && found->member == &FleetReportRow::result);
    }
    // Without both Serial and Result no row could be recognised as done, so the text is refused
    // rather than read as an empty report.
    if (!serial || !result) {
        read.failure = "line 1: no Serial and Result columns: not a fleet report";
        return read;
    }
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        FleetReportRow row;
        const auto& fields = table.records[r].fields;
        // A short row leaves the missing members empty, and cells past the header's width are
        // dropped. UnmarkedCsvText removes the marking InertCsvText added when writing.
        for (std::size_t c = 0; c < fields.size() && c < columns.size(); ++c)
            if (columns[c]) row.*columns[c]->member = UnmarkedCsvText(fields[c]);
        read.rows.push_back(std::move(row));
    }
    return read;
}

FleetReportRead ReadFleetReportFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A path that does not exist is no failure and yields an empty report; symlink_status makes a
    // dangling link count as present, so it goes on to be read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    std::string text;
    if (auto refusal = ReadFleetFile(file, text)) return {{}, *refusal};
    return ReadFleetReport(text);
}

std::optional<WriteFailure> WriteFleetReport(const std::filesystem::path& file,
                                             const std::vector<FleetReportRow>& rows) {
    return WriteFile(Replacement(file, FleetReportText(rows)));
}

}  // namespace tevra
