#include "ui/dialogs/history_window.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "core/app/text_numbers.h"
#include "ui/main/accessibility.h"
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

// The numbers of the skipped lines, the first few of a long run.
QString SkippedLines(const Workspace& ws, const std::vector<int>& lines) {
    constexpr std::size_t kNamed = 20;
    QStringList named;
    for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) named << QString::number(lines[i]);
    QString text = named.join(", ");
    if (lines.size() > kNamed)
        text += " " + OtherText(ws, text::other::kHistoryMoreLines)
                          .arg(static_cast<qulonglong>(lines.size() - kNamed));
    return text;
}

// The serial number filter finds a part of it, in either case.
bool SerialMatches(const HistoryEntry& e, const QString& typed) {
    return typed.isEmpty() || ToQ(e.serial).contains(typed, Qt::CaseInsensitive);
}

// Rows added at once; the rest follow in runs of this many per turn of the
// event loop.
constexpr std::size_t kRowsAtOnce = 200;
constexpr std::size_t kRowsPerTurn = 500;

}  // namespace

QString HistoryTime(const HistoryEntry& entry) {
    const auto time = QDateTime::fromString(ToQ(entry.time), Qt::ISODateWithMs);
    if (!time.isValid()) return ToQ(entry.time);
    return time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss t");
}

