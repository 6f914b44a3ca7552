/*
 * Turns channel-table text (a CSV file or pasted spreadsheet lines) into channel records without
 * touching the configuration; ApplyChannelCsv later writes an import's result into one. ReadTable
 * parses the text and maps header names to field indices. RowReader then judges each data row
 * against the band limits in ProcessState, recording every adjustment or refusal in its
 * CsvRowReport. The file path accepts rows into a map keyed by channel number, where a later row
 * displaces an earlier one. The paste path keeps one result per line, so the caller can place it
 * on chosen list rows through PastedRecords.
 */
#include "core/interchange/channel_csv_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "core/data/files/record_io.h"
#include "core/data/workspace.h"
#include "core/editors/channel_edit.h"
#include "core/interchange/channel_columns.h"
#include "core/interchange/csv_text.h"

namespace tevra {
namespace {

using namespace channel_columns;

// Text for band-limit notes, "<low> - <high> MHz", built from the two limits in the units
// ProcessState keeps.
std::string Limits(int32_t low, int32_t high) {
    return FormatPlain(low) + " - " + FormatPlain(high) + " MHz";
}

// One row being read: its fields by column, and what it was told.
class RowReader {
public:
    // Holds references to the record, the column map and the state, so it must not outlive them.
    RowReader(const CsvRecord& record, const std::array<int, kColumns>& at,
              const ProcessState& state)
        : record_(record), at_(at), state_(state) {
        // Line, location and name are filled before any check, so even a refused row's report
        // identifies it.
        report.line = record.line;
        report.location = Field(kLocation);
        report.name = Field(kName);
    }

    std::string Field(Column c) const { return Trimmed(RawField(c)); }
    // Returns "" both for a column missing from the header (index -1) and for a row shorter than
    // the header.
    std::string RawField(Column c) const {
        int i = at_[c];
        if (i < 0 || static_cast<std::size_t>(i) >= record_.fields.size()) return {};
        return record_.fields[static_cast<std::size_t>(i)];
    }

    // The channel number of the row's location, or nothing (refused).
    std::optional<int> ChannelNumber() {
        auto text = Field(kLocation);
        // LocationChannel yields 0 for text it does not accept, which is what makes the row
        // refused here.
        if (int number = LocationChannel(text)) return number;
        return Refuse(CsvNote::BadLocation, text);
    }

    // The channel the row makes from `base`; nothing when refused.
    std::optional<UFreData> Channel(UFreData c) {
        // The checks short-circuit, so a row carries at most one refusal note, from the first
        // failing field. `c` is a copy, and the base channel is never altered.
        if (!Frequencies(c) || !Tones(c) || !Mode(c) || !Power(c) || !Skip(c)) return std::nullopt;
        // Name and Step only add notes and never refuse, so they run after the refusing checks.
        Name(c);
        Step(c);
        c.InUse = 1;
        // SqlMode is fitted to the choices allowed by the receive tone decoding and signalling
        // just set, keeping an inherited value only when it is still one of them.
        auto subset = SquelchSubset(DecodingToneType(c.RxToneType, c.TxToneType, c.Reverse != 0),
                                    c.Signalling != 0);
        c.SqlMode = static_cast<int16_t>(SquelchChoice(subset, c.SqlMode));
        return c;
    }

    CsvRowReport report;

private:
    // Returns nullopt_t so that methods returning an optional can `return Refuse(...)` directly.
    std::nullopt_t Refuse(CsvNote note, std::string v1 = {}, std::string v2 = {}) {
        report.refused = true;
        report.notes.push_back({note, std::move(v1), std::move(v2)});
        return std::nullopt;
    }
    // Same as Refuse, but for the checks that return bool.
    bool Refused(CsvNote note, std::string v1 = {}, std::string v2 = {}) {
        Refuse(note, std::move(v1), std::move(v2));
        return false;
    }
    // A note without refusal: the row is still taken, and counts as adjusted.
    void Adjust(CsvNote note, std::string v1 = {}, std::string v2 = {}) {
        report.notes.push_back({note, std::move(v1), std::move(v2)});
    }

