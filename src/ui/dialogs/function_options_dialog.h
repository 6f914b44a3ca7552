#pragma once
// The function options dialog. It edits a private copy of the options; OK
// stores it (with the two tail flags) and rebuilds the main window's tree.
//
// Controls (objectName):
//   Combo1_n selector n (0-18; the hidden selectors 4, 6, 7, 13 and 15 have none)
//   Check1_1 internal-function-operation   Check1_2 initialisation key
//   Check1_3 tail elimination   Check1_5 band-switch unlock
//   Text1_0 .. Text1_6 power-on message characters
//   Check2 power-on password flag   Text2 power-on password (label Label2)
//   CommandOK, CommandCancel
#include <QDialog>
#include <array>
#include <functional>

#include "core/data/workspace.h"
#include "core/editors/option_edit.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace tevra {

class FunctionOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `treeChanged` runs after OK: the main window's tree follows the options.
    FunctionOptionsDialog(Workspace& ws, QWidget* parent, std::function<void()> treeChanged);

private:
    void CreateControls();
    QGridLayout* LaySelectors();
    QWidget* LayMessage();
    void ShowValues();
    void ConnectChanges();
    void OnSelectorChanged(int n, int index);
    void OnSelector0Changed(int index);
    void ApplySelector0(const Selector0Effect& effect);
    void ShowPassword(bool on);
    void OnOk();

    std::function<void()> treeChanged_;
    Workspace& ws_;
    OptionData copy_;
    bool loading_ = true;
    std::array<QComboBox*, kOptionSelectors> selectors_{};
    QCheckBox* internalFunction_ = nullptr;
    QCheckBox* initialisationKey_ = nullptr;
    QCheckBox* tailElimination_ = nullptr;
    QCheckBox* bandSwitchUnlock_ = nullptr;
    std::array<QLineEdit*, kPowerOnMessageBoxes> message_{};
    QCheckBox* passwordFlag_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
};

}  // namespace tevra
