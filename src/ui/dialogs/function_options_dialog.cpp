/*
 * Edits a copy of the radio's Option record. ShowValues loads copy_ into the controls, the change
 * signals write picks back into copy_ once loading_ is false, and OnOk stores copy_ and the
 * band-switch bit of OptionTail into the working data before calling treeChanged_. Selector 0's
 * entry forces or hides selectors 1 and 18 through ApplySelector0. Selector 2 lists channels and
 * is matched by text, while every other selector stores its entry index.
 */
#include "ui/dialogs/function_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/text_keys.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// The visible selectors in their two columns; selector 18 stands beside 0.
constexpr int kLeftColumn[] = {0, 1, 2, 3, 5, 8, 9};
// Selectors missing from both columns are either hidden or, like 18, placed by hand.
constexpr int kRightColumn[] = {10, 11, 12, 14, 16, 17};
// The width of each one-character message box.
constexpr int kMessageBoxWidth = 26;

// Turns text into Latin-1 bytes, the form in which the record texts are kept.
std::string Latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace

FunctionOptionsDialog::FunctionOptionsDialog(Workspace& ws, QWidget* parent,
                                             std::function<void()> treeChanged)
    : QDialog(parent),
      treeChanged_(std::move(treeChanged)),
      ws_(ws),
      copy_(ws.working.radio.Option) {
    setObjectName("FrmOption");
    setWindowTitle(OtherText(ws_, text::other::kFunctionOptionsTitle));
    CreateControls();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(LaySelectors());
    layout->addWidget(LayMessage());
    auto* buttons = MakeOkCancel(this, ws_);
    // Swaps the plain accept for OnOk, which stores the copy first and then calls accept.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &FunctionOptionsDialog::OnOk);
    layout->addWidget(buttons);
    LocalizeWindow(this, ws_);
    MoveFocusOnEnter(this);
    // Values are shown before the change signals are connected, and loading_ is cleared last, so
    // this setup writes nothing into copy_.
    ShowValues();
    ConnectChanges();
    loading_ = false;
}

void FunctionOptionsDialog::CreateControls() {
    for (int n = 0; n < kOptionSelectors; ++n) {
        // Hidden selectors stay null, and every later loop skips the null ones.
        if (!OptionSelectorVisible(n)) continue;
        selectors_[n] = NewList(this, QString("Combo1_%1").arg(n));
        // Selector 2 is filled just after the loop, from the working data's channel entries.
        if (n != 2) FillList(selectors_[n], OptionSelectorList(n), ws_);
    }
    FillList(selectors_[2], OptionChannelEntries(ws_.working));
    auto check = [this](const char* name, int text) {
        auto* box = new QCheckBox(OtherText(ws_, text), this);
        box->setObjectName(name);
        return box;
    };
    internalFunction_ = check("Check1_1", text::other::kInternalFunctionOperation);
    initialisationKey_ = check("Check1_2", text::other::kInitialisationKey);
    tailElimination_ = check("Check1_3", text::other::kSquelchTailElimination);
    bandSwitchUnlock_ = check("Check1_5", text::other::kBandSwitchUnlock);
    passwordFlag_ = check("Check2", text::other::kPowerOnPassword);
    for (std::size_t i = 0; i < message_.size(); ++i) {
        auto* box = NewNameBox(this, ws_);
        box->setObjectName(QString("Text1_%1").arg(i));
        box->setMaxLength(1);
        box->SetMoveOnCharacter(true);
        box->setFixedWidth(kMessageBoxWidth);
        box->setAlignment(Qt::AlignCenter);
        message_[i] = box;
    }
    password_ = new FilteredTextBox(DigitOnly, this);
    password_->setObjectName("Text2");
    // The password box takes only digits, up to the stored password's length.
    password_->setMaxLength(static_cast<int>(kPowerOnPasswordLength));
    passwordLabel_ = new QLabel(OtherText(ws_, text::other::kPassword), this);
    passwordLabel_->setObjectName("Label2");
}

QGridLayout* FunctionOptionsDialog::LaySelectors() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    int row = 0;
    // The left column fills rows 0 to 6. The right column then fills rows 0 to 5, which leaves row
    // at 6 for the check boxes in column 4.
    for (int n : kLeftColumn)
        AddLabelled(grid, row++, 0, OtherText(ws_, text::other::kOptionSelectorLabels + n),
                    selectors_[n]);
    grid->addWidget(selectors_[18], 0, 2);
    row = 0;
    for (int n : kRightColumn)
        AddLabelled(grid, row++, 3, OtherText(ws_, text::other::kOptionSelectorLabels + n),
                    selectors_[n]);
    grid->addWidget(internalFunction_, row++, 4);
    grid->addWidget(initialisationKey_, row++, 4);
    // Tail elimination sits on row 7, under the left column's last selector, spanning columns 1
    // and 2.
    grid->addWidget(tailElimination_, 7, 1, 1, 2);
    grid->addWidget(bandSwitchUnlock_, row, 4);
    // Column 2 keeps selector 18's width even when that selector is hidden.
    grid->setColumnMinimumWidth(2, selectors_[18]->sizeHint().width());
    grid->setColumnStretch(5, 1);
    return grid;
}

