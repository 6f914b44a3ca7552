// The file and radio commands of the main window.
#include <QAction>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "core/app/text_numbers.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/files/file_commands.h"
#include "core/data/files/record_io.h"
#include "core/interchange/channel_csv_reader.h"
#include "core/interchange/channel_csv_writer.h"
#include "core/link/link_session.h"
#include "ui/dialogs/csv_import_report_dialog.h"
#include "ui/dialogs/differences_window.h"
#include "ui/dialogs/history_window.h"
#include "ui/main/channel_list.h"
#include "ui/main/main_link.h"
#include "ui/main/main_window.h"
#include "ui/main/qt_texts.h"
#include "ui/main/save_file_name.h"

namespace tevra {
namespace {

// An empty path from a chooser means nothing was chosen and becomes nullopt; any other path is
// converted to a std::string.
std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return FromQ(path);
}

// The 16384 bytes of an image file; nullopt, told why, when it is none.
std::optional<CommData> ReadImageFile(const Workspace& ws, const std::string& path,
                                      Prompt& prompt) {
    // The size check comes first; when it gives a reason, the file is not read at all.
    auto refusal = InputRefusal(path, {kImageSize, true});
    std::optional<std::vector<uint8_t>> bytes;
    if (!refusal) bytes = ReadBytesAt(path, 0, kImageSize);
    // A failed read, or one that yields fewer than kImageSize bytes, is refused too, so the copy
    // below always takes exactly kImageSize bytes.
    if (!refusal && (!bytes || bytes->size() != kImageSize)) refusal = "cannot be read";
    if (refusal) {
        // The message names the file and the reason, e.g. "backup.img: cannot be read".
        prompt.Tell(
            FromQ(OtherText(ws, text::other::kImageRefused).arg(ToQ(path + ": " + *refusal))),
            Icon::Exclamation);
        return std::nullopt;
    }
    CommData image;
    std::copy(bytes->begin(), bytes->end(), image.bytes.begin());
    return image;
}

// As a read leaves the workspace, in the band the radio named when known.
void TakeBackup(Workspace& ws, const CommData& image, std::optional<int> band) {
    ws.image = image;
    // With no band given, as when comparing with an image file, the workspace keeps the band it
    // already had.
    if (band) AdoptRadioBand(ws, *band);
    TakeImageAsRead(ws);
}

QString FileName(const std::string& path) {
    return QFileInfo(ToQ(path)).fileName();
}

}  // namespace

// Wraps chooseFile_ into the two callbacks the file commands take. The first opens with no preset
// name. The second saves, offering `preset` as the name. Through Chosen, a cancelled chooser
// reaches them as nullopt.
FileDialogs MainWindow::Dialogs() {
    return {[this] { return Chosen(chooseFile_(false, QString())); },
            [this](const std::string& preset) { return Chosen(chooseFile_(true, ToQ(preset))); }};
}

// When nothing was replaced (a cancelled or refused command), the list and its clipboard flags are
// left untouched. Otherwise the flags are cleared, since their rows now hold other data.
void MainWindow::AfterNewData(bool replaced) {
    if (!replaced) return;
    list_->ClearClipboardFlags();
    ShowListByData();
    list_->setFocus();
}

void MainWindow::CmdNew() {
    bool replaced = CommandNew(ws_, prompt_, Dialogs());
    // Earlier undo steps belong to the replaced configuration, so they are dropped.
    if (replaced) ClearUndoHistory();
    AfterNewData(replaced);
}

// Initialising can be taken back like an edit.
void MainWindow::CmdInit() {
    // Unlike New, Initialise runs inside ApplyChange, so it becomes one undo step. If it replaces
    // nothing, ApplyChange records no step and AfterNewData does nothing.
    bool replaced = false;
    ApplyChange({text::other::kStepInitialise},
                [&] { replaced = CommandInitialise(ws_, prompt_, Dialogs()); });
    AfterNewData(replaced);
}

void MainWindow::CmdOpen() {
    if (!CommandOpen(ws_, prompt_, Dialogs())) return;
    ClearUndoHistory();
    ShowListByData();
    list_->setFocus();
}

void MainWindow::OpenFile(const std::string& path) {
    // The path is already chosen here, so no chooser is shown; a refused open leaves the
    // workspace, history and list as they were.
    if (!OpenConfiguration(ws_, path, prompt_)) return;
    ClearUndoHistory();
    ShowListByData();
    list_->setFocus();
}

