/*
 * Reads and writes the shared channel table layout, holding each row to the channel editor's
 * checks. ReadTable parses the text and finds each column by its header name. RowReader turns one
 * record into a UFreData and notes what it adjusted or why it refused the row. ReadChannelCsv
 * keeps the accepted channels by number, with a later row replacing an earlier one, and
 * ApplyChannelCsv puts them into the Configuration. Writing goes through CsvFields and CsvLine
 * under Header, the clipboard form uses tabs, and every note is an enumerator with two values
 * rendered through kCsvNoteEnglish.
 */
#include "core/interchange/channel_csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "core/app/program_paths.h"
#include "core/data/files/record_io.h"
#include "core/data/workspace.h"
#include "core/editors/channel_edit.h"
#include "core/interchange/csv_text.h"

namespace tevra {
namespace {

// Same order as kColumnNames and the first seventeen names of kChannelCsvHeader: CsvFields returns
// fields in this order and CsvLine writes them as they come under the header, while ReadTable
// finds each column by its name.
enum Column {
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kTone,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment,
    kColumns
};

constexpr std::array<std::string_view, kColumns> kColumnNames = {
    "Location",  "Name",      "Frequency", "Duplex",       "Offset",     "Tone",
    "rToneFreq", "cToneFreq", "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
    "Mode",      "TStep",     "Skip",      "Power",        "Comment"};

// The layout's fillers: an empty tone field reads as them, an unused one is
// written as them.
constexpr std::string_view kDefaultCtcss = "88.5";
constexpr std::string_view kDefaultDcs = "023";

// Indexed by TxPower, 0 High, 1 Middle and 2 Low; the writer gives watts, and the reader takes
// either form.
constexpr std::array<std::string_view, 3> kPowerWatts = {"5.0W", "2.0W", "0.5W"};
constexpr std::array<std::string_view, 3> kPowerWords = {"HIGH", "MIDDLE", "LOW"};
// An FM channel with this in its Comment, in any case, reads as BandWidth 1, and a BandWidth 1
// channel is written with it, so the 20K width survives a round trip.
constexpr std::string_view k20KComment = "20K";

// Only ASCII letters change; the bytes of UTF-8 sequences pass through as they are.
std::string Upper(std::string_view text) {
    std::string s(text);
    for (auto& c : s) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return s;
}

std::string Trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The editor's warning about a frequency outside the band means refusal here.
class WarningSeen : public Prompt {
public:
    // Records that the check prompted and answers Ok without showing anything; callers clear seen
    // before each check and treat it being set as out of band.
    Answer Ask(const std::string&, Buttons, Icon, const std::string&) override {
        seen = true;
        return Answer::Ok;
    }
    bool seen = false;
};

// Spreadsheets evaluate a cell starting with one of these; an apostrophe in
// front keeps it text, and a name starting with an apostrophe gets one more,
// so that taking one off on reading gives every name back.
constexpr std::string_view kFormulaStarts = "=+-@'";

// The columns that carry the tones of a row, by the kind of each direction
// (0 none, 1 CTCSS, 2 DCS) and the tone mode; TSQL and DTCS carry both
// directions in one column. kColumns: the direction has no tone.
struct ToneColumns {
    Column tx = kColumns;
    Column rx = kColumns;
};

// A direction of kind 0 stays at kColumns, which SetTone never reads.
ToneColumns ToneColumnsOf(std::string_view upperMode, int tx, int rx) {
    const bool shared = upperMode == "TSQL" || upperMode == "DTCS";
    ToneColumns at;
    if (tx == 1) at.tx = shared ? kCToneFreq : kRToneFreq;
    if (tx == 2) at.tx = kDtcsCode;
    if (rx == 1) at.rx = kCToneFreq;
    if (rx == 2) at.rx = shared ? kDtcsCode : kRxDtcsCode;
    return at;
}

// The band limits shown in a refusal note, both formatted with FormatPlain.
std::string Limits(int32_t low, int32_t high) {
    return FormatPlain(low) + " - " + FormatPlain(high) + " MHz";
}

// The channel number of a Location 0..199, else 0.
int LocationChannel(std::string_view text) {
    bool digits =
        !text.empty() && text.size() <= 3 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Location is zero-based: "0" gives channel 1, and anything that is not one to three digits
    // below kMemoryChannels gives 0.
    int location = digits ? std::stoi(std::string(text)) : -1;
    return location >= 0 && location < kMemoryChannels ? location + 1 : 0;
}

// One row being read: its fields by column, and what it was told.
class RowReader {
public:
    // Keeps references to the record and the column map, so a reader must not outlive them. ctx_
    // is declared after paths_ and warnings_, so both exist when the check context is built. The
    // location and name go into the report at once, so even a refused row is named.
    RowReader(const CsvRecord& record, const std::array<int, kColumns>& at,
              const ProcessState& state)
        : record_(record), at_(at), state_(state), ctx_{state, paths_, warnings_} {
        report.line = record.line;
        report.location = Field(kLocation);
        report.name = Field(kName);
    }

