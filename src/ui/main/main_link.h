#pragma once
// The radio link of the main window: one conversation (LinkSession) on a
// port and the link's time-out, with the progress and password dialogs and
// the window updates the conversation asks for.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "core/link/link_io.h"
#include "core/link/link_session.h"
#include "platform/image_backup.h"
#include "platform/link_history.h"
#include "platform/serial_port.h"
#include "ui/dialogs/transfer_progress_dialog.h"

namespace tevra {

class MainWindow;

// Makes the port; `deliver` takes each answer that reached the threshold.
using Receiver = std::function<void(std::span<const uint8_t>)>;
using PortFactory = std::function<std::unique_ptr<Port>(Receiver deliver)>;
// The serial ports of the port list.
PortFactory SerialPortFactory(const ProgramPaths& paths);

class MainLink : public LinkUi {
public:
    MainLink(MainWindow& main, const PortFactory& makePort);
    ~MainLink() override;

    LinkSession& Session() { return *session_; }
    // Keeps a copy of every image read or written and the history of every
    // operation (the program does; tests don't).
    void KeepBackups();
    // An operation of either conversation is under way.
    bool Busy() const;
    // The write reads the embedded information first, in its own
    // conversation, so that its history entry names the radio by its serial
    // number. After a preview the user has agreed already, to the radio
    // previewed: a radio with another serial number is refused before
    // anything is written.
    void StartWrite(std::optional<std::string> previewedSerial = std::nullopt);
    // A read into a workspace of its own: the main window's configuration
    // stays as it is. `done` gets what was read, or null when the read failed.
    // A preview's read asks nothing and tells no success: the window it opens says it.
    void ReadAside(std::function<void(const Workspace*)> done, bool forPreview = false);
    // Writes `image` back byte for byte, checked against band `band`, from
    // a workspace of its own, and reads it back to compare. The question,
    // asked once the write has read the embedded information and before it
    // writes anything, names the backup (`kept`, the time it was kept, and
    // `serial`, its radio's serial number) and the radio found, with a
    // warning when they differ. `done` runs once it has ended.
    struct Backup {
        CommData image;
        int band = 0;
        QString kept;
        std::string serial;
    };
    void RestoreAside(const Backup& backup, std::function<void()> done = {});
    // The progress dialog while a read or write runs, else null.
    TransferProgressDialog* Progress() const { return progress_.data(); }

    void OpenProgress(const std::string& title, const std::string& label) override;
    void SetProgressValue(int percent) override;
    void CloseProgress() override;
    void AskPassword(std::string& password) override;
    void FeaturesChanged() override;
    bool OfferToSaveChanges() override;
    void Finished(Operation operation, bool ok) override;

private:
    // The progress dialog asks for a stop: confirmed, the operation ends.
    void AskStop();
    // A fresh conversation on a copy of the main window's workspace.
    LinkSession& NewAside();
    // Runs `start` on `session`; `then` runs once it has finished.
    void Run(LinkSession& session, const std::function<bool(LinkSession&)>& start,
             std::function<void(bool ok)> then = {});
    void TellKeepFailure(int key, const WriteFailure& failure);
    bool AgreeToRestore(const Backup& backup, const std::string& found);

    MainWindow& main_;
    std::unique_ptr<Port> port_;
    LinkTimer timer_;
    std::unique_ptr<LinkSession> session_;
    std::unique_ptr<BackupFolder> backups_;
    std::unique_ptr<LinkHistory> history_;
    // The conversation that owns the port's answers and the time-out.
    LinkSession* active_ = nullptr;
    std::unique_ptr<Workspace> asideWs_;
    std::unique_ptr<LinkHistory> asideHistory_;
    std::unique_ptr<LinkSession> aside_;
    std::function<void(bool ok)> then_;
    QPointer<TransferProgressDialog> progress_;
    bool askingStop_ = false;
};

}  // namespace tevra
