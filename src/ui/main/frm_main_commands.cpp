// The file and radio commands of the main window.
#include "data/files/configuration_commands.h"
#include "ui/main/channel_list.h"
#include "ui/main/frm_main.h"
#include "ui/main/qt_texts.h"

namespace tevra {

void frmMain::CmdNew() {
    auto answer = prompt_.Ask(FromQ(MessageQ(ws_, Msg::ClearAll)), Buttons::OkCancel,
                              Icon::Exclamation);
    if (answer != Answer::Ok) return;
    list_->ClearClipboardFlags();
    NewConfiguration(ws_);
    ShowListByData();
}

void frmMain::CmdInit() { CmdNew(); }

void frmMain::CmdOpen() {
    QString path = chooseFile_(false, QString());
    if (path.isEmpty()) return;
    if (OpenConfiguration(ws_, FromQ(path), prompt_)) ShowListByData();
}

void frmMain::CmdSave() {
    if (ws_.files.Untitled) return CmdSaveAs();
    SaveConfiguration(ws_, prompt_);
}

void frmMain::CmdSaveAs() {
    QString path = chooseFile_(true, ToQ(ws_.files.DataFileName));
    if (path.isEmpty()) return;
    ws_.files.DataFileName = FromQ(path);
    SaveConfiguration(ws_, prompt_);
}

void frmMain::StartRead() {}
void frmMain::StartWrite() {}
void frmMain::ReadRadioInfo() {}

}  // namespace tevra