    std::string Field(Column c) const { return Trimmed(RawField(c)); }
    // A column missing from the header (-1), or a record shorter than the header, reads as empty.
    std::string RawField(Column c) const {
        int i = at_[c];
        if (i < 0 || static_cast<std::size_t>(i) >= record_.fields.size()) return {};
        return record_.fields[static_cast<std::size_t>(i)];
    }

    // The channel number of the row's location, or nothing (refused).
    std::optional<int> ChannelNumber() {
        auto text = Field(kLocation);
        // When the mapping fails, a BadLocation note with the text is added and the row is marked
        // refused.
        if (int number = LocationChannel(text)) return number;
        return Refuse(CsvNote::BadLocation, text);
    }

    // The channel the row makes from `base`; nothing when refused.
    std::optional<UFreData> Channel(UFreData c) {
        // The checks run in this order and the first refusal stops the row, so a row gets at most
        // one refusal note; Name and Step only adjust. The squelch choice is then fitted to the
        // subset the new tones and signalling allow.
        if (!Frequencies(c) || !Tones(c) || !Mode(c) || !Power(c) || !Skip(c)) return std::nullopt;
        Name(c);
        Step(c);
        c.InUse = 1;
        auto subset = SquelchSubset(DecodingToneType(c.RxToneType, c.TxToneType, c.Reverse != 0),
                                    c.Signalling != 0);
        c.SqlMode = static_cast<int16_t>(SquelchChoice(subset, c.SqlMode));
        return c;
    }

    CsvRowReport report;

private:
    // Returning nullopt lets a check that returns an optional end with return Refuse(...); Refused
    // is the bool form.
    std::nullopt_t Refuse(CsvNote note, std::string v1 = {}, std::string v2 = {}) {
        report.refused = true;
        report.notes.push_back({note, std::move(v1), std::move(v2)});
        return std::nullopt;
    }
    bool Refused(CsvNote note, std::string v1 = {}, std::string v2 = {}) {
        Refuse(note, std::move(v1), std::move(v2));
        return false;
    }
    // A note on an accepted row, which then counts as adjusted.
    void Adjust(CsvNote note, std::string v1 = {}, std::string v2 = {}) {
        report.notes.push_back({note, std::move(v1), std::move(v2)});
    }

    // whenEmpty stands in for an empty field. A comma in the text gives the comma-decimal note
    // instead of the plain not-a-number one, as for "145,500".
    std::optional<FreFine> Number(Column c, std::string_view whenEmpty = {}) {
        auto text = Field(c);
        if (text.empty()) text = whenEmpty;
        if (auto fine = ParseFine(text)) return fine;
        std::string column(kColumnNames[c]);
        if (text.find(',') != std::string::npos) return Refuse(CsvNote::CommaDecimal, column, text);
        return Refuse(CsvNote::NotANumber, column, text);
    }

