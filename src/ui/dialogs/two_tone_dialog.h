#pragma once
// The 2-Tone editor: the own code's tones A-D, call format and timing, and
// the 32 call codes. It edits a copy of the settings sections; OK stores
// it, repairs the channels' code references and redraws the channel list.
//
// Controls (objectName):
//   SSTab1 tabs: settings, code list
//   Combo1_0 .. Combo1_2 durations 1-3   Combo1_3 interval   Combo1_4 duration 4
//   Combo2_0 call format   Combo2_1 decode response   Check1 side tone
//   Text2_0 .. Text2_3 tones A-D
//   MSHFlexGrid1 code grid; Text1 frequency cell editor, Text3 name cell editor
//   CommandOK, CommandCancel
#include <QDialog>
#include <array>
#include <functional>

#include "core/data/radio_data.h"
#include "core/data/workspace.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace tevra {

class CodeGrid;
class TwoToneDialog : public QDialog {
    Q_OBJECT
public:
    // `listChanged` runs after OK: channels may now refer to other codes.
    TwoToneDialog(Workspace& ws, QWidget* parent, std::function<void()> listChanged);

    const RadioData& EditCopy() const { return edit_; }

private:
    // Opening (two_tone_dialog.cpp).
    void CreateControls();
    QWidget* SettingsPage();
    void CreateGrid();
    void ShowData();
    void EnableToneBoxes();
    QString Option(int key) const;

    // The code grid (two_tone_dialog_grid.cpp).
    void OnCellEntered(int row, int col);
    void SaveCell(int row, int col);
    void HideEditors();
    // Escape in a cell editor: the cell keeps its value, the dialog stays.
    void CancelCellEdit();
    void OnFrequencyEnter();
    void OnNameEnter();
    void OnScrolled();

    void OnOk();

    std::function<void()> listChanged_;
    Workspace& ws_;
    RadioData edit_;
    bool loaded_ = false;
    int editRow_ = 0;
    int editCol_ = 0;

    QTabWidget* tabs_ = nullptr;
    std::array<QComboBox*, 5> durations_{};  // Combo1_0 .. Combo1_4
    QComboBox* callFormat_ = nullptr;
    QComboBox* decodeResponse_ = nullptr;
    QCheckBox* sideTone_ = nullptr;
    std::array<QLineEdit*, 4> tones_{};
    CodeGrid* grid_ = nullptr;
    QLineEdit* frequencyEditor_ = nullptr;
    QLineEdit* nameEditor_ = nullptr;
};

}  // namespace tevra
