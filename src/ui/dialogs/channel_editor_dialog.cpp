// The channel editor: its controls, lists and layout.
#include "ui/dialogs/channel_editor_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "core/editors/channel_cells.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/text_keys.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// Fixed pixel width of each one-character name box, so the boxes form a row of equal cells.
constexpr int kNameBoxWidth = 26;

// A hidden control keeps its place, so showing another in the same cell
// does not move the rest of the dialog.
void KeepPlaceWhenHidden(QWidget* w) {
    // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
    auto policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// Entries are added in key order, so an entry's index in the list equals its key's position in the
// array; N lets key arrays of any length be passed.
template <std::size_t N>
void AddTexts(QComboBox* list, const Workspace& ws, const std::array<int, N>& keys) {
    for (int key : keys) list->addItem(OtherText(ws, key));
}

}  // namespace

// The steps run in a fixed order. Controls must exist before lists are filled and laid out. Lists
// must be filled before LoadRecord, so that setCurrentIndex lands on real entries. Rules are
// connected before loading, but they stay silent while loading_ is set.
ChannelEditorDialog::ChannelEditorDialog(Workspace& ws, Prompt& prompt, QWidget* parent,
                                         int channelNumber, std::function<void(int)> channelChanged)
    : QDialog(parent),
      prompt_(prompt),
      channelChanged_(std::move(channelChanged)),
      ws_(ws),
      number_(channelNumber) {
    setObjectName("FrmCHEdit");
    // The title names the row that is open.
    setWindowTitle(OtherText(ws_, text::other::kChannelEditTitle) + " - " +
                   ToQ(ChannelRowLabel(number_)));
    CreateControls();
    FillLists();
    LayOut();
    LocalizeWindow(this, ws_);
    FitTitle(this);  // in the font the language file gives
    MoveFocusOnEnter(this);
    ConnectRules();
    // FindChannel gives null when no channel is stored under this number. An empty channel
    // carrying the number is loaded instead, so the editor opens blank.
    const auto* entry = FindChannel(ws_.working, number_);
    LoadRecord(entry ? *entry : NewEmptyChannel(number_));
    // The receive frequency gets focus because it is the one field SetAvailable never disables.
    rxFre_->setFocus();
}

// AdjustToContents makes each list as wide as its longest entry. The dialog is the parent and owns
// the control.
QComboBox* ChannelEditorDialog::Combo(const char* name) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QCheckBox* ChannelEditorDialog::Check(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    return box;
}

QLabel* ChannelEditorDialog::Label(const QString& text) {
    return new QLabel(text, this);
}

void ChannelEditorDialog::CreateControls() {
    // Each text box takes a CharRule that judges every typed character. The receive frequency and
    // offset boxes accept digits or a point. The transmit box's rule returns true for every
    // character.
    auto textBox = [this](const char* name, FilteredTextBox::CharRule rule) {
        auto* box = new FilteredTextBox(std::move(rule), this);
        box->setObjectName(name);
        return box;
    };
    rxFre_ = textBox("Text1_0", DigitOrPoint);
    txFre_ = textBox("Text1_2", [](char16_t) { return true; });
    offsetDir_ = Combo("Combo1_0");
    offset_ = textBox("Text1_1", DigitOrPoint);
    // Each name box holds exactly one character, centred at the fixed width. Object names follow
    // the index: Text2_0, Text2_1, and so on.
    for (std::size_t i = 0; i < kNameBoxes; ++i) {
        auto* box = NewNameBox(this, ws_);
        box->setObjectName(("Text2_" + std::to_string(i)).c_str());
        box->SetMoveOnCharacter(true);
        box->setMaxLength(1);
        box->setFixedWidth(kNameBoxWidth);
        box->setAlignment(Qt::AlignCenter);
        name_[i] = box;
    }
    step_ = Combo("Combo1_1");
    bandWidth_ = Combo("Combo1_2");
    txPower_ = Combo("Combo1_3");
    busyLock_ = Combo("Combo1_12");
    extraDisplay_ = Combo("Combo1_11");
    signalling_ = Combo("Combo1_4");
    // Index 0, 1 and 2 are the DTMF, 2-Tone and 5-Tone lists. This order is the signalling kind
    // minus one, which is how ShowSignalling and OnSignallingChanged pick the list to show.
    for (std::size_t k = 0; k < codes_.size(); ++k)
        codes_[k] = Combo(("Combo2_" + std::to_string(k)).c_str());
    // Index 0 builds the receive controls and index 1 the transmit controls; the index also goes
    // into their object names.
    CreateTone(rx_, 0);
    CreateTone(tx_, 1);
    sqlMode_ = Combo("Combo1_10");
    scrambler_ = Combo("Combo1_7");
    dtmfPttId_ = Combo("Combo1_8");
    tone5PttId_ = Combo("Combo1_9");
    txInhibit_ = Check("Check1_0", OtherText(ws_, text::other::kTxInhibit));
    reverse_ = Check("Check1_1", OtherText(ws_, text::other::kReverse));
    talkAround_ = Check("Check1_2", OtherText(ws_, text::other::kTalkAround));
    compander_ = Check("Check1_3", OtherText(ws_, text::other::kCompander));
    scanSkip_ = Check("Check1_4", OtherText(ws_, text::other::kScanSkip));
    pttIdDecode_ = Check("Check1_5", "PTTID Decode");
    pttIdCodeLabel_ = Label("PTTID Code");
    pttIdCodeLabel_->setObjectName("Label3");
    pttIdCode_ = textBox("Text3", DigitOnly);
    // The PTT ID code box is limited to kPttIdCodeLength characters.
    pttIdCode_->setMaxLength(static_cast<int>(kPttIdCodeLength));
    // Derived or kept as stored: never shown.
    for (QWidget* w : {static_cast<QWidget*>(offset_), static_cast<QWidget*>(pttIdDecode_),
                       static_cast<QWidget*>(pttIdCodeLabel_), static_cast<QWidget*>(pttIdCode_)})
        w->hide();
}