// A save under a new name shows that name at once.
bool MainWindow::SaveNow() {
    // False when the user cancels or the save fails; the caption then keeps the old name.
    if (!CommandSave(ws_, prompt_, Dialogs())) return false;
    ShowCaption();
    return true;
}

void MainWindow::CmdSaveAs() {
    if (CommandSaveAs(ws_, prompt_, Dialogs())) ShowCaption();
}

void MainWindow::ReplaceWorkingConfiguration(const StepName& stepName, const Configuration& conf) {
    // The assignment runs inside ApplyChange, so replacing the whole table is one undo step. The
    // list is redrawn only after ApplyChange returns.
    ApplyChange(stepName, [&] { ws_.working = conf; });
    ShowListByData();
}

// The rows are read and reported first; the table changes only when the
// report is accepted, and then as a whole.
void MainWindow::CmdImportChannels() {
    QString path = chooseCsv_(false);
    if (path.isEmpty()) return;
    // The rows are read against the current working configuration and state; nothing in ws_
    // changes yet.
    auto import = ReadChannelCsvFile(FromQ(path), ws_.working, ws_.state, false);
    if (import.error) {
        prompt_.Tell(FromQ(OtherText(ws_, text::other::kImportUnreadable) + "\n" +
                           CsvNoteQ(ws_, *import.error)),
                     Icon::Exclamation);
        return;
    }
    CsvImportReportDialog report(ws_, import, this);
    if (report.exec() != QDialog::Accepted) return;
    // The rows are applied to a copy, so the working data change only through
    // ReplaceWorkingConfiguration. With 12 rows read, the step name carries "12".
    Configuration imported = ws_.working;
    ApplyChannelCsv(import, imported);
    ReplaceWorkingConfiguration({text::other::kStepImport, QString::number(import.channels.size())},
                                imported);
}

void MainWindow::CmdExportChannels() {
    QString path = chooseCsv_(true);
    if (path.isEmpty()) return;
    if (auto failure = WriteChannelCsvFile(FromQ(path), ws_.working, ws_.state))
        prompt_.Tell(FileErrorText(*failure, ws_.state.LanguageIndex), Icon::Exclamation);
}

void MainWindow::StartRead() {
    // While the link is busy, the command is ignored, so a second conversation never starts over a
    // running one.
    if (!link_->Busy()) link_->Session().StartRead();
}

// The preview reads the radio without asking; its window's Write is the
// consent, given for that radio only.
void MainWindow::StartWrite() {
    if (!Action(MenuCommand::PreviewBeforeWrite)->isChecked()) return link_->StartWrite();
    link_->ReadAside(
        [this](const Workspace* radio) {
            // A null workspace means the aside read gave nothing; then no window opens and nothing
            // is written.
            if (!radio) return;
            DifferencesWindow preview(
                ws_, DecodedDifferences({*radio, true}, {ws_}, ws_.state.LanguageIndex),
                OtherText(ws_, text::other::kTheRadio) + " -> " + FileName(ws_.files.DataFileName),
                this);
            preview.AddAcceptButton(OtherText(ws_, text::other::kWriteButton),
                                    OtherText(ws_, text::other::kPreviewWriteOrClose));
            // The serial read during the preview is passed on to the write.
            if (preview.exec() == QDialog::Accepted) link_->StartWrite(RadioSerial(radio->image));
        },
        true);
}

void MainWindow::ReadRadioInfo() {
    if (!link_->Busy()) link_->Session().ReadRadioInfo();
}

