/*
 * Collects the chosen ports, the values table and the run options, then hands them to a
 * FleetRunner and shows its progress in one radios row per chosen port. The values table is loaded
 * from and saved to CSV, and before a run it is turned back into CSV text by ValuesText and parsed
 * by ReadFleetValues, the same reader as the file. RowPlace turns the parser's line numbers into
 * table rows, so a refusal names the row to fix. The runner reports through callbacks that reach
 * Show, ShowTally and Finished, while SetRunning locks every widget in settings_ for the whole
 * run. runner_ stays until the next Start replaces it, and Running and reject both depend on it.
 */
#include "ui/dialogs/fleet_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "core/interchange/csv_text.h"
#include "platform/port_list.h"
#include "ui/main/accessibility.h"
#include "ui/main/qt_texts.h"
#include "ui/main/save_file_name.h"

namespace tevra {
namespace {

namespace other = text::other;

// The values table's columns: as the values file names them, and as shown.
struct ValueColumn {
    // The column heading as the values file spells it.
    const char* name;
    // A text number turned into the shown heading by OtherText.
    int text;
};
// Table column c is kValueColumns[c]: AddValuesRow fills cells in this order, and ValuesText uses
// a column index to pick its heading here.
constexpr ValueColumn kValueColumns[] = {{kFleetSerial, other::kFleetColumnSerial},
                                         {kFleetDtmfId, other::kFleetColumnDtmfId},
                                         {kFleetFiveToneId, other::kFleetColumnFiveToneId},
                                         {kFleetPowerOnText, other::kFleetColumnPowerOnText},
                                         {kFleetLabel, other::kFleetColumnLabel}};
// Column indices of the radios table; kRadioColumns comes last, so it equals the column count (6).
enum RadioColumn { kPort, kSerial, kLabel, kValues, kState, kProgress, kRadioColumns };

// Each port is named "COM" plus its number (number 3 gives "COM3"), and its device and number are
// kept.
std::vector<FleetPort> ListedPorts(const ProgramPaths& paths) {
    std::vector<FleetPort> ports;
    for (const auto& entry : ListPorts(paths))
        ports.push_back({"COM" + std::to_string(entry.number), entry.device, entry.number});
    return ports;
}

// Not auto-default, so getting focus does not make the button the dialog's default.
QPushButton* Button(QWidget* parent, const Workspace& ws, const char* name, int text) {
    auto* button = new QPushButton(OtherText(ws, text), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Shared by the load, save and report file choosers.
const QString kCsvFilter = "CSV (*.csv)";

}  // namespace

FleetDialog::FleetDialog(Workspace& ws, Prompt& prompt, QWidget* parent, FleetPortLister ports)
    : QDialog(parent), ws_(ws), prompt_(prompt) {
    setObjectName("FrmFleet");
    setWindowTitle(OtherText(ws, other::kFleetTitle));
    // A non-empty lister replaces the platform's port list. ports_ is filled only here, and Start
    // relies on list row i standing for ports_[i].
    ports_ = ports ? ports() : ListedPorts(ws.paths);

    portList_ = new QListWidget(this);
    portList_->setObjectName("Ports");
    portList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const auto& port : ports_) portList_->addItem(ToQ(port.name + "  " + port.device));
    auto* portsLabel = new QLabel(OtherText(ws, other::kFleetPorts), this);
    portsLabel->setBuddy(portList_);
    portList_->setAccessibleName(SpokenCaption(portsLabel->text()));

    // One table column per kValueColumns entry (5).
    values_ = new QTableWidget(0, static_cast<int>(std::size(kValueColumns)), this);
    values_->setObjectName("Values");
    QStringList valueHeaders;
    for (const auto& column : kValueColumns) valueHeaders << OtherText(ws, column.text);
    values_->setHorizontalHeaderLabels(valueHeaders);
    values_->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the tables; the arrow keys move within them.
    values_->setTabKeyNavigation(false);
    auto* valuesLabel = new QLabel(OtherText(ws, other::kFleetValues), this);
    valuesLabel->setBuddy(values_);
    values_->setAccessibleName(SpokenCaption(valuesLabel->text()));
    auto* load = Button(this, ws, "cmdLoadValues", other::kFleetLoadValues);
    auto* save = Button(this, ws, "cmdSaveValues", other::kFleetSaveValues);
    auto* add = Button(this, ws, "cmdAddRow", other::kFleetAddRow);
    auto* remove = Button(this, ws, "cmdRemoveRow", other::kFleetRemoveRow);
    connect(load, &QPushButton::clicked, this, [this] {
        // An empty name means the chooser was cancelled, and nothing is read.
        auto file = ChooseFile(this, ws_.paths, false, {}, kCsvFilter, "csv");
        if (!file.isEmpty()) LoadValues(file);
    });
    connect(save, &QPushButton::clicked, this, [this] {
        auto file = ChooseFile(this, ws_.paths, true, {}, kCsvFilter, "csv");
        if (!file.isEmpty()) SaveValues(file);
    });
    connect(add, &QPushButton::clicked, this, [this] { AddValuesRow({}); });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Removes nothing when no row is current (currentRow is -1).
        if (values_->currentRow() >= 0) values_->removeRow(values_->currentRow());
    });

