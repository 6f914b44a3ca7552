#pragma once
// The values that make each radio of a fleet its own: read from a CSV file
// with a header (columns in any order, any subset) or counted up from a
// first DTMF ID. Every value passes the rule of the editor it belongs to
// before the first radio is written.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/radio_data.h"

namespace tevra {

struct FleetRow {
    int line = 0;        // in the values file; 0 for a counted row
    std::string serial;  // binds the row to that radio; empty: taken in order
    std::optional<std::string> dtmfId;
    std::optional<std::string> fiveToneId;
    std::optional<std::string> powerOnText;
    std::string label;
    bool operator==(const FleetRow&) const = default;
};

// The columns by their names in the values file and the report.
inline constexpr const char* kFleetSerial = "Serial";
inline constexpr const char* kFleetDtmfId = "DtmfId";
inline constexpr const char* kFleetFiveToneId = "FiveToneId";
inline constexpr const char* kFleetPowerOnText = "PowerOnText";
inline constexpr const char* kFleetLabel = "Label";

struct FleetValueError {
    int line = 0;        // 0 when the file as a whole is refused
    std::string column;  // empty when the line as a whole is refused
    std::string reason;
    int sameAs = 0;  // the line giving the same value: reason is that value
    bool operator==(const FleetValueError&) const = default;
};
// "line 4, DtmfId: "101" is on line 2 too" for the user; `place` names a
// line otherwise (the row of a table the file was made of).
using FleetPlace = std::function<std::string(int line)>;
std::string FleetErrorText(const FleetValueError& error, const FleetPlace& place = {});

struct FleetValues {
    std::vector<FleetRow> rows;
    std::vector<FleetValueError> errors;  // the rows are not to be used when any
};

FleetValues ReadFleetValues(std::string_view text);
FleetValues ReadFleetValuesFile(const std::filesystem::path& file);
// A values file or a report is a text of at most this many bytes.
inline constexpr std::size_t kFleetFileMaxBytes = 4 * 1024 * 1024;
// The text of such a file into `text`; else why it cannot be read.
std::optional<std::string> ReadFleetFile(const std::filesystem::path& file, std::string& text);
// The DTMF IDs first, first + 1, ... up to 999, one row each.
FleetValues CountedDtmfIds(int first);

// "DtmfId 101, FiveToneId 12345, PowerOnText Hello" for the values given.
std::string FleetValuesText(const FleetRow& row);

// The row's values over a copy of the template, by the editors' rules.
void ApplyFleetRow(const FleetRow& row, RadioData& radio);

// A value as a report gives it back: what a spreadsheet could take for a
// control character or a formula is made inert there.
std::string ReportedFleetText(std::string_view value);

// Which row each radio takes. A row with a serial number waits for that
// radio; the others go, in order, to the radios no row names. Rows a done
// radio took in an earlier run are taken already. A radio keeps the row it
// took, so one that failed gets it back on any port. Without rows every
// radio takes the template as it is.
class FleetAssignment {
public:
    explicit FleetAssignment(std::vector<FleetRow> rows);
    // The radios done earlier, each once, with the values they got. Each
    // takes its own row by serial number, else the row giving the same
    // values, else one giving the same IDs. An ID a done radio got that a
    // row still left would give another radio is refused.
    std::vector<FleetValueError> TakeDone(const std::vector<FleetRow>& written);
    // The row for the radio; nullopt when none is left for it.
    std::optional<FleetRow> Take(const std::string& serial);
    bool Named(const std::string& serial) const;
    // How many rows without a serial number are left.
    std::size_t FreeRows() const;

private:
    std::vector<FleetRow> rows_;
    std::vector<std::optional<std::string>> takenBy_;  // the serial number
};

}  // namespace tevra