    std::optional<FreFine> Number(Column c, std::string_view whenEmpty = {}) {
        auto text = Field(c);
        if (text.empty()) text = whenEmpty;
        if (auto fine = ParseFine(text)) return fine;
        std::string column(kColumnNames[c]);
        // A comma in an unparsable number gets its own note: "145,500" is reported as a decimal
        // comma rather than as "not a number".
        if (text.find(',') != std::string::npos) return Refuse(CsvNote::CommaDecimal, column, text);
        return Refuse(CsvNote::NotANumber, column, text);
    }

    bool Frequencies(UFreData& c) {
        auto rx = Number(kFrequency);
        if (!rx) return false;
        // Outside the band is refused here, where the editor would clamp.
        auto rxFit = FitRxFre(*rx, state_);
        if (rxFit.outOfBand)
            return Refused(CsvNote::RxOutOfBand, Field(kFrequency),
                           Limits(state_.RxLow, state_.RxHigh));
        FreUnits rxSet = rxFit.value;
        // The note fires when fitting moved the frequency, for example onto the band's raster.
        if (rxSet * kFinePerUnit != *rx) Adjust(CsvNote::RxAligned, FormatReceive(rxSet));
        auto duplex = Upper(Field(kDuplex));
        // Offsets are applied to the fitted receive frequency, not to the raw text.
        FreFine rxFine = rxSet * kFinePerUnit;
        FreFine tx = rxFine;
        c.TxInhibit = duplex == "OFF" ? 1 : 0;
        if (duplex == "+" || duplex == "-" || duplex == "SPLIT") {
            auto offset = Number(kOffset, "0");
            if (!offset) return false;
            // "+" and "-" add or subtract the offset; for SPLIT, Offset is the absolute transmit
            // frequency. Example: receive 145.000 with "-" and offset 0.600 gives transmit
            // 144.400. An empty Offset counts as 0.
            tx = duplex == "+" ? rxFine + *offset : duplex == "-" ? rxFine - *offset : *offset;
        } else if (!duplex.empty() && duplex != "OFF") {
            return Refused(CsvNote::UnknownDuplex, Field(kDuplex));
        }
        // With TxInhibit set, transmit stays equal to receive and the fitting below is skipped.
        FreUnits txSet = rxSet;
        // A channel that never transmits is not held to the transmit band.
        if (!c.TxInhibit) {
            auto txFit = FitTxFre(tx, state_);
            if (txFit.outOfBand)
                return Refused(CsvNote::TxOutOfBand, FormatPlain(RoundHalfEven(tx)),
                               Limits(state_.TxLow, state_.TxHigh));
            txSet = txFit.value;
            if (txSet * kFinePerUnit != tx) Adjust(CsvNote::TxAligned, FormatReceive(txSet));
        }
        // Direction and offset are stored from DeriveOffset on the two fitted frequencies, not
        // from the Duplex word, so a SPLIT row ends up stored as a direction and offset as well.
        auto offset = DeriveOffset(FormatReceive(rxSet), FormatReceive(txSet));
        c.RxFre.Set(FreTextToData(FormatReceive(rxSet)));
        c.OffsetDir = offset.direction;
        c.OffsetFre.Set(FreTextToData(offset.offsetText));
        return true;
    }

    std::optional<int> Ctcss(Column column) {
        auto text = Field(column);
        // An empty field falls back to the filler the writer puts in columns the tone mode does
        // not read.
        if (text.empty()) text = kDefaultCtcss;
        auto hz = ParseFine(text);
        if (hz) {
            for (int i = 0; i < kCtcssCount; ++i)
                if (ParseFine(CtcssText(i)) == hz) return i;
        }
        return Refuse(CsvNote::CtcssNotInList, text);
    }

    std::optional<int> Dcs(Column column) {
        auto text = Field(column);
        if (text.empty()) text = kDefaultDcs;
        // Accepts at most three octal digits, stored as their value: "023" becomes 19.
        bool octal = text.size() <= 3 && std::all_of(text.begin(), text.end(),
                                                     [](char c) { return c >= '0' && c <= '7'; });
        if (!octal) return Refuse(CsvNote::BadDcsCode, text);
        return std::stoi(text, nullptr, 8);
    }

