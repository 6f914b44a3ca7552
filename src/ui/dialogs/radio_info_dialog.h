#pragma once
// The embedded radio information, display only: the boxes are disabled and
// the dialog stores nothing. Captions are fixed English / Chinese pairs.
//
// Controls (objectName):
//   Combo1 band   Combo2 radio type
//   Text1_0 serial number   Text1_1 production date   Text1_2 maintenance date
//   Text1_3 maintenance description   Text1_4 firmware version   Text1_5 area code
//   Text1_6 manufacture code   Text1_7 user code
//   Frame1 dealer information: Text1_8 dealer code, Text1_9 stock date,
//   Text1_10 sell date, Text1_11 seller
//   CommandClose, CommandHelp (no action)
//   lblNotRead: says that no radio has been read yet while the start-up
//   defaults are shown
#include <QDialog>
#include <array>

#include "core/data/workspace.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace tevra {

class RadioInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit RadioInfoDialog(Workspace& ws, QWidget* parent = nullptr);

    // Fills the boxes from the embedded information held.
    void ShowByData();

private:
    static constexpr int kBoxes = 12;
    void CreateControls();
    void LayOut();
    QGridLayout* Rows(const int* boxes, int count);

    Workspace& ws_;
    bool english_ = true;
    QComboBox* band_ = nullptr;
    QComboBox* radioType_ = nullptr;
    QLabel* notRead_ = nullptr;
    std::array<QLineEdit*, kBoxes> boxes_{};
};

}  // namespace tevra