    bool Frequencies(UFreData& c) {
        auto rx = Number(kFrequency);
        if (!rx) return false;
        // The prompt is the only sign of an out-of-band frequency, so the flag is cleared before
        // the check.
        warnings_.seen = false;
        FreUnits rxSet = CheckRxFre(*rx, ctx_);
        if (warnings_.seen)
            return Refused(CsvNote::RxOutOfBand, Field(kFrequency),
                           Limits(state_.RxLow, state_.RxHigh));
        // CheckRxFre returns units; when those units times kFinePerUnit differ from the parsed
        // value, the frequency was moved onto the raster and the row is noted.
        if (rxSet * kFinePerUnit != *rx) Adjust(CsvNote::RxAligned, FormatReceive(rxSet));
        auto duplex = Upper(Field(kDuplex));
        FreFine rxFine = rxSet * kFinePerUnit;
        // The transmit frequency starts from the aligned receive frequency, not the one in the
        // field.
        FreFine tx = rxFine;
        c.TxInhibit = duplex == "OFF" ? 1 : 0;
        if (duplex == "+" || duplex == "-" || duplex == "SPLIT") {
            auto offset = Number(kOffset, "0");
            if (!offset) return false;
            // + adds the offset, - subtracts it, and split takes Offset as the transmit frequency
            // itself: receive 145.000 with - and 0.600 gives 144.400. An empty Offset counts as 0.
            tx = duplex == "+" ? rxFine + *offset : duplex == "-" ? rxFine - *offset : *offset;
        } else if (!duplex.empty() && duplex != "OFF") {
            return Refused(CsvNote::UnknownDuplex, Field(kDuplex));
        }
        FreUnits txSet = rxSet;
        // A channel that never transmits is not held to the transmit band.
        if (!c.TxInhibit) {
            warnings_.seen = false;
            txSet = CheckTxFre(tx, ctx_);
            if (warnings_.seen)
                return Refused(CsvNote::TxOutOfBand, FormatPlain(RoundHalfEven(tx)),
                               Limits(state_.TxLow, state_.TxHigh));
            if (txSet * kFinePerUnit != tx) Adjust(CsvNote::TxAligned, FormatReceive(txSet));
        }
        // The channel stores the receive frequency with a direction and offset derived from the
        // texts of both aligned frequencies.
        auto offset = DeriveOffset(FormatReceive(rxSet), FormatReceive(txSet));
        c.RxFre.Set(FreTextToData(FormatReceive(rxSet)));
        c.OffsetDir = offset.direction;
        c.OffsetFre.Set(FreTextToData(offset.offsetText));
        return true;
    }

    std::optional<int> Ctcss(Column column) {
        auto text = Field(column);
        // An empty field takes the same filler the writer puts in unused columns.
        if (text.empty()) text = kDefaultCtcss;
        auto hz = ParseFine(text);
        if (hz) {
            // Matched by value against the radio's list, so "88.50" finds the same index as
            // "88.5"; a tone not in the list is refused.
            for (int i = 0; i < kCtcssCount; ++i)
                if (ParseFine(CtcssText(i)) == hz) return i;
        }
        return Refuse(CsvNote::CtcssNotInList, text);
    }

    std::optional<int> Dcs(Column column) {
        auto text = Field(column);
        if (text.empty()) text = kDefaultDcs;
        // Up to three octal digits, parsed in base 8: "023" gives 19, and "8" is refused.
        bool octal = text.size() <= 3 && std::all_of(text.begin(), text.end(),
                                                     [](char c) { return c >= '0' && c <= '7'; });
        if (!octal) return Refuse(CsvNote::BadDcsCode, text);
        return std::stoi(text, nullptr, 8);
    }

    // The tone of one direction from `column`: kind 1 CTCSS, 2 DCS.
    bool SetTone(int kind, Column column, int16_t& type, int16_t& ctcssIndex, int16_t& dcsCode) {
        // The type is set even for kind 0; the CTCSS index and DCS code are then left untouched.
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
        // TONE sends CTCSS only, while TSQL and DTCS use one tone both ways; an empty mode means
        // no tones, and any other word is refused.
        if (mode == "TONE") {
            tx = 1;
        } else if (mode == "TSQL") {
            tx = rx = 1;
        } else if (mode == "DTCS") {
            tx = rx = 2;
        } else if (mode == "CROSS") {
            // An empty CrossMode stands for Tone->Tone. Either side may be empty, as in "->DTCS"
            // for decoding only, but not both, and a word other than Tone or DTCS is refused.
            auto cross = Upper(Field(kCrossMode));
            if (cross.empty()) cross = "TONE->TONE";
            auto arrow = cross.find("->");
            auto kind = [](std::string_view s) {
                return s == "TONE" ? 1 : s == "DTCS" ? 2 : s.empty() ? 0 : -1;
            };
            if (arrow != std::string::npos) {
                tx = kind(std::string_view(cross).substr(0, arrow));
                rx = kind(std::string_view(cross).substr(arrow + 2));
            }
            if (arrow == std::string::npos || tx < 0 || rx < 0 || (tx == 0 && rx == 0))
                return Refused(CsvNote::UnknownCrossMode, Field(kCrossMode));
        } else if (!mode.empty()) {
            return Refused(CsvNote::UnsupportedTone, Field(kTone));
        }
        auto polarity = Upper(Field(kDtcsPolarity));
        // Polarity is checked on every row, even one without DCS; its first letter is for transmit
        // and the second for receive.
        if (polarity.empty()) polarity = "NN";
        auto flag = [](char p) { return p == 'R' ? 1 : p == 'N' ? 0 : -1; };
        if (polarity.size() != 2 || flag(polarity[0]) < 0 || flag(polarity[1]) < 0)
            return Refused(CsvNote::BadPolarity, Field(kDtcsPolarity));
        auto at = ToneColumnsOf(mode, tx, rx);
        // The transmit tone is read before the receive tone, so a row with both wrong is refused
        // for its transmit column.
        if (!SetTone(tx, at.tx, c.TxToneType, c.TxCtcss, c.TxDcs) ||
            !SetTone(rx, at.rx, c.RxToneType, c.RxCtcss, c.RxDcs))
            return false;
        if (tx == 2) c.TxDcsInvert = static_cast<int16_t>(flag(polarity[0]));
        if (rx == 2) c.RxDcsInvert = static_cast<int16_t>(flag(polarity[1]));
        return true;
    }

