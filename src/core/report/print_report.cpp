/*
 * Builds the printable report as data: a title, a header with the printing time, model, data file
 * and band, then one section per chosen check box, each filled by that section's table builder.
 * Section ids, CLI names and caption keys come from one table in PrintSection order. Parsing and
 * building both walk that table, so sections always appear in that order, whatever order the user
 * typed them in.
 */
#include "core/report/print_report.h"

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/report/report_parts.h"

namespace tevra {
namespace {

using Builder = std::vector<ReportTable> (*)(const ReportTexts&);

std::vector<ReportTable> SectionTables(const ReportTexts& t, PrintSection id) {
    // Indexed by PrintSection value. The first three entries (Channels, PaPb, Vfo) are null and
    // fall through to ChannelTables, which filters the channels by section, so each row's position
    // must match the enum.
    static constexpr Builder kBuilders[] = {nullptr,    nullptr,     nullptr,     OptionTables,
                                            DtmfTables, Tone2Tables, Tone5Tables, BookTables,
                                            EmgTables,  AlertTables};
    const Builder build = kBuilders[static_cast<std::size_t>(id)];
    return build ? build(t) : ChannelTables(t, id);
}

}  // namespace

std::string ReportTexts::Other(int key) const {
    return LanguageText(ws.paths, ws.state, "OTHER", key);
}
std::string ReportTexts::Option(int key) const {
    return LanguageText(ws.paths, ws.state, "OPTION", key);
}
std::string ReportTexts::OnOff(bool on) const {
    return Other(on ? text::other::kOn : text::other::kOff);
}

std::string ItemOrFirst(const std::vector<std::string>& texts, int index) {
    if (texts.empty()) return {};
    // A negative or out-of-range index falls back to entry 0, so index 7 in a three-item list
    // gives texts[0], and a stored value outside the list prints as the first choice.
    return texts[index >= 0 && index < static_cast<int>(texts.size())
                     ? static_cast<std::size_t>(index)
                     : 0];
}

const std::array<PrintSectionInfo, kPrintSections>& PrintSectionInfos() {
    static const std::array<PrintSectionInfo, kPrintSections> infos = {{
        {PrintSection::Channels, "channels", text::other::kMemoryChannels},
        {PrintSection::PaPb, "pa-pb", text::other::kPaPbChannels},
        {PrintSection::Vfo, "vfo", text::other::kVfoChannel},
        {PrintSection::Options, "options", text::other::kTreeFunctionOptions},
        {PrintSection::Dtmf, "dtmf", text::other::kTreeDtmf},
        {PrintSection::Tone2, "2tone", text::other::kTreeTwoTone},
        {PrintSection::Tone5, "5tone", text::other::kTreeFiveTone},
        {PrintSection::Book, "book", text::other::kTreeCommuBook},
        {PrintSection::Emg, "emg", text::other::kTreeRadioInformation},
        {PrintSection::Alert, "alert", text::other::kAlarmTitle},
    }};
    return infos;
}

bool AnySelected(const PrintSelection& s) {
    for (bool on : s)
        if (on) return true;
    return false;
}

std::optional<PrintSelection> ParsePrintSections(std::string_view list) {
    PrintSelection selection{};
    // Splits on commas. An empty name, as in "dtmf,,book" or after a trailing comma, is skipped,
    // and naming a section twice selects it once. A single unknown name rejects the whole list.
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        bool known = name.empty();
        for (const auto& info : PrintSectionInfos())
            if (name == info.cliName) known = Selected(selection, info.id) = true;
        if (!known) return std::nullopt;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return selection;
}

PrintReport BuildPrintReport(const Workspace& ws, const PrintSelection& selection,
                             const std::string& printedAt) {
    const ReportTexts t{ws};
    PrintReport report;
    // With nothing selected the report stays fully empty, with no title or header, and its empty
    // sections mean there is nothing to print.
    if (!AnySelected(selection)) return report;
    report.title = t.Other(text::other::kReportTitle);
    report.header = {{t.Other(text::other::kReportPrinted), printedAt},
                     {t.Other(text::other::kModel), ws.state.ModelName},
                     {t.Other(text::other::kCaptionFile), ws.files.DataFileName},
                     {t.Other(text::other::kFrequencyBand), ws.state.BandText}};
    for (const auto& info : PrintSectionInfos()) {
        if (!selection[static_cast<std::size_t>(info.id)]) continue;
        report.sections.push_back({info.id, t.Other(info.otherKey), SectionTables(t, info.id)});
    }
    return report;
}

}  // namespace tevra
