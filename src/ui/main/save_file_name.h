#pragma once
// The open and save dialogs of the program's file types. They start in the
// folder a file was last chosen in, else the user's documents folder, and
// remember the folder in the settings.
#include <QString>

#include "core/app/program_paths.h"

class QWidget;

namespace tevra {

// The name a save dialog returns, completed with the file type's extension
// when the user typed none: the channel file's name is made by replacing the
// last three characters, so "radio" would otherwise pair with "rafre".
QString WithDefaultSuffix(const QString& path, const QString& suffix);

// The folder the dialogs start in: the one last used while it exists, else
// the documents folder (the home folder when there is none).
QString StartFolder(const ProgramPaths& paths);

// The open or the save dialog of one file type, offering the file name of
// `preset` in the start folder; empty when cancelled. The chosen file's
// folder becomes the start folder of the next dialog.
QString ChooseFile(QWidget* parent, const ProgramPaths& paths, bool save, const QString& preset,
                   const QString& filter, const QString& suffix, const QString& caption = {});

}  // namespace tevra