    bool Mode(UFreData& c) {
        auto mode = Upper(Field(kMode));
        if (mode.empty() || mode == "FM") {
            // BandWidth 1 (20K) only when the Comment holds 20K; otherwise plain FM is 0 and NFM
            // is 2.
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
        // An empty power reads as High.
        if (text.empty()) text = kPowerWords[0];
        auto word = std::find(kPowerWords.begin(), kPowerWords.end(), text);
        if (word != kPowerWords.end()) {
            c.TxPower = static_cast<int16_t>(word - kPowerWords.begin());
            return true;
        }
        // A trailing W is dropped, so "2.0W" and "2" both parse as watts.
        if (text.back() == 'W') text.pop_back();
        auto watts = ParseFine(text);
        if (!watts || *watts < 0) return Refused(CsvNote::BadPower, Field(kPower));
        // 3.5 W and more is High, from 1.0 W Middle, below Low.
        constexpr FreFine kWatt = kFinePerUnit * kUnitsPerMHz;
        // 5.0 gives High (0), 2.0 gives Middle (1) and 0.5 gives Low (2).
        c.TxPower = *watts >= 35 * kWatt / 10 ? 0 : *watts >= kWatt ? 1 : 2;
        return true;
    }

    bool Skip(UFreData& c) {
        auto skip = Upper(Field(kSkip));
        // S sets scan skip; P is taken as no skip with a note; anything else that is not empty is
        // refused.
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
        // The untrimmed field keeps the name's leading and trailing spaces.
        auto text = RawField(kName);
        if (text.starts_with('\'')) text.erase(0, 1);
        std::string name;
        bool replaced = false;
        std::size_t characters = 0;
        for (std::size_t i = 0; i < text.size(); ++characters) {
            auto byte = static_cast<unsigned char>(text[i]);
            // The length follows the lead byte only, and a stray continuation byte counts as one
            // character; every multi-byte sequence becomes a single "?".
            std::size_t length = byte < 0x80    ? 1
                                 : byte >= 0xF0 ? 4
                                 : byte >= 0xE0 ? 3
                                 : byte >= 0xC0 ? 2
                                                : 1;
            bool shown = length == 1 && NameBoxAccepts(text[i]);
            // Characters past kNameBoxes are counted but dropped. The notes carry the name as
            // stored: a name with é becomes "Caf?" with a NameReplaced note.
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
        if (text.empty()) return;
        auto khz = ParseFine(text);
        auto list = StepList(state_.BandCode);
        for (std::size_t i = 0; khz && i < list.size(); ++i) {
            // List entries end in "K", as in "12.5K", and are compared with the field by value.
            auto entry = list[i].substr(0, list[i].size() - 1);  // without "K"
            if (ParseFine(entry) == khz) {
                c.StepIndex = static_cast<int16_t>(i);
                return;
            }
        }
        // The note gives the step the channel keeps, taken from its current StepIndex.
        Adjust(CsvNote::StepNotOffered, text, std::string(StepText(state_.BandCode, c.StepIndex)));
    }

    const CsvRecord& record_;
    const std::array<int, kColumns>& at_;
    const ProcessState& state_;
    ProgramPaths paths_;
    WarningSeen warnings_;
    FreCheckContext ctx_;
};

// The step's kHz with two decimals ("12.50"), from the list text "12.5K".
std::string StepKhz(int bandCode, int stepIndex) {
    auto text = StepText(bandCode, stepIndex);
    if (text.empty()) return {};
    // A list entry "12.5K" gives 1250 hundredths, split into 12 and 50 as "12.50", and "5K" gives
    // "5.00"; an empty entry gives an empty text.
    auto fine = ParseFine(text.substr(0, text.size() - 1)).value_or(0);
    auto hundredths = RoundHalfAwayFromZero(fine) / (kUnitsPerMHz / 100);
    auto s = std::to_string(hundredths / 100) + ".";
    auto cents = hundredths % 100;
    return s + (cents < 10 ? "0" : "") + std::to_string(cents);
}

// Frequencies with six decimals, as the layout is usually written.
std::string Csv6(FreUnits f) {
    // FormatOffset's text with one zero appended gives the six decimals.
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
    // Tone types other than 1 and 2 count as none.
    int tx = c.TxToneType == 1 || c.TxToneType == 2 ? c.TxToneType : 0;
    int rx = c.RxToneType == 1 || c.RxToneType == 2 ? c.RxToneType : 0;
    if (tx == 0 && rx == 0) return {"", "", tx, rx};
    if (tx == 1 && rx == 0) return {"Tone", "", tx, rx};
    // TSQL and DTCS need the same code both ways, since each carries both directions in one
    // column. Anything else is Cross: CTCSS out and DCS in gives Tone->DTCS, and decoding CTCSS
    // only gives ->Tone.
    if (tx == 1 && rx == 1 && c.TxCtcss == c.RxCtcss) return {"TSQL", "", tx, rx};
    if (tx == 2 && rx == 2 && c.TxDcs == c.RxDcs) return {"DTCS", "", tx, rx};
    constexpr std::array<std::string_view, 3> kKind = {"", "Tone", "DTCS"};
    return {"Cross",
            std::string(kKind[static_cast<std::size_t>(tx)]) + "->" +
                std::string(kKind[static_cast<std::size_t>(rx)]),
            tx, rx};
}

// Name bytes outside printable ASCII are not UTF-8 and are written as "?".
std::string NameText(const UFreData& c) {
    auto name = c.ChName.Value();
    for (auto& ch : name)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E)
            ch = '?';
    // A name starting with one of kFormulaStarts gets an apostrophe in front, which Name removes
    // on reading: "=A" is written as "'=A".
    if (!name.empty() && kFormulaStarts.find(name.front()) != std::string::npos)
        name.insert(0, 1, '\'');
    return name;
}

// The layout's fields of a channel, Location left to the caller.
std::array<std::string, kColumns> CsvFields(const UFreData& c, const ProcessState& state) {
    // A stored frequency that does not decode is written as 0.
    auto rx = StoredFrequencyUnits(c.RxFre.Raw()).value_or(0);
    auto offset = StoredFrequencyUnits(c.OffsetFre.Raw()).value_or(0);
    // OffsetDir 1 writes -, and 2 writes +. No direction, or transmit off, writes an offset of 0.
    std::string duplex = c.TxInhibit ? "off" : c.OffsetDir == 1 ? "-" : c.OffsetDir == 2 ? "+" : "";
    if (duplex.empty() || duplex == "off") offset = 0;
    auto tone = ToneMode(c);
    std::string polarity{c.TxDcsInvert ? 'R' : 'N', c.RxDcsInvert ? 'R' : 'N'};
    // A column the mode does not read holds the filler.
    auto at = ToneColumnsOf(Upper(tone.mode), tone.tx, tone.rx);
    auto ctcss = [&](Column column) {
        if (at.tx != column && at.rx != column) return std::string(kDefaultCtcss);
        int i = at.rx == column ? c.RxCtcss : c.TxCtcss;
        return std::string(CtcssText(EntryOrFirst(i, kCtcssCount)));
    };
    auto dcs = [&](Column column) {
        if (at.tx != column && at.rx != column) return std::string(kDefaultDcs);
        return DcsText(at.rx == column ? c.RxDcs : c.TxDcs);
    };
    // A mode other than Cross writes Tone->Tone in CrossMode, which the reader ignores outside
    // Cross.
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
    // Each field is followed by the separator, and three more close the line, so 17 fields give 21
    // columns with DVCODE empty at the end, as the header has.
    for (const auto& f : fields) line += CsvField(f, separator) + separator;
    return line + std::string(3, separator) + std::string(lineEnd);
}

std::string Header(char separator) {
    std::string header(kChannelCsvHeader);
    std::replace(header.begin(), header.end(), ',', separator);
    return header;
}

// The header's columns (field index, -1 when missing) and the rows below it;
// an error when the text is no table or lacks a needed column.
struct ChannelTable {
    // at holds the header's field index for each column, -1 when the column is missing.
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
    // The first occurrence of a name wins; names are compared exactly after trimming, so case
    // matters.
    result.at.fill(-1);
    const auto& header = table.records.front().fields;
    for (std::size_t i = 0; i < header.size(); ++i) {
        auto name = Trimmed(header[i]);
        for (std::size_t k = 0; k < kColumns; ++k)
            if (result.at[k] < 0 && name == kColumnNames[k]) result.at[k] = static_cast<int>(i);
    }
    // The first needed column that is missing, in the order given, is named in the error.
    for (Column column : needed) {
        if (result.at[column] >= 0) continue;
        result.error = CsvNoteAt{CsvNote::NoColumn, std::string(kColumnNames[column]), {}};
        return result;
    }
    // The rows keep their CsvRecord line numbers for the reports.
    result.rows.assign(std::next(table.records.begin()), table.records.end());
    return result;
}

// The length of the well-formed UTF-8 sequence `text` starts with; 0 when
// it starts with none (overlong forms and surrogates included).
std::size_t Utf8Length(std::string_view text) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Lead bytes C0, C1 and F5 and above are never valid. The second byte's range is narrowed for
    // E0 and F0 (no overlong forms), ED (no surrogates) and F4 (nothing past U+10FFFF); a sequence
    // cut off by the end of the text gives 0. The text must not be empty.
    const auto lead = at(0);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || length > text.size()) return 0;
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (length > 1 && (at(1) < low || at(1) > high)) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return length;
}

std::string Escaped(std::string_view bytes) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string text;
    for (char byte : bytes) {
        auto b = static_cast<unsigned char>(byte);
        // Each byte becomes \xNN in lower-case hex, so a tab is \x09.
        text += std::string("\\x") + kHex[b >> 4] + kHex[b & 0xF];
    }
    return text;
}

