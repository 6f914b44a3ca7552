#include "ui/main/main_link.h"

#include <QTimer>
#include <utility>

#include "core/app/language.h"
#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "core/data/files/change_detection.h"
#include "core/data/sections/band.h"
#include "core/data/sections/emg.h"
#include "ui/dialogs/programming_password_dialog.h"
#include "ui/dialogs/transfer_progress_dialog.h"
#include "ui/main/channel_list.h"
#include "ui/main/main_window.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// A serial number as the questions name it; a radio without one says so.
QString SerialShown(const Workspace& ws, const std::string& serial) {
    return serial.empty() ? OtherText(ws, text::other::kNoSerialNumber) : ToQ(serial);
}

}  // namespace

PortFactory SerialPortFactory(const ProgramPaths& paths) {
    return [paths](Receiver deliver) -> std::unique_ptr<Port> {
        auto port = std::make_unique<SerialPort>(paths);
        port->SetReceiver(std::move(deliver));
        return port;
    };
}

MainLink::MainLink(MainWindow& main, const PortFactory& makePort)
    : main_(main), timer_([this] { active_->OnTimeout(); }) {
    port_ = makePort([this](std::span<const uint8_t> answer) { active_->OnBytes(answer); });
    session_ = std::make_unique<LinkSession>(main.ws(), *port_, timer_, main.prompt(), *this);
    session_->SetVerifyAfterWrite(VerifyAfterWriteSetting(main.ws().paths));
    active_ = session_.get();
}

MainLink::~MainLink() {
    if (progress_) progress_->Finish();
}

void MainLink::TellKeepFailure(int key, const WriteFailure& failure) {
    auto& ws = main_.ws();
    main_.prompt().Tell(LanguageText(ws.paths, ws.state, "OTHER", key) + "\r\n" +
                            failure.file.string() + ": " + failure.reason,
                        Icon::Exclamation);
}

void MainLink::KeepBackups() {
    auto& ws = main_.ws();
    backups_ = std::make_unique<BackupFolder>(DefaultBackupFolder(), BackupKeepSetting(ws.paths));
    backups_->OnFailure([this](const WriteFailure& failure) {
        TellKeepFailure(text::other::kBackupNotKept, failure);
    });
    history_ = std::make_unique<LinkHistory>(ws, *backups_);
    history_->OnFailure([this](const WriteFailure& failure) {
        TellKeepFailure(text::other::kHistoryNotKept, failure);
    });
    session_->SetImageBackup(history_.get());
    session_->SetJournal(history_.get());
}

bool MainLink::Busy() const {
    return session_->CurrentOperation() != Operation::Idle ||
           (aside_ && aside_->CurrentOperation() != Operation::Idle);
}

void MainLink::Run(LinkSession& session, const std::function<bool(LinkSession&)>& start,
                   std::function<void(bool)> then) {
    if (Busy()) return;
    active_ = &session;
    then_ = std::move(then);
    if (start(session)) return;
    // Ended before any packet: Finished does not come.
    active_ = session_.get();
    then_ = {};
}

void MainLink::StartWrite(std::optional<std::string> previewedSerial) {
    if (Busy()) return;
    WriteAdmission admit;
    if (previewedSerial) {
        session_->AgreedBeforehand();
        // Swapped while the preview stood: the consent was for the other radio.
        admit = [this, previewed = *previewedSerial](
                    const CommData& information) -> std::optional<std::string> {
            auto& ws = main_.ws();
            auto found = RadioSerial(information);
            if (found == previewed) return std::nullopt;
            return FromQ(OtherText(ws, text::other::kPreviewRadioSwapped)
                             .arg(SerialShown(ws, found), SerialShown(ws, previewed)));
        };
    }
    session_->IdentifyBeforeWrite(std::move(admit));
    Run(*session_, &LinkSession::StartWrite);
}

LinkSession& MainLink::NewAside() {
    aside_.reset();
    asideHistory_.reset();
    asideWs_ = std::make_unique<Workspace>(main_.ws());
    aside_ = std::make_unique<LinkSession>(*asideWs_, *port_, timer_, main_.prompt(), *this);
    aside_->SetVerifyAfterWrite(session_->VerifyAfterWrite());
    if (backups_) {
        asideHistory_ = std::make_unique<LinkHistory>(*asideWs_, *backups_, history_->File());
        asideHistory_->OnFailure([this](const WriteFailure& failure) {
            TellKeepFailure(text::other::kHistoryNotKept, failure);
        });
        aside_->SetImageBackup(asideHistory_.get());
        aside_->SetJournal(asideHistory_.get());
    }
    return *aside_;
}

