#pragma once
// The channel editor: one channel of the table, opened from the channel list
// on a channel number (1..203). It edits a copy; OK writes the channel back
// (modify, add or delete), redraws its row and repairs the channel
// references; Cancel discards.
//
// Controls (objectName):
//   Text1_0 receive frequency, Text1_1 offset (hidden), Text1_2 transmit frequency,
//   Text2_0..Text2_6 name characters, Text3 PTT ID code (hidden, label Label3);
//   Combo1_0 offset direction, Combo1_1 step, Combo1_2 bandwidth, Combo1_3 power,
//   Combo1_4 signalling, Combo1_5 receive tone type, Combo1_6 transmit tone type,
//   Combo1_7 scrambler, Combo1_8 DTMF PTT ID, Combo1_9 5-Tone PTT ID,
//   Combo1_10 squelch mode, Combo1_11 extra display, Combo1_12 busy lock;
//   Combo2_0 DTMF code, Combo2_1 2-Tone code, Combo2_2 5-Tone code;
//   Combo3_0 receive CTCSS, Combo3_1 transmit CTCSS, Combo4_0 receive DCS,
//   Combo4_1 transmit DCS, Check2_0 / Check2_1 receive / transmit DCS inverted;
//   Check1_0 transmit inhibit, Check1_1 reverse, Check1_2 talk-around,
//   Check1_3 compander, Check1_4 scan skip, Check1_5 PTT ID decode (hidden);
//   CommandOK, CommandCancel.
#include <QDialog>
#include <array>
#include <functional>

#include "core/app/prompt.h"
#include "core/data/workspace.h"
#include "core/editors/channel_edit.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace tevra {

class ChannelEditorDialog : public QDialog {
    Q_OBJECT
public:
    // `channelChanged` runs after OK with the channel number: its list row
    // shows the stored channel.
    ChannelEditorDialog(Workspace& ws, Prompt& prompt, QWidget* parent, int channelNumber,
                        std::function<void(int)> channelChanged);

    int ChannelNumber() const { return number_; }

private:
    // The receive or transmit tone: type list, CTCSS and DCS lists, invert box.
    struct ToneControls {
        QComboBox* type = nullptr;
        QComboBox* ctcss = nullptr;
        QComboBox* dcs = nullptr;
        QCheckBox* invert = nullptr;
    };

    // Opening (channel_editor_dialog.cpp).
    void CreateControls();
    void CreateTone(ToneControls& tone, int index);
    void FillLists();
    void LayOut();
    QComboBox* Combo(const char* name);
    QCheckBox* Check(const char* name, const QString& caption);
    QLabel* Label(const QString& text);

    // Loading the edit record (channel_editor_dialog_load.cpp).
    // The controls show the values the editor's rules load from the record.
    void LoadRecord(const UFreData& c);
    void ShowFrequencies(const ChannelEditValues& v);
    void ShowLists(const ChannelEditValues& v);
    void ShowSignalling(const ChannelEditValues& v);
    void ShowTone(const ToneControls& tone, int type, int ctcss, int dcs, bool invert);
    void ShowChecks(const ChannelEditValues& v);
    void SetAvailable(bool available);

    // Selection changes (channel_editor_dialog_rules.cpp).
    void ConnectRules();
    void OnRxTextChanged();
    void OnSignallingChanged();
    void OnToneTypeChanged(const ToneControls& tone);
    void ShowToneLists(const ToneControls& tone);
    void OnPttIdChanged(QComboBox* changed, QComboBox* other);
    void OnDirectionFlagToggled(QCheckBox* changed, QCheckBox* other);
    void SetSqlList();
    void SelectSquelch(int masterIndex);
    int SignallingKind() const;

    // OK (channel_editor_dialog_ok.cpp).
    void OnOk();
    ChannelEditValues Values() const;
    FreCheckContext CheckContext() const;

    Prompt& prompt_;
    std::function<void(int)> channelChanged_;
    Workspace& ws_;
    const int number_;
    bool loading_ = false;

    QLineEdit* rxFre_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QLineEdit* txFre_ = nullptr;
    std::array<QLineEdit*, kNameBoxes> name_{};
    QLineEdit* pttIdCode_ = nullptr;
    QLabel* pttIdCodeLabel_ = nullptr;
    QComboBox* offsetDir_ = nullptr;
    QComboBox* step_ = nullptr;
    QComboBox* bandWidth_ = nullptr;
    QComboBox* txPower_ = nullptr;
    QComboBox* signalling_ = nullptr;
    std::array<QComboBox*, 3> codes_{};  // DTMF, 2-Tone, 5-Tone
    ToneControls rx_;
    ToneControls tx_;
    QComboBox* scrambler_ = nullptr;
    QComboBox* dtmfPttId_ = nullptr;
    QComboBox* tone5PttId_ = nullptr;
    QComboBox* sqlMode_ = nullptr;
    QComboBox* extraDisplay_ = nullptr;
    QComboBox* busyLock_ = nullptr;
    QCheckBox* txInhibit_ = nullptr;
    QCheckBox* reverse_ = nullptr;
    QCheckBox* talkAround_ = nullptr;
    QCheckBox* compander_ = nullptr;
    QCheckBox* scanSkip_ = nullptr;
    QCheckBox* pttIdDecode_ = nullptr;
};

}  // namespace tevra