    backup_ = new QCheckBox(OtherText(ws, other::kFleetBackup), this);
    backup_->setObjectName("Backup");
    // Backup starts checked; verify starts from the saved setting.
    backup_->setChecked(true);
    verify_ = new QCheckBox(OtherText(ws, other::kFleetVerify), this);
    verify_->setObjectName("Verify");
    verify_->setChecked(VerifyAfterWriteSetting(ws.paths));
    keepGoing_ = new QCheckBox(OtherText(ws, other::kFleetKeepGoing), this);
    keepGoing_->setObjectName("KeepGoing");
    report_ = new QLineEdit(this);
    report_->setObjectName("Report");
    auto* reportLabel = new QLabel(OtherText(ws, other::kFleetReport), this);
    reportLabel->setBuddy(report_);
    auto* browse = Button(this, ws, "cmdBrowse", other::kFleetBrowse);
    connect(browse, &QPushButton::clicked, this, [this] {
        auto file = ChooseFile(this, ws_.paths, true, report_->text(), kCsvFilter, "csv");
        if (!file.isEmpty()) report_->setText(file);
    });

    radios_ = new QTableWidget(0, kRadioColumns, this);
    radios_->setObjectName("Radios");
    // Only the runner's callbacks write into this table.
    radios_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    radios_->setHorizontalHeaderLabels(
        {OtherText(ws, other::kFleetColumnPort), OtherText(ws, other::kFleetColumnSerial),
         OtherText(ws, other::kFleetColumnLabel), OtherText(ws, other::kFleetColumnValues),
         OtherText(ws, other::kFleetColumnState), OtherText(ws, other::kFleetColumnProgress)});
    radios_->setTabKeyNavigation(false);
    radios_->setWordWrap(false);
    auto* header = radios_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A long failure is cut short (the whole of it in the tooltip), and the
    // bar takes what the texts leave, so a glance tells how far each radio is.
    header->setSectionResizeMode(kState, QHeaderView::Interactive);
    // The state column starts three default widths wide and the user can resize it, while the
    // progress column takes the rest.
    header->resizeSection(kState, 3 * header->defaultSectionSize());
    header->setSectionResizeMode(kProgress, QHeaderView::Stretch);
    radios_->setAccessibleName(OtherText(ws, other::kFleetRadios));
    // However small the window, a few radios stay in view.
    constexpr int kRadiosInView = 3;
    // The minimum height is the header, plus three rows, plus a horizontal scroll bar, plus both
    // frame edges.
    radios_->setMinimumHeight(header->sizeHint().height() +
                              kRadiosInView * radios_->verticalHeader()->defaultSectionSize() +
                              radios_->horizontalScrollBar()->sizeHint().height() +
                              2 * radios_->frameWidth());
    summary_ = new QLabel(this);
    summary_->setObjectName("Summary");

