/*
 * Edits one special call, of kind data, ANI or PTTID, for the owning 5-Tone editor. With target 0
 * it writes the call into a record of the owner's edit copy and into its grid row. With target 1
 * or 2 it writes the code into the owner's PTT-ID begin or end box. The constructor preselects the
 * grid's current row as the code number. The kind combo decides which frame is shown. OK checks
 * the called ID, stores the ANI separator in the edit copy and builds the code from the owner's
 * self ID.
 */
#include "ui/dialogs/five_tone_special_call_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/five_tone_dialog.h"
#include "ui/dialogs/tone_dialog_parts.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

constexpr int kCalledIdChars = static_cast<int>(kTone5IdDigits);
constexpr int kMessageChars = 16;

// Called IDs accept digits and A; messages accept digits and capital letters.
bool CalledIdCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'A';
}
bool MessageCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

// Each box gets its character rule, object name and maximum length, and its Qt parent owns it.
QLineEdit* TextBox(FilteredTextBox::CharRule rule, const char* name, int chars, QWidget* parent) {
    auto* box = new UpperCaseTextBox(std::move(rule), parent);
    box->setObjectName(name);
    box->setMaxLength(chars);
    return box;
}

}  // namespace

FiveToneSpecialCallDialog::FiveToneSpecialCallDialog(FiveToneDialog& owner, int target)
    : QDialog(&owner), owner_(owner), target_(target) {
    setObjectName("FrmSpecial");
    setWindowTitle(Option(text::option::kSpecialCall));
    FitTitle(this);
    CreateControls();
    MoveFocusOnEnter(this);
    const int row = owner_.Grid()->Row();
    // Grid rows are 1-based and combo items 0-based, so row 5 selects code 4. Row 0 selects code
    // 0.
    number_->setCurrentIndex(row >= 1 ? row - 1 : 0);
    ShowKind();
}

QString FiveToneSpecialCallDialog::Option(int key) const {
    return LangText(owner_.ws(), "OPTION", key);
}