void MainLink::ReadAside(std::function<void(const Workspace*)> done, bool forPreview) {
    if (Busy()) return;
    auto& aside = NewAside();
    if (forPreview) aside.AgreedBeforehand(true);
    Run(aside, &LinkSession::StartRead,
        [this, done = std::move(done)](bool ok) { done(ok ? asideWs_.get() : nullptr); });
}

void MainLink::RestoreAside(const Backup& backup, std::function<void()> done) {
    if (Busy()) return;
    auto& aside = NewAside();
    SetBandCode(asideWs_->state, backup.band);
    // What was put back is read back: the user learns it holds.
    aside.SetVerifyAfterWrite(true);
    aside.AgreedBeforehand();
    // The question comes while the conversation waits, before anything is written.
    aside.IdentifyBeforeWrite(
        [this, backup](const CommData& information) -> std::optional<std::string> {
            if (AgreeToRestore(backup, RadioSerial(information))) return std::nullopt;
            return std::string();
        });
    Run(
        aside, [&backup](LinkSession& s) { return s.StartRestore(backup.image); },
        [done](bool) {
            if (done) done();
        });
}

// The one question of a restore: which backup goes to which radio.
bool MainLink::AgreeToRestore(const Backup& backup, const std::string& found) {
    auto& ws = main_.ws();
    const bool other = found != backup.serial;
    const auto question =
        OtherText(ws, other ? text::other::kRestoreToOtherRadio : text::other::kRestoreToRadio)
            .arg(backup.kept, SerialShown(ws, backup.serial), SerialShown(ws, found));
    return main_.prompt().Ask(FromQ(question), Buttons::OkCancel,
                              other ? Icon::Exclamation : Icon::Question) == Answer::Ok;
}

// The dialog is application-modal but does not block: the conversation runs
// on this event loop while it is up.
void MainLink::OpenProgress(const std::string&, const std::string&) {
    if (progress_) progress_->Finish();
    bool writing = active_->CurrentOperation() == Operation::Write;
    progress_ = new TransferProgressDialog(main_.ws(), writing, &main_);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowModality(Qt::ApplicationModal);
    // Queued: the question must not run inside the dialog's own close event.
    QObject::connect(
        progress_, &TransferProgressDialog::StopRequested, progress_, [this] { AskStop(); },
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
    if (stop) active_->Stop();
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
    ProgrammingPasswordDialog dialog(main_.ws(), parent, !password.empty());
    dialog.exec();
    password = main_.ws().state.Password;
}

void MainLink::FeaturesChanged() {
    if (active_ != session_.get()) return;
    main_.ApplyFeatureVisibility();
    main_.LoadShowTree();
}

// Cancel, or a save that did not happen, leaves everything as it was.
bool MainLink::OfferToSaveChanges() {
    if (active_ != session_.get()) return true;
    auto& ws = main_.ws();
    if (!IsModified(ws)) return true;
    auto question = LanguageText(ws.paths, ws.state, "MSG", text::msg::kSaveChanges);
    switch (main_.prompt().Ask(question, Buttons::YesNoCancel, Icon::Exclamation)) {
        case Answer::Yes:
            return main_.SaveNow();
        case Answer::Cancel:
            return false;
        default:
            return true;
    }
}

// The next step of a chain runs once this operation has wholly ended.
void MainLink::Finished(Operation operation, bool ok) {
    const bool aside = active_ != session_.get();
    active_ = session_.get();
    if (auto then = std::exchange(then_, {})) {
        QTimer::singleShot(0, &main_, [then = std::move(then), ok] { then(ok); });
        return;
    }
    if (!ok || aside) return;
    if (operation == Operation::Read) {
        main_.ClearUndoHistory();
        main_.ShowListByData();
        main_.channelList()->setFocus();
    }
    if (operation == Operation::ReadInfo) {
        SetEMGByCommData(main_.ws());
        main_.OpenDialog(DialogId::RadioInfo);
    }
}

}  // namespace tevra