    auto* buttons = new QDialogButtonBox(this);
    start_ = Button(this, ws, "cmdStart", other::kFleetStart);
    stop_ = Button(this, ws, "cmdStop", other::kFleetStop);
    // Only SetRunning enables Stop, for the length of a run.
    stop_->setEnabled(false);
    buttons->addButton(start_, QDialogButtonBox::ActionRole);
    buttons->addButton(stop_, QDialogButtonBox::ActionRole);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName("cmdClose");
    connect(start_, &QPushButton::clicked, this, &FleetDialog::Start);
    connect(stop_, &QPushButton::clicked, this, &FleetDialog::AskStop);
    // Close goes through the overridden reject, so closing during a run asks to stop instead.
    connect(buttons, &QDialogButtonBox::rejected, this, &FleetDialog::reject);

    auto* valueButtons = new QHBoxLayout;
    for (auto* b : {load, save, add, remove}) valueButtons->addWidget(b);
    valueButtons->addStretch(1);
    auto* reportRow = new QHBoxLayout;
    reportRow->addWidget(reportLabel);
    reportRow->addWidget(report_, 1);
    reportRow->addWidget(browse);
    auto* grid = new QGridLayout;
    grid->setRowStretch(1, 1);
    grid->addWidget(portsLabel, 0, 0);
    grid->addWidget(valuesLabel, 0, 1);
    grid->addWidget(portList_, 1, 0);
    grid->addWidget(values_, 1, 1);
    grid->addLayout(valueButtons, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(backup_);
    layout->addWidget(verify_);
    layout->addWidget(keepGoing_);
    layout->addLayout(reportRow);
    layout->addWidget(radios_, 1);
    layout->addWidget(summary_);
    layout->addWidget(buttons);
    // The widgets SetRunning disables during a run and enables again after it.
    settings_ = {portList_, values_,    load,    add,    remove, backup_,
                 verify_,   keepGoing_, report_, browse, start_, close};
    resize(860, 620);
}

FleetDialog::~FleetDialog() = default;

void FleetDialog::AddValuesRow(const FleetRow& row) {
    // Appends the new row after the last one.
    const int r = values_->rowCount();
    values_->insertRow(r);
    // An unset optional shows as an empty cell, in kValueColumns order.
    const std::string cells[] = {row.serial, row.dtmfId.value_or(""), row.fiveToneId.value_or(""),
                                 row.powerOnText.value_or(""), row.label};
    // Keeps the cell list and the column table the same length.
    static_assert(std::size(cells) == std::size(kValueColumns));
    for (int c = 0; c < static_cast<int>(std::size(cells)); ++c)
        values_->setItem(r, c, new QTableWidgetItem(ToQ(cells[c])));
}

// The table as a values file: only the columns some row fills, so an empty
// column leaves the template's value. `firstLines` gets the line each row
// starts on.
std::string FleetDialog::ValuesText(std::vector<int>* firstLines) const {
    // A column is kept once any row has a non-empty cell in it. For example, if only serial and
    // label are filled, the header line lists just those two names.
    std::vector<int> columns;
    for (int c = 0; c < values_->columnCount(); ++c)
        for (int r = 0; r < values_->rowCount(); ++r)
            if (auto* item = values_->item(r, c); item && !item->text().isEmpty()) {
                columns.push_back(c);
                break;
            }
    std::string text;
    // Counts the text lines written so far, including line breaks inside fields.
    int lines = 0;
    auto line = [&](auto cell) {
        // Records the 1-based line this record starts on. A field holding one newline makes its
        // record two lines long, so the next record starts one line later.
        if (firstLines) firstLines->push_back(lines + 1);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto field = cell(columns[i]);
            lines += static_cast<int>(std::count(field.begin(), field.end(), '\n'));
            text += (i ? "," : "") + CsvField(field);
        }
        text += "\r\n";
        ++lines;
    };
    // The header line comes from the file names of the kept columns.
    line([](int c) { return std::string(kValueColumns[c].name); });
    for (int r = 0; r < values_->rowCount(); ++r)
        line([&](int c) {
            auto* item = values_->item(r, c);
            return item ? FromQ(item->text()) : std::string();
        });
    if (firstLines) firstLines->erase(firstLines->begin());  // the header's
    return text;
}

