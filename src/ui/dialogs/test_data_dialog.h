#pragma once
// The factory test-data dialog: bytes 2..13 of a private copy of the working
// test record as two hexadecimal digits each; OK stores the copy.
//
// Controls (objectName):
//   Text1_0 .. Text1_15 one box per byte (0, 1, 14 and 15 hidden)
//   Label1_2 .. Label1_13 the labels of the shown boxes
//   CommandLoad, CommandSave, CommandOK, CommandCancel
#include <QDialog>
#include <array>
#include <optional>

#include "core/app/prompt.h"
#include "core/data/workspace.h"

class QLineEdit;
class QGridLayout;

namespace tevra {

class TestDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit TestDataDialog(Workspace& ws, Prompt& prompt, QWidget* parent = nullptr);

    // The file-dialog filter, "Test Data File (*.ted)" or its Chinese form.
    QString FileFilter() const;

private:
    QGridLayout* LayBoxes();
    void ShowBoxes();
    // Every box into a record; nullopt when a box is empty.
    std::optional<TestRecord> ReadBoxes() const;
    void OnLoad();
    void OnSave();
    void OnOk();

    Prompt& prompt_;
    Workspace& ws_;
    TestRecord copy_;
    std::array<QLineEdit*, 16> boxes_{};
};

}  // namespace tevra
