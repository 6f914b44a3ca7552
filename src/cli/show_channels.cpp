/*
 * Prints the channel table as rows of English list texts, and writes every channel's raw fields as
 * JSON. The text path sorts channels by number and builds each row's cells through the shared
 * channel-list code. It then aligns the columns and sends any frequency notices to standard error,
 * so the table on the output stream stays clean. The JSON path keeps the stored order.
 */
#include "show_channels.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "cli_prompt.h"
#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/editors/channel_cells.h"
#include "core/editors/frequency_notices.h"
#include "field_json.h"

namespace tevra {
namespace {

ChannelListWords EnglishWords(const Workspace& ws) {
    return ChannelListWordsFrom([&](int key) { return EnglishOtherText(ws, key); });
}

// Only the first CRLF becomes a space, so a two-line header fits on one table line.
std::string OneLine(std::string text) {
    auto crlf = text.find("\r\n");
    if (crlf != std::string::npos) text.replace(crlf, 2, " ");
    return text;
}

using Row = std::vector<std::string>;

// The visible columns: the row label and columns 1..10 without the hidden one.
Row VisibleRow(const std::string& label,
               const std::array<std::string, kChannelListColumns>& cells) {
    Row row{label};
    for (int col = 1; col <= kChannelListColumns; ++col)
        if (col != kChannelListHiddenColumn)
            row.push_back(OneLine(cells[static_cast<std::size_t>(col - 1)]));
    return row;
}

// Each column is as wide as its longest cell in bytes, plus two spaces; in a column of width 5,
// the cell "Ch" gets five spaces after it. Trailing spaces are then cut, so the last column is not
// padded.
void PrintTable(const std::vector<Row>& rows, std::ostream& out) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += row[i] + std::string(widths[i] - row[i].size() + 2, ' ');
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << "\n";
    }
}

// The table's entries in row order: by channel number.
std::vector<const UFreData*> ByChannelNumber(const Configuration& conf) {
    std::vector<const UFreData*> entries;
    for (int i = 0; i < ChannelCountOf(conf); ++i)
        entries.push_back(&conf.channels[static_cast<std::size_t>(i)]);
    // A stable sort keeps channels with equal numbers in their stored order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const UFreData* a, const UFreData* b) { return a->ChNum < b->ChNum; });
    return entries;
}

}  // namespace

std::string EnglishOtherText(const Workspace& ws, int key) {
    // A copy of the state with language index 1 and its file selects English whatever the user
    // chose, and the workspace itself is left untouched. Key 42 with no text gives "#42".
    ProcessState english = ws.state;
    english.LanguageIndex = 1;
    english.LanguageFile = LanguageFileFor(1);
    auto text = OtherTextOrFallback(ws.paths, english, key);
    return text.empty() ? "#" + std::to_string(key) : text;
}

void PrintChannels(const Workspace& ws, std::ostream& out) {
    auto words = EnglishWords(ws);
    CliPrompt prompt(std::cerr);
    std::vector<Row> rows{VisibleRow("Ch", words.headers)};
    for (const auto* c : ByChannelNumber(ws.working)) {
        FreNotices notices;
        rows.push_back(
            VisibleRow(ChannelRowLabel(c->ChNum), ChannelListCells(*c, ws.state, words, notices)));
        TellFreNotices({ws.state, ws.paths, prompt}, notices);
    }
    out << "\n";
    PrintTable(rows, out);
}

void ChannelsJson(const Workspace& ws, JsonWriter& json) {
    json.BeginArray("Channels");
    for (int i = 0; i < ChannelCountOf(ws.working); ++i) {
        const auto& c = ws.working.channels[static_cast<std::size_t>(i)];
        json.BeginObject();
        FieldsJson(json, c, kChannelFields, Texts::Raw);
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace tevra