// The list row a pasted Location names: 0..199 or a row label; 0 for none.
int SourceRow(std::string_view location) {
    // Row labels are matched before numbers, so a pasted label maps to its own row; otherwise the
    // Location number is used, and 0 when it is neither.
    for (int n = kChannelPA; n <= kChannelVFO; ++n)
        if (location == ChannelRowLabel(n)) return n;
    return LocationChannel(location);
}

}  // namespace

// Each channel comes from one accepted row, reported when adjusted.
int ChannelCsvImport::Imported() const {
    // Reports hold only rows with notes, and an accepted channel's row is never replaced, so
    // Adjusted counts the channels that came with notes and Imported counts the rest: ten
    // channels, three of them noted, give imported 7 and adjusted 3.
    return static_cast<int>(channels.size()) - Adjusted();
}

int ChannelCsvImport::Adjusted() const {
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

// Needs the Location and Frequency columns. Without replace, a row starts from the existing
// channel of that number, so what the row does not set, such as an empty step or the signalling,
// stays as it was.
ChannelCsvImport ReadChannelCsv(std::string_view text, const Configuration& conf,
                                const ProcessState& state, bool replace) {
    ChannelCsvImport result;
    result.replace = replace;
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
            // With replace every row starts from an empty channel, since ApplyChannelCsv clears
            // the memory first.
            const UFreData* existing = replace ? nullptr : FindChannel(conf, *number);
            channel = row.Channel(existing ? *existing : NewEmptyChannel(*number));
        }
        rows.push_back(std::move(row.report));
        if (!channel) continue;
        Accepted taken{*channel, rows.size() - 1};
        // try_emplace keeps the first row for a number; a later row overwrites the entry and marks
        // the earlier row's report replaced, naming the later line.
        auto [earlier, first] = accepted.try_emplace(channel->ChNum, taken);
        if (first) continue;
        auto& replaced = rows[earlier->second.row];
        replaced.replaced = true;
        replaced.notes.push_back({CsvNote::ReplacedByLater, std::to_string(record.line), {}});
        earlier->second = taken;
    }
    // Only rows with notes are reported, and the map hands the channels out in order of number.
    for (auto& row : rows)
        if (!row.notes.empty()) result.reports.push_back(std::move(row));
    for (const auto& [number, a] : accepted) result.channels.push_back(a.channel);
    return result;
}

