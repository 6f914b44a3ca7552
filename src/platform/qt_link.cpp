/*
 * Builds the serial port, time-out, backup folder and history around one LinkSession, and routes
 * the port's received bytes and the timer's expiry into that session. UsePort picks the device for
 * later operations and can attach a warning sink for failed backups and history entries.
 */
#include "platform/qt_link.h"

#include "core/app/settings_files.h"

namespace tevra {

// The members are built in declaration order, so session_ comes last and receives references to
// the port, timer and history that already exist.
QtLink::QtLink(Workspace& ws, Prompt& prompt, LinkUi& ui)
    : port_(ws.paths),
      timer_([this] { session_.OnTimeout(); }),
      backup_(DefaultBackupFolder(), BackupKeepSetting(ws.paths)),
      history_(ws, backup_),
      session_(ws, port_, timer_, prompt, ui) {
    port_.SetReceiver([this](std::span<const uint8_t> answer) { session_.OnBytes(answer); });
    session_.SetImageBackup(&history_);
    session_.SetJournal(&history_);
}

void QtLink::UsePort(const std::string& device, const std::string& name,
                     const std::function<void(const std::string&)>& warn) {
    port_.SetDevice(device);
    history_.SetPort(name);
    // With no `warn`, no failure handlers are installed.
    if (!warn) return;
    backup_.OnFailure([warn](const WriteFailure& failure) {
        warn("no backup of the image kept: " + failure.file.string() + ": " + failure.reason);
    });
    history_.OnFailure([warn](const WriteFailure& failure) {
        warn("no history entry kept: " + failure.file.string() + ": " + failure.reason);
    });
}

}  // namespace tevra
