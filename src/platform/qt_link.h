#pragma once
// The radio link wired for a Qt program: the serial driver, the time-out, the
// image backups and the history around one LinkSession. The caller supplies the message
// boxes (Prompt) and the progress and password dialogs (LinkUi) and keeps
// the event loop running while an operation is under way.
#include <functional>
#include <string>

#include "core/app/prompt.h"
#include "core/data/workspace.h"
#include "core/link/link_session.h"
#include "platform/image_backup.h"
#include "platform/link_history.h"
#include "platform/serial_port.h"

namespace tevra {

class QtLink {
public:
    QtLink(Workspace& ws, Prompt& prompt, LinkUi& ui);
    QtLink(const QtLink&) = delete;
    QtLink& operator=(const QtLink&) = delete;

    // The device the operations that follow open, and the port as the user
    // named it for the history. `warn` hears of a backup or history entry
    // that could not be kept.
    void UsePort(const std::string& device, const std::string& name,
                 const std::function<void(const std::string&)>& warn = {});

    LinkSession& Session() { return session_; }
    SerialPort& Serial() { return port_; }
    BackupFolder& Backups() { return backup_; }
    LinkHistory& History() { return history_; }

private:
    SerialPort port_;
    LinkTimer timer_;
    BackupFolder backup_;
    LinkHistory history_;
    LinkSession session_;
};

}  // namespace tevra