    // The tone of one direction from `column`: kind 1 CTCSS, 2 DCS.
    bool SetTone(int kind, Column column, int16_t& type, int16_t& ctcssIndex, int16_t& dcsCode) {
        // The type is set even for kind 0, which leaves the tone index and code untouched.
        type = static_cast<int16_t>(kind);
        if (kind == 1) {
            auto i = Ctcss(column);
            if (!i) return false;
            ctcssIndex = static_cast<int16_t>(*i);
        } else if (kind == 2) {
            auto code = Dcs(column);
            if (!code) return false;
            dcsCode = static_cast<int16_t>(*code);
        }
        return true;
    }

    bool Tones(UFreData& c) {
        auto mode = Upper(Field(kTone));
        // Transmit and receive tone kinds.
        int tx = 0, rx = 0;
        if (mode == "TONE") {
            tx = 1;
        } else if (mode == "TSQL") {
            tx = rx = 1;
        } else if (mode == "DTCS") {
            tx = rx = 2;
        } else if (mode == "CROSS") {
            auto cross = Upper(Field(kCrossMode));
            if (cross.empty()) cross = "TONE->TONE";
            auto arrow = cross.find("->");
            auto kind = [](std::string_view s) {
                // After Upper, "TONE" is 1 and "DTCS" is 2. An empty side is 0 (no tone), and
                // anything else is -1. "->DTCS" thus gives no transmit tone and DCS on receive.
                return s == "TONE" ? 1 : s == "DTCS" ? 2 : s.empty() ? 0 : -1;
            };
            if (arrow != std::string::npos) {
                tx = kind(std::string_view(cross).substr(0, arrow));
                rx = kind(std::string_view(cross).substr(arrow + 2));
            }
            // A mode without an arrow, an unknown side, or two empty sides is refused.
            if (arrow == std::string::npos || tx < 0 || rx < 0 || (tx == 0 && rx == 0))
                return Refused(CsvNote::UnknownCrossMode, Field(kCrossMode));
        } else if (!mode.empty()) {
            return Refused(CsvNote::UnsupportedTone, Field(kTone));
        }
        auto polarity = Upper(Field(kDtcsPolarity));
        // The first letter is the transmit polarity and the second the receive one. R means
        // inverted, N normal. The check applies even when no DCS is used.
        if (polarity.empty()) polarity = "NN";
        auto flag = [](char p) { return p == 'R' ? 1 : p == 'N' ? 0 : -1; };
        if (polarity.size() != 2 || flag(polarity[0]) < 0 || flag(polarity[1]) < 0)
            return Refused(CsvNote::BadPolarity, Field(kDtcsPolarity));
        // ToneColumnsOf picks which columns hold each direction's tone for this mode and kinds,
        // matching what the writer fills.
        auto at = ToneColumnsOf(mode, tx, rx);
        if (!SetTone(tx, at.tx, c.TxToneType, c.TxCtcss, c.TxDcs) ||
            !SetTone(rx, at.rx, c.RxToneType, c.RxCtcss, c.RxDcs))
            return false;
        // Polarity is stored only for a direction that uses DCS.
        if (tx == 2) c.TxDcsInvert = static_cast<int16_t>(flag(polarity[0]));
        if (rx == 2) c.RxDcsInvert = static_cast<int16_t>(flag(polarity[1]));
        return true;
    }

    bool Mode(UFreData& c) {
        auto mode = Upper(Field(kMode));
        if (mode.empty() || mode == "FM") {
            // FM is BandWidth 0, or 1 when the comment carries k20KComment, the marker the writer
            // puts there for BandWidth 1.
            c.BandWidth = Upper(Field(kComment)).find(k20KComment) != std::string::npos ? 1 : 0;
        } else if (mode == "NFM") {
            c.BandWidth = 2;
        } else {
            return Refused(CsvNote::UnsupportedMode, Field(kMode));
        }
        return true;
    }

    bool Power(UFreData& c) {
        auto text = Upper(Field(kPower));
        if (text.empty()) text = kPowerWords[0];
        // A listed word maps to its index as TxPower; an empty field takes the first word.
        auto word = std::find(kPowerWords.begin(), kPowerWords.end(), text);
        if (word != kPowerWords.end()) {
            c.TxPower = static_cast<int16_t>(word - kPowerWords.begin());
            return true;
        }
        // Otherwise the field is read as watts with an optional trailing W.
        if (text.back() == 'W') text.pop_back();
        auto watts = ParseFine(text);
        if (!watts || *watts < 0) return Refused(CsvNote::BadPower, Field(kPower));
        // 3.5 W and more is High, from 1.0 W Middle, below Low.
        constexpr FreFine kWatt = kFinePerUnit * kUnitsPerMHz;
        c.TxPower = *watts >= 35 * kWatt / 10 ? 0 : *watts >= kWatt ? 1 : 2;
        return true;
    }

