#pragma once
// Pieces of the printed report, one builder per section (print_report*.cpp).
#include <string>
#include <vector>

#include "core/report/print_report.h"

namespace tevra {

// The words of the report in the current language.
struct ReportTexts {
    const Workspace& ws;
    std::string Other(int key) const;
    std::string Option(int key) const;
    std::string OnOff(bool on) const;  // other::kOn, kOff
};

inline ReportCell Cell(std::string text) {
    return {std::move(text), false};
}
inline ReportCell Legacy(std::string bytes) {
    return {std::move(bytes), true};
}
// A label and value pair of a list table.
inline ReportRow Pair(std::string label, ReportCell value) {
    return {Cell(std::move(label)), std::move(value)};
}
// Entry `index` of `texts`, the first one when out of range; empty for none.
std::string ItemOrFirst(const std::vector<std::string>& texts, int index);

std::vector<ReportTable> ChannelTables(const ReportTexts& t, PrintSection id);
std::vector<ReportTable> OptionTables(const ReportTexts& t);
std::vector<ReportTable> DtmfTables(const ReportTexts& t);
std::vector<ReportTable> AlertTables(const ReportTexts& t);
std::vector<ReportTable> Tone2Tables(const ReportTexts& t);
std::vector<ReportTable> Tone5Tables(const ReportTexts& t);
std::vector<ReportTable> BookTables(const ReportTexts& t);
std::vector<ReportTable> EmgTables(const ReportTexts& t);

}  // namespace tevra