ChannelCsvImport ReadChannelCsvFile(const std::filesystem::path& file, const Configuration& conf,
                                    const ProcessState& state, bool replace) {
    auto refusal = InputRefusal(file, {kChannelCsvMaxBytes});
    std::string text;
    if (!refusal) {
        // Read no further than the limit, should the file grow meanwhile.
        errno = 0;
        std::ifstream in(file, std::ios::binary);
        // Reading one byte past the limit reveals a file that grew beyond it after InputRefusal.
        text.resize(kChannelCsvMaxBytes + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        // strerror reports the errno left by opening or reading, which was cleared just before,
        // and EIO when none was set.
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
    // Replace clears every memory channel before the imported ones go in.
    if (import.replace)
        for (int n = 1; n <= kMemoryChannels; ++n) DeleteChannel(conf, n);
    for (const auto& c : import.channels) {
        // A channel with that number is overwritten in place; otherwise the channel is appended
        // after the last entry and the count raised. FixChannelRefs then runs once over the
        // result.
        if (auto* entry = FindChannel(conf, c.ChNum)) {
            *entry = c;
            continue;
        }
        int count = ChannelCountOf(conf);
        conf.channels[static_cast<std::size_t>(count)] = c;
        conf.radio.ChannelCount = static_cast<int16_t>(count + 1);
    }
    FixChannelRefs(conf);
}

std::string WriteChannelCsv(const Configuration& conf, const ProcessState& state) {
    std::vector<const UFreData*> memory;
    // Only memory channels 1..kMemoryChannels are written, sorted by number, each with a Location
    // one less than its channel number.
    for (int i = 0; i < ChannelCountOf(conf); ++i) {
        const auto& c = conf.channels[static_cast<std::size_t>(i)];
        if (c.ChNum >= 1 && c.ChNum <= kMemoryChannels) memory.push_back(&c);
    }
    std::sort(memory.begin(), memory.end(),
              [](const UFreData* a, const UFreData* b) { return a->ChNum < b->ChNum; });
    std::string text = Header(',') + "\r\n";
    for (const auto* c : memory) {
        auto fields = CsvFields(*c, state);
        fields[kLocation] = std::to_string(c->ChNum - 1);
        text += CsvLine(fields, ',', "\r\n");
    }
    return text;
}

std::string WriteChannelRowsText(const Configuration& conf, const std::vector<int>& rows,
                                 const ProcessState& state) {
    // Tab-separated with LF endings. A row with no channel still gets its Location, so pasting
    // lands on the same rows; rows past memory are written by their label, which SourceRow reads
    // back.
    std::string text = Header('\t') + "\n";
    for (int row : rows) {
        const auto* c = FindChannel(conf, row);
        std::array<std::string, kColumns> fields{};
        if (c) fields = CsvFields(*c, state);
        fields[kLocation] =
            row <= kMemoryChannels ? std::to_string(row - 1) : std::string(ChannelRowLabel(row));
        text += CsvLine(fields, '\t', "\n");
    }
    return text;
}

// Counts the pasted rows that were not refused, blank rows included.
int PastedChannels::Taken() const {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const auto& r) { return !r.report.refused; }));
}

