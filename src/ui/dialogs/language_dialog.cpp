/*
 * Offers English or Chinese in a two-entry combo. On accept, it stores the choice in the workspace
 * state as a one-based language index, together with the language file for that index.
 */
#include "ui/dialogs/language_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// The Chinese entry: its language text, or the language's own name when the
// file has none, so Chinese can always be reached.
QString ChineseEntry(const Workspace& ws) {
    QString text = OtherText(ws, text::other::kChinese);
    return text.isEmpty() ? QString::fromUtf8("中文") : text;
}

}  // namespace

LanguageDialog::LanguageDialog(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName("FrmLanguage");
    setWindowTitle(OtherText(ws, text::other::kLanguage));
    FitTitle(this);
    auto* label = new QLabel(OtherText(ws, text::other::kLanguage), this);
    label->setObjectName("Label1");
    combo_ = new QComboBox(this);
    combo_->setObjectName("Combo1");
    combo_->addItem(OtherText(ws, text::other::kEnglish));
    combo_->addItem(ChineseEntry(ws));
    // LanguageIndex is one-based and the combo is zero-based. Clamping keeps a stored value
    // outside 1..2 on a real entry: an index of 0 shows English and an index of 5 shows Chinese.
    combo_->setCurrentIndex(std::clamp(ws.state.LanguageIndex - 1, 0, 1));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(combo_);
    layout->addWidget(MakeOkCancel(this, ws));
    connect(this, &QDialog::accepted, this, &LanguageDialog::OnOk);
}

void LanguageDialog::OnOk() {
    // currentIndex is -1 when nothing is chosen; max turns that into 0, so the stored index is
    // always 1 or 2.
    ws_.state.LanguageIndex = static_cast<int16_t>(std::max(0, combo_->currentIndex()) + 1);
    ws_.state.LanguageFile = LanguageFileFor(ws_.state.LanguageIndex);
}

}  // namespace tevra
