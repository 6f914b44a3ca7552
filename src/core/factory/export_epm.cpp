/*
 * Writes the production .EPM file. An ExportMarking registers its marks and a channel-row builder
 * in the workspace for as long as it lives. ExportEpm then fills and builds the image, during
 * which the encoders mark blocks and add channel rows. EpmText serialises the rows, the marks and
 * the image bytes. The small value helpers turn a channel's stored fields into the row's cell
 * texts.
 */
#include "core/factory/export_epm.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <utility>

#include "core/data/comm_data.h"
#include "core/data/passes.h"
#include "core/data/sections/values.h"
#include "core/editors/frequency_notices.h"

namespace tevra {
namespace {

// The factory's Windows code page; the same one the UI shows fixed texts in.
constexpr const char* kSystemCodePage = "GB18030";

// Pure ASCII is returned unchanged without opening iconv. Otherwise the whole text is converted in
// one call, and any character with no form in the code page, or input left over, gives nullopt.
std::optional<std::string> ToSystemCodePage(const std::string& utf8) {
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) return utf8;
    iconv_t cd = iconv_open(kSystemCodePage, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1))) return std::nullopt;
    std::string out(utf8.size() * 2 + 16, '\0');  // never more than twice the UTF-8 length
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    std::size_t result = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    // The string is shrunk to the bytes iconv actually wrote, and outLeft counts the unused tail.
    out.resize(out.size() - outLeft);
    return out;
}

// Type 1 gives the CTCSS text, type 2 gives "D", the DCS text and then "I" when invert is nonzero
// or "N" otherwise. Every other type gives "Off".
std::string ToneValue(int type, int ctcss, int dcs, int invert) {
    if (type == 1) return std::string(CtcssText(ctcss));
    if (type == 2) return "D" + DcsText(dcs) + (invert != 0 ? "I" : "N");
    return "Off";
}

// Direction 0 repeats the receive text, 1 and 2 move it by the offset.
std::string TransmitValue(const UFreData& c, const std::string& rxText, FreNotices& notices) {
    // Direction 1 subtracts the offset and direction 2 adds it. Any other direction gives an empty
    // cell. A text that does not parse counts as 0 here, and the receive conversion has already
    // noted it.
    if (c.OffsetDir == 0) return rxText;
    if (c.OffsetDir != 1 && c.OffsetDir != 2) return {};
    FreFine rx = ParseFine(rxText).value_or(0);
    FreFine offset = ParseFine(OffsetDataToText(c.OffsetFre.Raw(), notices)).value_or(0);
    return FormatOffset(RoundHalfAwayFromZero(c.OffsetDir == 1 ? rx - offset : rx + offset));
}

// The DTMF code is stored from 0 and shown from 1, so code 0 appears as "DTMF-1". The 2-Tone and
// 5-Tone codes are shown as stored.
std::string SignallingValue(const UFreData& c) {
    switch (c.Signalling) {
        case 1:
            return "DTMF-" + std::to_string(c.DTMFCode + 1);
        case 2:
            return "2Tone-" + std::to_string(c.Tone2Code);
        case 3:
            return "5Tone-" + std::to_string(c.Tone5Code);
        default:
            return "Off";
    }
}

// Values 0 and 1 have their own texts, and every other value falls to the third.
std::string PowerValue(int power) {
    return power == 0 ? "高" : power == 1 ? "中" : "低";
}

std::string BandWidthValue(int bandWidth) {
    return bandWidth == 0 ? "宽带" : bandWidth == 1 ? "中带" : "窄带";
}

// The words accepted by ParseExportSections, each mapped to its section.
constexpr std::array<std::pair<std::string_view, ExportSection>, 8> kSectionNames = {{
    {"channels", ExportSection::Channels},
    {"options", ExportSection::Options},
    {"dtmf", ExportSection::Dtmf},
    {"2tone", ExportSection::Tone2},
    {"5tone", ExportSection::Tone5},
    {"alert", ExportSection::Alert},
    {"book", ExportSection::Book},
    {"scan", ExportSection::Scan},
}};

}  // namespace

ExportMarking::ExportMarking(Workspace& ws, Prompt& prompt) : ws_(ws), prompt_(prompt) {
    // The callback builds a row, then passes on at once any frequency notices it produced through
    // the prompt. It captures this, so it must not outlive the marking.
    marks_.channelRow = [this](const UFreData& c) {
        FreNotices notices;
        auto row = ChannelRowOf(c, ws_.state, notices);
        TellFreNotices({ws_.state, ws_.paths, prompt_}, notices);
        return row;
    };
    // Registering makes the encoders mark into marks_ until the destructor runs.
    ws_.exportMarks = &marks_;
}

