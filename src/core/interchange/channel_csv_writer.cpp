/*
 * Writes the configuration's channels in the CSV column layout the reader accepts, either as a
 * comma-separated CSV file or as tab-separated text for chosen list rows. CsvFields turns one
 * channel into the layout's fields, picking the simplest tone mode that restores its tones and
 * filling columns the mode ignores with the reader's defaults. CsvLine joins those fields and pads
 * the trailing empty columns. The file form keeps only memory channels, ordered by number. The row
 * form keeps one line per requested row, even when that row has no channel.
 */
#include "core/interchange/channel_csv_writer.h"

#include <algorithm>

#include "core/data/workspace.h"
#include "core/editors/channel_edit.h"
#include "core/interchange/channel_columns.h"
#include "core/interchange/csv_text.h"

namespace tevra {
namespace {

using namespace channel_columns;

// The step's kHz with two decimals ("12.50"), from the list text "12.5K".
std::string StepKhz(int bandCode, int stepIndex) {
    auto text = StepText(bandCode, stepIndex);
    if (text.empty()) return {};
    // The trailing "K" is dropped before parsing; text that does not parse counts as 0 and gives
    // "0.00".
    auto fine = ParseFine(text.substr(0, text.size() - 1)).value_or(0);
    // The step is converted into hundredths of a kHz. "12.5K" gives 1250, written as "12" + "." +
    // "50". "6.25K" gives 625, that is "6.25".
    auto hundredths = RoundHalfAwayFromZero(fine) / (kUnitsPerMHz / 100);
    auto s = std::to_string(hundredths / 100) + ".";
    auto cents = hundredths % 100;
    return s + (cents < 10 ? "0" : "") + std::to_string(cents);
}

// Frequencies with six decimals, as the layout is usually written.
std::string Csv6(FreUnits f) {
    return FormatOffset(f) + "0";
}

// The simplest tone mode giving the channel's tones back: Tone, TSQL, DTCS,
// else Cross with its CrossMode; with the tone kinds of both directions.
struct ToneWords {
    std::string mode;
    std::string cross;
    int tx = 0;
    int rx = 0;
};

ToneWords ToneMode(const UFreData& c) {
    // Tone types other than 1 (CTCSS) and 2 (DCS) are written as no tone.
    int tx = c.TxToneType == 1 || c.TxToneType == 2 ? c.TxToneType : 0;
    int rx = c.RxToneType == 1 || c.RxToneType == 2 ? c.RxToneType : 0;
    if (tx == 0 && rx == 0) return {"", "", tx, rx};
    if (tx == 1 && rx == 0) return {"Tone", "", tx, rx};
    if (tx == 1 && rx == 1 && c.TxCtcss == c.RxCtcss) return {"TSQL", "", tx, rx};
    if (tx == 2 && rx == 2 && c.TxDcs == c.RxDcs) return {"DTCS", "", tx, rx};
    // Cross names each side as the reader reads it. DCS transmit with CTCSS receive gives
    // "DTCS->Tone", and receive-only CTCSS gives "->Tone".
    constexpr std::array<std::string_view, 3> kKind = {"", "Tone", "DTCS"};
    return {"Cross",
            std::string(kKind[static_cast<std::size_t>(tx)]) + "->" +
                std::string(kKind[static_cast<std::size_t>(rx)]),
            tx, rx};
}

// Name bytes above ASCII are not UTF-8 and are written as "?".
std::string NameText(const UFreData& c) {
    auto name = c.ChName.Value();
    for (auto& ch : name)
        if (static_cast<unsigned char>(ch) > 0x7E) ch = '?';
    return InertCsvText(name);
}

// The layout's fields of a channel, Location left to the caller.
std::array<std::string, kColumns> CsvFields(const UFreData& c, const ProcessState& state) {
    auto rx = StoredFrequencyUnits(c.RxFre.Raw()).value_or(0);
    auto offset = StoredFrequencyUnits(c.OffsetFre.Raw()).value_or(0);
    std::string duplex = c.TxInhibit ? "off" : c.OffsetDir == 1 ? "-" : c.OffsetDir == 2 ? "+" : "";
    // A simplex or inhibited channel writes a zero offset. SPLIT is never written; a channel is
    // always expressed as a direction and offset.
    if (duplex.empty() || duplex == "off") offset = 0;
    auto tone = ToneMode(c);
    std::string polarity{c.TxDcsInvert ? 'R' : 'N', c.RxDcsInvert ? 'R' : 'N'};
    // A column the mode does not read holds the filler.
    auto at = ToneColumnsOf(Upper(tone.mode), tone.tx, tone.rx);
    auto ctcss = [&](Column column) {
        if (at.tx != column && at.rx != column) return std::string(kDefaultCtcss);
        int i = at.rx == column ? c.RxCtcss : c.TxCtcss;
        // EntryOrFirst keeps an out-of-range stored index from reaching CtcssText.
        return std::string(CtcssText(EntryOrFirst(i, kCtcssCount)));
    };
    auto dcs = [&](Column column) {
        if (at.tx != column && at.rx != column) return std::string(kDefaultDcs);
        return DcsText(at.rx == column ? c.RxDcs : c.TxDcs);
    };
    // The order must follow the Column enum, because the array is indexed by column elsewhere.
    return {
        std::string(),
        NameText(c),
        Csv6(rx),
        duplex,
        Csv6(offset),
        tone.mode,
        ctcss(kRToneFreq),
        ctcss(kCToneFreq),
        dcs(kDtcsCode),
        polarity,
        dcs(kRxDtcsCode),
        tone.cross.empty() ? "Tone->Tone" : tone.cross,
        c.BandWidth == 0 || c.BandWidth == 1 ? "FM" : "NFM",
        StepKhz(state.BandCode, c.StepIndex),
        c.ScanSkip ? "S" : "",
        std::string(kPowerWatts[static_cast<std::size_t>(TxPowerEntry(c.TxPower))]),
        c.BandWidth == 1 ? std::string(k20KComment) : "",
    };
}

// One line of the layout; the columns after Comment (URCALL, RPT1CALL,
// RPT2CALL, DVCODE) stay empty.
std::string CsvLine(const std::array<std::string, kColumns>& fields, char separator,
                    std::string_view lineEnd) {
    std::string line;
    for (const auto& f : fields) line += CsvField(f, separator) + separator;
    // Each field is followed by a separator. Three more separators leave four empty fields after
    // Comment.
    return line + std::string(3, separator) + std::string(lineEnd);
}

}  // namespace

std::string WriteChannelCsv(const Configuration& conf, const ProcessState& state) {
    std::vector<const UFreData*> memory;
    for (int i = 0; i < ChannelCountOf(conf); ++i) {
        const auto& c = conf.channels[static_cast<std::size_t>(i)];
        // Only memory channels 1..kMemoryChannels are written; labelled rows are left out of the
        // file.
        if (c.ChNum >= 1 && c.ChNum <= kMemoryChannels) memory.push_back(&c);
    }
    std::sort(memory.begin(), memory.end(),
              [](const UFreData* a, const UFreData* b) { return a->ChNum < b->ChNum; });
    std::string text = Header(',') + "\r\n";
    for (const auto* c : memory) {
        auto fields = CsvFields(*c, state);
        // Location is zero-based: channel 1 is written as "0".
        fields[kLocation] = std::to_string(c->ChNum - 1);
        text += CsvLine(fields, ',', "\r\n");
    }
    return text;
}

std::string WriteChannelRowsText(const Configuration& conf, const std::vector<int>& rows,
                                 const ProcessState& state) {
    std::string text = Header('\t') + "\n";
    for (int row : rows) {
        const auto* c = FindChannel(conf, row);
        std::array<std::string, kColumns> fields{};
        // A row without a channel still gets a line, with every field empty except Location.
        if (c) fields = CsvFields(*c, state);
        fields[kLocation] =
            row <= kMemoryChannels ? std::to_string(row - 1) : std::string(ChannelRowLabel(row));
        text += CsvLine(fields, '\t', "\n");
    }
    return text;
}

std::optional<WriteFailure> WriteChannelCsvFile(const std::filesystem::path& file,
                                                const Configuration& conf,
                                                const ProcessState& state) {
    // The whole text is built before WriteFile is called.
    return WriteFile(Replacement(file, WriteChannelCsv(conf, state)));
}

}  // namespace tevra