    bool Skip(UFreData& c) {
        auto skip = Upper(Field(kSkip));
        // "P" is accepted with a note but stored as not skipped; only "S" sets ScanSkip.
        if (skip == "P")
            Adjust(CsvNote::PrioritySkip);
        else if (!skip.empty() && skip != "S")
            return Refused(CsvNote::UnknownSkip, Field(kSkip));
        c.ScanSkip = skip == "S" ? 1 : 0;
        return true;
    }

    // Characters the name boxes refuse become "?", counting a UTF-8 sequence
    // as one character. One leading apostrophe is a spreadsheet's mark of text.
    void Name(UFreData& c) {
        auto text = std::string(UnmarkedCsvText(RawField(kName)));
        std::string name;
        bool replaced = false;
        std::size_t characters = 0;
        for (std::size_t i = 0; i < text.size(); ++characters) {
            auto byte = static_cast<unsigned char>(text[i]);
            // The length comes from the lead byte: 0xF0+ is 4, 0xE0+ is 3 and 0xC0+ is 2. ASCII
            // and stray continuation bytes are 1. A sequence cut short at the end simply ends the
            // loop.
            std::size_t length = byte < 0x80    ? 1
                                 : byte >= 0xF0 ? 4
                                 : byte >= 0xE0 ? 3
                                 : byte >= 0xC0 ? 2
                                                : 1;
            // Multi-byte characters are never accepted, so "Café" becomes "Caf?".
            bool shown = length == 1 && NameBoxAccepts(text[i]);
            // Only the first kNameBoxes characters are kept, but counting goes on so that NameCut
            // can tell a longer name.
            if (characters < kNameBoxes) {
                name += shown ? text[i] : '?';
                replaced = replaced || !shown;
            }
            i += length;
        }
        if (replaced) Adjust(CsvNote::NameReplaced, name);
        if (characters > kNameBoxes) Adjust(CsvNote::NameCut, name);
        c.ChName.Set(name);
    }

    // A step the band does not offer leaves the channel's step as it is.
    void Step(UFreData& c) {
        auto text = Field(kTStep);
        // An empty field keeps the step silently; only unparsable or unoffered text is noted.
        if (text.empty()) return;
        auto khz = ParseFine(text);
        auto list = StepList(state_.BandCode);
        for (std::size_t i = 0; khz && i < list.size(); ++i) {
            auto entry = list[i].substr(0, list[i].size() - 1);  // without "K"
            if (ParseFine(entry) == khz) {
                c.StepIndex = static_cast<int16_t>(i);
                return;
            }
        }
        // The note gives the text asked for and the step that stays.
        Adjust(CsvNote::StepNotOffered, text, std::string(StepText(state_.BandCode, c.StepIndex)));
    }