HistoryWindow::HistoryWindow(const Workspace& ws, const std::filesystem::path& file,
                             HistoryActions actions, QWidget* parent)
    : QDialog(parent), ws_(ws), file_(file), actions_(std::move(actions)) {
    setObjectName("FrmHistory");
    setWindowTitle(OtherText(ws, text::other::kHistoryTitle));
    // Said once, here: what of the file could not be listed.
    notice_ = new QLabel(this);
    notice_->setObjectName("lblNotice");
    notice_->setWordWrap(true);

    serial_ = new QLineEdit(this);
    serial_->setObjectName("txtSerial");
    operation_ = new QComboBox(this);
    operation_->setObjectName("cboOperation");
    auto* filters = new QHBoxLayout;
    // Named by their labels: a screen reader says what each field is, not
    // the notice above them.
    auto* serialLabel = new QLabel(OtherText(ws, text::other::kHistorySerialLabel), this);
    serialLabel->setBuddy(serial_);
    serial_->setAccessibleName(SpokenCaption(serialLabel->text()));
    auto* operationLabel = new QLabel(OtherText(ws, text::other::kHistoryOperationLabel), this);
    operationLabel->setBuddy(operation_);
    operation_->setAccessibleName(SpokenCaption(operationLabel->text()));
    filters->addWidget(serialLabel);
    filters->addWidget(serial_);
    filters->addWidget(operationLabel);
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
    noMatch_ = new QLabel(OtherText(ws, text::other::kHistoryNoMatch), this);
    noMatch_->setObjectName("lblNoMatch");
    // The reason an entry failed, or why its backup cannot be used: read
    // and copied from the keyboard too.
    reason_ = new QLabel(this);
    reason_->setObjectName("lblReason");
    reason_->setWordWrap(true);
    reason_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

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
    // The restore adds entries of its own: the list shows them once it has ended.
    connect(restore_, &QPushButton::clicked, this, [this] {
        const auto* e = Selected();
        if (!e || !actions_.restore) return;
        QPointer<HistoryWindow> window(this);
        actions_.restore(*e, [window] {
            if (window) window->Reload();
        });
    });
    connect(serial_, &QLineEdit::textChanged, this, &HistoryWindow::Fill);
    connect(operation_, &QComboBox::currentIndexChanged, this, &HistoryWindow::Fill);
    connect(list_, &QTreeWidget::currentItemChanged, this, &HistoryWindow::SelectionChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addLayout(filters);
    layout->addWidget(list_);
    layout->addWidget(noMatch_);
    layout->addWidget(reason_);
    layout->addWidget(buttons);
    ReadFile();
    Fill();
}

void HistoryWindow::ReadFile() {
    history_ = ReadHistory(file_);
    if (!history_.failure.empty())
        notice_->setText(OtherText(ws_, text::other::kHistoryUnreadable)
                             .arg(ToQ(file_.string() + ": " + history_.failure)));
    else if (!history_.damagedLines.empty())
        notice_->setText(OtherText(ws_, text::other::kHistoryDamaged)
                             .arg(SkippedLines(ws_, history_.damagedLines)));
    else
        notice_->clear();
    notice_->setVisible(!notice_->text().isEmpty());
    const QSignalBlocker quiet(operation_);
    const QString chosen = operation_->currentData().toString();
    operation_->clear();
    operation_->addItem(OtherText(ws_, text::other::kHistoryAnyOperation), QString());
    std::set<std::string> operations = {"read", "write", "restore", "info"};
    for (const auto& e : history_.entries) operations.insert(e.operation);
    for (const auto& name : operations) operation_->addItem(Word(ws_, name), ToQ(name));
    operation_->setCurrentIndex(std::max(0, operation_->findData(chosen)));
}

void HistoryWindow::Reload() {
    ReadFile();
    Fill();
}

void HistoryWindow::Fill() {
    const int generation = ++filling_;
    list_->clear();
    const QString typed = serial_->text().trimmed();
    listed_.clear();
    for (const auto* e :
         HistoryListing(history_.entries, {}, FromQ(operation_->currentData().toString())))
        if (SerialMatches(*e, typed)) listed_.push_back(e);
    noMatch_->setVisible(listed_.empty() && !history_.entries.empty());
    const auto first = std::min(listed_.size(), kRowsAtOnce);
    AddRows(0, first);
    // The time, the port and the radio's serial number are what a dealer
    // looks for: shown whole, as the newest rows need them.
    for (int column = 0; column < list_->columnCount(); ++column)
        list_->resizeColumnToContents(column);
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    SelectionChanged();
    // The older entries follow while the window already answers.
    QTimer::singleShot(0, this, [this, generation, first] { FillOn(generation, first); });
}

void HistoryWindow::FillOn(int generation, std::size_t from) {
    if (generation != filling_ || from >= listed_.size()) return;
    const auto to = std::min(listed_.size(), from + kRowsPerTurn);
    AddRows(from, to);
    QTimer::singleShot(0, this, [this, generation, to] { FillOn(generation, to); });
}

void HistoryWindow::AddRows(std::size_t from, std::size_t to) {
    // Each text looked up once: a lookup reads through the language file.
    const HistoryRadioWords radioWords{FromQ(OtherText(ws_, text::other::kHistoryNoAnswer)),
                                       FromQ(OtherText(ws_, text::other::kHistoryBand)),
                                       FromQ(OtherText(ws_, text::other::kHistorySerial))};
    const QString gone = OtherText(ws_, text::other::kHistoryGone);
    const QString verified = ", " + OtherText(ws_, text::other::kHistoryVerified);
    std::map<std::string, QString> words;
    auto word = [&](const std::string& english) -> const QString& {
        auto it = words.find(english);
        if (it == words.end()) it = words.emplace(english, Word(ws_, english)).first;
        return it->second;
    };
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(to - from));
    for (std::size_t i = from; i < to; ++i) {
        const auto& e = *listed_[i];
        QString result = word(e.result);
        if (e.verified) result += verified;
        // The file's name tells the backups apart; the folder is the same for all.
        QString backup = ToQ(std::filesystem::path(e.backup).filename().string());
        if (BackupGone(e)) backup = gone.arg(backup);
        auto* row = new QTreeWidgetItem({HistoryTime(e), word(e.operation), ToQ(e.port),
                                         ToQ(HistoryRadio(e, radioWords)), result, backup});
        row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        if (!e.message.empty()) row->setToolTip(4, ToQ(e.message));
        row->setToolTip(0, ToQ(e.time));
        row->setToolTip(5, ToQ(e.backup));
        rows.push_back(row);
    }
    list_->addTopLevelItems(rows);
}

const HistoryEntry* HistoryWindow::Selected() const {
    const auto* item = list_->currentItem();
    if (!item) return nullptr;
    return listed_[item->data(0, Qt::UserRole).toULongLong()];
}

// A backup that is gone can be neither opened nor restored; the reason
// stands below the list, after what went wrong with the operation itself.
void HistoryWindow::SelectionChanged() {
    const auto* e = Selected();
    QStringList reasons;
    if (e && !e->message.empty()) reasons << ToQ(e->message).replace("\r\n", "\n");
    QString unusable;
    if (e && e->backup.empty())
        unusable = OtherText(ws_, text::other::kHistoryNoBackup);
    else if (e && BackupGone(*e))
        unusable = OtherText(ws_, text::other::kHistoryBackupGone).arg(ToQ(e->backup));
    if (!unusable.isEmpty()) reasons << unusable;
    const bool usable = e && unusable.isEmpty();
    open_->setEnabled(usable);
    compare_->setEnabled(usable);
    restore_->setEnabled(usable);
    reason_->setText(reasons.join("\n"));
    reason_->setAccessibleName(reason_->text());
    reason_->setFocusPolicy(reasons.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

}  // namespace tevra