void ChannelEditorDialog::CreateTone(ToneControls& tone, int index) {
    // The index is appended to a base name, so "Combo3_" with index 1 gives "Combo3_1". The type
    // lists do not follow this pattern and are named explicitly.
    auto name = [index](const char* base) { return base + std::to_string(index); };
    tone.type = Combo(index == 0 ? "Combo1_5" : "Combo1_6");
    tone.ctcss = Combo(name("Combo3_").c_str());
    tone.dcs = Combo(name("Combo4_").c_str());
    tone.invert = Check(name("Check2_").c_str(), OtherText(ws_, text::other::kInvert));
    // The CTCSS, DCS and invert controls share grid cells, and ShowToneLists shows only one set at
    // a time. Keeping the space of the hidden ones stops the row from changing width.
    for (QWidget* w : {static_cast<QWidget*>(tone.ctcss), static_cast<QWidget*>(tone.dcs),
                       static_cast<QWidget*>(tone.invert)})
        KeepPlaceWhenHidden(w);
}

void ChannelEditorDialog::FillLists() {
    // Index 0 means no offset, 1 is minus and 2 is plus, matching v.offsetDir in ShowFrequencies.
    offsetDir_->addItems({OtherText(ws_, kOffsetNoneText), "-", "+"});
    // The step choices depend on the radio's band code.
    for (auto step : StepList(ws_.state.BandCode)) step_->addItem(ToQ(std::string(step)));
    for (auto width : kBandWidthEditorTexts) bandWidth_->addItem(ToQ(std::string(width)));
    AddTexts(txPower_, ws_, kTxPowerTexts);
    // Each item's data is the signalling kind (0 for none, k+1 for the kind), not its position in
    // the list. For example, with only 5-Tone offered the list is None(0), 5-Tone(3). Selecting
    // index 1 makes SignallingKind return 3, which shows codes_[2].
    signalling_->addItem(OtherText(ws_, kNoneText), 0);
    const auto& features = ws_.state.Features;
    // offered[k] must line up with kSignallingKinds[k], because the loop below indexes both by the
    // same k.
    const std::array<bool, 3> offered = {features.Dtmf == 1, features.TwoTone == 1,
                                         features.FiveTone == 1};
    for (std::size_t k = 0; k < kSignallingKinds.size(); ++k)
        if (offered[k])
            signalling_->addItem(ToQ(std::string(kSignallingKinds[k])), static_cast<int>(k) + 1);
    // The DTMF list holds every code, with data equal to its index. The 2-Tone and 5-Tone lists
    // hold only the codes in use in the radio, with the code number as data, so their index and
    // code differ. That is why findData and ChosenCode are used for those two lists.
    for (int j = 0; j < kDtmfCodeCount; ++j) codes_[0]->addItem(ToQ(DtmfCodeText(j)), j);
    for (int k : Tone2CodesInUse(ws_.working.radio)) codes_[1]->addItem(QString::number(k), k);
    for (int k : Tone5CodesInUse(ws_.working.radio)) codes_[2]->addItem(QString::number(k), k);
    // Both tone sets get the same entries. Type index 0 is none, 1 is CTCSS and 2 is DCS, which
    // are the values ShowToneLists and OnToneTypeChanged test.
    for (const auto* tone : {&rx_, &tx_}) {
        tone->type->addItems({OtherText(ws_, kNoneText), "CTCSS", "DCS"});
        for (auto text : kCtcssTexts) tone->ctcss->addItem(ToQ(std::string(text)));
        for (int i = 0; i < kDcsCount; ++i) tone->dcs->addItem(ToQ(DcsText(i)));
    }
    AddTexts(scrambler_, ws_, kScramblerTexts);
    AddTexts(dtmfPttId_, ws_, kPttIdTexts);
    AddTexts(tone5PttId_, ws_, kPttIdTexts);
    AddTexts(extraDisplay_, ws_, kExtraDisplayTexts);
    busyLock_->addItems({OtherText(ws_, text::other::kOff), "Repeater", "Busy"});
}