// The table's rows as a refusal names them, from the lines of ValuesText.
FleetPlace FleetDialog::RowPlace(std::vector<int> firstLines) const {
    return [firstLines = std::move(firstLines),
            word = OtherText(ws_, other::kFleetValuesRow)](int line) {
        const auto row =
            std::upper_bound(firstLines.begin(), firstLines.end(), line) - firstLines.begin();
        return FromQ(word.arg(row));
    };
}

// A refused file leaves the table as it was; its errors name the file's lines.
void FleetDialog::LoadValues(const QString& file) {
    // On any error the table keeps its rows, and every error is listed under one refusal.
    auto values = ReadFleetValuesFile(FromQ(file));
    if (!values.errors.empty()) {
        QString text = OtherText(ws_, other::kFleetValuesRefused);
        for (const auto& error : values.errors) text += "\n" + ToQ(FleetErrorText(error));
        prompt_.Tell(FromQ(text), Icon::Exclamation);
        return;
    }
    // Replaces the whole table with the file's rows.
    values_->setRowCount(0);
    for (const auto& row : values.rows) AddValuesRow(row);
}

void FleetDialog::SaveValues(const QString& file) {
    // A returned failure is shown with the file's path and its reason.
    if (auto failure = WriteFile(Replacement(FromQ(file), ValuesText())))
        prompt_.Tell(failure->file.string() + ": " + failure->reason, Icon::Critical);
}

bool FleetDialog::Start() {
    // A second Start during a run is refused without a message.
    if (Running()) return false;
    chosen_.clear();
    // chosen_ follows the list order of the selected rows, not the order they were clicked.
    for (int i = 0; i < portList_->count(); ++i)
        if (portList_->item(i)->isSelected())
            chosen_.push_back(ports_[static_cast<std::size_t>(i)]);
    if (chosen_.empty()) {
        prompt_.Tell(FromQ(OtherText(ws_, other::kFleetNoPort)), Icon::Exclamation);
        return false;
    }
    std::vector<FleetRow> rows;
    FleetOptions options;
    // With an empty table, rows stays empty and options.place is left unset.
    if (values_->rowCount() > 0) {
        std::vector<int> firstLines;
        auto values = ReadFleetValues(ValuesText(&firstLines));
        // The place is set before the errors are shown, so they name table rows rather than lines
        // of the generated text.
        options.place = RowPlace(std::move(firstLines));
        if (!values.errors.empty()) {
            QString text = OtherText(ws_, other::kFleetValuesRefused);
            for (const auto& error : values.errors)
                text += "\n" + ToQ(FleetErrorText(error, options.place));
            prompt_.Tell(FromQ(text), Icon::Exclamation);
            return false;
        }
        rows = std::move(values.rows);
    }
    options.ports = chosen_;
    options.backup = backup_->isChecked();
    options.verify = verify_->isChecked();
    options.wait = keepGoing_->isChecked();
    std::vector<FleetReportRow> earlier;
    // An empty report box leaves options.report unset. Otherwise the existing report is read first
    // and its rows go to the runner; a report that cannot be read refuses the start.
    if (!report_->text().isEmpty()) {
        options.report = FromQ(report_->text());
        auto read = ReadFleetReportFile(options.report);
        if (!read.failure.empty()) {
            prompt_.Tell(FromQ(OtherText(ws_, other::kFleetReportRefused)) + "\n" + read.failure,
                         Icon::Exclamation);
            return false;
        }
        earlier = std::move(read.rows);
    }
    radios_->setRowCount(0);
    // Row i is chosen_[i], which Show reaches through p.port. Every cell gets an item, so Show and
    // ShowPercent can set text without null checks.
    for (const auto& port : chosen_) {
        const int r = radios_->rowCount();
        radios_->insertRow(r);
        for (int c = 0; c < kRadioColumns; ++c) radios_->setItem(r, c, new QTableWidgetItem);
        radios_->item(r, kPort)->setText(ToQ(port.name));
        auto* bar = new QProgressBar(radios_);
        bar->setRange(0, 100);
        bar->setAccessibleName(ToQ(port.name));
        radios_->setCellWidget(r, kProgress, bar);
        ShowPercent(r, 0);
    }
    summary_->clear();
    warning_.clear();
    // Replaces any earlier runner; rows and earlier are moved into it.
    runner_ = std::make_unique<FleetRunner>(ws_, std::move(rows), std::move(earlier), options);
    runner_->OnProgress([this](const FleetProgress& p) { Show(p); });
    runner_->OnWarning([this](const std::string& warning) {
        warning_ = ToQ(warning);
        ShowTally();
    });
    runner_->OnFinished([this] { Finished(); });
    // Settings are locked before the runner starts, so the first callbacks already find them
    // disabled.
    SetRunning(true);
    runner_->Start();
    // Covers a runner that has already finished by the time Start returns.
    if (runner_->Finished()) Finished();
    return true;
}

