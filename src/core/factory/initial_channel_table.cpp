/*
 * Reads the factory channel table and turns it into initial configuration files.
 * ParseInitialChannelTable checks each whitespace-separated row into an InitialChannelRow.
 * MakeInitialConfiguration sets a band, starts a new configuration and feeds each row through the
 * channel editor's save path. It refuses any row whose saved frequencies differ from those asked
 * for. WriteInitialFiles repeats this on one reused workspace for every band-list code, then once
 * more for the fallback file.
 */
#include "core/factory/initial_channel_table.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <utility>

#include "core/data/files/config_file.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/files/initial_files.h"
#include "core/data/sections/band.h"
#include "core/editors/channel_edit.h"

namespace tevra {
namespace {

// A factory build shows nothing: what does not fit ends it with an error.
class QuietPrompt : public Prompt {
public:
    // Every question is answered Ok without being shown. Failures are detected from the results
    // instead, as in EnterChannel.
    Answer Ask(const std::string&, Buttons, Icon, const std::string&) override {
        return Answer::Ok;
    }
};

// A whole number of 10 Hz in a kHz text ("600", "-12.5").
std::optional<FreUnits> KHzUnits(const std::string& text) {
    // ParseFine reads a signed decimal. A fraction below 10 Hz makes the remainder nonzero, and
    // the value is refused.
    auto fine = ParseFine(text);
    if (!fine) return std::nullopt;
    // ParseFine reads the number as MHz; as kHz, 10 Hz is a hundredth of its unit.
    constexpr FreFine kFinePer10Hz = kFinePerUnit * kUnitsPerMHz / 100;
    if (*fine % kFinePer10Hz != 0) return std::nullopt;
    // For "600" the value read is 600 MHz in fine units, and dividing by a hundredth of a MHz
    // gives 60000 steps of 10 Hz, which is 600 kHz. "-12.5" gives -1250.
    return *fine / kFinePer10Hz;
}

bool ParseName(const std::string& text, InitialChannelRow& row) {
    // "-" leaves the name empty.
    if (text == "-") return true;
    if (text.size() > kNameBoxes) return false;
    // The characters the channel editor's name boxes accept.
    bool typable = std::all_of(text.begin(), text.end(),
                               [](char c) { return c > ' ' && c < 127 && c != '\\' && c != '~'; });
    // The name is stored even when it is not typable, but then false is returned and the row is
    // rejected.
    row.name = text;
    return typable;
}

// "-", a CTCSS tone in Hz ("88.5") or a DCS code "D023N" / "D023I".
bool ParseTone(const std::string& text, InitialChannelRow& row) {
    if (text == "-") return true;
    // A CTCSS tone must match a kCtcssTexts entry exactly, and its position in the table becomes
    // the stored index.
    auto ctcss = std::find(kCtcssTexts.begin(), kCtcssTexts.end(), text);
    if (ctcss != kCtcssTexts.end()) {
        row.toneType = 1;
        row.ctcss = static_cast<int>(ctcss - kCtcssTexts.begin());
        return true;
    }
    bool dcs = text.size() == 5 && text[0] == 'D' && (text[4] == 'N' || text[4] == 'I') &&
               std::all_of(text.begin() + 1, text.begin() + 4,
                           [](char c) { return c >= '0' && c <= '7'; });
    if (!dcs) return false;
    row.toneType = 2;
    // The three digits are read as octal, so "D023N" stores 19 with invert false.
    row.dcs = std::stoi(text.substr(1, 3), nullptr, 8);
    row.dcsInvert = text[4] == 'I';
    return true;
}

// One row's fields; the reason when one does not read.
std::optional<std::string> ParseRow(const std::vector<std::string>& fields,
                                    InitialChannelRow& row) {
    if (fields.size() != 5) return "a row has 5 fields: number name above shift tone";
    const auto& number = fields[0];
    bool digits =
        !number.empty() && number.size() <= 3 &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    // More than three characters, or any non-digit, turns the number into 0, which then fails the
    // range check below. kChannelVFO is the highest number accepted.
    row.number = digits ? std::stoi(number) : 0;
    if (row.number < 1 || row.number > kChannelVFO)
        return "channel number " + number + " is not 1..203";
    if (!ParseName(fields[1], row)) return "name " + fields[1] + " is not 1..7 typable characters";
    auto above = KHzUnits(fields[2]);
    // The receive offset may not be negative, while the shift may be.
    if (!above || *above < 0) return "frequency " + fields[2] + " is not a whole 10 Hz above 0";
    row.above = *above;
    auto shift = KHzUnits(fields[3]);
    if (!shift) return "shift " + fields[3] + " is not a whole 10 Hz";
    row.shift = *shift;
    if (!ParseTone(fields[4], row)) return "tone " + fields[4] + " is not a CTCSS tone or DCS code";
    return std::nullopt;
}

std::vector<std::string> Fields(const std::string& line) {
    // Text from "#" onward is dropped before splitting on whitespace, so a comment-only line
    // yields no fields.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> fields;
    for (std::string word; in >> word;) fields.push_back(word);
    return fields;
}

ChannelEditValues EditValuesOf(const InitialChannelRow& row, FreUnits base) {
    ChannelEditValues v;
    // The transmit text is the receive frequency plus the shift. A negative shift sends below the
    // receive frequency.
    v.rxText = FormatReceive(base + row.above);
    v.txText = FormatReceive(base + row.above + row.shift);
    // Each name box gets one character, and boxes beyond the name's length keep their defaults.
    for (std::size_t i = 0; i < row.name.size(); ++i) v.nameBoxes[i] = row.name.substr(i, 1);
    v.rxToneType = v.txToneType = row.toneType;
    v.rxCtcss = v.txCtcss = row.ctcss;
    v.rxDcs = v.txDcs = row.dcs;
    v.rxDcsInvert = v.txDcsInvert = row.dcsInvert;
    // A channel with a tone squelches on it.
    auto decoding = DecodingToneType(row.toneType, row.toneType, false);
    v.sqlMode = SquelchChoice(SquelchSubset(decoding, false), 1);
    // The VFO is never scanned, as in its default.
    v.scanSkip = row.number == kChannelVFO;
    return v;
}

std::string RowContext(const InitialChannelRow& row, const ProcessState& state) {
    return "line " + std::to_string(row.line) + ": channel " + std::to_string(row.number) +
           " does not fit band code " + std::to_string(state.BandCode) + " " + state.BandText;
}

// Enters the row as the channel editor's OK would; the band checks must
// leave both frequencies exactly as asked.
bool EnterChannel(Workspace& ws, const InitialChannelRow& row, std::string& error) {
    QuietPrompt prompt;
    FreCheckContext ctx{ws.state, ws.paths, prompt};
    auto v = EditValuesOf(row, InitialChannelBase(ws.state));
    // The asked texts are kept because the save reports the frequencies it actually stored, and
    // any adjustment must count as not fitting.
    const auto rx = v.rxText;
    const auto tx = v.txText;
    auto result = SaveChannelEdit(ws.working, row.number, v, ctx);
    bool exact = result.outcome == ChannelEditOutcome::Saved && result.frequencies.rxText == rx &&
                 result.frequencies.txText == tx;
    if (exact) return true;
    error = RowContext(row, ws.state) + " (Rx " + rx + ", Tx " + tx + ")";
    return false;
}

bool WriteBandFiles(Workspace& ws, const std::filesystem::path& path, std::string& error) {
    // Writing never shortens a file: start from none so nothing stale remains.
    std::error_code ec;
    // Both removals ignore errors, so a file that is absent is not a failure.
    std::filesystem::remove(path, ec);
    std::filesystem::remove(ChannelFileName(path.string()), ec);
    // SaveConfiguration writes to the workspace's data file name, so it is pointed at this band's
    // path first.
    ws.files.DataFileName = path.string();
    QuietPrompt prompt;
    if (SaveConfiguration(ws, prompt)) return true;
    error = "cannot write " + path.string();
    return false;
}

}  // namespace

std::optional<InitialChannelTable> ParseInitialChannelTable(std::string_view text,
                                                            std::string& error) {
    InitialChannelTable table;
    std::set<int> numbers;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    // lineNumber counts every line, blank and comment lines included, so messages match the text's
    // own line numbers.
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        auto fields = Fields(line);
        if (fields.empty()) continue;
        InitialChannelRow row;
        row.line = lineNumber;
        auto reason = ParseRow(fields, row);
        // The duplicate check runs only on rows that parsed, and the first row with a number keeps
        // it.
        if (!reason && !numbers.insert(row.number).second)
            reason = "channel " + fields[0] + " is given twice";
        if (reason) {
            error = "line " + std::to_string(lineNumber) + ": " + *reason;
            return std::nullopt;
        }
        table.push_back(row);
    }
    return table;
}

