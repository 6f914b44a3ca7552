#pragma once
// The name a save dialog returns, completed with the file type's extension
// when the user typed none: the channel file's name is made by replacing the
// last three characters, so "radio" would otherwise pair with "rafre".
#include <QFileDialog>
#include <QFileInfo>
#include <QString>

namespace tevra {

inline QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + "." + suffix;
}

inline QString ChooseSaveFile(QWidget* parent, const QString& preset, const QString& filter,
                              const QString& suffix) {
    return WithDefaultSuffix(QFileDialog::getSaveFileName(parent, {}, preset, filter), suffix);
}

// The open or the save dialog of one file type.
inline QString ChooseFile(QWidget* parent, bool save, const QString& preset, const QString& filter,
                          const QString& suffix) {
    return save ? ChooseSaveFile(parent, preset, filter, suffix)
                : QFileDialog::getOpenFileName(parent, {}, preset, filter);
}

}  // namespace tevra
