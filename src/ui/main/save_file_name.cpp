/*
 * Builds the start path for the open and save dialogs and remembers the folder the user chose.
 * ChooseFile joins StartFolder with the preset's file name and runs the Qt dialog. For a save, it
 * adds the suffix to a name typed without one, then stores the chosen file's folder for the next
 * call.
 */
#include "ui/main/save_file_name.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/app/settings_files.h"

namespace tevra {

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    // An empty path from a cancelled dialog stays empty, and a name with any extension is kept. A
    // name without one gains the suffix, so "radio" with suffix "abc" becomes "radio.abc".
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + "." + suffix;
}

QString StartFolder(const ProgramPaths& paths) {
    const QString last = QString::fromStdString(LastFolder(paths));
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QString ChooseFile(QWidget* parent, const ProgramPaths& paths, bool save, const QString& preset,
                   const QString& filter, const QString& suffix, const QString& caption) {
    // Only the preset's file name is used; its folder is replaced by the start folder.
    const QString start = QDir(StartFolder(paths)).filePath(QFileInfo(preset).fileName());
    const QString chosen =
        save ? WithDefaultSuffix(QFileDialog::getSaveFileName(parent, caption, start, filter),
                                 suffix)
             : QFileDialog::getOpenFileName(parent, caption, start, filter);
    // A cancelled dialog returns empty and leaves the remembered folder unchanged.
    if (!chosen.isEmpty()) SaveLastFolder(paths, QFileInfo(chosen).absolutePath().toStdString());
    return chosen;
}

}  // namespace tevra
