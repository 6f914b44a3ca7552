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

enum Column { kSerial, kDtmfId, kFiveToneId, kPowerOnText, kLabel, kColumns };
constexpr std::array<const char*, kColumns> kColumnNames = {
    kFleetSerial, kFleetDtmfId, kFleetFiveToneId, kFleetPowerOnText, kFleetLabel};

std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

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
            if (!fresh)
                errors.push_back(
                    {row.line, column,
                     Quoted(v) + " is on line " + std::to_string(it->second) + " too"});
        }
    };
    check(kFleetSerial, [](const FleetRow& r) { return r.serial; });
    check(kFleetDtmfId, [](const FleetRow& r) { return r.dtmfId.value_or(""); });
    check(kFleetFiveToneId, [](const FleetRow& r) { return r.fiveToneId.value_or(""); });
}

}  // namespace

std::string FleetErrorText(const FleetValueError& error) {
    std::string text;
    if (error.line > 0) text = "line " + std::to_string(error.line);
    if (!error.column.empty()) text += (text.empty() ? "" : ", ") + error.column;
    return text.empty() ? error.reason : text + ": " + error.reason;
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
    for (const auto& field : header.fields) {
        const std::string name = Trimmed(field);
        auto known = std::find_if(kColumnNames.begin(), kColumnNames.end(),
                                  [&](const char* c) { return SameName(name, c); });
        if (known == kColumnNames.end()) {
            errors.push_back({header.line, name, "not a known column (" + KnownColumns() + ")"});
            continue;
        }
        const int column = static_cast<int>(known - kColumnNames.begin());
        if (std::find(columns.begin(), columns.end(), column) != columns.end())
            errors.push_back({header.line, *known, "named twice"});
        columns.push_back(column);
    }
    if (!errors.empty()) return values;
    if (table.records.size() == 1) {
        errors.push_back({header.line, "", "no rows below the header"});
        return values;
    }
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const auto& record = table.records[r];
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
            std::string value = column == kPowerOnText || column == kLabel
                                    ? record.fields[c]
                                    : Trimmed(record.fields[c]);
            if (auto refusal = ValueRefusal(column, value); !refusal.empty())
                errors.push_back({record.line, kColumnNames[column], refusal});
            Put(row, column, std::move(value));
        }
        values.rows.push_back(std::move(row));
    }
    FindDuplicates(values, errors);
    std::stable_sort(errors.begin(), errors.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    return values;
}

std::optional<std::string> ReadFleetFile(const std::filesystem::path& file, std::string& text) {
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
    if (row.powerOnText)
        if (auto message = PowerOnMessageOfText(*row.powerOnText))
            radio.Option.PowerOnMessage.Set(*message);
}

FleetAssignment::FleetAssignment(std::vector<FleetRow> rows)
    : rows_(std::move(rows)), taken_(rows_.size(), false) {}

void FleetAssignment::TakeDone(const FleetRow& written) {
    auto same = [&](const FleetRow& r) {
        return r.dtmfId.value_or("") == written.dtmfId.value_or("") &&
               r.fiveToneId.value_or("") == written.fiveToneId.value_or("") &&
               r.powerOnText.value_or("") == written.powerOnText.value_or("") &&
               r.label == written.label;
    };
    for (bool bound : {true, false})
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (taken_[i]) continue;
            if (bound ? !written.serial.empty() && rows_[i].serial == written.serial
                      : rows_[i].serial.empty() && same(rows_[i])) {
                taken_[i] = true;
                return;
            }
        }
}

std::optional<FleetRow> FleetAssignment::Take(const std::string& serial) {
    if (rows_.empty()) return FleetRow{};
    const bool named = Named(serial);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (taken_[i] || (named ? rows_[i].serial != serial : !rows_[i].serial.empty())) continue;
        taken_[i] = true;
        return rows_[i];
    }
    return std::nullopt;
}

bool FleetAssignment::Named(const std::string& serial) const {
    return !serial.empty() && std::any_of(rows_.begin(), rows_.end(),
                                          [&](const FleetRow& r) { return r.serial == serial; });
}

std::size_t FleetAssignment::FreeRows() const {
    if (rows_.empty()) return std::numeric_limits<std::size_t>::max();
    std::size_t free = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!taken_[i] && rows_[i].serial.empty()) ++free;
    return free;
}

}  // namespace tevra
