#include "platform/qt_link.h"

#include "core/app/settings_files.h"

namespace tevra {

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

}  // namespace tevra
