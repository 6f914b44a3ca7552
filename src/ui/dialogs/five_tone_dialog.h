#pragma once
// The 5-Tone editor: the own settings, the 8 information codes, the PTT-ID
// begin and end codes and the 100 call codes. It edits a copy of the
// settings sections (the special-call dialog writes into it too); OK stores
// it, repairs the code references and redraws the channel list.
//
// Controls (objectName):
//   Text2 self ID   Combo1_1 standard   Combo1_2 decode response   Combo1_3 tone period
//   Combo1_4 Time1   Combo1_5 Duration4   Combo1_6 Time2   Combo1_7 Time3
//   Combo1_8 first digit delay   Combo1_9 pause time   Combo1_10 pause digit
//   Combo1_11 decode time   Check1 side tone   Text1 standard information
//   Text4_0 / Text4_1, Combo4_0 / Combo4_1, Combo5_0 / Combo5_1: PTT-ID begin / end
//   code, standard, period; Command2 / Command3 their special calls
//   Combo6 information code number, Frame3 its frame, Combo7_0 function,
//   Combo7_1 response, Text5 code, Text7 name
//   MSHFlexGrid1 call codes; cell editors Text3 (code), Combo2 (standard),
//   Combo3 (period), Text6 (name); Command1 special call for the current code
//   CommandOK, CommandCancel
#include <QDialog>
#include <array>
#include <functional>

#include "core/app/prompt.h"
#include "core/data/radio_data.h"
#include "core/data/workspace.h"
#include "core/editors/tone5_edit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tevra {

class CodeGrid;
class FiveToneDialog : public QDialog {
    Q_OBJECT
public:
    // `listChanged` runs after OK: channels may now refer to other codes.
    FiveToneDialog(Workspace& ws, Prompt& prompt, QWidget* parent,
                   std::function<void()> listChanged);

    // What the special-call dialog works on.
    const Workspace& ws() const { return ws_; }
    Tone5Data& EditTone5() { return edit_.Tone5; }
    const RadioData& EditCopy() const { return edit_; }
    QString SelfIdText() const;
    CodeGrid* Grid() { return grid_; }
    QLineEdit* PttIdBox(int i) { return ptt_[static_cast<std::size_t>(i)].code; }
    // The text of a special-call kind in column 1 of the grid.
    QString KindText(SpecialKind kind) const;

    // The message for a self ID or called ID shorter than 5 characters.
    void TellShortId();

    // The information-code controls stored into code n (1-8); the code
    // chosen in Combo6 shown.
    void SaveInfoCode(int n);
    void ShowInfoCode();
    // False (after its messages) when the kill, stun and wake-up codes do
    // not go together.
    bool IsInfoKillStunWakenOK();

private:
    struct PttControls {
        QLineEdit* code = nullptr;
        QComboBox* standard = nullptr;
        QComboBox* period = nullptr;
    };

    // Opening (five_tone_dialog.cpp).
    void CreateControls();
    QWidget* SettingsArea();
    QWidget* PttFrame(int i);
    QWidget* InfoFrame();
    void CreateGrid();
    void FitGrid();
    void ConnectRules();
    QComboBox* Combo(const char* name, QWidget* parent);
    QString Option(int key) const;
    void ShowData();
    void ShowSettings();
    void ShowPttIds();
    void ShowGrid();
    void ShowStandard(int index);

    // Settings, information codes and OK (five_tone_dialog_settings.cpp).
    void OnSelfIdLeft();
    // A changed self ID taken over: settings stored, codes rewritten, shown again.
    void TakeNewSelfId();
    void StoreSettings();
    void SelectInfoCode(int index);
    void OnFunctionChosen();
    void OnOk();
    void TellOption(int key);

    // The call-code grid (five_tone_dialog_grid.cpp).
    void OnCellEntered(int row, int col);
    void SaveCell(int row, int col);
    void HideEditors();
    // Escape in a cell editor: the cell keeps its value, the dialog stays.
    void CancelCellEdit();
    void OnScrolled();
    void OnDoubleClick(int row, int col);
    void OpenSpecial(int target);

    Prompt& prompt_;
    std::function<void()> listChanged_;
    Workspace& ws_;
    RadioData edit_;
    bool loaded_ = false;
    int curRow_ = 0;
    int curCol_ = 0;
    int curInfoCodeId_ = 0;
    std::string prevSelfId_;

    QLineEdit* selfId_ = nullptr;
    std::array<QComboBox*, 12> settings_{};  // Combo1_1 .. Combo1_11 at 1 .. 11
    QCheckBox* sideTone_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    std::array<PttControls, 2> ptt_{};
    QComboBox* infoNumber_ = nullptr;
    QGroupBox* infoFrame_ = nullptr;
    QComboBox* function_ = nullptr;
    QComboBox* response_ = nullptr;
    QLineEdit* infoCode_ = nullptr;
    QLineEdit* infoName_ = nullptr;
    CodeGrid* grid_ = nullptr;
    QLineEdit* codeEditor_ = nullptr;
    QComboBox* standardEditor_ = nullptr;
    QComboBox* periodEditor_ = nullptr;
    QLineEdit* nameEditor_ = nullptr;
};

}  // namespace tevra
