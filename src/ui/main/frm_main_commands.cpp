// The file and radio commands of the main window.
#include "data/files/file_commands.h"
#include "ui/main/channel_list.h"
#include "ui/main/frm_main.h"
#include "ui/main/main_link.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return FromQ(path);
}

}  // namespace

FileDialogs frmMain::Dialogs() {
    return {[this] { return Chosen(chooseFile_(false, QString())); },
            [this](const std::string& preset) { return Chosen(chooseFile_(true, ToQ(preset))); }};
}

void frmMain::AfterNewData(bool replaced) {
    if (!replaced) return;
    list_->ClearClipboardFlags();
    ShowListByData();
}

void frmMain::CmdNew() {
    bool replaced = CommandNew(ws_, prompt_, Dialogs());
    if (replaced) ClearUndoHistory();
    AfterNewData(replaced);
}

// Initialising can be taken back like an edit.
void frmMain::CmdInit() {
    bool replaced = false;
    ApplyChange(OtherText(ws_, 7514),
                [&] { replaced = CommandInitialise(ws_, prompt_, Dialogs()); });
    AfterNewData(replaced);
}

void frmMain::CmdOpen() {
    if (!CommandOpen(ws_, prompt_, Dialogs())) return;
    ClearUndoHistory();
    ShowListByData();
}

// A save under a new name shows that name at once.
void frmMain::SaveCommand() {
    if (CommandSave(ws_, prompt_, Dialogs())) ShowCaption();
}

void frmMain::CmdSaveAs() {
    if (CommandSaveAs(ws_, prompt_, Dialogs())) ShowCaption();
}

void frmMain::StartRead() {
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
    link_ = std::make_unique<MainLink>(*this, makePort);
}

}  // namespace tevra