ExportMarking::~ExportMarking() {
    // The pointer is cleared only while it still points at this marking's marks, so a marking
    // registered later stays in place.
    if (ws_.exportMarks == &marks_) ws_.exportMarks = nullptr;
}

ChannelRow ChannelRowOf(const UFreData& c, const ProcessState& state, FreNotices& notices) {
    // Both ID cells show the channel number minus one.
    const std::string number = std::to_string(c.ChNum - 1);
    const std::string rxText = FreDataToText(c.RxFre.Raw(), state, notices);
    const std::array<std::pair<const char*, std::string>, kChannelRowCells> cells = {{
        {"显示信道ID", number},
        {"通信信道ID", number},
        {"接收频率", rxText},
        {"发射频率", TransmitValue(c, rxText, notices)},
        {"解码", ToneValue(c.RxToneType, c.RxCtcss, c.RxDcs, c.RxDcsInvert)},
        {"编码", ToneValue(c.TxToneType, c.TxCtcss, c.TxDcs, c.TxDcsInvert)},
        {"功率", PowerValue(c.TxPower)},
        {"宽窄带", BandWidthValue(c.BandWidth)},
        {"可选信令", SignallingValue(c)},
    }};
    ChannelRow row;
    // Each cell is written as its label, "|" and its value, in the order of the table above.
    for (std::size_t i = 0; i < cells.size(); ++i)
        row[i] = std::string(cells[i].first) + "|" + cells[i].second;
    return row;
}

std::optional<std::string> EpmText(const ExportMarks& marks, const CommData& image) {
    const std::string eol = "\r\n";
    // The header gives the row count and the cell count, so two rows start the file with "2,9"
    // followed by 18 quoted cell lines.
    std::string rows =
        std::to_string(marks.ChannelRows.size()) + "," + std::to_string(kChannelRowCells) + eol;
    for (const auto& row : marks.ChannelRows)
        for (const auto& cell : row) rows += "\"" + cell + "\"" + eol;
    // Only the rows are converted. The marks and bytes appended afterwards are decimal digits, so
    // they need no conversion.
    auto text = ToSystemCodePage(rows);
    if (!text) return std::nullopt;
    for (uint8_t mark : marks.BlockMarks) *text += std::to_string(mark) + eol;
    for (uint8_t byte : image.bytes) *text += std::to_string(byte) + eol;
    return text;
}

ExportOutcome ExportEpm(ExportMarking& marking, uint32_t sections, const std::string& path) {
    Workspace& ws = marking.ws();
    ExportMarks& marks = marking.Marks();
    // The chosen sections are set before the build so that the encoders know what to mark. The
    // marks are cleared after the image is filled and before it is built, so no earlier export's
    // marks carry over.
    marks.chosen = sections;
    FillCommData(ws.image);
    marks.ClearMarks();
    ExportOutcome outcome;
    outcome.buildFailure = BuildCommData(ws);
    // A build failure is reported but does not stop the export. The file is still written from
    // whatever image was built.
    if (outcome.buildFailure) marking.prompt().Tell(*outcome.buildFailure);
    auto text = EpmText(marks, ws.image);
    auto failure = text ? WriteFile(Replacement(path, *text))
                        : WriteFailure{path, "a text has no form in the system code page"};
    outcome.written = !failure;
    if (failure) {
        outcome.writeFailure = failure->file.string() + ": " + failure->reason;
        marking.prompt().Tell(std::string(kEpmFileError) + "\r\n" + outcome.writeFailure);
    }
    return outcome;
}

// Commas separate the words, and empty words are skipped, so "dtmf,,scan," reads as two sections.
// A repeated word sets the same bit again, and an empty list gives 0. The first unknown word stops
// the parse.
std::optional<uint32_t> ParseExportSections(std::string_view list, std::string& unknown) {
    uint32_t bits = 0;
    while (!list.empty()) {
        auto comma = list.find(',');
        auto word = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (word.empty()) continue;
        auto it = std::find_if(kSectionNames.begin(), kSectionNames.end(),
                               [word](const auto& entry) { return entry.first == word; });
        if (it == kSectionNames.end()) {
            unknown = std::string(word);
            return std::nullopt;
        }
        bits |= ExportMarks::Bit(it->second);
    }
    return bits;
}

}  // namespace tevra
