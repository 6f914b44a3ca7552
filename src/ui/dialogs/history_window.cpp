#include "ui/dialogs/history_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

#include "core/app/text_numbers.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// The file keeps its words in English; the window shows them in the chosen
// language, and a word it does not know as it stands.
QString Word(const Workspace& ws, const std::string& word) {
    using namespace text::other;
    static const std::pair<const char*, int> kWords[] = {
        {"read", kHistoryRead},       {"write", kHistoryWrite},     {"info", kHistoryInfo},
        {"restore", kHistoryRestore}, {"fleet", kHistoryFleet},     {"done", kHistoryDone},
        {"failed", kHistoryFailed},   {"stopped", kHistoryStopped},
    };
    for (const auto& [english, key] : kWords)
        if (word == english) return OtherText(ws, key);
    return ToQ(word);
}

}  // namespace

HistoryWindow::HistoryWindow(const Workspace& ws, const std::filesystem::path& file,
                             HistoryActions actions, QWidget* parent)
    : QDialog(parent), ws_(ws), actions_(std::move(actions)), history_(ReadHistory(file)) {
    setObjectName("FrmHistory");
    setWindowTitle(OtherText(ws, text::other::kHistoryTitle));
    // Said once, here: what of the file could not be listed.
    notice_ = new QLabel(this);
    notice_->setObjectName("lblNotice");
    notice_->setWordWrap(true);
    QStringList skipped;
    for (int line : history_.damagedLines) skipped << QString::number(line);
    if (!history_.failure.empty())
        notice_->setText(OtherText(ws, text::other::kHistoryUnreadable)
                             .arg(ToQ(file.string() + ": " + history_.failure)));
    else if (!skipped.isEmpty())
        notice_->setText(OtherText(ws, text::other::kHistoryDamaged).arg(skipped.join(", ")));
    notice_->setVisible(!notice_->text().isEmpty());

    serial_ = new QLineEdit(this);
    serial_->setObjectName("txtSerial");
    operation_ = new QComboBox(this);
    operation_->setObjectName("cboOperation");
    operation_->addItem(OtherText(ws, text::other::kHistoryAnyOperation), QString());
    std::set<std::string> operations = {"read", "write", "restore", "info"};
    for (const auto& e : history_.entries) operations.insert(e.operation);
    for (const auto& name : operations) operation_->addItem(Word(ws, name), ToQ(name));
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(OtherText(ws, text::other::kHistorySerialLabel), this));
    filters->addWidget(serial_);
    filters->addWidget(new QLabel(OtherText(ws, text::other::kHistoryOperationLabel), this));
    filters->addWidget(operation_);

    list_ = new QTreeWidget(this);
    list_->setObjectName("Entries");
    list_->setAccessibleName(OtherText(ws, text::other::kHistoryTitle));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({OtherText(ws, text::other::kHistoryColumnTime),
                            OtherText(ws, text::other::kHistoryColumnOperation),
                            OtherText(ws, text::other::kHistoryColumnPort),
                            OtherText(ws, text::other::kHistoryColumnRadio),
                            OtherText(ws, text::other::kHistoryColumnResult),
                            OtherText(ws, text::other::kHistoryColumnBackup)});
    list_->header()->setSectionResizeMode(QHeaderView::Interactive);
    list_->setMinimumSize(760, 320);
    reason_ = new QLabel(this);
    reason_->setObjectName("lblReason");
    reason_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    auto add = [&](const char* name, int key) {
        auto* b = buttons->addButton(OtherText(ws, key), QDialogButtonBox::ActionRole);
        b->setObjectName(name);
        return b;
    };
    open_ = add("cmdOpen", text::other::kHistoryOpenButton);
    compare_ = add("cmdCompare", text::other::kHistoryCompareButton);
    restore_ = add("cmdRestore", text::other::kHistoryRestoreButton);
    buttons->addButton(QDialogButtonBox::Close)->setObjectName("cmdClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto run = [this](const std::function<void(const HistoryEntry&)>& action) {
        if (const auto* e = Selected(); e && action) action(*e);
    };
    connect(open_, &QPushButton::clicked, this, [this, run] { run(actions_.open); });
    connect(compare_, &QPushButton::clicked, this, [this, run] { run(actions_.compare); });
    connect(restore_, &QPushButton::clicked, this, [this, run] { run(actions_.restore); });
    connect(serial_, &QLineEdit::textChanged, this, &HistoryWindow::Fill);
    connect(operation_, &QComboBox::currentIndexChanged, this, &HistoryWindow::Fill);
    connect(list_, &QTreeWidget::currentItemChanged, this, &HistoryWindow::SelectionChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addLayout(filters);
    layout->addWidget(list_);
    layout->addWidget(reason_);
    layout->addWidget(buttons);
    Fill();
}

void HistoryWindow::Fill() {
    list_->clear();
    listed_ = HistoryListing(history_.entries, FromQ(serial_->text().trimmed()),
                             FromQ(operation_->currentData().toString()));
    const HistoryRadioWords radioWords{FromQ(OtherText(ws_, text::other::kHistoryNoAnswer)),
                                       FromQ(OtherText(ws_, text::other::kHistoryBand)),
                                       FromQ(OtherText(ws_, text::other::kHistorySerial))};
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(listed_.size()));
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        const auto& e = *listed_[i];
        QString result = Word(ws_, e.result);
        if (e.verified) result += ", " + OtherText(ws_, text::other::kHistoryVerified);
        auto* row = new QTreeWidgetItem({ToQ(e.time), Word(ws_, e.operation), ToQ(e.port),
                                         ToQ(HistoryRadio(e, radioWords)), result, ToQ(e.backup)});
        row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        if (!e.message.empty()) row->setToolTip(4, ToQ(e.message));
        rows.push_back(row);
    }
    list_->addTopLevelItems(rows);
    // The time, the port and the radio's serial number are what a dealer
    // looks for: shown whole; the backup's path may run off the edge.
    for (int column = 0; column < list_->columnCount() - 1; ++column)
        list_->resizeColumnToContents(column);
    for (auto* row : rows) row->setToolTip(5, row->text(5));
    if (!rows.isEmpty()) list_->setCurrentItem(rows.front());
    SelectionChanged();
}

const HistoryEntry* HistoryWindow::Selected() const {
    const auto* item = list_->currentItem();
    if (!item) return nullptr;
    return listed_[item->data(0, Qt::UserRole).toULongLong()];
}

// A backup that is gone can be neither opened nor restored; the reason
// stands below the list.
void HistoryWindow::SelectionChanged() {
    const auto* e = Selected();
    QString reason;
    if (e && e->backup.empty())
        reason = OtherText(ws_, text::other::kHistoryNoBackup);
    else if (e && BackupGone(*e))
        reason = OtherText(ws_, text::other::kHistoryBackupGone).arg(ToQ(e->backup));
    const bool usable = e && reason.isEmpty();
    open_->setEnabled(usable);
    compare_->setEnabled(usable);
    restore_->setEnabled(usable);
    reason_->setText(reason);
}

}  // namespace tevra