    const CsvRecord& record_;
    const std::array<int, kColumns>& at_;
    const ProcessState& state_;
};

// The header's columns (field index, -1 when missing) and the rows below it;
// an error when the text is no table or lacks a needed column.
struct ChannelTable {
    std::optional<CsvNoteAt> error;
    std::array<int, kColumns> at{};
    std::vector<CsvRecord> rows;
};

ChannelTable ReadTable(std::string_view text, char separator,
                       std::initializer_list<Column> needed) {
    ChannelTable result;
    auto table = ParseCsv(text, separator);
    if (table.error == CsvError::NotText) {
        result.error = CsvNoteAt{CsvNote::NotText, {}, {}};
        return result;
    }
    if (table.error == CsvError::UnbalancedQuote) {
        result.error = CsvNoteAt{CsvNote::UnbalancedQuote, std::to_string(table.errorLine), {}};
        return result;
    }
    if (table.records.empty()) {
        result.error = CsvNoteAt{CsvNote::FileEmpty, {}, {}};
        return result;
    }
    // Every column starts at -1, so RawField yields "" for columns the header lacks.
    result.at.fill(-1);
    const auto& header = table.records.front().fields;
    for (std::size_t i = 0; i < header.size(); ++i) {
        auto name = Trimmed(header[i]);
        for (std::size_t k = 0; k < kColumns; ++k)
            if (result.at[k] < 0 && name == kColumnNames[k]) result.at[k] = static_cast<int>(i);
    }
    // Only the first missing needed column is reported.
    for (Column column : needed) {
        if (result.at[column] >= 0) continue;
        result.error = CsvNoteAt{CsvNote::NoColumn, std::string(kColumnNames[column]), {}};
        return result;
    }
    // Rows are every record after the header. A header-only table gives no rows and no error.
    result.rows.assign(std::next(table.records.begin()), table.records.end());
    return result;
}

// The list row a pasted Location names: 0..199 or a row label; 0 for none.
int SourceRow(std::string_view location) {
    // Labelled rows (kChannelPA through kChannelVFO) are matched first; otherwise the text is read
    // as a channel number.
    for (int n = kChannelPA; n <= kChannelVFO; ++n)
        if (location == ChannelRowLabel(n)) return n;
    return LocationChannel(location);
}

}  // namespace

// Each channel comes from one accepted row, reported when adjusted.
int ChannelCsvImport::Imported() const {
    // `channels` holds both as-written and adjusted rows, so the adjusted ones are subtracted.
    // Reports contain only rows with notes, and a displaced row counts as replaced instead.
    return static_cast<int>(channels.size()) - Adjusted();
}

int ChannelCsvImport::Adjusted() const {
    // A report that is neither refused nor replaced belongs to a taken row with notes, that is, an
    // adjusted one.
    return static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                          [](const auto& r) { return !r.refused && !r.replaced; }));
}

int ChannelCsvImport::Refused() const {
    return static_cast<int>(
        std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.refused; }));
}

int ChannelCsvImport::Replaced() const {
    return static_cast<int>(
        std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.replaced; }));
}

ChannelCsvImport ReadChannelCsv(std::string_view text, const Configuration& conf,
                                const ProcessState& state, bool replace) {
    ChannelCsvImport result;
    result.replace = replace;
    // Location and Frequency are required; the other columns fall back to defaults or keep the
    // base channel's values.
    auto table = ReadTable(text, ',', {kLocation, kFrequency});
    if (table.error) {
        result.error = table.error;
        return result;
    }
    // Accepted rows by channel number, with the place of their report; a later
    // row takes the place of an earlier one, which is then reported.
    struct Accepted {
        UFreData channel;
        std::size_t row;
    };
    std::map<int, Accepted> accepted;
    std::vector<CsvRowReport> rows;
    for (const auto& record : table.rows) {
        RowReader row(record, table.at, state);
        std::optional<UFreData> channel;
        if (auto number = row.ChannelNumber()) {
            // Without `replace`, the row starts from the existing channel, so settings the layout
            // lacks survive. With `replace`, it starts from a new empty channel.
            const UFreData* existing = replace ? nullptr : FindChannel(conf, *number);
            channel = row.Channel(existing ? *existing : NewEmptyChannel(*number));
        }
        rows.push_back(std::move(row.report));
        if (!channel) continue;
        Accepted taken{*channel, rows.size() - 1};
        // The key is the built channel's ChNum, and the map's order gives `channels` its ascending
        // order.
        auto [earlier, first] = accepted.try_emplace(channel->ChNum, taken);
        if (first) continue;
        // Indexing `rows` is used rather than holding references, because push_back may
        // reallocate. The displaced row's report gets a note naming the later line, so it is
        // always kept below.
        auto& replaced = rows[earlier->second.row];
        replaced.replaced = true;
        replaced.notes.push_back({CsvNote::ReplacedByLater, std::to_string(record.line), {}});
        earlier->second = taken;
    }
    for (auto& row : rows)
        if (!row.notes.empty()) result.reports.push_back(std::move(row));
    for (const auto& [number, a] : accepted) result.channels.push_back(a.channel);
    return result;
}