void FiveToneSpecialCallDialog::CreateControls() {
    auto* top = new QGridLayout;
    // The label names the target: 0 is the call-code number, 1 the PTT-ID begin code and 2 the end
    // code.
    numberLabel_ = new QLabel(Option(target_ == 0   ? text::option::kCallCodeNumber
                                     : target_ == 1 ? text::option::kPttIdBeginCode
                                                    : text::option::kPttIdEndCode),
                              this);
    numberLabel_->setObjectName("Label1_0");
    number_ = new QComboBox(this);
    number_->setObjectName("Combo1_0");
    for (int n = 0; n < kTone5Codes; ++n) number_->addItem(QString::number(n));
    // For PTT-ID targets the number combo is hidden but still set. OnOk does not use it then.
    number_->setVisible(target_ == 0);
    kind_ = new QComboBox(this);
    kind_->setObjectName("Combo1_1");
    // The item order must match Kind(): 0 is data, 1 is ANI and 2 is PTTID.
    kind_->addItems({owner_.KindText(SpecialKind::Data), "ANI", "PTTID"});
    top->addWidget(numberLabel_, 0, 0);
    top->addWidget(number_, 0, 1);
    top->addWidget(new QLabel(Option(text::option::kCallType), this), 1, 0);
    top->addWidget(kind_, 1, 1);
    top->setColumnStretch(1, 1);
    connect(kind_, &QComboBox::currentIndexChanged, this, &FiveToneSpecialCallDialog::ShowKind);

    auto* buttons = MakeOkCancel(this, owner_.ws());
    buttons->button(QDialogButtonBox::Ok)->setText(Option(text::option::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(Option(text::option::kCancel));
    // accepted goes to OnOk instead of accept, so a short called ID keeps the dialog open.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &FiveToneSpecialCallDialog::OnOk);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DataFrame());
    layout->addWidget(AniFrame());
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(340);
}

QGroupBox* FiveToneSpecialCallDialog::DataFrame() {
    dataFrame_ = new QGroupBox(Option(text::option::kDataCall), this);
    dataFrame_->setObjectName("Frame1");
    auto* grid = new QGridLayout(dataFrame_);
    dataCalled_ = TextBox(CalledIdCharacter, "Text1_0", kCalledIdChars, dataFrame_);
    message_ = TextBox(MessageCharacter, "Text2", kMessageChars, dataFrame_);
    grid->addWidget(new QLabel(Option(text::option::kCalledId), dataFrame_), 0, 0);
    grid->addWidget(dataCalled_, 0, 1);
    grid->addWidget(new QLabel(Option(text::option::kMessage), dataFrame_), 1, 0);
    grid->addWidget(message_, 1, 1);
    // Leaving the box only warns; OnOk is what refuses a short ID.
    OnFocusOut(dataCalled_, [this] {
        if (isVisible() && dataCalled_->text().size() < kCalledIdChars &&
            !dataCalled_->hasFocus() && !FocusOnOkOrCancel())
            owner_.TellShortId();
    });
    return dataFrame_;
}

QGroupBox* FiveToneSpecialCallDialog::AniFrame() {
    aniFrame_ = new QGroupBox("ANI", this);
    aniFrame_->setObjectName("Frame2");
    auto* grid = new QGridLayout(aniFrame_);
    aniCalled_ = TextBox(CalledIdCharacter, "Text1_1", kCalledIdChars, aniFrame_);
    separator_ = new QComboBox(aniFrame_);
    separator_->setObjectName("Combo3");
    separator_->addItems({Option(text::option::kSeparatorNone), "A", "B", "C", "D", "E", "F"});
    grid->addWidget(new QLabel(Option(text::option::kCalledId), aniFrame_), 0, 0);
    grid->addWidget(aniCalled_, 0, 1);
    grid->addWidget(new QLabel(Option(text::option::kSeparator), aniFrame_), 1, 0);
    grid->addWidget(separator_, 1, 1);
    OnFocusOut(aniCalled_, [this] {
        if (isVisible() && aniCalled_->text().size() < kCalledIdChars && !aniCalled_->hasFocus() &&
            !FocusOnOkOrCancel())
            owner_.TellShortId();
    });
    return aniFrame_;
}

SpecialKind FiveToneSpecialCallDialog::Kind() const {
    switch (kind_->currentIndex()) {
        case 1:
            return SpecialKind::Ani;
        case 2:
            return SpecialKind::PttId;
        default:
            return SpecialKind::Data;
    }
}

void FiveToneSpecialCallDialog::ShowKind() {
    dataFrame_->hide();
    aniFrame_->hide();
    // Each change of kind reloads the separator from the stored value, so a separator choice made
    // before switching kinds is dropped. No stored letter, or a letter not in the list, selects
    // None.
    const char letter = AniSeparatorLetter(owner_.EditTone5().AniSeparator);
    separator_->setCurrentIndex(letter ? std::max(separator_->findText(QString(QChar(letter))), 0)
                                       : 0);
    // The PTTID kind shows neither frame.
    if (Kind() == SpecialKind::Data) dataFrame_->show();
    if (Kind() == SpecialKind::Ani) aniFrame_->show();
    aniFrame_->setTitle(kind_->currentText());
}

void FiveToneSpecialCallDialog::OnOk() {
    auto& tone5 = owner_.EditTone5();
    const QString letter = separator_->currentIndex() > 0 ? separator_->currentText() : QString();
    // The separator is stored for every kind, and before the length check, so it stays even when
    // OK is refused.
    tone5.AniSeparator = AniSeparatorOf(letter.isEmpty() ? 0 : letter.front().toLatin1());
    SpecialCall call;
    call.kind = Kind();
    QLineEdit* called = call.kind == SpecialKind::Data  ? dataCalled_
                        : call.kind == SpecialKind::Ani ? aniCalled_
                                                        : nullptr;
    // PTTID has no called-ID box, so it skips the length check.
    if (called && called->text().size() < kCalledIdChars) {
        owner_.TellShortId();
        return;
    }
    if (called) call.calledId = FromQ(called->text());
    if (call.kind == SpecialKind::Data) call.message = FromQ(message_->text());
    if (call.kind == SpecialKind::Ani && !letter.isEmpty())
        call.separator = letter.front().toLatin1();
    const std::string ownId = FromQ(owner_.SelfIdText());
    if (target_ == 0)
        StoreInGrid(call);
    else
        owner_.PttIdBox(target_ - 1)->setText(ToQ(SpecialPttIdCode(call, ownId)));
    accept();
}

void FiveToneSpecialCallDialog::StoreInGrid(const SpecialCall& call) {
    const int n = std::max(number_->currentIndex(), 0);
    auto& c = owner_.EditTone5().Codes[static_cast<std::size_t>(n)];
    const std::string code = SpecialGridCode(call, FromQ(owner_.SelfIdText()));
    c.Code.Set(code);
    // Empty is cleared and the stored length is capped, as in StoreSettings.
    c.CodeLength = static_cast<uint8_t>(std::min(code.size(), kTone5CodeChars));
    c.Empty = 0;
    // Column 2 shows a readable form rather than the code. A data call shows the called ID, a
    // space, the message prefix and the message. An ANI call shows the called ID with its
    // separator appended, as 12345 with B giving 12345B. A PTTID call leaves the column blank.
    QString shown;
    if (call.kind == SpecialKind::Data)
        shown = ToQ(call.calledId) + " " + Option(text::option::kMessagePrefix) + ToQ(call.message);
    else if (call.kind == SpecialKind::Ani)
        shown = ToQ(call.calledId) + (call.separator ? QString(QChar(call.separator)) : QString());
    auto* grid = owner_.Grid();
    grid->SetTextMatrix(n + 1, 1, owner_.KindText(call.kind));
    grid->SetTextMatrix(n + 1, 2, shown);
}

}  // namespace tevra
