// Save dialogs complete a typed name with the file type's extension; the
// dialogs start in the folder last used, else the documents folder.
#include "ui/main/save_file_name.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include "core/app/settings_files.h"
#include "main_window_rig.h"

namespace tevra::testing {
namespace {

TEST(SaveFileName, TypedNamesWithoutAnExtensionGetTheFileTypes) {
    struct Case {
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {"", ""},  // cancelled
        {"/home/dealer/radio", "/home/dealer/radio.dat"},
        {"/home/dealer/radio.dat", "/home/dealer/radio.dat"},
        {"/home/dealer/radio.DAT", "/home/dealer/radio.DAT"},
        {"/home/dealer/config.data", "/home/dealer/config.data"},    // another extension stays
        {"/home/dealer/v1.2/radio", "/home/dealer/v1.2/radio.dat"},  // a dot in the folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultSuffix(c.chosen, "dat").toStdString(), c.saved) << c.chosen;
}

// Runs a file dialog of `ChooseFile`, noting the folder it starts in and
// choosing `file` (cancelling when empty).
QString RunChooser(const ProgramPaths& paths, bool save, const QString& file, QString& startedIn) {
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        startedIn = QDir(dialog->directory()).absolutePath();
        if (file.isEmpty()) return dialog->reject();
        dialog->selectFile(file);
        // selectFile leaves the name box alone while it has the focus: type it there.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(file).fileName());
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept is protected
    });
    return ChooseFile(nullptr, paths, save, "new.dat", "Data File (*.dat)", "dat");
}

TEST(FileDialogFolder, StartsInTheFolderLastUsedElseTheDocumentsFolder) {
    UiRig rig;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fallback =
        QDir(QDir(documents).exists() ? documents : QDir::homePath()).absolutePath();
    const auto& paths = rig.ws.paths;
    const QString folder = QString::fromStdString((rig.dir / "radios").string());
    ASSERT_TRUE(QDir().mkpath(folder));

    QString startedIn;
    EXPECT_EQ(RunChooser(paths, true, folder + "/club", startedIn), folder + "/club.dat");
    EXPECT_EQ(startedIn, fallback);
    EXPECT_EQ(LastFolder(paths), folder.toStdString());

    EXPECT_EQ(RunChooser(paths, false, {}, startedIn), QString());  // cancelled
    EXPECT_EQ(startedIn, folder);
    EXPECT_EQ(LastFolder(paths), folder.toStdString());

    // A remembered folder that is gone is not offered.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(QDir(StartFolder(paths)).absolutePath(), fallback);
}

}  // namespace
}  // namespace tevra::testing
