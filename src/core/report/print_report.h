#pragma once
// The printed report as plain data: which sections the user chose, and for
// each a title and tables of texts as the editors show them. The painter
// (src/print) lays these out on pages; the CLI and the print dialog share it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/workspace.h"

namespace tevra {

// The ten check boxes of the print selection, in their order.
enum class PrintSection { Channels, PaPb, Vfo, Options, Dtmf, Tone2, Tone5, Book, Emg, Alert };
inline constexpr int kPrintSections = 10;

struct PrintSectionInfo {
    PrintSection id;
    const char* cliName;  // the name `tevra-cli print --sections` takes
    int otherKey;         // caption of its check box and its report title
};
const std::array<PrintSectionInfo, kPrintSections>& PrintSectionInfos();

using PrintSelection = std::array<bool, kPrintSections>;
inline bool& Selected(PrintSelection& s, PrintSection id) {
    return s[static_cast<std::size_t>(id)];
}
bool AnySelected(const PrintSelection& s);
// A comma-separated list of section names; nullopt when a name is unknown.
std::optional<PrintSelection> ParsePrintSections(std::string_view list);

// A cell; `legacy` texts are fixed-text bytes in the radio's code page, the
// others UTF-8.
struct ReportCell {
    std::string text;
    bool legacy = false;
    bool operator==(const ReportCell&) const = default;
};
using ReportRow = std::vector<ReportCell>;

// A table with a header row, or (no headers) a list of label and value pairs.
// A header may hold "\n" for a second line.
struct ReportTable {
    std::string title;
    std::vector<std::string> headers;
    std::vector<ReportRow> rows;
};

struct ReportSection {
    PrintSection id;
    std::string title;
    std::vector<ReportTable> tables;
};

struct PrintReport {
    std::string title;
    std::vector<std::pair<std::string, std::string>> header;  // label, value
    std::vector<ReportSection> sections;                      // empty: nothing to print
};

// The report of the working data in the current language, stamped with
// `printedAt` (date and time as the caller formats them).
PrintReport BuildPrintReport(const Workspace& ws, const PrintSelection& selection,
                             const std::string& printedAt);

}  // namespace tevra