QWidget* FunctionOptionsDialog::LayMessage() {
    auto* frame = new QWidget(this);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 6, 0, 0);
    auto* caption = new QLabel(OtherText(ws_, text::other::kPowerOnMessage), frame);
    row->addWidget(caption);
    row->setSpacing(2);
    for (auto* box : message_) row->addWidget(box);
    row->addSpacing(24);
    row->addWidget(passwordFlag_);
    row->addSpacing(12);
    row->addWidget(passwordLabel_);
    row->addWidget(password_);
    row->addStretch(1);
    return frame;
}

void FunctionOptionsDialog::ShowValues() {
    for (int n = 0; n < kOptionSelectors; ++n) {
        // Selector 2 is matched by its text just below, not by index.
        if (!selectors_[n] || n == 2) continue;
        SelectEntryOrFirst(selectors_[n], *OptionSelector(copy_, n));
    }
    selectors_[2]->setCurrentText(
        ComboItemByText(selectors_[2], ToQ(ChannelSelectorText(copy_.ChannelSelector))));
    internalFunction_->setChecked(copy_.InternalFunctionOperation != 0);
    initialisationKey_->setChecked(copy_.InitialisationKey != 0);
    tailElimination_->setChecked(copy_.TailElimination != 0);
    // The band-switch bit lives in OptionTail, not in Option, so it is read straight from the
    // working data.
    bandSwitchUnlock_->setChecked(ws_.working.radio.OptionTail[kTailBandSwitchUnlock] != 0);
    const auto boxes = PowerOnMessageBoxes(copy_);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        message_[i]->setText(QString::fromLatin1(boxes[i]));
    passwordFlag_->setChecked(copy_.PowerOnPasswordFlag != 0);
    password_->setText(QString::fromLatin1(copy_.PowerOnPassword.Value()));
    // Selector 0's rules apply from the moment the dialog opens. They can force values into copy_
    // even before any change.
    ApplySelector0(Selector0Shown(copy_.Selector0));
    ShowPassword(passwordFlag_->isChecked());
}

void FunctionOptionsDialog::ConnectChanges() {
    for (int n = 0; n < kOptionSelectors; ++n) {
        if (!selectors_[n]) continue;
        connect(selectors_[n], &QComboBox::currentIndexChanged, this,
                [this, n](int index) { OnSelectorChanged(n, index); });
    }
    // field refers into copy_, which lives as long as the dialog and its connections.
    auto record = [this](QCheckBox* box, int16_t& field) {
        connect(box, &QCheckBox::toggled, this, [this, &field](bool on) {
            if (!loading_) field = on ? 1 : 0;
        });
    };
    record(internalFunction_, copy_.InternalFunctionOperation);
    record(initialisationKey_, copy_.InitialisationKey);
    record(tailElimination_, copy_.TailElimination);
    // The flag only shows or hides the password here; OnOk records it.
    connect(passwordFlag_, &QCheckBox::toggled, this, &FunctionOptionsDialog::ShowPassword);
}

void FunctionOptionsDialog::OnSelectorChanged(int n, int index) {
    // Index -1, which a cleared list sends, is ignored.
    if (loading_ || index < 0) return;
    if (n == 2) {
        // Text that gives no channel value leaves the stored selector unchanged.
        if (auto value = ChannelSelectorValue(Latin1(selectors_[2]->itemText(index))))
            copy_.ChannelSelector = static_cast<int16_t>(*value);
        return;
    }
    *OptionSelector(copy_, n) = static_cast<int16_t>(index);
    // Only selector 0 drives other selectors.
    if (n == 0) ApplySelector0(Selector0Change(index));
}

// Forced values are recorded as picked, also when the list already showed
// that entry for a stored value outside it (no change signal then).
void FunctionOptionsDialog::ApplySelector0(const Selector0Effect& effect) {
    if (effect.selector1) {
        selectors_[1]->setCurrentIndex(*effect.selector1);
        copy_.Selector1 = static_cast<int16_t>(*effect.selector1);
    }
    selectors_[1]->setEnabled(effect.selector1Enabled);
    if (effect.selector18) {
        selectors_[18]->setCurrentIndex(*effect.selector18);
        copy_.Selector18 = static_cast<int16_t>(*effect.selector18);
    }
    selectors_[18]->setVisible(effect.selector18Visible);
}

void FunctionOptionsDialog::ShowPassword(bool on) {
    password_->setVisible(on);
    passwordLabel_->setVisible(on);
}

void FunctionOptionsDialog::OnOk() {
    copy_.PowerOnPasswordFlag = passwordFlag_->isChecked() ? 1 : 0;
    copy_.PowerOnPassword.Set(PowerOnPasswordToStore(Latin1(password_->text())));
    std::array<std::string, kPowerOnMessageBoxes> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = Latin1(message_[i]->text());
    copy_.PowerOnMessage.Set(PowerOnMessageOfBoxes(boxes));
    auto& radio = ws_.working.radio;
    // The whole Option record is replaced, so any field this dialog does not show is written back
    // as it was read.
    radio.Option = copy_;
    radio.OptionTail[kTailBandSwitchUnlock] = bandSwitchUnlock_->isChecked() ? 1 : 0;
    // The tree is told before the dialog closes.
    treeChanged_();
    accept();
}

}  // namespace tevra
