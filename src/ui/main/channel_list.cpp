#include "ui/main/channel_list.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "data/sections/values.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

const QColor kHeaderInk(0, 0, 155);
const QColor kLabelInk(0, 0, 255);
const QColor kStripe(250, 250, 240);

// Grid columns 1..11 are table columns 0..10; grid rows 1..203 are table
// rows 0..202; the grid's header row and label column are the table headers.
int TableCol(int col) { return col - 1; }
int TableRow(int row) { return row - 1; }

QString RowLabel(int row) {
    if (row <= 200) return QString::number(row - 1);
    return row == 201 ? "PA" : row == 202 ? "PB" : "VFO";
}

}  // namespace

ChannelList::ChannelList(Workspace& ws, Prompt& prompt, QWidget* parent)
    : QTableWidget(kRows - 1, kColumns - 1, parent), ws_(ws), prompt_(prompt) {
    setObjectName("MSFlexGrid1");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(44);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 10);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (r >= 0 && c >= 0) emit EditRequested(r + 1);
    });
    for (int i = 0; i < kCtcssCount; ++i) ctcssList_ << ToQ(std::string(CtcssText(i)));
    for (int i = 0; i < kDcsCount; ++i) dcsList_ << ToQ(DcsText(i)) + "N";
    InitShowListContent();
}

QString ChannelList::TextMatrix(int row, int col) const {
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns) return {};
    if (row == 0 && col == 0) return {};
    if (row == 0) {
        auto* h = horizontalHeaderItem(TableCol(col));
        return h ? h->text() : QString();
    }
    if (col == 0) {
        auto* h = verticalHeaderItem(TableRow(row));
        return h ? h->text() : QString();
    }
    return CellText(row, col);
}

QString ChannelList::CellText(int row, int col) const {
    auto* it = item(TableRow(row), TableCol(col));
    return it ? it->text() : QString();
}

int ChannelList::Row() const { return currentRow() < 0 ? 0 : currentRow() + 1; }
int ChannelList::Col() const { return currentColumn() < 0 ? 0 : currentColumn() + 1; }

void ChannelList::SetCurrent(int row, int col) {
    if (row >= 1 && row < kRows && col >= 1 && col < kColumns)
        setCurrentCell(TableRow(row), TableCol(col));
}

QString ChannelList::Other(int key) const { return OtherText(ws_, key); }

void ChannelList::InitShowListContent() {
    clearContents();
    for (int r = 1; r < kRows; ++r) StyleRow(r);
    LoadShowList();
    WriteRowLabels();
    setColumnHidden(TableCol(kHiddenColumn), true);
}

void ChannelList::StyleRow(int row) {
    for (int c = 1; c < kColumns; ++c) {
        auto* it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        if (row % 2 == 0) it->setBackground(kStripe);
        setItem(TableRow(row), TableCol(c), it);
    }
}

void ChannelList::LoadShowList() {
    const std::array<QString, kColumns - 1> headers = {
        Other(1101), Other(1140), Other(1103), Other(1104), Other(1106), Other(1108),
        Other(1109), Other(1107) + "\r\n" + Other(1112), Other(1107) + "\r\n" + Other(1113),
        Other(1110), QString()};
    for (int c = 1; c < kColumns; ++c) {
        auto* h = new QTableWidgetItem(headers[TableCol(c)]);
        h->setForeground(kHeaderInk);
        h->setTextAlignment(Qt::AlignCenter);
        setHorizontalHeaderItem(TableCol(c), h);
    }
    stepList_.clear();
    for (auto step : tevra::StepList(ws_.state.BandCode)) stepList_ << ToQ(std::string(step));
}

void ChannelList::WriteRowLabels() {
    for (int r = 1; r < kRows; ++r) {
        auto* h = new QTableWidgetItem(RowLabel(r));
        h->setForeground(kLabelInk);
        h->setTextAlignment(Qt::AlignCenter);
        setVerticalHeaderItem(TableRow(r), h);
    }
}

void ChannelList::FillRow(int row, const QStringList& cells) {
    for (int c = 1; c < kColumns && c - 1 < cells.size(); ++c)
        item(TableRow(row), TableCol(c))->setText(cells[c - 1]);
}