FreUnits InitialChannelBase(const ProcessState& state) {
    // The higher of the two lows is the first frequency inside both the receive and transmit
    // ranges.
    return std::max(state.RxLow, state.TxLow);
}

bool MakeInitialConfiguration(Workspace& ws, int bandCode, const InitialChannelTable& table,
                              std::string& error) {
    SetBandCode(ws.state, bandCode);
    // NewConfiguration runs with SkipInitFile set, and the caller's setting is restored right
    // after.
    bool skip = std::exchange(ws.state.SkipInitFile, true);
    NewConfiguration(ws);
    ws.state.SkipInitFile = skip;
    for (const auto& row : table)
        if (!EnterChannel(ws, row, error)) return false;
    FixChannelRefs(ws.working);
    CopyWorkingToSnapshot(ws);
    return true;
}

bool WriteInitialFiles(const std::filesystem::path& programFolder, const InitialChannelTable& table,
                       std::string& error) {
    Workspace ws;
    ws.paths = ProgramPaths::At(programFolder);
    std::error_code ec;
    std::filesystem::create_directories(ws.paths.InitFolder(), ec);
    // One workspace serves every band. Each pass starts from a new configuration, so no channels
    // carry over from the previous band.
    for (int index = 0; index < kBandListSize; ++index) {
        if (!MakeInitialConfiguration(ws, BandCodeOfListIndex(index), table, error)) return false;
        if (!WriteBandFiles(ws, InitialConfigurationPath(ws), error)) return false;
    }
    // Written over band 3's configuration file, which keeps its first record.
    constexpr int kFallbackBand = 3;
    if (!MakeInitialConfiguration(ws, kFallbackBand, table, error)) return false;
    auto fallback = FallbackInitialPath(ws.paths);
    // The fallback file is written from the snapshot that MakeInitialConfiguration has just made
    // equal to the working data.
    if (WriteFallbackInitialFile(fallback, ws.snapshot.radio, ws.snapshot.channels)) return true;
    error = "cannot write " + fallback.string();
    return false;
}

}  // namespace tevra
