// The channel tables, the communication book and the embedded information.
#include <algorithm>

#include "core/app/text_numbers.h"
#include "core/editors/book_edit.h"
#include "core/editors/channel_cells.h"
#include "core/editors/emg_show.h"
#include "core/report/report_parts.h"

namespace tevra {
namespace {

// Memory channels are the numbers from 1 up to, but not including, kChannelPA. PA and PB, and VFO,
// are picked out by their own numbers, and every other section uses the memory rule.
bool InSection(PrintSection id, int channelNumber) {
    switch (id) {
        case PrintSection::PaPb:
            return channelNumber == kChannelPA || channelNumber == kChannelPB;
        case PrintSection::Vfo:
            return channelNumber == kChannelVFO;
        default:
            return channelNumber >= 1 && channelNumber < kChannelPA;
    }
}

// Header line breaks as a bare "\n".
std::string OneHeader(const std::string& text) {
    // Dropping each '\r' turns a "\r\n" break into "\n", the only line break a ReportTable header
    // takes.
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// The English and Chinese captions of one row of the embedded information.
struct EmgCaption {
    const char* english;
    const char* chinese;
};

}  // namespace

std::vector<ReportTable> ChannelTables(const ReportTexts& t, PrintSection id) {
    const Workspace& ws = t.ws;
    const auto words = ChannelListWordsFrom([&](int key) { return t.Other(key); });
    ReportTable table;
    table.headers.push_back(t.Other(text::other::kDisplayChannelNumber));
    // The header row starts with the channel number column, then the list's columns except the
    // hidden one, matching the cell loop below column for column.
    for (int col = 1; col <= kChannelListColumns; ++col)
        if (col != kChannelListHiddenColumn)
            table.headers.push_back(OneHeader(words.headers[static_cast<std::size_t>(col - 1)]));
    // Only the channels counted by ChannelCountOf are considered, and they are kept as pointers
    // into the workspace's working data.
    std::vector<const UFreData*> entries;
    for (int i = 0; i < ChannelCountOf(ws.working); ++i) {
        const auto& c = ws.working.channels[static_cast<std::size_t>(i)];
        if (InSection(id, c.ChNum)) entries.push_back(&c);
    }
    // The stable sort orders by channel number and keeps channels with equal numbers in stored
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const UFreData* a, const UFreData* b) { return a->ChNum < b->ChNum; });
    // A report never asks anything: a damaged frequency prints as the list shows it.
    FreNotices unheard;
    for (const auto* c : entries) {
        const auto cells = ChannelListCells(*c, ws.state, words, unheard);
        ReportRow row{Cell(ChannelRowLabel(c->ChNum))};
        for (int col = 1; col <= kChannelListColumns; ++col) {
            if (col == kChannelListHiddenColumn) continue;
            const auto& text = cells[static_cast<std::size_t>(col - 1)];
            // Column 3 is marked legacy, as bytes in the radio's code page; every other cell is
            // UTF-8.
            row.push_back(col == 3 ? Legacy(text) : Cell(text));
        }
        table.rows.push_back(std::move(row));
    }
    return {table};
}

std::vector<ReportTable> BookTables(const ReportTexts& t) {
    ReportTable table;
    table.headers = {t.Other(text::other::kBookNumber), t.Other(text::other::kBookCallId),
                     t.Other(text::other::kBookName)};
    for (const auto& e : t.ws.working.radio.Book) {
        // Entries with neither a call id nor a name are empty slots and are left out.
        if (e.CallId.Value().empty() && e.Name.Value().empty()) continue;
        table.rows.push_back({Cell(BookCellText(e, kBookNumberColumn)),
                              Cell(BookCellText(e, kBookCallIdColumn)),
                              Legacy(BookCellText(e, kBookNameColumn))});
    }
    return {table};
}

std::vector<ReportTable> EmgTables(const ReportTexts& t) {
    static constexpr EmgCaption kCaptions[] = {
        {"Frequency", "频段"},           {"Radio Type", "机型"},
        {"Serial Number", "序列号"},     {"Producted Date", "出厂日期"},
        {"Maintained Date", "维修日期"}, {"Manufacture Code", "生产批号"},
        {"User Code", "客户代码"},       {"Area Code", "销售区号"},
        {"Version", "固件版本"},         {"Maintained Description", "维修原因"},
        {"Dealer Code", "经销商代码"},   {"Stock Date", "入库时间"},
        {"Sell Date", "销售时间"},       {"Seller", "经手人"}};
    const EMGData& e = t.ws.emg;
    // The values follow kCaptions row for row, so both arrays must keep the same length and order.
    const ReportCell values[] = {Cell(EMGBandListEntry(EMGBandListIndex(e.Band))),
                                 Cell(e.RadioType),
                                 Legacy(e.SerialNumber.Value()),
                                 Legacy(e.ProductionDate.Value()),
                                 Legacy(e.MaintenanceDate.Value()),
                                 Legacy(e.ManufactureCode.Value()),
                                 Legacy(e.UserCode.Value()),
                                 Legacy(e.AreaCode),
                                 Cell(e.FirmwareVersion),
                                 Legacy(e.MaintenanceDescription.Value()),
                                 Legacy(e.DealerCode.Value()),
                                 Legacy(e.StockDate.Value()),
                                 Legacy(e.SellDate.Value()),
                                 Legacy(e.Seller.Value())};
    // Language index 2 selects the Chinese captions; every other language prints the English ones.
    const bool english = t.ws.state.LanguageIndex != 2;
    ReportTable table;
    // The start-up defaults print as described, but never as a radio's.
    if (!e.FromRadio) table.title = t.Other(text::other::kNoRadioReadYet);
    for (std::size_t i = 0; i < std::size(kCaptions); ++i)
        table.rows.push_back(
            Pair(english ? kCaptions[i].english : kCaptions[i].chinese, values[i]));
    return {table};
}

}  // namespace tevra