ChannelCsvImport ReadChannelCsvFile(const std::filesystem::path& file, const Configuration& conf,
                                    const ProcessState& state, bool replace) {
    // The size and kind of file are checked before any open.
    auto refusal = InputRefusal(file, {kChannelCsvMaxBytes});
    std::string text;
    if (!refusal) {
        // Read no further than the limit, should the file grow meanwhile.
        errno = 0;
        std::ifstream in(file, std::ios::binary);
        // One byte over the limit is requested, so a file that grew after the check is still
        // caught as too large.
        text.resize(kChannelCsvMaxBytes + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        // errno was cleared before opening so that a failed open reports its own cause, with EIO
        // when none was set.
        if (!in.is_open() || in.bad())
            refusal = std::strerror(errno ? errno : EIO);
        else if (text.size() > kChannelCsvMaxBytes)
            refusal = "more than " + std::to_string(kChannelCsvMaxBytes) + " bytes";
    }
    if (refusal) {
        ChannelCsvImport failed;
        failed.replace = replace;
        failed.error = CsvNoteAt{CsvNote::FileUnreadable, *refusal, {}};
        return failed;
    }
    return ReadChannelCsv(text, conf, state, replace);
}

void ApplyChannelCsv(const ChannelCsvImport& import, Configuration& conf) {
    if (import.error) return;
    if (import.replace)
        for (int n = 1; n <= kMemoryChannels; ++n) DeleteChannel(conf, n);
    for (const auto& c : import.channels) {
        // An existing channel is overwritten in place; otherwise the channel is appended after the
        // current count.
        if (auto* entry = FindChannel(conf, c.ChNum)) {
            *entry = c;
            continue;
        }
        int count = ChannelCountOf(conf);
        conf.channels[static_cast<std::size_t>(count)] = c;
        conf.radio.ChannelCount = static_cast<int16_t>(count + 1);
    }
    // Run after all placements, so references to channels are repaired against the final set.
    FixChannelRefs(conf);
}

int PastedChannels::Taken() const {
    // Empty lines are not refused, so they count as taken too.
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const auto& r) { return !r.report.refused; }));
}

PastedChannels ReadPastedChannels(std::string_view text, const ProcessState& state) {
    PastedChannels result;
    // The header is the first line that is not blank.
    auto header = text.substr(std::min(text.find_first_not_of("\r\n"), text.size()));
    header = header.substr(0, header.find('\n'));
    const char separator = header.find('\t') != std::string_view::npos ? '\t' : ',';
    // Only Frequency is required, since pasted lines are placed by the caller.
    auto table = ReadTable(text, separator, {kFrequency});
    if (table.error) {
        result.error = table.error;
        return result;
    }
    for (const auto& record : table.rows) {
        RowReader reader(record, table.at, state);
        PastedRow row;
        row.source = SourceRow(reader.Field(kLocation));
        bool empty = true;
        // A line is empty when every field other than Location is blank. That is how the writer
        // emits a list row holding no channel, and it yields no channel and no refusal.
        for (std::size_t i = 0; i < record.fields.size(); ++i)
            if (static_cast<int>(i) != table.at[kLocation])
                empty = empty && Trimmed(record.fields[i]).empty();
        // The channel is built new on the row its Location names, or on 0 when none is named.
        if (!empty) row.channel = reader.Channel(NewEmptyChannel(row.source));
        row.report = std::move(reader.report);
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::vector<std::optional<UFreData>> PastedRecords(const PastedChannels& pasted,
                                                   const std::vector<int>& rows,
                                                   const Configuration& conf) {
    std::vector<std::optional<UFreData>> records;
    // Lines beyond the given rows, or rows beyond the lines, are ignored.
    for (std::size_t i = 0; i < pasted.rows.size() && i < rows.size(); ++i) {
        const auto& row = pasted.rows[i];
        const auto* current = FindChannel(conf, rows[i]);
        bool keep = row.report.refused || (!row.channel && rows[i] == kChannelVFO);
        // A kept row gives back its current channel, or nothing when it has none. Otherwise the
        // line's channel is used, which is nothing for an empty line.
        records.push_back(keep ? (current ? std::optional(*current) : std::nullopt) : row.channel);
    }
    return records;
}

std::string CsvImportSummary(const ChannelCsvImport& import) {
    return "imported " + std::to_string(import.Imported()) + ", adjusted " +
           std::to_string(import.Adjusted()) + ", refused " + std::to_string(import.Refused()) +
           ", replaced " + std::to_string(import.Replaced());
}

}  // namespace tevra
