/*
 * Composes one ANI or PTT ID code from the owner DTMF dialog's middle character and DTMF ID, plus
 * a called ID for ANI. On OK it writes the code into the owner's last-entered code box; Cancel
 * leaves the owner unchanged.
 */
#include "ui/dialogs/dtmf_special_call_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/dtmf_dialog.h"
#include "ui/dialogs/text_keys.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// Item index of ANI in the call-type list, whose items are added as ANI, then PTTID.
constexpr int kAni = 0;

std::string Latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace

DtmfSpecialCallDialog::DtmfSpecialCallDialog(DtmfDialog& owner, const Workspace& ws)
    : QDialog(&owner), owner_(owner) {
    setObjectName("FrmDTMFSpecial");
    setWindowTitle("DTMF Special Call");
    type_ = NewList(this, "Combo1");
    type_->addItems({"ANI", "PTTID"});
    called_ = new FilteredTextBox(DigitOnly, this);
    called_->setObjectName("Text1");
    called_->setMaxLength(static_cast<int>(kDtmfIdLength));
    called_->setText("000");
    // Leaving the called box pads its digits the same way the DTMF dialog pads its ID.
    OnFocusChange(called_, [this](bool gained) {
        if (!gained) called_->setText(QString::fromLatin1(PadDtmfId(Latin1(called_->text()))));
    });
    auto* grid = new QGridLayout;
    AddLabelled(grid, 0, 0, LangText(ws, "OPTION", text::option::kCallType), type_);
    calledLabel_ =
        AddLabelled(grid, 1, 0, LangText(ws, "OPTION", text::option::kCalledId), called_);
    calledLabel_->setObjectName("Label2");
    // The called ID belongs to ANI only, so its box and label hide when PTTID is chosen. The list
    // opens on ANI, so both start visible.
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
        called_->setVisible(index == kAni);
        calledLabel_->setVisible(index == kAni);
    });
    auto* buttons = MakeOkCancel(this, ws);
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &DtmfSpecialCallDialog::OnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    LocalizeWindow(this, ws);
    FitTitle(this);  // in the font the language file gives
    MoveFocusOnEnter(this);
}

void DtmfSpecialCallDialog::OnOk() {
    // The middle character and DTMF ID are read from the owner's boxes at OK time, even if the
    // owner has not stored them yet. The called text is passed as it stands.
    const std::string code =
        DtmfSpecialCode(type_->currentIndex() == kAni, Latin1(called_->text()),
                        Latin1(owner_.MiddleCharText()).c_str()[0], Latin1(owner_.DtmfIdText()));
    owner_.CodeBox(owner_.CurDTMFEditID())->setText(QString::fromLatin1(code));
    accept();
}

}  // namespace tevra
