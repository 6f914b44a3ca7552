/*
 * Shows a masked four-character box prefilled with the stored programming password, with an extra
 * hint line when the radio has refused that password. Only OK stores the box's text, trimmed, back
 * into ws.state.Password; Cancel leaves it unchanged.
 */
#include "ui/dialogs/programming_password_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

constexpr int kPasswordLength = 4;

// Trailing spaces removed, then cut at the first NUL.
std::string PasswordValue(const QString& text) {
    // Example: "12  " becomes "12"; an all-space text becomes empty, because find_last_not_of
    // gives npos and npos + 1 wraps to 0.
    std::string s = FromQ(text);
    s.erase(s.find_last_not_of(' ') + 1);
    if (auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    return s;
}

}  // namespace

ProgrammingPasswordDialog::ProgrammingPasswordDialog(Workspace& ws, QWidget* parent, bool refused)
    : QDialog(parent), ws_(ws) {
    setObjectName("FrmPassWord");
    setWindowTitle(OtherText(ws, text::other::kPasswordTitle));
    FitTitle(this);
    auto* label = new QLabel(OtherText(ws, text::other::kPasswordPrompt), this);
    label->setObjectName("Label1");
    text_ = new QLineEdit(this);
    text_->setObjectName("Text1");
    text_->setEchoMode(QLineEdit::Password);
    text_->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");  // "*"
    // Set before the text, so a longer stored password is shown cut to four characters.
    text_->setMaxLength(kPasswordLength);
    // No context menu, so the box offers no copy or paste menu.
    text_->setContextMenuPolicy(Qt::NoContextMenu);
    text_->setText(ToQ(ws.state.Password));
    auto* layout = new QVBoxLayout(this);
    if (refused) {
        auto* hint = new QLabel(OtherText(ws, text::other::kStoredPasswordRefused), this);
        hint->setObjectName("Label2");
        hint->setWordWrap(true);
        layout->addWidget(hint);
    }
    layout->addWidget(label);
    layout->addWidget(text_);
    layout->addWidget(MakeOkCancel(this, ws));
    // accepted is emitted only for OK, so the workspace changes only then.
    connect(this, &QDialog::accepted, this, &ProgrammingPasswordDialog::OnOk);
    done_ = true;
}

void ProgrammingPasswordDialog::OnOk() {
    ws_.state.Password = PasswordValue(text_->text());
}

}  // namespace tevra
