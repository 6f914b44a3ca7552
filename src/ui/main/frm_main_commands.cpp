// The file and radio commands of the main window.
#include "core/app/text_numbers.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/files/file_commands.h"
#include "core/interchange/channel_csv_reader.h"
#include "core/interchange/channel_csv_writer.h"
#include "ui/dialogs/frm_csv_report.h"
#include "ui/main/channel_list.h"
#include "ui/main/frm_main.h"
#include "ui/main/main_link.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// An empty path means the chooser was cancelled.
std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return FromQ(path);
}

}  // namespace

FileDialogs frmMain::Dialogs() {
    // Both choosers return nullopt on cancel; the second passes true and the preset name to
    // chooseFile_.
    return {[this] { return Chosen(chooseFile_(false, QString())); },
            [this](const std::string& preset) { return Chosen(chooseFile_(true, ToQ(preset))); }};
}

void frmMain::AfterNewData(bool replaced) {
    // Nothing happens unless the data was replaced; then the list's clipboard-valid flags are
    // reset, every row is redrawn and the list takes focus.
    if (!replaced) return;
    list_->ClearClipboardFlags();
    ShowListByData();
    list_->setFocus();
}

void frmMain::CmdNew() {
    bool replaced = CommandNew(ws_, prompt_, Dialogs());
    // A new file is a fresh start, so the undo history goes, unlike initialising.
    if (replaced) ClearUndoHistory();
    AfterNewData(replaced);
}

// Initialising can be taken back like an edit.
void frmMain::CmdInit() {
    bool replaced = false;
    ApplyChange({text::other::kStepInitialise},
                [&] { replaced = CommandInitialise(ws_, prompt_, Dialogs()); });
    AfterNewData(replaced);
}

void frmMain::CmdOpen() {
    if (!CommandOpen(ws_, prompt_, Dialogs())) return;
    // An opened file starts a new undo history.
    ClearUndoHistory();
    ShowListByData();
    list_->setFocus();
}

void frmMain::OpenFile(const std::string& path) {
    if (!OpenConfiguration(ws_, path, prompt_)) return;
    ClearUndoHistory();
    ShowListByData();
    list_->setFocus();
}

// A save under a new name shows that name at once.
void frmMain::SaveCommand() {
    if (CommandSave(ws_, prompt_, Dialogs())) ShowCaption();
}

void frmMain::CmdSaveAs() {
    if (CommandSaveAs(ws_, prompt_, Dialogs())) ShowCaption();
}

void frmMain::ReplaceWorkingConfiguration(const StepName& stepName, const Configuration& conf) {
    // The whole configuration is swapped as one undo step, then every row is redrawn.
    ApplyChange(stepName, [&] { ws_.working = conf; });
    ShowListByData();
}

// The rows are read and reported first; the table changes only when the
// report is accepted, and then as a whole.
void frmMain::CmdImportChannels() {
    QString path = chooseCsv_(false);
    if (path.isEmpty()) return;
    auto import = ReadChannelCsvFile(FromQ(path), ws_.working, ws_.state, false);
    if (import.error) {
        prompt_.Tell(FromQ(OtherText(ws_, text::other::kImportUnreadable) + "\n" +
                           CsvNoteQ(ws_, *import.error)),
                     Icon::Exclamation);
        return;
    }
    FrmCsvReport report(ws_, import, this);
    if (report.exec() != QDialog::Accepted) return;
    // The import is applied to a copy, so the working data changes only inside the step named with
    // the channel count.
    Configuration imported = ws_.working;
    ApplyChannelCsv(import, imported);
    ReplaceWorkingConfiguration({text::other::kStepImport, QString::number(import.channels.size())},
                                imported);
}

void frmMain::CmdExportChannels() {
    QString path = chooseCsv_(true);
    if (path.isEmpty()) return;
    // Only a failed write says anything, in the current language.
    if (auto failure = WriteChannelCsvFile(FromQ(path), ws_.working, ws_.state))
        prompt_.Tell(FileErrorText(*failure, ws_.state.LanguageIndex), Icon::Exclamation);
}

void frmMain::StartRead() {
    // SetPortFactory must have created link_ before any of the link commands run.
    link_->Session().StartRead();
}

void frmMain::StartWrite() {
    link_->Session().StartWrite();
}

void frmMain::ReadRadioInfo() {
    link_->Session().ReadRadioInfo();
}

void frmMain::SetPortFactory(
    const std::function<std::unique_ptr<Port>(std::function<void(std::span<const uint8_t>)>)>&
        makePort) {
    // A new factory replaces the link; the previous MainLink is destroyed.
    link_ = std::make_unique<MainLink>(*this, makePort);
}

}  // namespace tevra