void FleetDialog::Show(const FleetProgress& p) {
    const int r = static_cast<int>(p.port);
    // Progress for a port without a row is ignored.
    if (r >= radios_->rowCount()) return;
    radios_->item(r, kSerial)->setText(ToQ(p.serial));
    radios_->item(r, kLabel)->setText(ToQ(p.label));
    radios_->item(r, kValues)->setText(ToQ(p.values));
    // The state's name, followed by ": " and the message when there is one. The tooltip keeps the
    // whole text even when the cell cuts it short.
    QString state = OtherText(ws_, FleetStateText(p.state));
    if (!p.message.empty()) state += ": " + ToQ(p.message);
    radios_->item(r, kState)->setText(state);
    radios_->item(r, kState)->setToolTip(state);
    ShowPercent(r, p.percent);
    // The tally is redrawn only when a radio's state changes, not on every percent step.
    if (p.stateChanged) ShowTally();
}

// The cell under the bar says it too, for a screen reader reading the table.
void FleetDialog::ShowPercent(int row, int percent) {
    // The percent goes into the text's %1 slot; 40 fills it with 40.
    const auto text = OtherText(ws_, other::kFleetPercent).arg(percent);
    radios_->item(row, kProgress)->setText(text);
    // The cast gives null when the cell holds no bar, and then only the cell text changes.
    if (auto* bar = qobject_cast<QProgressBar*>(radios_->cellWidget(row, kProgress))) {
        bar->setValue(percent);
        bar->setAccessibleDescription(text);
    }
}

void FleetDialog::ShowTally() {
    // Before the first Start there is nothing to count.
    if (!runner_) return;
    const auto& t = runner_->Tally();
    // The done, failed, skipped and stopped counts fill %1 to %4 in that order.
    QString text = OtherText(ws_, other::kFleetSummary)
                       .arg(t.done)
                       .arg(t.failed)
                       .arg(t.skipped)
                       .arg(t.stopped);
    // The last warning stays under the tally until the next Start clears it.
    if (!warning_.isEmpty()) text += "\n" + warning_;
    summary_->setText(text);
}

void FleetDialog::Finished() {
    // Returns early unless a runner exists and reports itself finished.
    if (!runner_ || !runner_->Finished()) return;
    SetRunning(false);
    // A refusal is shown instead of the tally, and the summary keeps its earlier text.
    if (const auto& refusal = runner_->Refusal()) {
        prompt_.Tell(FromQ(OtherText(ws_, other::kFleetNotWritten)) + "\n" + *refusal,
                     Icon::Exclamation);
        return;
    }
    ShowTally();
}

void FleetDialog::AskStop() {
    if (!Running()) return;
    // Only Yes asks the runner to stop. The dialog stays running until the runner reports it has
    // finished.
    if (prompt_.Ask(FromQ(OtherText(ws_, other::kFleetStopQuestion)), Buttons::YesNo,
                    Icon::Question) == Answer::Yes)
        runner_->Stop();
}

bool FleetDialog::Running() const {
    // False before the first Start and after the runner finishes.
    return runner_ && !runner_->Finished();
}

void FleetDialog::SetRunning(bool running) {
    for (auto* w : settings_) w->setEnabled(!running);
    // Stop is enabled exactly when the settings are disabled.
    stop_->setEnabled(running);
}

// Closing while radios are written asks to stop them first.
void FleetDialog::reject() {
    // During a run the dialog stays open after asking; once the runner has finished, a second
    // close goes through.
    if (Running()) return AskStop();
    QDialog::reject();
}

}  // namespace tevra
