/*
 * Builds the factory production export window: eight section check boxes in two columns, plus
 * Export and Cancel. The export marking is created last in the constructor, held in marking_ while
 * the dialog is open and dropped in done(), so blocks are marked only during that time. On Export
 * the ticked boxes become a section bit mask, the user picks an .EPM file, and ExportEpm writes it
 * from the marking.
 */
#include "ui/dialogs/production_export_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/main/qt_texts.h"
#include "ui/main/save_file_name.h"

namespace tevra {
namespace {

// The tool's texts are Chinese whatever the language.
constexpr const char* kSectionCaptions[] = {"信道",  "整机功能", "DTMF",   "2Tone",
                                            "5Tone", "紧急报警", "通讯簿", "信道扫描信息"};
constexpr int kColumns = 2;

}  // namespace

ProductionExportDialog::ProductionExportDialog(Workspace& ws, Prompt& prompt, QWidget* parent)
    : QDialog(parent), paths_(ws.paths) {
    setObjectName("Frm_AutoTest");
    setWindowTitle("电调生产频设置");
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        auto* box = new QCheckBox(kSectionCaptions[i], this);
        box->setObjectName(QString("Check1_%1").arg(i));
        // Row i / 2, column i % 2: box 5 goes to row 2, column 1.
        grid->addWidget(box, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        sections_[i] = box;
    }
    sections_[0]->setChecked(true);
    // The first section is always exported, so its box is ticked and locked.
    sections_[0]->setEnabled(false);

    auto* buttons = new QDialogButtonBox(this);
    auto* exportButton = buttons->addButton("导出", QDialogButtonBox::ActionRole);
    exportButton->setObjectName("CommandExport");
    auto* cancel = buttons->addButton("取消", QDialogButtonBox::RejectRole);
    cancel->setObjectName("CommandCancel");
    connect(exportButton, &QPushButton::clicked, this, &ProductionExportDialog::OnExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    marking_.emplace(ws, prompt);
}

void ProductionExportDialog::done(int result) {
    // Ends the marking as soon as the dialog closes, whether by accept, reject or the window's
    // close, before the dialog object itself is destroyed.
    marking_.reset();
    QDialog::done(result);
}

uint32_t ProductionExportDialog::ChosenSections() const {
    uint32_t bits = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i]->isChecked()) bits |= ExportMarks::Bit(static_cast<ExportSection>(i));
    return bits;
}

// The dialog stays open when the file cannot be written, so another can be chosen.
void ProductionExportDialog::OnExport() {
    // After done() the marking is gone, so a late click writes nothing.
    if (!marking_) return;
    const uint32_t sections = ChosenSections();
    QString path = ChooseFile(this, paths_, true, {}, "电调生产频 (*.EPM)", "EPM");
    // An empty path means the file choice was cancelled; the dialog stays open.
    if (path.isEmpty()) return;
    if (ExportEpm(*marking_, sections, FromQ(path)).written) accept();
}

}  // namespace tevra
