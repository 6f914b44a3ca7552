/*
 * Turns channels into tab-separated text and back. ChannelsToText writes a header line ("Location"
 * and the visible column headers), then one line per row with its label and list cell texts.
 * TextToChannels takes the first non-blank line as the header and maps each field to a list column
 * by matching flattened headers, so spacing in headers does not matter; later lines become
 * PastedLine values. ChannelsOfLines then builds a channel for each target row through the cell
 * edit rules, and records refusals and frequency adjustments as notes.
 */
#include "editors/channel_text.h"

#include <cctype>

namespace tevra {
namespace {

// Header texts on one line, runs of blanks as one space.
std::string Flattened(std::string_view text) {
    std::string out;
    for (char c : text) {
        bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        // Leading blanks are skipped and runs of blanks collapse into one space, e.g. "  Rx\n
        // Freq " becomes "Rx Freq" once the trailing space is dropped below.
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A cell must not break the line or the columns.
std::string OneCell(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

// Always returns at least one part, e.g. "a\tb\t" gives "a", "b" and "". The parts are views into
// `text`, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

int RowOfLabel(std::string_view label) {
    auto text = Flattened(label);
    // The labels of PA through the VFO are matched first.
    for (int n = kChannelPA; n <= kChannelVFO; ++n)
        if (text == ChannelRowLabel(n)) return n;
    // Otherwise the label must be one to three digits. Label n means row n+1, so "12" gives 13,
    // and kMemoryChannels or above gives 0.
    if (text.empty() || text.size() > 3) return 0;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n < kMemoryChannels ? n + 1 : 0;
}

bool IsListColumn(int column) {
    // The hidden column is never written or matched.
    return column >= 1 && column <= kChannelListColumns && column != kChannelListHiddenColumn;
}

class CollectingPrompt : public Prompt {
public:
    // Each message is kept rather than shown and always answered Ok; ChannelsOfLines reads `said`
    // to learn that a frequency was adjusted.
    Answer Ask(const std::string& text, Buttons, Icon, const std::string&) override {
        said.push_back(text);
        return Answer::Ok;
    }
    std::vector<std::string> said;
};

}  // namespace

std::string ChannelsToText(const Configuration& conf, const std::vector<int>& rows,
                           const ProcessState& state, const ChannelListWords& words,
                           Prompt& prompt) {
    std::string text(kLocationHeader);
    for (int col = 1; col <= kChannelListColumns; ++col)
        if (IsListColumn(col)) text += "\t" + Flattened(words.headers[col - 1]);
    text += "\n";
    for (int row : rows) {
        text += ChannelRowLabel(row);
        const auto* c = FindChannel(conf, row);
        std::array<std::string, kChannelListColumns> cells{};
        // An empty row keeps blank cells, so its line still has every column.
        if (c) cells = ChannelListCells(*c, state, words, prompt);
        for (int col = 1; col <= kChannelListColumns; ++col)
            if (IsListColumn(col)) text += "\t" + OneCell(cells[col - 1]);
        text += "\n";
    }
    return text;
}

std::optional<std::vector<PastedLine>> TextToChannels(std::string_view text,
                                                      const ChannelListWords& words) {
    auto lines = Split(text, '\n');
    for (auto& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < lines.size() && Flattened(lines[first]).empty()) ++first;
    if (first == lines.size()) return std::nullopt;
    // Field i of a line -> list column (0 the row label, -1 not ours).
    std::vector<int> columns;
    bool receive = false;
    for (auto name : Split(lines[first], '\t')) {
        auto flat = Flattened(name);
        // 0 marks the Location field, -1 a field no visible column claims.
        int column = flat == kLocationHeader ? 0 : -1;
        for (int col = 1; col <= kChannelListColumns && column < 0; ++col)
            if (IsListColumn(col) && flat == Flattened(words.headers[col - 1])) column = col;
        // Without a receive column nothing can be pasted, so the whole text is refused.
        receive = receive || column == kCellRx;
        columns.push_back(column);
    }
    if (!receive) return std::nullopt;
    std::vector<PastedLine> pasted;
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        // Only lines with no characters are skipped; a line of bare tabs still counts as a line.
        if (lines[i].empty()) continue;
        PastedLine line;
        auto fields = Split(lines[i], '\t');
        // Fields beyond the header are ignored, and a column missing from a short line stays
        // nullopt.
        for (std::size_t f = 0; f < fields.size() && f < columns.size(); ++f) {
            if (columns[f] == 0) line.source = RowOfLabel(fields[f]);
            if (columns[f] > 0)
                line.cells[static_cast<std::size_t>(columns[f])] = std::string(fields[f]);
        }
        pasted.push_back(std::move(line));
    }
    return pasted;
}

PastedChannels ChannelsOfLines(const Configuration& conf, const std::vector<PastedLine>& lines,
                               const std::vector<int>& rows, const ChannelListWords& words,
                               const ProcessState& state, const ProgramPaths& paths) {
    PastedChannels out;
    // Lines and rows pair up to the shorter of the two.
    for (std::size_t i = 0; i < lines.size() && i < rows.size(); ++i) {
        const int row = rows[i];
        const auto& cells = lines[i].cells;
        bool empty = true;
        // A line whose cells are all blank empties its row, and it counts as taken.
        for (const auto& cell : cells) empty = empty && Flattened(cell.value_or("")).empty();
        if (empty) {
            out.records.emplace_back();
            ++out.taken;
            continue;
        }
        CollectingPrompt collected;
        // Each line starts from a new empty channel, and warnings from the edit go into
        // `collected` rather than to the user.
        auto v = EditValuesOf(NewEmptyChannel(row), conf.radio, state, collected);
        std::optional<PasteNote> refused;
        auto set = [&](int col) {
            const auto& cell = cells[static_cast<std::size_t>(col)];
            // An empty cell keeps a new channel's value.
            if (refused || !cell || Flattened(*cell).empty()) return;
            auto reason = SetCellValue(v, col, *cell, words, state, conf.radio);
            if (reason != CellRefusal::None)
                refused = PasteNote{PasteNote::Refused, row, Flattened(words.headers[col - 1]),
                                    *cell, reason};
        };
        set(kCellRx);
        // A line that leaves no receive frequency is refused; its note names the first header.
        if (!refused && v.rxText.empty())
            refused = PasteNote{
                PasteNote::Refused, row, Flattened(words.headers[0]), {}, CellRefusal::NoReceive};
        // The remaining editable columns are set in list order after the receive column.
        for (int col = kCellRx + 1; col <= kChannelListColumns; ++col)
            if (IsEditableCell(col)) set(col);
        const auto* current = FindChannel(conf, row);
        if (refused) {
            out.notes.push_back(*refused);
            // A refused line keeps the row's current record, or an empty row, so putting the
            // records leaves the row as it was; such a line is not counted as taken.
            out.records.push_back(current ? RowRecord(*current) : std::nullopt);
            continue;
        }
        v.pttIdCode = PaddedPttIdCode(v.pttIdCode);
        UFreData c = NewEmptyChannel(row);
        auto f = ApplyChannelEdit(v, c, FreCheckContext{state, paths, collected});
        // Any collected message marks the line as adjusted, and the note shows the resulting
        // receive and transmit texts.
        if (!collected.said.empty())
            out.notes.push_back({PasteNote::Adjusted, row, {}, f.rxText + " / " + f.txText});
        out.records.emplace_back(c);
        ++out.taken;
    }
    return out;
}

}  // namespace tevra
