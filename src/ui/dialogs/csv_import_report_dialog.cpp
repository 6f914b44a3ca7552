/*
 * Shows a channel CSV import before it is applied: a summary with the imported, adjusted, refused
 * and replaced counts, and one read-only table row for each report. The Import button accepts the
 * dialog and Cancel rejects it; the caller acts on the result. CsvNoteQ turns each note of a row
 * into language text, and the reasons column joins them with semicolons.
 */
#include "ui/dialogs/csv_import_report_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

constexpr int kCaption = text::other::kImportTitle;
constexpr int kSummary = text::other::kImportSummary;
// The five column captions must be consecutive text numbers, so that the header loop can use
// kFirstColumn + c.
constexpr int kFirstColumn = text::other::kImportColumns;  // line, location, name, result, reason
constexpr int kColumns = 5;
static_assert(kFirstColumn + kColumns - 1 == text::other::kImportReason);
constexpr int kAdjusted = text::other::kImportAdjusted;
constexpr int kRefused = text::other::kImportRefused;
constexpr int kReplaced = text::other::kImportReplaced;
constexpr int kImportButton = text::other::kImportButton;

// The columns a number is read from, named in the language: a pasted table
// need not have a header line that would show the file's name for them.
constexpr std::pair<const char*, int> kNumberColumns[] = {
    {"Frequency", text::other::kColumnFrequency}, {"Offset", text::other::kColumnOffset}};

}  // namespace

QString CsvNoteQ(const Workspace& ws, const CsvNoteAt& note) {
    // A note's text number is kCsvNoteFirstText plus the note's enum value, so the texts follow
    // the enum order.
    auto words = FromQ(OtherText(ws, kCsvNoteFirstText + static_cast<int>(note.note)));
    CsvNoteAt shown = note;
    // Only for these two notes is value1 a column name. "Frequency" or "Offset" is replaced by its
    // word in the language; other names stay as they are.
    if (note.note == CsvNote::NotANumber || note.note == CsvNote::CommaDecimal)
        for (const auto& [column, key] : kNumberColumns)
            if (note.value1 == column) shown.value1 = FromQ(OtherText(ws, key));
    return ToQ(CsvNoteText(shown, words));
}

CsvImportReportDialog::CsvImportReportDialog(const Workspace& ws, const ChannelCsvImport& import,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName("FrmCsvReport");
    setWindowTitle(OtherText(ws, kCaption));
    auto* summary = new QLabel(OtherText(ws, kSummary)
                                   .arg(import.Imported())
                                   .arg(import.Adjusted())
                                   .arg(import.Refused())
                                   .arg(import.Replaced()),
                               this);
    summary->setObjectName("lblSummary");
    summary->setWordWrap(true);

    // One table row per report; when there are none the table is hidden and the dialog is sized
    // smaller.
    auto* rows = new QTableWidget(static_cast<int>(import.reports.size()), kColumns, this);
    rows->setObjectName("grdReport");
    QStringList headers;
    for (int c = 0; c < kColumns; ++c) headers << OtherText(ws, kFirstColumn + c);
    rows->setHorizontalHeaderLabels(headers);
    rows->verticalHeader()->hide();
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < rows->rowCount(); ++r) {
        const auto& report = import.reports[static_cast<std::size_t>(r)];
        QStringList reasons;
        for (const auto& note : report.notes) reasons << CsvNoteQ(ws, note);
        // Refused takes precedence over replaced; a row that is neither counts as adjusted.
        const int result = report.refused ? kRefused : report.replaced ? kReplaced : kAdjusted;
        const QString cells[kColumns] = {
            QString::number(report.line), ToQ(CsvShownField(report.location)),
            ToQ(CsvShownField(report.name)), OtherText(ws, result), reasons.join("; ")};
        for (int c = 0; c < kColumns; ++c) rows->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    rows->horizontalHeader()->setStretchLastSection(true);
    rows->resizeColumnsToContents();
    rows->setVisible(rows->rowCount() > 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("cmdImport");
    ok->setText(OtherText(ws, kImportButton));
    auto* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName("cmdCancel");
    cancel->setText(OtherText(ws, text::other::kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(rows, 1);
    layout->addWidget(buttons);
    // With reports the dialog opens at 720x360; with only the summary it opens at 360x120.
    resize(rows->rowCount() > 0 ? 720 : 360, rows->rowCount() > 0 ? 360 : 120);
}

}  // namespace tevra
