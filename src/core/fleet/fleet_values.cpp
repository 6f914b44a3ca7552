/*
 * Turns a fleet values file, or a counted run of DTMF IDs, into FleetRows, checks each value with
 * the editors' rules, and hands the rows out to radios as they arrive. ReadFleetValues maps header
 * names to the Column enum, reads each record into a row through ValueRefusal and Put, then
 * reports duplicated serials and IDs. FleetAssignment keeps takenBy_ in step with rows_: TakeDone
 * is meant to run before the first Take, so rows a report shows as done are already taken, and
 * Take then binds each radio to one row for the rest of the run. Values read back from a report
 * are compared after passing through ReportedFleetText.
 */
#include "core/fleet/fleet_values.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <map>

#include "core/data/files/record_io.h"
#include "core/editors/dtmf_edit.h"
#include "core/editors/option_edit.h"
#include "core/editors/tone5_edit.h"
#include "core/interchange/csv_text.h"

namespace tevra {
namespace {

// The enumerator order is the index into kColumnNames, and kColumns counts them.
enum Column { kSerial, kDtmfId, kFiveToneId, kPowerOnText, kLabel, kColumns };
constexpr std::array<const char*, kColumns> kColumnNames = {
    kFleetSerial, kFleetDtmfId, kFleetFiveToneId, kFleetPowerOnText, kFleetLabel};

// Only spaces and tabs are trimmed; an all-blank text gives an empty string.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

// Case-insensitive but length-sensitive: "dtmfid" matches "DtmfId", while "DtmfIds" does not.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Joins the column names with ", " for the unknown-column message.
std::string KnownColumns() {
    std::string names;
    for (const char* name : kColumnNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

std::string Quoted(const std::string& value) {
    return "\"" + value + "\"";
}

// The reason a value is refused; empty when the column's rule takes it.
std::string ValueRefusal(int column, const std::string& value) {
    switch (column) {
        case kDtmfId:
            return IsDtmfId(value) ? "" : Quoted(value) + " is not three digits";
        case kFiveToneId:
            return IsSelfId(value) ? "" : Quoted(value) + " is not five digits";
        case kPowerOnText:
            // The limit is checked on the byte length of the text, and a text over it gets the
            // length reason before any character check.
            if (value.size() > kPowerOnMessageBoxes)
                return Quoted(value) + " is longer than " + std::to_string(kPowerOnMessageBoxes) +
                       " characters";
            return PowerOnMessageOfText(value) ? ""
                                               : Quoted(value) +
                                                     " holds a character the message refuses "
                                                     "(printable ASCII but \\ and ~)";
        default:
            return {};
    }
}

// Any column other than the four with their own fields is stored as the label.
void Put(FleetRow& row, int column, std::string value) {
    switch (column) {
        case kSerial:
            row.serial = std::move(value);
            break;
        case kDtmfId:
            row.dtmfId = std::move(value);
            break;
        case kFiveToneId:
            row.fiveToneId = std::move(value);
            break;
        case kPowerOnText:
            row.powerOnText = std::move(value);
            break;
        default:
            row.label = std::move(value);
            break;
    }
}

// Serial numbers and IDs name one radio each.
void FindDuplicates(const FleetValues& values, std::vector<FleetValueError>& errors) {
    auto check = [&](const char* column, auto value) {
        std::map<std::string, int> seen;
        for (const auto& row : values.rows) {
            const std::string v = value(row);
            if (v.empty()) continue;
            auto [it, fresh] = seen.emplace(v, row.line);
            if (!fresh) errors.push_back({row.line, column, Quoted(v), it->second});
        }
    };
    check(kFleetSerial, [](const FleetRow& r) { return r.serial; });
    check(kFleetDtmfId, [](const FleetRow& r) { return r.dtmfId.value_or(""); });
    check(kFleetFiveToneId, [](const FleetRow& r) { return r.fiveToneId.value_or(""); });
}

}  // namespace

std::string FleetErrorText(const FleetValueError& error, const FleetPlace& place) {
    // Lines go through place when one is given, so the same error can name a table row instead of
    // a file line.
    auto at = [&](int line) { return place ? place(line) : "line " + std::to_string(line); };
    std::string text;
    if (error.line > 0) text = at(error.line);
    if (!error.column.empty()) text += (text.empty() ? "" : ", ") + error.column;
    std::string reason = error.reason;
    if (error.sameAs > 0) reason += " is on " + at(error.sameAs) + " too";
    return text.empty() ? reason : text + ": " + reason;
}

FleetValues ReadFleetValues(std::string_view text) {
    FleetValues values;
    auto& errors = values.errors;
    const auto table = ParseCsv(text);
    if (table.error == CsvError::NotText) {
        errors.push_back({0, "", "not a text file"});
        return values;
    }
    if (table.error == CsvError::UnbalancedQuote) {
        errors.push_back({table.errorLine, "", "a quote opened here is never closed"});
        return values;
    }
    if (table.records.empty()) {
        errors.push_back({0, "", "empty: a header line naming the columns is needed"});
        return values;
    }
    const auto& header = table.records.front();
    std::vector<int> columns;
    // Every header field is checked before stopping, so all unknown and repeated names are
    // reported together.
    for (const auto& field : header.fields) {
        const std::string name = Trimmed(field);
        auto known = std::find_if(kColumnNames.begin(), kColumnNames.end(),
                                  [&](const char* c) { return SameName(name, c); });
        if (known == kColumnNames.end()) {
            errors.push_back({header.line, name, "not a known column (" + KnownColumns() + ")"});
            continue;
        }
        const int column = static_cast<int>(known - kColumnNames.begin());
        // A repeated column is still pushed, so the column count stays equal to the number of
        // header fields.
        if (std::find(columns.begin(), columns.end(), column) != columns.end())
            errors.push_back({header.line, *known, "named twice"});
        columns.push_back(column);
    }
    // Header errors stop here, before any row is read against a header that is wrong.
    if (!errors.empty()) return values;
    if (table.records.size() == 1) {
        errors.push_back({header.line, "", "no rows below the header"});
        return values;
    }
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const auto& record = table.records[r];
        // A record of the wrong width is reported and skipped without any of its values being
        // checked.
        if (record.fields.size() != columns.size()) {
            errors.push_back({record.line, "",
                              std::to_string(record.fields.size()) +
                                  " fields where the header has " +
                                  std::to_string(columns.size())});
            continue;
        }
        FleetRow row;
        row.line = record.line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = columns[c];
            // The power-on text and the label keep their spaces; every other value is trimmed.
            std::string value = column == kPowerOnText || column == kLabel
                                    ? record.fields[c]
                                    : Trimmed(record.fields[c]);
            // A refused value is still stored, so the row takes part in the duplicate check; the
            // errors tell the caller not to use the rows.
            if (auto refusal = ValueRefusal(column, value); !refusal.empty())
                errors.push_back({record.line, kColumnNames[column], refusal});
            Put(row, column, std::move(value));
        }
        values.rows.push_back(std::move(row));
    }
    // Duplicate errors are appended after the value errors, and the stable sort by line
    // interleaves them while keeping each line's errors in the order they were found.
    FindDuplicates(values, errors);
    std::stable_sort(errors.begin(), errors.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    return values;
}

std::optional<std::string> ReadFleetFile(const std::filesystem::path& file, std::string& text) {
    // InputRefusal checks the file against the size limit first, and the read is capped at that
    // same limit.
    if (auto refusal = InputRefusal(file, {kFleetFileMaxBytes})) return refusal;
    auto bytes = ReadBytesAt(file, 0, kFleetFileMaxBytes);
    if (!bytes) return "cannot be opened";
    text.assign(bytes->begin(), bytes->end());
    return std::nullopt;
}

FleetValues ReadFleetValuesFile(const std::filesystem::path& file) {
    std::string text;
    if (auto refusal = ReadFleetFile(file, text)) {
        FleetValues values;
        values.errors.push_back({0, "", *refusal});
        return values;
    }
    return ReadFleetValues(text);
}

FleetValues CountedDtmfIds(int first) {
    constexpr int kLastId = 999;
    FleetValues values;
    if (first < 0 || first > kLastId) {
        values.errors.push_back({0, kFleetDtmfId, "the first ID must be 0-999"});
        return values;
    }
    // One row per ID from first up to 999: first 990 gives ten rows. Each ID is padded with
    // leading zeros to kDtmfIdLength, and its line stays 0.
    for (int id = first; id <= kLastId; ++id) {
        std::string text = std::to_string(id);
        FleetRow row;
        row.dtmfId = std::string(kDtmfIdLength - text.size(), '0') + text;
        values.rows.push_back(std::move(row));
    }
    return values;
}

std::string FleetValuesText(const FleetRow& row) {
    std::string text;
    // Only given values are listed, joined by ", "; the serial and label are left out, and a row
    // giving none yields an empty text.
    auto add = [&](const char* name, const std::optional<std::string>& value) {
        if (value) text += (text.empty() ? "" : ", ") + std::string(name) + " " + *value;
    };
    add(kFleetDtmfId, row.dtmfId);
    add(kFleetFiveToneId, row.fiveToneId);
    add(kFleetPowerOnText, row.powerOnText);
    return text;
}

void ApplyFleetRow(const FleetRow& row, RadioData& radio) {
    if (row.dtmfId) SetDtmfId(radio.Dtmf, *row.dtmfId);
    if (row.fiveToneId) SetSelfId(radio.Tone5, *row.fiveToneId);
    // A power-on text that PowerOnMessageOfText refuses leaves the message untouched.
    if (row.powerOnText)
        if (auto message = PowerOnMessageOfText(*row.powerOnText))
            radio.Option.PowerOnMessage.Set(*message);
}

std::string ReportedFleetText(std::string_view value) {
    // Passing the value through both marking steps yields what a report cell gives back after
    // reading, so a values-file entry can be compared with a report cell.
    return std::string(UnmarkedCsvText(InertCsvText(value)));
}

// rows_ is declared before takenBy_, so rows_.size() is already the moved-in count here; every
// slot starts untaken.
FleetAssignment::FleetAssignment(std::vector<FleetRow> rows)
    : rows_(std::move(rows)), takenBy_(rows_.size()) {}

std::vector<FleetValueError> FleetAssignment::TakeDone(const std::vector<FleetRow>& written) {
    using Value = std::optional<std::string> FleetRow::*;
    constexpr std::pair<const char*, Value> kIds[] = {{kFleetDtmfId, &FleetRow::dtmfId},
                                                      {kFleetFiveToneId, &FleetRow::fiveToneId}};
    // Values from the values file are put through the report's round trip before being compared
    // with report cells.
    auto reported = [](const std::optional<std::string>& v) {
        return ReportedFleetText(v.value_or(""));
    };
    // A free row fits by values when all three values and the label match what the report holds; a
    // value the row lacks must match an empty cell.
    auto sameValues = [&](const FleetRow& r, const FleetRow& done) {
        return reported(r.dtmfId) == done.dtmfId.value_or("") &&
               reported(r.fiveToneId) == done.fiveToneId.value_or("") &&
               reported(r.powerOnText) == done.powerOnText.value_or("") &&
               ReportedFleetText(r.label) == done.label;
    };
    // Every ID the row gives is the one the radio got.
    auto sameIds = [&](const FleetRow& r, const FleetRow& done) {
        // A row giving no ID never fits here, so a row without IDs cannot be taken by this last,
        // loosest match.
        bool any = false;
        for (const auto& [name, id] : kIds)
            if (r.*id) {
                if (reported(r.*id) != reported(done.*id)) return false;
                any = true;
            }
        return any;
    };
    // Takes the first untaken row that fits, in file order, and binds it to the done radio's
    // serial.
    auto take = [&](const FleetRow& done, auto fits) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (!takenBy_[i] && fits(rows_[i], done)) {
                takenBy_[i] = done.serial;
                return true;
            }
        return false;
    };
    auto ownRow = [](const FleetRow& r, const FleetRow& done) {
        // A done radio without a serial never claims a row by serial.
        return !done.serial.empty() && ReportedFleetText(r.serial) == done.serial;
    };
    auto freeRow = [](auto fits) {
        return [fits](const FleetRow& r, const FleetRow& done) {
            return r.serial.empty() && fits(r, done);
        };
    };
    // For each done radio the three matches are tried from strictest to loosest, and the first one
    // that takes a row ends its search.
    for (const auto& done : written)
        if (!take(done, ownRow) && !take(done, freeRow(sameValues))) take(done, freeRow(sameIds));

