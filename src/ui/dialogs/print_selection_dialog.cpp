/*
 * Lets the user tick which report sections to print, then preview, print or save them as PDF. Each
 * action rebuilds the report from the workspace and the current ticks, so it matches the boxes at
 * the moment of the click. PreviewReport and PrintReportOut share one printer setup (A4 portrait,
 * 15 mm margins) and leave the painting to PaintReport. The three action buttons follow
 * AnySelected of the ticks, so with no section ticked they are disabled.
 */
#include "ui/dialogs/print_selection_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "print/report_painter.h"
#include "ui/main/main_window.h"
#include "ui/main/qt_texts.h"
#include "ui/main/save_file_name.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

constexpr int kBoxRows = 5;  // two columns of five

void PreparePrinter(QPrinter& printer, const PrintReport& report) {
    printer.setDocName(ToQ(report.title));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

}  // namespace

void PreviewReport(const PrintReport& report, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, report);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // The preview asks for pages whenever it needs them. Capturing report by reference holds
    // because exec blocks until the dialog closes, while report is still alive.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&report](QPrinter* p) { PaintReport(report, *p); });
    preview.exec();
}

void PrintReportOut(const PrintReport& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, report);
    QPrintDialog dialog(&printer, parent);
    // The report is painted only if the user accepts the print dialog; cancelling prints nothing.
    if (dialog.exec() == QDialog::Accepted) PaintReport(report, printer);
}

PrintSelectionDialog::PrintSelectionDialog(Workspace& ws, Prompt& prompt, QWidget* parent)
    : QDialog(parent), ws_(ws), prompt_(prompt) {
    setObjectName("FrmPrintList");
    setWindowTitle(OtherText(ws_, text::other::kPrintTitle));
    FitTitle(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < kPrintSections; ++i) {
        const auto& info = PrintSectionInfos()[static_cast<std::size_t>(i)];
        auto* box = new QCheckBox(OtherText(ws_, info.otherKey), this);
        box->setObjectName(QString("Check1_%1").arg(i));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &PrintSelectionDialog::UpdateButtons);
        // Box i goes to row i % 5 and column i / 5; for example, box 7 lands in row 2 of the
        // second column.
        grid->addWidget(box, i % kBoxRows, i / kBoxRows);
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    auto* buttons = new QDialogButtonBox(this);
    const std::array<std::pair<const char*, int>, 3> actions = {
        {{"CommandPreview", text::other::kPreviewButton},
         {"CommandPrint", text::other::kPrintButton},
         {"CommandPdf", text::other::kSavePdfButton}}};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        actions_[i] =
            buttons->addButton(OtherText(ws_, actions[i].second), QDialogButtonBox::ActionRole);
        actions_[i]->setObjectName(actions[i].first);
    }
    auto* cancel =
        buttons->addButton(OtherText(ws_, text::other::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName("CommandCancel");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The actions_ slots follow the order of the actions table: 0 is preview, 1 is print and 2 is
    // PDF.
    connect(actions_[0], &QPushButton::clicked, this, &PrintSelectionDialog::Preview);
    connect(actions_[1], &QPushButton::clicked, this, &PrintSelectionDialog::PrintOut);
    connect(actions_[2], &QPushButton::clicked, this, &PrintSelectionDialog::SaveAsPdf);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(OtherText(ws_, text::other::kChooseWhatToPrint), this));
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Called once here so the buttons match the initial ticks before any box is toggled.
    UpdateButtons();
}

PrintSelection PrintSelectionDialog::Selection() const {
    PrintSelection selection{};
    for (std::size_t i = 0; i < boxes_.size(); ++i) selection[i] = boxes_[i]->isChecked();
    return selection;
}

PrintReport PrintSelectionDialog::Report() const {
    return BuildPrintReport(ws_, Selection(), PrintedAtNow());
}

void PrintSelectionDialog::UpdateButtons() {
    const bool any = AnySelected(Selection());
    for (auto* button : actions_) button->setEnabled(any);
}

void PrintSelectionDialog::Preview() {
    PreviewReport(Report(), OtherText(ws_, text::other::kPrintTitle), this);
}

void PrintSelectionDialog::PrintOut() {
    PrintReportOut(Report(), this);
}

void PrintSelectionDialog::SaveAsPdf() {
    QString base = ToQ(ws_.files.DataFileName);
    // The suggested name is the data file's name with a .dat ending removed in any letter case, so
    // Radio.DAT becomes Radio.pdf.
    if (base.endsWith(".dat", Qt::CaseInsensitive)) base.chop(4);
    const QString path = ChooseFile(this, ws_.paths, true, base + ".pdf", "PDF (*.pdf)", "pdf",
                                    OtherText(ws_, text::other::kSavePdfButton));
    // An empty path from the chooser means no file was picked, and nothing is written.
    if (!path.isEmpty()) SaveAsPdfTo(path);
}

bool PrintSelectionDialog::SaveAsPdfTo(const QString& path) {
    // The failure record is seeded with the target path and passed to WriteReportPdf. If writing
    // fails, its text in the chosen language is shown as a warning and false is returned.
    WriteFailure failure{path.toStdString(), {}};
    if (WriteReportPdf(Report(), path, &failure)) return true;
    prompt_.Tell(FileErrorText(failure, ws_.state.LanguageIndex), Icon::Exclamation);
    return false;
}

}  // namespace tevra