PastedChannels ReadPastedChannels(std::string_view text, const ProcessState& state) {
    PastedChannels result;
    // The header is the first line that is not blank.
    auto header = text.substr(std::min(text.find_first_not_of("\r\n"), text.size()));
    // An all-blank text leaves an empty header through the std::min clamp; otherwise the header is
    // the first non-blank line up to its newline.
    header = header.substr(0, header.find('\n'));
    // A tab anywhere in the header line makes the text tab-separated; otherwise commas are used.
    const char separator = header.find('\t') != std::string_view::npos ? '\t' : ',';
    auto table = ReadTable(text, separator, {kFrequency});
    if (table.error) {
        result.error = table.error;
        return result;
    }
    for (const auto& record : table.rows) {
        RowReader reader(record, table.at, state);
        PastedRow row;
        row.source = SourceRow(reader.Field(kLocation));
        // A row blank except for its Location makes no channel and is not refused.
        bool empty = true;
        for (std::size_t i = 0; i < record.fields.size(); ++i)
            if (static_cast<int>(i) != table.at[kLocation])
                empty = empty && Trimmed(record.fields[i]).empty();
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
    for (std::size_t i = 0; i < pasted.rows.size() && i < rows.size(); ++i) {
        const auto& row = pasted.rows[i];
        const auto* current = FindChannel(conf, rows[i]);
        // A refused row keeps the current channel, or none when there is none. A blank row keeps
        // the VFO's current channel and gives none on any other row. Pairing stops at the shorter
        // of the pasted rows and the target rows.
        bool keep = row.report.refused || (!row.channel && rows[i] == kChannelVFO);
        records.push_back(keep ? (current ? std::optional(*current) : std::nullopt) : row.channel);
    }
    return records;
}

std::optional<WriteFailure> WriteChannelCsvFile(const std::filesystem::path& file,
                                                const Configuration& conf,
                                                const ProcessState& state) {
    return WriteFile(Replacement(file, WriteChannelCsv(conf, state)));
}

// Indexed by the CsvNote value, so its order follows CsvNote; %1 and %2 stand for value1 and
// value2.
const std::array<std::string_view, kCsvNoteKinds> kCsvNoteEnglish = {
    "location \"%1\" is not a number from 0 to 199",
    "%1 \"%2\" is not a number",
    "%1 \"%2\" has a comma as decimal separator; use a point",
    "receive frequency %1 MHz is outside the band (%2)",
    "transmit frequency %1 MHz is outside the transmit band (%2)",
    "Duplex \"%1\" is unknown",
    "tone mode \"%1\" is not supported by the radio",
    "CrossMode \"%1\" is unknown",
    "CTCSS tone %1 Hz is not one of the radio's 51 tones",
    "DCS code \"%1\" is not a code of three octal digits",
    "DtcsPolarity \"%1\" is not two of N and R",
    "mode \"%1\" is not supported (FM or NFM only)",
    "power \"%1\" is neither watts nor High, Middle or Low",
    "Skip \"%1\" is unknown",
    "name cut to 7 characters (\"%1\")",
    "characters the radio cannot show replaced by \"?\" (\"%1\")",
    "frequency aligned to the channel raster: %1 MHz",
    "transmit frequency aligned to the channel raster: %1 MHz",
    "step %1 kHz is not offered by this band; step kept at %2",
    "priority scan (P) is not supported; scan skip cleared",
    "replaced by line %1 of the same location",
    "the file cannot be read: %1",
    "not a text file",
    "the file is empty",
    "no %1 column in the first line: not a channel list",
    "unbalanced quote opened on line %1",
};

std::string CsvShownField(std::string_view field) {
    constexpr std::size_t kShownCharacters = 40;
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < field.size(); ++characters) {
        // At 40 characters the rest becomes "..."; a character is a whole valid UTF-8 sequence or
        // a single invalid byte.
        if (characters == kShownCharacters) return shown + "...";
        const std::size_t length = Utf8Length(field.substr(i));
        const auto character = field.substr(i, std::max<std::size_t>(length, 1));
        i += character.size();
        // C2 80 to C2 9F encode the C1 controls U+0080 to U+009F, which are escaped along with C0
        // controls, DEL and backslash.
        const auto first = static_cast<unsigned char>(character[0]);
        // C0 and C1 controls and DEL steer a terminal; an unescaped backslash
        // would make the escapes ambiguous.
        const bool control =
            first < 0x20 || first == 0x7F || first == '\\' ||
            (length == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0);
        // Controls, backslashes and invalid bytes are escaped byte by byte, so a tab shows as
        // \x09.
        shown += control || length == 0 ? Escaped(character) : std::string(character);
    }
    return shown;
}

