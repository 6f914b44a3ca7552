/*
 * Shows the differences between the current workspace and another side, grouped by section in a
 * tree. The same list can be copied as text, previewed or printed as a PrintReport. Grouping
 * assumes that found_ lists differences of one section next to each other. AddAcceptButton lets a
 * caller add an accepting button with a sentence above the buttons; otherwise only Close ends the
 * dialog.
 */
#include "ui/dialogs/differences_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "print/report_painter.h"
#include "ui/dialogs/print_selection_dialog.h"
#include "ui/main/qt_texts.h"

namespace tevra {

std::vector<DecodedDifference> DifferencesFrom(const Workspace& current, DiffSide other) {
    // The differences are decoded in the workspace's current language.
    return DecodedDifferences({current}, other, current.state.LanguageIndex);
}

DifferencesWindow::DifferencesWindow(const Workspace& ws, std::vector<DecodedDifference> found,
                                     const QString& compared, QWidget* parent)
    : QDialog(parent), ws_(ws), found_(std::move(found)), compared_(compared) {
    setObjectName("FrmDifferences");
    const QString title = OtherText(ws, text::other::kDiffTitle);
    setWindowTitle(title + ": " + compared);
    list_ = new QTreeWidget(this);
    list_->setObjectName("Differences");
    list_->setAccessibleName(title);
    list_->setHeaderLabels({OtherText(ws, text::other::kDiffColumnPlace),
                            OtherText(ws, text::other::kDiffColumnItem),
                            OtherText(ws, text::other::kDiffColumnBefore),
                            OtherText(ws, text::other::kDiffColumnAfter)});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->setMinimumSize(640, 360);
    QTreeWidgetItem* group = nullptr;
    for (const auto& d : found_) {
        // A new group starts whenever the section name differs from the previous difference's, so
        // sections A, A, B, A give three groups: A, B and A again.
        if (!group || group->text(0) != ToQ(d.sectionName)) {
            group = new QTreeWidgetItem(list_, {ToQ(d.sectionName)});
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        new QTreeWidgetItem(group, {ToQ(d.place), ToQ(d.item), ToQ(d.before), ToQ(d.after)});
    }
    // With no differences the list shows one line saying so.
    if (found_.empty()) new QTreeWidgetItem(list_, {OtherText(ws, text::other::kDiffNothing)});
    buttons_ = new QDialogButtonBox(this);
    const std::pair<const char*, int> actions[] = {{"cmdCopy", text::other::kCopyButton},
                                                   {"cmdPreview", text::other::kPreviewButton},
                                                   {"cmdPrint", text::other::kPrintButton}};
    std::vector<QPushButton*> made;
    for (const auto& [name, key] : actions) {
        auto* button = buttons_->addButton(OtherText(ws, key), QDialogButtonBox::ActionRole);
        button->setObjectName(name);
        made.push_back(button);
    }
    auto* close = buttons_->addButton(QDialogButtonBox::Close);
    close->setObjectName("cmdClose");
    // made follows the order of actions: 0 Copy, 1 Preview, 2 Print.
    connect(made[0], &QPushButton::clicked, this, &DifferencesWindow::Copy);
    connect(made[1], &QPushButton::clicked, this,
            [this, title] { PreviewReport(Report(), title, this); });
    connect(made[2], &QPushButton::clicked, this, [this] { PrintReportOut(Report(), this); });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // accepted fires only after AddAcceptButton has added a button with the accept role.
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons_);
}

QPushButton* DifferencesWindow::AddAcceptButton(const QString& text, const QString& sentence) {
    auto* said = new QLabel(sentence, this);
    said->setObjectName("lblAccept");
    said->setWordWrap(true);
    // This relies on the layout being the QVBoxLayout made in the constructor; the sentence goes
    // directly above the button row.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(buttons_), said);
    auto* button = buttons_->addButton(text, QDialogButtonBox::AcceptRole);
    button->setObjectName("cmdAccept");
    return button;
}

QString DifferencesWindow::Text() const {
    // The copied text always ends with a newline, even when there are no differences.
    if (found_.empty()) return OtherText(ws_, text::other::kDiffNothing) + "\n";
    QString text;
    for (const auto& d : found_) text += ToQ(DifferenceLine(d)) + "\n";
    return text;
}

void DifferencesWindow::Copy() {
    QApplication::clipboard()->setText(Text());
}

// A section a difference group, each a table of place, item and both values.
PrintReport DifferencesWindow::Report() const {
    PrintReport report;
    report.title = FromQ(OtherText(ws_, text::other::kDiffTitle));
    // The header holds two pairs: the print time, and the title paired with the name of what was
    // compared.
    report.header = {{FromQ(OtherText(ws_, text::other::kReportPrinted)), PrintedAtNow()},
                     {report.title, FromQ(compared_)}};
    const std::vector<std::string> headers = {FromQ(OtherText(ws_, text::other::kDiffColumnPlace)),
                                              FromQ(OtherText(ws_, text::other::kDiffColumnItem)),
                                              FromQ(OtherText(ws_, text::other::kDiffColumnBefore)),
                                              FromQ(OtherText(ws_, text::other::kDiffColumnAfter))};
    for (const auto& d : found_) {
        // Sections are grouped the same way as the tree. Each new section gets one table with the
        // four headers and no rows, and rows are appended to that last table.
        if (report.sections.empty() || report.sections.back().title != d.sectionName)
            report.sections.push_back({PrintSection::Channels, d.sectionName, {{"", headers, {}}}});
        report.sections.back().tables.back().rows.push_back(
            {{d.place}, {d.item}, {d.before}, {d.after}});
    }
    if (found_.empty())
        report.sections.push_back(
            {PrintSection::Channels, FromQ(OtherText(ws_, text::other::kDiffNothing)), {}});
    return report;
}

}  // namespace tevra
