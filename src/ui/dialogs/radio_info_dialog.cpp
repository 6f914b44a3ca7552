/*
 * Builds a read-only window of the radio's embedded information: band and type lists at the top,
 * eight boxes below them and four more inside a dealer frame. Every control is disabled, and
 * captions are English when LanguageIndex is 1 and Chinese otherwise. The constructor creates the
 * controls, lays them out, applies the language file and then fills them from ws.emg through
 * ShowByData, which can be called again to refresh the shown values.
 */
#include "ui/dialogs/radio_info_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "core/editors/emg_show.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// Each value indexes both boxes_ and kBoxCaptions, so the two orders have to stay the same.
enum Box {
    Serial,
    Production,
    Maintenance,
    Description,
    Version,
    Area,
    Manufacture,
    User,
    Dealer,
    Stock,
    Sell,
    Seller
};

struct Caption {
    const char* english;
    const char* chinese;
};
// One caption pair per Box value, in enum order.
constexpr Caption kBoxCaptions[] = {
    {"Serial Number", "序列号"},      {"Producted Date", "出厂日期"},
    {"Maintained Date", "维修日期"},  {"Maintained\nDescription", "维修原因"},
    {"Version", "固件版本"},          {"Area Code", "销售区号"},
    {"Manufacture Code", "生产批号"}, {"User Code", "客户代码"},
    {"Dealer Code", "经销商代码"},    {"Stock Date", "入库时间"},
    {"Sell Date", "销售时间"},        {"Seller", "经手人"}};
constexpr Caption kBandCaption = {"Frequency", "频段"};
constexpr Caption kTypeCaption = {"Radio Type", "机型"};
constexpr Caption kTitle = {"Embedded Message", "嵌入信息"};
constexpr Caption kDealerGroup = {"Dealer Information", "经销商信息"};

// The order of the rows above and inside the dealer frame.
constexpr int kRadioRows[] = {Serial, Production, Maintenance, Manufacture,
                              User,   Area,       Version,     Description};
constexpr int kDealerRows[] = {Dealer, Stock, Sell, Seller};

template <std::size_t N>
QString Shown(const FixedText<N>& text) {
    // Each fixed-size field passes through EMGShownText before it is converted for display.
    return FixedTextToQ(EMGShownText(text));
}

}  // namespace

RadioInfoDialog::RadioInfoDialog(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), english_(ws.state.LanguageIndex == 1) {
    setObjectName("FrmEMG");
    CreateControls();
    LayOut();
    LocalizeWindow(this, ws_);
    SetCloseHelpCaptions(this, ws_);
    ShowByData();
}

void RadioInfoDialog::CreateControls() {
    band_ = NewList(this, "Combo1");
    // Thirty-two band entries; ShowByData selects one through EMGBandListIndex of the stored band.
    for (int i = 0; i < 32; ++i) band_->addItem(ToQ(EMGBandListEntry(i)));
    radioType_ = NewList(this, "Combo2");
    notRead_ = new QLabel(OtherText(ws_, text::other::kNoRadioReadYet), this);
    notRead_->setObjectName("lblNotRead");
    notRead_->setWordWrap(true);
    // A style sheet: the language file's font is set on every control later.
    notRead_->setStyleSheet("QLabel { font-weight: bold; }");
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Text1_%1").arg(i));
        box->setReadOnly(true);
        boxes_[i] = box;
    }
    for (QWidget* w : {static_cast<QWidget*>(band_), static_cast<QWidget*>(radioType_)})
        w->setEnabled(false);
    // Disabled as well as read-only, so the boxes take no input at all.
    for (auto* box : boxes_) box->setEnabled(false);
    // The version box drops its frame and takes the window background, so it reads as plain text.
    boxes_[Version]->setFrame(false);
    boxes_[Version]->setStyleSheet("QLineEdit { background: palette(window); }");
    // Wide enough for about thirty 'M' characters in the dialog font.
    boxes_[Description]->setMinimumWidth(fontMetrics().horizontalAdvance('M') * 30);
}

QGridLayout* RadioInfoDialog::Rows(const int* boxes, int count) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < count; ++i) {
        // boxes[i] is a Box value; it picks both the caption and the box, which goes in column 1
        // of row i.
        const Caption& c = kBoxCaptions[boxes[i]];
        QString caption = english_ ? c.english : QString::fromUtf8(c.chinese);
        AddLabelled(grid, i, 0, caption, boxes_[boxes[i]]);
    }
    // Only the box column stretches, so extra width goes to the boxes.
    grid->setColumnStretch(1, 1);
    return grid;
}

void RadioInfoDialog::LayOut() {
    auto text = [this](const Caption& c) {
        return english_ ? QString(c.english) : QString::fromUtf8(c.chinese);
    };
    setWindowTitle(text(kTitle));
    auto* top = new QGridLayout;
    AddLabelled(top, 0, 0, text(kTypeCaption), radioType_);
    AddLabelled(top, 1, 0, text(kBandCaption), band_);
    top->setColumnStretch(1, 1);
    // kRadioRows holds eight boxes and kDealerRows the other four, so each of the twelve boxes
    // appears once.
    auto* radio = Rows(kRadioRows, std::size(kRadioRows));
    auto* dealer = new QGroupBox(text(kDealerGroup), this);
    dealer->setObjectName("Frame1");
    dealer->setLayout(Rows(kDealerRows, std::size(kDealerRows)));
    auto* buttons = new QDialogButtonBox(this);
    // Only Close is connected; Help gets no handler.
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName("CommandClose");
    auto* help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName("CommandHelp");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notRead_);
    layout->addLayout(top);
    layout->addLayout(radio);
    layout->addWidget(dealer);
    layout->addWidget(buttons);
}

void RadioInfoDialog::ShowByData() {
    const EMGData& e = ws_.emg;
    // The defaults fill the boxes as described, but must not pass for a radio's.
    notRead_->setVisible(!e.FromRadio);
    radioType_->clear();
    // The type list holds just the current radio type as its single entry.
    radioType_->addItem(ToQ(e.RadioType));
    radioType_->setCurrentIndex(0);
    band_->setCurrentIndex(EMGBandListIndex(e.Band));
    // The area code goes through FixedText<4>'s Value rather than through Shown.
    boxes_[Area]->setText(FixedTextToQ(FixedText<4>(e.AreaCode).Value()));
    boxes_[Version]->setText(ToQ(e.FirmwareVersion));
    boxes_[Serial]->setText(Shown(e.SerialNumber));
    boxes_[Production]->setText(Shown(e.ProductionDate));
    boxes_[Maintenance]->setText(Shown(e.MaintenanceDate));
    boxes_[Description]->setText(Shown(e.MaintenanceDescription));
    boxes_[Manufacture]->setText(Shown(e.ManufactureCode));
    boxes_[User]->setText(Shown(e.UserCode));
    boxes_[Dealer]->setText(Shown(e.DealerCode));
    boxes_[Stock]->setText(Shown(e.StockDate));
    boxes_[Sell]->setText(Shown(e.SellDate));
    boxes_[Seller]->setText(Shown(e.Seller));
}

}  // namespace tevra