// One pass over the words, so that a value holding "%2" stays as it is.
std::string CsvNoteText(const CsvNoteAt& note, std::string_view words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char next = i + 1 < words.size() ? words[i + 1] : '\0';
        // Only %1 and %2 are placeholders; any other % is copied as it is.
        if (words[i] == '%' && (next == '1' || next == '2')) {
            text += CsvShownField(next == '1' ? note.value1 : note.value2);
            ++i;
        } else {
            text += words[i];
        }
    }
    return text;
}

std::string CsvNoteEnglishText(const CsvNoteAt& note) {
    return CsvNoteText(note, kCsvNoteEnglish[static_cast<std::size_t>(note.note)]);
}

std::string CsvReportLine(const CsvRowReport& report) {
    std::string line = "line " + std::to_string(report.line) + ", location " +
                       CsvShownField(report.location) + " (" + CsvShownField(report.name) + "): ";
    for (std::size_t i = 0; i < report.notes.size(); ++i) {
        line += (i ? "; " : "") + CsvNoteEnglishText(report.notes[i]);
    }
    return line;
}

std::string CsvImportSummary(const ChannelCsvImport& import) {
    return "imported " + std::to_string(import.Imported()) + ", adjusted " +
           std::to_string(import.Adjusted()) + ", refused " + std::to_string(import.Refused()) +
           ", replaced " + std::to_string(import.Replaced());
}

}  // namespace tevra