    std::vector<FleetValueError> errors;
    // A row still free that would give an ID some done radio already got is refused, with one
    // error for each matching done radio and ID.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (takenBy_[i]) continue;
        for (const auto& [name, id] : kIds)
            for (const auto& done : written)
                if (rows_[i].*id && done.*id && reported(rows_[i].*id) == *(done.*id))
                    errors.push_back({rows_[i].line, name,
                                      Quoted(*(rows_[i].*id)) + " was written to the radio " +
                                          done.serial + " already (the report)"});
    }
    return errors;
}

std::optional<FleetRow> FleetAssignment::Take(const std::string& serial) {
    // With no rows at all every radio takes the template unchanged, which an empty row stands for.
    if (rows_.empty()) return FleetRow{};
    // A radio coming back, on any port, gets the row it took before. An empty serial never matches
    // here, so a radio without a serial is never recognised again.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!serial.empty() && takenBy_[i] == serial) return rows_[i];
    const bool named = Named(serial);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // A serial that some row names takes only that row. Any other radio, including one with an
        // empty serial, takes the first free row that names no serial.
        if (takenBy_[i] || (named ? rows_[i].serial != serial : !rows_[i].serial.empty())) continue;
        // Even an empty serial is stored, and it still marks the slot as taken.
        takenBy_[i] = serial;
        return rows_[i];
    }
    return std::nullopt;
}

bool FleetAssignment::Named(const std::string& serial) const {
    return !serial.empty() && std::any_of(rows_.begin(), rows_.end(),
                                          [&](const FleetRow& r) { return r.serial == serial; });
}

std::size_t FleetAssignment::FreeRows() const {
    // Without rows there is no limit, given as the largest size_t.
    if (rows_.empty()) return std::numeric_limits<std::size_t>::max();
    std::size_t free = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!takenBy_[i] && rows_[i].serial.empty()) ++free;
    return free;
}

}  // namespace tevra
