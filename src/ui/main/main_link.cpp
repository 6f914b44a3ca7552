#include "ui/main/main_link.h"

#include "core/app/language.h"
#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "core/data/files/change_detection.h"
#include "core/data/sections/emg.h"
#include "ui/dialogs/frm_pass_word.h"
#include "ui/dialogs/frm_progress.h"
#include "ui/main/channel_list.h"
#include "ui/main/frm_main.h"
#include "ui/main/qt_texts.h"

namespace tevra {

PortFactory SerialPortFactory(const ProgramPaths& paths) {
    return [paths](Receiver deliver) -> std::unique_ptr<Port> {
        auto port = std::make_unique<SerialPort>(paths);
        port->SetReceiver(std::move(deliver));
        return port;
    };
}

MainLink::MainLink(frmMain& main, const PortFactory& makePort)
    : main_(main), timer_([this] { session_->OnTimeout(); }) {
    port_ = makePort([this](std::span<const uint8_t> answer) { session_->OnBytes(answer); });
    session_ = std::make_unique<LinkSession>(main.ws(), *port_, timer_, main.prompt(), *this);
    session_->SetVerifyAfterWrite(VerifyAfterWriteSetting(main.ws().paths));
}

MainLink::~MainLink() {
    if (progress_) progress_->Finish();
}

void MainLink::KeepBackups() {
    auto& ws = main_.ws();
    backups_ = std::make_unique<BackupFolder>(DefaultBackupFolder(), BackupKeepSetting(ws.paths));
    backups_->OnFailure([this](const WriteFailure& failure) {
        auto& ws = main_.ws();
        main_.prompt().Tell(LanguageText(ws.paths, ws.state, "OTHER", text::other::kBackupNotKept) +
                                "\r\n" + failure.file.string() + ": " + failure.reason,
                            Icon::Exclamation);
    });
    history_ = std::make_unique<LinkHistory>(ws, *backups_);
    history_->OnFailure([this](const WriteFailure& failure) {
        auto& ws = main_.ws();
        main_.prompt().Tell(
            LanguageText(ws.paths, ws.state, "OTHER", text::other::kHistoryNotKept) + "\r\n" +
                failure.file.string() + ": " + failure.reason,
            Icon::Exclamation);
    });
    session_->SetImageBackup(history_.get());
    session_->SetJournal(history_.get());
}

// The dialog is application-modal but does not block: the conversation runs
// on this event loop while it is up.
void MainLink::OpenProgress(const std::string&, const std::string&) {
    if (progress_) progress_->Finish();
    bool writing = session_->CurrentOperation() == Operation::Write;
    progress_ = new FrmProgress(main_.ws(), writing, &main_);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowModality(Qt::ApplicationModal);
    // Queued: the question must not run inside the dialog's own close event.
    QObject::connect(
        progress_, &FrmProgress::StopRequested, progress_, [this] { AskStop(); },
        Qt::QueuedConnection);
    progress_->show();
}

// The transfer goes on while the question is up; if it ends meanwhile,
// there is nothing left to stop.
void MainLink::AskStop() {
    if (askingStop_) return;
    askingStop_ = true;
    auto& ws = main_.ws();
    bool stop =
        main_.prompt().Ask(LanguageText(ws.paths, ws.state, "OTHER", text::other::kStopTransfer),
                           Buttons::YesNo, Icon::Question) == Answer::Yes;
    askingStop_ = false;
    if (stop) session_->Stop();
}

void MainLink::SetProgressValue(int percent) {
    if (progress_) progress_->SetProgressValue(percent);
}

void MainLink::CloseProgress() {
    if (progress_) progress_->Finish();
}

void MainLink::AskPassword(std::string& password) {
    QWidget* parent = progress_ ? static_cast<QWidget*>(progress_.data()) : &main_;
    // The link asks only after the radio has refused the password held; with
    // none held there was nothing to refuse.
    FrmPassWord dialog(main_.ws(), parent, !password.empty());
    dialog.exec();
    password = main_.ws().state.Password;
}

void MainLink::FeaturesChanged() {
    main_.ApplyFeatureVisibility();
    main_.LoadShowTree();
}

void MainLink::OfferToSaveChanges() {
    auto& ws = main_.ws();
    if (!IsModified(ws)) return;
    auto question = LanguageText(ws.paths, ws.state, "MSG", text::msg::kSaveChanges);
    if (main_.prompt().Ask(question, Buttons::YesNoCancel, Icon::Exclamation) == Answer::Yes)
        main_.SaveCommand();
}

void MainLink::Finished(Operation operation, bool ok) {
    if (!ok) return;
    if (operation == Operation::Read) {
        main_.ClearUndoHistory();
        main_.ShowListByData();
        main_.channelList()->setFocus();
    }
    if (operation == Operation::ReadInfo) {
        SetEMGByCommData(main_.ws());
        main_.OpenDialog(DialogId::Emg);
    }
}

}  // namespace tevra