void MainWindow::ShowDifferences(const Workspace& other, bool otherIsImage,
                                 const QString& compared) {
    // The window is created on the heap with this window as parent and freed on close. It is shown
    // with show(), not exec(), so this call returns at once.
    auto* window =
        new DifferencesWindow(ws_, DifferencesFrom(ws_, {other, otherIsImage}),
                              FileName(ws_.files.DataFileName) + " -> " + compared, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

// A file of an image's size is an image; anything else is taken as a
// configuration, and refused as File > Open refuses it.
void MainWindow::CompareWithFile(const std::string& path) {
    // A copy of the workspace takes the file, so the working data are never touched by the
    // comparison.
    Workspace other = ws_;
    // The same check ReadImageFile makes decides the kind of file here; a file that passes it but
    // cannot be read is reported by ReadImageFile.
    const bool image = !InputRefusal(path, {kImageSize, true});
    if (image) {
        auto read = ReadImageFile(ws_, path, prompt_);
        if (!read) return;
        TakeBackup(other, *read, std::nullopt);
    } else if (!OpenConfiguration(other, path, prompt_)) {
        return;
    }
    ShowDifferences(other, image, FileName(path));
}

void MainWindow::CompareWithRadio() {
    link_->ReadAside([this](const Workspace* radio) {
        // A null workspace from the aside read opens no window.
        if (radio) ShowDifferences(*radio, true, OtherText(ws_, text::other::kTheRadio));
    });
}

void MainWindow::CmdCompareWith() {
    QMessageBox choice(QMessageBox::Question, kAppTitle, OtherText(ws_, text::other::kCompareWhat),
                       QMessageBox::Cancel, this);
    choice.setObjectName("CompareWith");
    auto* file =
        choice.addButton(OtherText(ws_, text::other::kCompareFileButton), QMessageBox::ActionRole);
    file->setObjectName("cmdFile");
    auto* radio =
        choice.addButton(OtherText(ws_, text::other::kCompareRadioButton), QMessageBox::ActionRole);
    radio->setObjectName("cmdRadio");
    choice.exec();
    if (choice.clickedButton() == radio) return CompareWithRadio();
    // Cancel, or closing the box, leaves clickedButton at neither button, so nothing more happens.
    if (choice.clickedButton() != file) return;
    const QString path =
        ChooseFile(this, ws_.paths, false, {},
                   OtherText(ws_, text::other::kCompareFilter) + " (*.dat *.img)", "dat");
    if (!path.isEmpty()) CompareWithFile(FromQ(path));
}

// The entry's backup, refused unless it is the image the entry recorded: a
// file replaced since (by another program's backup of the same name, or
// by hand) must not be taken for this radio's.
std::optional<CommData> MainWindow::ReadBackup(const HistoryEntry& entry) {
    auto image = ReadImageFile(ws_, entry.backup, prompt_);
    // An entry with no recorded hash is taken without the check.
    if (image && !entry.sha256.empty() && Sha256Hex(image->bytes) != entry.sha256) {
        prompt_.Tell(FromQ(OtherText(ws_, text::other::kBackupNotRecorded).arg(ToQ(entry.backup))),
                     Icon::Exclamation);
        return std::nullopt;
    }
    return image;
}

void MainWindow::OpenBackup(const HistoryEntry& entry) {
    auto image = ReadBackup(entry);
    // The backup is read and checked before the offer to save changes, so a refused backup never
    // asks. Declining the offer leaves everything as it was.
    if (!image || !link_->OfferToSaveChanges()) return;
    TakeBackup(ws_, *image, entry.band);
    ClearUndoHistory();
    // Unlike Open, the tree is rebuilt as well as the list.
    LoadShowTree();
    ShowListByData();
    list_->setFocus();
}

HistoryActions MainWindow::HistoryCommands() {
    HistoryActions actions;
    actions.open = [this](const HistoryEntry& e) { OpenBackup(e); };
    // Compare loads the backup into a copy of the workspace, as CompareWithFile does, so the
    // working data stay unchanged.
    actions.compare = [this](const HistoryEntry& e) {
        auto image = ReadBackup(e);
        if (!image) return;
        Workspace other = ws_;
        TakeBackup(other, *image, e.band);
        ShowDifferences(other, true, FileName(e.backup));
    };
    actions.restore = [this](const HistoryEntry& e, std::function<void()> done) {
        auto image = ReadBackup(e);
        if (!image) return;
        // An entry without a band falls back to the current band code. `done` is handed to the
        // link, which decides when to call it.
        link_->RestoreAside({*image, e.band.value_or(ws_.state.BandCode), HistoryTime(e), e.serial},
                            std::move(done));
    };
    return actions;
}

void MainWindow::SetPortFactory(
    const std::function<std::unique_ptr<Port>(std::function<void(std::span<const uint8_t>)>)>&
        makePort) {
    // Any previous MainLink is destroyed and replaced by one built on the given port factory.
    link_ = std::make_unique<MainLink>(*this, makePort);
}

}  // namespace tevra
