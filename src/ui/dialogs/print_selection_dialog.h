#pragma once
// The print selection: ten check boxes choosing the report's sections, then
// preview, print on a printer or save as PDF.
#include <QDialog>
#include <array>

#include "core/app/prompt.h"
#include "core/report/print_report.h"

class QCheckBox;
class QPushButton;

namespace tevra {

// A report on A4 in the print preview window captioned `title`, and on a
// printer the user chooses; every printed window shares these.
void PreviewReport(const PrintReport& report, const QString& title, QWidget* parent);
void PrintReportOut(const PrintReport& report, QWidget* parent);

class PrintSelectionDialog : public QDialog {
    Q_OBJECT
public:
    PrintSelectionDialog(Workspace& ws, Prompt& prompt, QWidget* parent = nullptr);

    PrintSelection Selection() const;
    // The report of the chosen sections, stamped now.
    PrintReport Report() const;
    // Writes the report as PDF; false (after telling the user) when it fails.
    bool SaveAsPdfTo(const QString& path);

private:
    void UpdateButtons();
    void Preview();
    void PrintOut();
    void SaveAsPdf();

    Workspace& ws_;
    Prompt& prompt_;
    std::array<QCheckBox*, kPrintSections> boxes_{};
    std::array<QPushButton*, 3> actions_{};  // preview, print, PDF
};

}  // namespace tevra