void ChannelList::ClearRow(int row) {
    for (int c = 1; c < kColumns; ++c) item(TableRow(row), TableCol(c))->setText(QString());
}

void ChannelList::ShowListByData() {
    InitShowListContent();
    const auto& conf = ws_.working;
    for (int i = 0; i < ChannelCountOf(conf); ++i) {
        const auto& ch = conf.channels[i];
        if (ch.ChNum >= 1 && ch.ChNum < kRows) FillRow(ch.ChNum, RowTexts(ch, true));
    }
}

void ChannelList::ReShowGrid(int grid, int channel) {
    if (grid != 0 || channel < 1 || channel >= kRows) return;
    if (const auto* ch = FindChannel(ws_.working, channel)) FillRow(channel, RowTexts(*ch, false));
    else ClearRow(channel);
}

QString ChannelList::ToneText(int type, int ctcss, int dcs, int invert) const {
    if (type == 1) {
        if (ctcss > kCtcssCount) ctcss = 0;
        return ctcssList_.value(ctcss);
    }
    if (type == 2) {
        QString code = dcsList_.value(dcs >= 0 && dcs < kDcsCount ? dcs : 0);
        if (invert) code.back() = 'I';
        return "D" + code;
    }
    return Other(1206);
}

QString ChannelList::TransmitText(const UFreData& ch, const QString& rxText) const {
    if (ch.OffsetDir != 1 && ch.OffsetDir != 2) return rxText;
    FreUnits rx = StoredFrequencyUnits(ch.RxFre.Raw()).value_or(0);
    FreUnits offset = StoredFrequencyUnits(ch.OffsetFre.Raw()).value_or(0);
    return ToQ(FormatListTransmit(ch.OffsetDir == 1 ? rx - offset : rx + offset));
}

// The full redraw and the single-row redraw read a bandwidth above 2
// differently (20K against 12.5K); the list has always shown it so.
QStringList ChannelList::RowTexts(const UFreData& ch, bool fullRedraw) const {
    QString rx = ToQ(FreDataToText(ch.RxFre.Raw(), ws_.state, prompt_));
    QString bandwidth = fullRedraw && ch.BandWidth > 2
                            ? QString("20K")
                            : ToQ(std::string(BandWidthListText(ch.BandWidth)));
    int aux = ch.AuxMode == 1 ? 1 : 0;
    int power = ch.TxPower >= 0 && ch.TxPower <= 2 ? ch.TxPower : 0;
    constexpr int kPowerText[] = {1204, 1221, 1205};
    QString signalling;
    switch (ch.Signalling) {
        case 1: signalling = QString("DTMF M%1").arg(ch.DTMFCode + 1); break;
        case 2: signalling = QString("2tone %1").arg(ch.Tone2Code); break;
        case 3: signalling = QString("5tone %1").arg(ch.Tone5Code); break;
        default: signalling = Other(1206);
    }
    return {rx,
            TransmitText(ch, rx),
            FixedTextToQ(ch.ChName.Value()),
            stepList_.value(ch.StepIndex),
            bandwidth,
            Other(1202 + aux),
            Other(kPowerText[power]),
            ToneText(ch.RxToneType, ch.RxCtcss, ch.RxDcs, ch.RxDcsInvert),
            ToneText(ch.TxToneType, ch.TxCtcss, ch.TxDcs, ch.TxDcsInvert),
            signalling,
            QString()};
}

void ChannelList::SetCHEdit(char kind, int grid) {
    if (grid < 0 || grid >= static_cast<int>(clipValid_.size())) return;
    int n = Row();
    if (n < 1) return;
    switch (kind) {
        case 'C':
            clipValid_[grid] = true;
            CopyChannel(ws_.working, clipboard_, grid, n);
            break;
        case 'X':
            clipValid_[grid] = true;
            CutChannel(ws_.working, clipboard_, grid, n);
            ReShowGrid(grid, n);
            break;
        case 'V':
            if (!clipValid_[grid]) return;
            PasteChannel(ws_.working, clipboard_, grid, n);
            ReShowGrid(grid, n);
            break;
        case 'D':
            DeleteChannel(ws_.working, n);
            ReShowGrid(grid, n);
            break;
        default: break;
    }
}

void ChannelList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Row() > 0) {
        emit EditRequested(Row());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace tevra