void ChannelEditorDialog::LayOut() {
    auto* grid = new QGridLayout;
    // Column 2 stays empty and forms a gap of at least 16 pixels between the left and right halves
    // of the grid.
    grid->setColumnMinimumWidth(2, 16);
    int left = 0;
    // Each call adds one row: the caption in column 0 and the field, or a row layout in its place,
    // in column 1.
    auto addLeft = [&](const QString& label, QWidget* field, QLayout* fields = nullptr) {
        grid->addWidget(Label(label), left, 0);
        if (fields)
            grid->addLayout(fields, left, 1);
        else
            grid->addWidget(field, left, 1);
        ++left;
    };
    addLeft(OtherText(ws_, text::other::kRxFrequency), rxFre_);
    addLeft(OtherText(ws_, text::other::kTxFrequency), txFre_);
    auto* direction = new QHBoxLayout;
    direction->addWidget(offsetDir_);
    direction->addWidget(offset_);
    direction->addStretch();
    addLeft(OtherText(ws_, text::other::kOffsetDirection), nullptr, direction);
    auto* name = new QHBoxLayout;
    name->setSpacing(2);
    for (auto* box : name_) name->addWidget(box);
    name->addStretch();
    addLeft(OtherText(ws_, text::other::kName), nullptr, name);
    addLeft(OtherText(ws_, text::other::kStep), step_);
    addLeft(OtherText(ws_, text::other::kBandwidth), bandWidth_);
    addLeft(OtherText(ws_, text::other::kTxPower), txPower_);
    addLeft(OtherText(ws_, text::other::kBusyLock), busyLock_);
    addLeft(OtherText(ws_, text::other::kExtraDisplay), extraDisplay_);

    int right = 0;
    // The caption goes in column 3. With no extra widgets, the first widget spans columns 4 to 6.
    // Otherwise every extra widget goes into the same cell in column 5, overlapping, since only
    // one of them is shown at a time. The caption is returned so the caller can hide the whole
    // row.
    auto addRight = [&](const QString& label, QWidget* first, std::initializer_list<QWidget*> more,
                        QWidget* last = nullptr) {
        auto* caption = Label(label);
        grid->addWidget(caption, right, 3);
        grid->addWidget(first, right, 4, 1, more.size() == 0 ? 3 : 1);
        for (auto* w : more) grid->addWidget(w, right, 5);
        if (last) grid->addWidget(last, right, 6);
        ++right;
        return caption;
    };
    auto toneLabel = [this](int part) {
        return OtherText(ws_, text::other::kCtcssDcs) + " " + OtherText(ws_, part);
    };
    addRight(OtherText(ws_, text::other::kSignalling), signalling_,
             {codes_[0], codes_[1], codes_[2]});
    addRight(toneLabel(text::other::kDecode), rx_.type, {rx_.ctcss, rx_.dcs}, rx_.invert);
    addRight(toneLabel(text::other::kEncode), tx_.type, {tx_.ctcss, tx_.dcs}, tx_.invert);
    addRight(OtherText(ws_, text::other::kSquelchMode), sqlMode_, {});
    addRight(OtherText(ws_, text::other::kScrambler), scrambler_, {});
    auto* dtmfLabel = addRight(OtherText(ws_, text::other::kDtmfPttId), dtmfPttId_, {});
    auto* tone5Label = addRight(OtherText(ws_, text::other::kFiveTonePttId), tone5PttId_, {});
    // The code lists overlap in one cell, so they keep their space when hidden; switching the
    // shown list then does not shift the grid.
    for (auto* c : codes_) KeepPlaceWhenHidden(c);
    // The DTMF and 5-Tone PTT ID rows appear only when the radio's feature flag for that kind is
    // 1.
    const bool dtmf = ws_.state.Features.Dtmf == 1;
    const bool fiveTone = ws_.state.Features.FiveTone == 1;
    dtmfLabel->setVisible(dtmf);
    dtmfPttId_->setVisible(dtmf);
    tone5Label->setVisible(fiveTone);
    tone5PttId_->setVisible(fiveTone);
    // Column 7 takes any spare width, so columns 0 to 6 keep their natural sizes.
    grid->setColumnStretch(7, 1);

    // The row also holds the PTT ID decode box, label and code box, which stay hidden since
    // CreateControls.
    auto* checks = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(txInhibit_), static_cast<QWidget*>(reverse_),
                       static_cast<QWidget*>(talkAround_), static_cast<QWidget*>(compander_),
                       static_cast<QWidget*>(scanSkip_), static_cast<QWidget*>(pttIdDecode_),
                       static_cast<QWidget*>(pttIdCodeLabel_), static_cast<QWidget*>(pttIdCode_)})
        checks->addWidget(w);
    checks->addStretch();

    auto* buttons = MakeOkCancel(this, ws_);
    // OK decides itself whether the dialog closes.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &ChannelEditorDialog::OnOk);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(checks);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // SetFixedSize ties the dialog's size to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tevra
