// The channel editor, driven through its real controls.
#include "ui/dialogs/channel_editor_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/band.h"
#include "main_window_rig.h"
#include "ui/main/channel_list.h"
#include "ui/main/qt_prompt.h"

namespace tevra::testing {
namespace {

// Collects the text of each entry of a combo box, in order, so a whole list can be compared with
// one expected QStringList; an empty combo gives an empty list.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// Each test gets a fresh UiRig (working data, recording prompt, main window) and keeps at most one
// open dialog; derived fixtures pass radio features through the constructor.
class ChannelEditor : public ::testing::Test {
protected:
    // The rig is built from the options here, so features must be set before construction;
    // changing them later would come after the rig already exists.
    explicit ChannelEditor(RigOptions options = {}) : rig(options) {}

    // Every 2-Tone and 5-Tone code is marked empty, so the signalling code lists start with no
    // entries; tests that need codes clear Empty on chosen slots. The main list is then redrawn so
    // the grid matches the data.
    void SetUp() override {
        auto& conf = rig.ws.working;
        for (auto& c : conf.radio.Tone2.Codes) c.Empty = 1;
        for (auto& c : conf.radio.Tone5.Codes) c.Empty = 1;
        rig.Main().ShowListByData();
    }

    // Puts a used channel into the table (in place of one with that number).
    UFreData& AddChannel(int number, const char* rx = "014500000") {
        // A fresh record is marked used and given its receive frequency. An existing channel with
        // that number is overwritten in place; otherwise the record goes into slot ChannelCount
        // and the count grows. The returned reference points into the data, so tests shape it
        // before Open.
        auto& conf = rig.ws.working;
        UFreData c = NewEmptyChannel(number);
        c.InUse = 1;
        c.RxFre.Set(rx);
        auto* slot = FindChannel(conf, number);
        if (!slot) slot = &conf.channels[static_cast<std::size_t>(conf.radio.ChannelCount++)];
        *slot = c;
        return *slot;
    }
    // Returns nullptr when no record with that number is found; the removal test relies on this.
    const UFreData* Channel(int number) { return FindChannel(rig.ws.working, number); }

    // Replaces any earlier dialog with a new one built on the rig's data, prompt, main window and
    // row-redraw callback. The dialog loads the channel when built, so a record changed afterwards
    // is seen only after another Open.
    ChannelEditorDialog& Open(int number) {
        dialog = std::make_unique<ChannelEditorDialog>(rig.ws, rig.prompt, &rig.Main(), number,
                                                       rig.ShowRow());
        return *dialog;
    }
    // Looks a child up by object name and records a non-fatal failure naming it when missing. It
    // still returns nullptr, so callers that dereference the result need the widget to exist.
    template <typename T>
    T* Find(const char* name) {
        auto* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* List(const char* name) { return Find<QComboBox>(name); }
    QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
    QCheckBox* Tick(const char* name) { return Find<QCheckBox>(name); }
    // Clears the box, then sends real key clicks, so the box's character filter and change
    // handlers run as they do for a user.
    void Type(const char* name, const QString& text) {
        Box(name)->clear();
        QTest::keyClicks(Box(name), text);
    }
    // Visibility is judged relative to the dialog, so this works while the dialog itself has never
    // been shown.
    bool Shown(const QWidget* w) { return w->isVisibleTo(dialog.get()); }
    // Clicks the real OK button, so validation, warnings and saving run as they do in use.
    void Ok() { Find<QPushButton>("CommandOK")->click(); }
    // Expected texts come from the OTHER section of the loaded language, not literals, so the
    // checks hold for whatever language the workspace has.
    std::string Other(int key) { return LanguageText(rig.ws.paths, rig.ws.state, "OTHER", key); }
    QString OtherQ(int key) { return QString::fromStdString(Other(key)); }

    // rig is declared before dialog, so the dialog is destroyed first. Otherwise the main window,
    // as its Qt parent, would delete it and the unique_ptr would delete it again.
    UiRig rig;
    std::unique_ptr<ChannelEditorDialog> dialog;
};

// ---- opening ----

// The title names the row that is open by its label in the list.
TEST_F(ChannelEditor, TitleNamesTheRowLabel) {
    // Memory channels show their number minus one (1 gives "0", 13 gives "12"); PA, PB and the VFO
    // show their names.
    const std::pair<int, const char*> cases[] = {{1, " - 0"},
                                                 {13, " - 12"},
                                                 {kChannelPA, " - PA"},
                                                 {kChannelPB, " - PB"},
                                                 {kChannelVFO, " - VFO"}};
    // Each Open builds a new dialog, so each case reads the title of a freshly loaded channel.
    for (const auto& [number, label] : cases)
        EXPECT_EQ(Open(number).windowTitle(), OtherQ(text::other::kChannelEditTitle) + label)
            << number;
}

// With the default options no DTMF, 2-Tone or 5-Tone feature is on; this shapes the signalling
// list and hides both PTT ID lists.
TEST_F(ChannelEditor, ListsHoldTheirEntries) {
    Open(5);
    EXPECT_EQ(dialog->windowTitle(), OtherQ(text::other::kChannelEditTitle) + " - 4");
    EXPECT_EQ(Items(List("Combo1_0")), QStringList({OtherQ(text::other::kOffsetOff), "-", "+"}));
    EXPECT_EQ(List("Combo1_1")->count(), 10);  // band 4 offers 2.5K
    EXPECT_EQ(List("Combo1_1")->itemText(0), "2.5K");
    EXPECT_EQ(Items(List("Combo1_2")), QStringList({"25KHz", "20KHz", "12.5KHz"}));
    EXPECT_EQ(Items(List("Combo1_3")),
              QStringList({OtherQ(text::other::kPowerHigh), OtherQ(text::other::kPowerMiddle),
                           OtherQ(text::other::kPowerLow)}));
    // Only the off entry, as no signalling feature is enabled.
    EXPECT_EQ(Items(List("Combo1_4")), QStringList({OtherQ(text::other::kToneOff)}));
    for (const char* name : {"Combo1_5", "Combo1_6"})
        EXPECT_EQ(Items(List(name)), QStringList({OtherQ(text::other::kToneOff), "CTCSS", "DCS"}));
    EXPECT_EQ(Items(List("Combo1_7")),
              QStringList({OtherQ(text::other::kOff), OtherQ(text::other::kOn)}));
    const QStringList pttId = {OtherQ(text::other::kOff), OtherQ(text::other::kBegin),
                               OtherQ(text::other::kEnd), OtherQ(text::other::kBeginAndEnd)};
    EXPECT_EQ(Items(List("Combo1_8")), pttId);
    EXPECT_EQ(Items(List("Combo1_9")), pttId);
    QStringList extra;
    for (int key : {text::other::kOffsetOff, text::other::kDisplayFrequency,
                    text::other::kDisplayChannelNumber, text::other::kDisplayChannelName,
                    text::other::kDisplayCtcssDcs, text::other::kDisplaySignallingCode,
                    text::other::kDisplayBandwidth, text::other::kDisplayPower,
                    text::other::kDisplayStep, text::other::kDisplayBatteryVoltage})
        extra << OtherQ(key);
    EXPECT_EQ(Items(List("Combo1_11")), extra);
    EXPECT_EQ(Items(List("Combo1_12")),
              QStringList({OtherQ(text::other::kOff), "Repeater", "Busy"}));
    // DTMF codes are listed as M1 to M16; stored code n shows as M(n+1).
    EXPECT_EQ(List("Combo2_0")->count(), 16);
    EXPECT_EQ(List("Combo2_0")->itemText(0), "M1");
    EXPECT_EQ(List("Combo2_0")->itemText(15), "M16");
    // Both CTCSS lists hold 51 tones; a stored index of 20 shows "127.3", as the loading test
    // confirms.
    for (const char* name : {"Combo3_0", "Combo3_1"}) {
        EXPECT_EQ(List(name)->count(), 51);
        EXPECT_EQ(List(name)->itemText(20), "127.3");
    }
    // 512 DCS entries, each index shown as three octal digits: 19 is 2*8+3, giving "023", and 511
    // gives "777".
    for (const char* name : {"Combo4_0", "Combo4_1"}) {
        EXPECT_EQ(List(name)->count(), 512);
        EXPECT_EQ(List(name)->itemText(19), "023");
        EXPECT_EQ(List(name)->itemText(511), "777");
    }
    // Derived or kept as stored: never shown.
    for (const char* name : {"Text1_1", "Check1_5", "Text3", "Label3"})
        EXPECT_FALSE(Shown(Find<QWidget>(name))) << name;
    EXPECT_FALSE(Shown(List("Combo1_8")));  // without DTMF
    EXPECT_FALSE(Shown(List("Combo1_9")));  // without 5-Tone
}

// With another band code the step list loses its first entry: 9 entries from 5K instead of 10 from
// 2.5K.
TEST_F(ChannelEditor, OtherBandsStartTheStepListAtFiveKilohertz) {
    SetBandCode(rig.ws.state, 0x31);
    Open(5);
    EXPECT_EQ(List("Combo1_1")->count(), 9);
    EXPECT_EQ(List("Combo1_1")->itemText(0), "5K");
}

// ---- loading ----

TEST_F(ChannelEditor, LoadsEveryField) {
    // Sets every stored field, then checks that each control shows it.
    auto& c = AddChannel(5);
    // Receive 145.00000 with offset 0.60000 and direction 1 shows a transmit of 144.40000, so
    // direction 1 subtracts; it is entry 1, "-".
    c.OffsetDir = 1;
    c.OffsetFre.Set("000060000");
    // The name is spread over the name boxes, one character each; the third stays empty.
    c.ChName.Set("AB");
    c.StepIndex = 4;
    c.BandWidth = 2;
    c.TxPower = 3;
    // Receive tone type 1 shows the CTCSS list and hides the DCS list and its invert tick;
    // transmit type 2 does the reverse on the transmit side.
    c.RxToneType = 1;
    c.RxCtcss = 20;
    c.TxToneType = 2;
    c.TxDcs = 19;
    c.TxDcsInvert = 1;
    c.Scrambler = 1;
    c.BusyLock = 2;
    c.ExtraDisplay = 5;
    // SqlMode 1 loads as the CTCSS/DCS squelch entry, which is offered because a receive tone is
    // set.
    c.SqlMode = 1;
    c.TxInhibit = 1;
    c.Compander = 1;
    c.PttIdCode.Set("12");
    Open(5);
    EXPECT_EQ(Box("Text1_0")->text(), "145.00000");
    EXPECT_EQ(Box("Text1_2")->text(), "144.40000");
    EXPECT_EQ(Box("Text1_1")->text(), "0.60000");
    EXPECT_EQ(List("Combo1_0")->currentIndex(), 1);
    EXPECT_EQ(Box("Text2_0")->text(), "A");
    EXPECT_EQ(Box("Text2_1")->text(), "B");
    EXPECT_EQ(Box("Text2_2")->text(), "");
    EXPECT_EQ(List("Combo1_1")->currentText(), "10K");
    EXPECT_EQ(List("Combo1_2")->currentText(), "12.5KHz");
    EXPECT_EQ(List("Combo1_3")->currentIndex(), 2);  // power 3 reads as 2
    EXPECT_TRUE(Shown(List("Combo3_0")));
    EXPECT_EQ(List("Combo3_0")->currentText(), "127.3");
    EXPECT_FALSE(Shown(List("Combo4_0")));
    EXPECT_FALSE(Shown(Tick("Check2_0")));
    EXPECT_TRUE(Shown(List("Combo4_1")));
    EXPECT_EQ(List("Combo4_1")->currentText(), "023");
    EXPECT_TRUE(Tick("Check2_1")->isChecked());
    EXPECT_FALSE(Shown(List("Combo3_1")));
    EXPECT_EQ(List("Combo1_7")->currentIndex(), 1);
    EXPECT_EQ(List("Combo1_12")->currentText(), "Busy");
    EXPECT_EQ(List("Combo1_11")->currentIndex(), 4);  // value 5 without entry 1213
    EXPECT_EQ(List("Combo1_10")->currentText(), OtherQ(text::other::kSquelchCtcssDcs));
    EXPECT_TRUE(Tick("Check1_0")->isChecked());
    EXPECT_TRUE(Tick("Check1_3")->isChecked());
    EXPECT_FALSE(Tick("Check1_1")->isChecked());
    EXPECT_EQ(Box("Text3")->text(), "12");
    for (const char* name : {"Combo2_0", "Combo2_1", "Combo2_2"})
        EXPECT_FALSE(Shown(List(name))) << name;
}

// The stored ExtraDisplay value and the list index it must load as.
struct ExtraCase {
    int stored;
    int entry;
};

void PrintTo(const ExtraCase& c, std::ostream* os) {
    *os << "stored " << c.stored;
}

class ExtraDisplayLoad : public ChannelEditor, public ::testing::WithParamInterface<ExtraCase> {};

// Per the cases: 0 to 2 keep their index, 3 has no entry and falls back to 0, 4 to 10 load as
// value minus one (10 gives 9, the last of the ten entries), and 11 is out of range and falls back
// to 0.
TEST_P(ExtraDisplayLoad, SkipsEntry1213) {
    AddChannel(5).ExtraDisplay = static_cast<int16_t>(GetParam().stored);
    Open(5);
    EXPECT_EQ(List("Combo1_11")->currentIndex(), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Values, ExtraDisplayLoad,
                         ::testing::Values(ExtraCase{0, 0}, ExtraCase{2, 2}, ExtraCase{3, 0},
                                           ExtraCase{4, 3}, ExtraCase{10, 9}, ExtraCase{11, 0}),
                         CaseNames());

// With neither a decoding tone nor signalling, only the carrier entry is offered, so the unoffered
// stored mode shows as that first entry.
TEST_F(ChannelEditor, SquelchModeNotOfferedLoadsAsTheFirstEntry) {
    AddChannel(5).SqlMode = 3;  // needs a decoding tone and signalling
    Open(5);
    EXPECT_EQ(Items(List("Combo1_10")), QStringList({OtherQ(text::other::kSquelchCarrier)}));
}

// Channel 7 was never added, so the dialog opens blank and only the receive box is enabled. OK
// stays usable, since an empty receive text is a valid choice.
TEST_F(ChannelEditor, AnEmptyChannelOffersOnlyTheReceiveFrequency) {
    Open(7);
    EXPECT_EQ(Box("Text1_0")->text(), "");
    EXPECT_EQ(Box("Text1_2")->text(), "");
    EXPECT_TRUE(Box("Text1_0")->isEnabled());
    for (const char* name : {"Text1_2", "Text2_0", "Text3"})
        EXPECT_FALSE(Box(name)->isEnabled()) << name;
    for (const char* name : {"Combo1_0", "Combo1_1", "Combo1_4", "Combo1_10", "Combo3_0"})
        EXPECT_FALSE(List(name)->isEnabled()) << name;
    for (const char* name : {"Check1_0", "Check1_4", "Check2_0"})
        EXPECT_FALSE(Tick(name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QPushButton>("CommandOK")->isEnabled());
    // Availability follows the receive text.
    QTest::keyClicks(Box("Text1_0"), "1");
    EXPECT_TRUE(List("Combo1_0")->isEnabled());
    EXPECT_TRUE(Box("Text3")->isEnabled());
    // Going back to empty disables the controls again; one digit was enough to enable them, as the
    // frequency is checked only at OK.
    QTest::keyClick(Box("Text1_0"), Qt::Key_Backspace);
    EXPECT_FALSE(List("Combo1_0")->isEnabled());
}

// PA is added as used; the VFO record already exists in the rig, as the VFO null test also shows.
// Both enable the offset list, yet the PTT ID code box and Check1_5 stay disabled.
TEST_F(ChannelEditor, PaPbAndVfoHaveNoPttIdFields) {
    AddChannel(kChannelPA);
    for (int number : {kChannelPA, kChannelVFO}) {
        Open(number);
        EXPECT_TRUE(List("Combo1_0")->isEnabled()) << number;
        EXPECT_FALSE(Box("Text3")->isEnabled()) << number;
        EXPECT_FALSE(Tick("Check1_5")->isEnabled()) << number;
    }
}

// ---- signalling ----

class ChannelEditorTwoAndFiveTone : public ChannelEditor {
protected:
    // Forwards the features so the rig is built with 2-Tone and 5-Tone switched on.
    ChannelEditorTwoAndFiveTone() : ChannelEditor(Features()) {}
    static RigOptions Features() {
        RigOptions o;
        o.features.TwoTone = 1;
        o.features.FiveTone = 1;
        return o;
    }
};

// Codes 4 and 9 are in use. The code list shows only used codes, by number, so index 1 is code 9.
// Signalling entry 1 ("2Tone") is saved as 2 because DTMF is absent: the saved value is the master
// index, not the list position.
TEST_F(ChannelEditorTwoAndFiveTone, WithoutDtmfTheListOffersTwoToneAndFiveTone) {
    rig.ws.working.radio.Tone2.Codes[4].Empty = 0;
    rig.ws.working.radio.Tone2.Codes[9].Empty = 0;
    AddChannel(5);
    Open(5);
    EXPECT_EQ(Items(List("Combo1_4")),
              QStringList({OtherQ(text::other::kToneOff), "2Tone", "5Tone"}));
    EXPECT_EQ(Items(List("Combo2_1")), QStringList({"4", "9"}));
    List("Combo1_4")->setCurrentIndex(1);
    EXPECT_TRUE(Shown(List("Combo2_1")));
    EXPECT_EQ(List("Combo2_1")->currentText(), "4");
    EXPECT_FALSE(Shown(List("Combo2_2")));
    // Signalling set: the squelch list offers the signalling entry.
    EXPECT_EQ(Items(List("Combo1_10")), QStringList({OtherQ(text::other::kSquelchCarrier),
                                                     OtherQ(text::other::kSquelchSignalling)}));
    EXPECT_FALSE(Shown(List("Combo1_8")));
    EXPECT_TRUE(Shown(List("Combo1_9")));
    List("Combo2_1")->setCurrentIndex(1);
    Ok();
    EXPECT_EQ(Channel(5)->Signalling, 2);
    EXPECT_EQ(Channel(5)->Tone2Code, 9);
}

// No 2-Tone code is in use, so the list is empty and the stored 6 is replaced by 0 on save.
TEST_F(ChannelEditorTwoAndFiveTone, NoTwoToneCodeInUseSavesCodeZero) {
    AddChannel(5).Tone2Code = 6;
    Open(5);
    List("Combo1_4")->setCurrentIndex(1);
    EXPECT_TRUE(Shown(List("Combo2_1")));
    EXPECT_EQ(List("Combo2_1")->count(), 0);
    Ok();
    EXPECT_EQ(Channel(5)->Signalling, 2);
    EXPECT_EQ(Channel(5)->Tone2Code, 0);
}

// Signalling 3 is 5-Tone; code 40 is found by its number, not its list position.
TEST_F(ChannelEditorTwoAndFiveTone, LoadsTheStoredCodeByItsNumber) {
    rig.ws.working.radio.Tone5.Codes[12].Empty = 0;
    rig.ws.working.radio.Tone5.Codes[40].Empty = 0;
    auto& c = AddChannel(5);
    c.Signalling = 3;
    c.Tone5Code = 40;
    c.SqlMode = 2;
    Open(5);
    EXPECT_EQ(List("Combo1_4")->currentText(), "5Tone");
    EXPECT_TRUE(Shown(List("Combo2_2")));
    EXPECT_EQ(List("Combo2_2")->currentText(), "40");
    EXPECT_EQ(List("Combo1_10")->currentText(), OtherQ(text::other::kSquelchSignalling));
    // A code no longer in use shows the first entry.
    c.Tone5Code = 41;
    // Code 41 is marked empty, so the list falls back to its first used code, 12.
    Open(5);
    EXPECT_EQ(List("Combo2_2")->currentText(), "12");
}

// Signalling 1 is DTMF, which this fixture does not offer, so it loads as off and the DTMF list
// stays hidden.
TEST_F(ChannelEditorTwoAndFiveTone, DtmfSignallingNotOfferedShowsNone) {
    auto& c = AddChannel(5);
    c.Signalling = 1;
    Open(5);
    EXPECT_EQ(List("Combo1_4")->currentIndex(), 0);
    EXPECT_FALSE(Shown(List("Combo2_0")));
}

class ChannelEditorAllSignalling : public ChannelEditor {
protected:
    ChannelEditorAllSignalling() : ChannelEditor(Features()) {}
    static RigOptions Features() {
        RigOptions o;
        // Sets the flags in declaration order, the first three on and the last off; the signalling
        // list then offers DTMF, 2Tone and 5Tone.
        o.features = {1, 1, 1, 0};
        return o;
    }
};

// DTMFCode 2 shows as M3 and Tone5PttId 3 as the begin-and-end entry.
TEST_F(ChannelEditorAllSignalling, DtmfCodeAndPttIdExclusivity) {
    auto& c = AddChannel(5);
    c.Signalling = 1;
    c.DTMFCode = 2;
    c.Tone5PttId = 3;
    Open(5);
    EXPECT_EQ(Items(List("Combo1_4")),
              QStringList({OtherQ(text::other::kToneOff), "DTMF", "2Tone", "5Tone"}));
    EXPECT_TRUE(Shown(List("Combo2_0")));
    EXPECT_EQ(List("Combo2_0")->currentText(), "M3");
    EXPECT_EQ(List("Combo1_9")->currentIndex(), 3);
    // A DTMF PTT ID resets the 5-Tone one, and the other way round.
    List("Combo1_8")->setCurrentIndex(2);
    EXPECT_EQ(List("Combo1_9")->currentIndex(), 0);
    List("Combo1_9")->setCurrentIndex(1);
    EXPECT_EQ(List("Combo1_8")->currentIndex(), 0);
    // Choosing DTMF again starts at M1.
    List("Combo1_4")->setCurrentIndex(0);
    EXPECT_FALSE(Shown(List("Combo2_0")));
    // Turning signalling off and back to DTMF restarts the code at M1, so the stored 2 becomes 0
    // on save, and the last PTT ID choice, 5-Tone begin, is saved while DTMF's is 0.
    List("Combo1_4")->setCurrentIndex(1);
    EXPECT_EQ(List("Combo2_0")->currentText(), "M1");
    Ok();
    EXPECT_EQ(Channel(5)->DTMFCode, 0);
    EXPECT_EQ(Channel(5)->DTMFPttId, 0);
    EXPECT_EQ(Channel(5)->Tone5PttId, 1);
}

// ---- tones, reverse and the squelch list ----

TEST_F(ChannelEditor, ToneTypeShowsItsList) {
    // Switching tone type starts the new list at its first entry and unticks invert, even though
    // RxCtcss was stored as 20.
    AddChannel(5).RxCtcss = 20;
    Open(5);
    List("Combo1_5")->setCurrentIndex(2);
    EXPECT_TRUE(Shown(List("Combo4_0")));
    EXPECT_EQ(List("Combo4_0")->currentIndex(), 0);
    EXPECT_TRUE(Shown(Tick("Check2_0")));
    EXPECT_FALSE(Tick("Check2_0")->isChecked());
    EXPECT_FALSE(Shown(List("Combo3_0")));
    EXPECT_EQ(Items(List("Combo1_10")), QStringList({OtherQ(text::other::kSquelchCarrier),
                                                     OtherQ(text::other::kSquelchCtcssDcs)}));
    List("Combo1_10")->setCurrentIndex(1);
    List("Combo1_5")->setCurrentIndex(1);
    EXPECT_TRUE(Shown(List("Combo3_0")));
    // Back to CTCSS also starts at index 0, not at the stored 20.
    EXPECT_EQ(List("Combo3_0")->currentIndex(), 0);
    EXPECT_FALSE(Shown(List("Combo4_0")));
    EXPECT_FALSE(Shown(Tick("Check2_0")));
    EXPECT_EQ(List("Combo1_10")->currentText(),
              OtherQ(text::other::kSquelchCtcssDcs));  // still offered
    // With the receive tone off nothing decodes, so the CTCSS/DCS squelch entry is withdrawn.
    List("Combo1_5")->setCurrentIndex(0);
    EXPECT_FALSE(Shown(List("Combo3_0")));
    EXPECT_EQ(Items(List("Combo1_10")), QStringList({OtherQ(text::other::kSquelchCarrier)}));
    List("Combo1_6")->setCurrentIndex(2);
    EXPECT_TRUE(Shown(List("Combo4_1")));
    EXPECT_TRUE(Shown(Tick("Check2_1")));
}

// Only a transmit CTCSS is set, so at first nothing decodes and the squelch list holds just
// carrier.
TEST_F(ChannelEditor, ReverseAndTalkAroundExcludeEachOther) {
    auto& c = AddChannel(5);
    c.TxToneType = 1;
    Open(5);
    EXPECT_EQ(List("Combo1_10")->count(), 1);
    Tick("Check1_1")->click();  // reverse: the transmit tone decodes
    EXPECT_EQ(Items(List("Combo1_10")), QStringList({OtherQ(text::other::kSquelchCarrier),
                                                     OtherQ(text::other::kSquelchCtcssDcs)}));
    // Talk-around unticks reverse and drops the swapped decoding tone, so the squelch list shrinks
    // back to one entry; ticking reverse again unticks talk-around.
    Tick("Check1_2")->click();
    EXPECT_TRUE(Tick("Check1_2")->isChecked());
    EXPECT_FALSE(Tick("Check1_1")->isChecked());
    EXPECT_EQ(List("Combo1_10")->count(), 1);
    Tick("Check1_1")->click();
    EXPECT_FALSE(Tick("Check1_2")->isChecked());
}

struct SquelchUiCase {
    // Tone types are list indices (0 off, 1 CTCSS, 2 DCS); signalling picks list entry 1, DTMF in
    // this fixture; offered holds the expected master mode numbers.
    int rxType;
    int txType;
    bool reverse;
    bool signalling;
    std::vector<int> offered;  // master entries
};

void PrintTo(const SquelchUiCase& c, std::ostream* os) {
    *os << "RX tone " << c.rxType << " TX tone " << c.txType << (c.reverse ? " reverse" : "")
        << (c.signalling ? " signalling" : "");
}

class SquelchList : public ChannelEditorAllSignalling,
                    public ::testing::WithParamInterface<SquelchUiCase> {};

// Tones are set first, then reverse, then signalling; each change rebuilds the squelch list from
// the current state.
TEST_P(SquelchList, OffersTheEntriesOfItsTable) {
    const auto& p = GetParam();
    AddChannel(5);
    Open(5);
    List("Combo1_5")->setCurrentIndex(p.rxType);
    List("Combo1_6")->setCurrentIndex(p.txType);
    Tick("Check1_1")->setChecked(p.reverse);
    List("Combo1_4")->setCurrentIndex(p.signalling ? 1 : 0);
    QStringList expected;
    // The squelch mode texts are numbered in the order of the modes.
    for (int m : p.offered) expected << OtherQ(text::other::kSquelchCarrier + m);
    EXPECT_EQ(Items(List("Combo1_10")), expected);
    // The last entry chosen is saved by its master index.
    List("Combo1_10")->setCurrentIndex(List("Combo1_10")->count() - 1);
    Ok();
    EXPECT_EQ(Channel(5)->SqlMode, p.offered.back());
}

// Rows: nothing set gives {0}; signalling alone {0,2}; a receive tone {0,1}; receive DCS with
// signalling all five. Reverse makes the transmit tone the decoding one, so a receive-only tone
// gives {0} and transmit DCS gives {0,1}.
INSTANTIATE_TEST_SUITE_P(Table, SquelchList,
                         ::testing::Values(SquelchUiCase{0, 0, false, false, {0}},
                                           SquelchUiCase{0, 0, false, true, {0, 2}},
                                           SquelchUiCase{1, 0, false, false, {0, 1}},
                                           SquelchUiCase{2, 0, false, true, {0, 1, 2, 3, 4}},
                                           SquelchUiCase{1, 0, true, false, {0}},
                                           SquelchUiCase{0, 0, true, true, {0, 2}},
                                           SquelchUiCase{0, 2, true, false, {0, 1}},
                                           SquelchUiCase{0, 1, true, true, {0, 1, 2, 3, 4}}),
                         CaseNames());

// ---- keys ----

class ChannelEditorKeys : public ChannelEditor {
protected:
    // Focus takes effect only in an active window, so this shows and activates the dialog and
    // waits for both. A failed ASSERT leaves only this helper, not the test.
    void ShowAndFocus(const char* name) {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        Find<QWidget>(name)->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QWidget>(name)->hasFocus(); }));
    }
};

TEST_F(ChannelEditorKeys, EnterMovesOnAndNeverPressesOk) {
    AddChannel(5);
    Open(5);
    ShowAndFocus("Text1_0");
    // Return moves focus to the next field and keypad Enter does the same.
    QTest::keyClick(dialog.get()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget()->objectName(), "Text1_2");
    QTest::keyClick(dialog.get()->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog->focusWidget()->objectName(), "Combo1_0");
    auto* ok = Find<QPushButton>("CommandOK");
    ok->setFocus();
    // Return on the focused OK button neither accepts nor closes (result stays 0), and focus moves
    // off the button.
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_FALSE(ok->hasFocus());
}

TEST_F(ChannelEditorKeys, TextBoxesFilterTheirCharacters) {
    AddChannel(5);
    Open(5);
    // Letters, the comma and the minus are dropped, leaving "145.7".
    Type("Text1_0", "1a4,5.-7x");
    EXPECT_EQ(Box("Text1_0")->text(), "145.7");
    // The dot and the letter are dropped and only five characters are kept, so "123456" ends as
    // "12345".
    Type("Text3", "12.a3456");
    EXPECT_EQ(Box("Text3")->text(), "12345");
    // Above 127: dropped.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(0xE4)));
    // The key code is A but the event text is a character above 127, so the filter judges the
    // event's text.
    QApplication::sendEvent(Box("Text1_2"), &umlaut);
    EXPECT_FALSE(Box("Text1_2")->text().contains(QChar(0xE4)));
    // The context menu is off in each box, so its paste entry is unavailable too.
    for (const char* name : {"Text1_0", "Text1_2", "Text2_0", "Text3"})
        EXPECT_EQ(Box(name)->contextMenuPolicy(), Qt::NoContextMenu) << name;
}

// The box holds 145.00000 from AddChannel; Ctrl+V and Ctrl+X leave it unchanged, and Ctrl+C leaves
// the clipboard's "999" in place.
TEST_F(ChannelEditorKeys, ClipboardKeysAreDropped) {
    AddChannel(5);
    Open(5);
    auto* rx = Box("Text1_0");
    QApplication::clipboard()->setText("999");
    rx->selectAll();
    QTest::keyClick(rx, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rx->text(), "145.00000");
    QTest::keyClick(rx, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(rx->text(), "145.00000");
    QTest::keyClick(rx, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "999");
}

TEST_F(ChannelEditorKeys, NameBoxesTakeOneCharacterAndMoveOn) {
    AddChannel(5);
    Open(5);
    ShowAndFocus("Text2_0");
    // Backslash and tilde are refused and focus stays; an accepted character fills the box and
    // moves focus on.
    QTest::keyClicks(dialog->focusWidget(), "\\~");
    EXPECT_EQ(Box("Text2_0")->text(), "");
    EXPECT_TRUE(Box("Text2_0")->hasFocus());
    QTest::keyClicks(dialog->focusWidget(), "A");
    EXPECT_EQ(Box("Text2_0")->text(), "A");
    EXPECT_TRUE(Box("Text2_1")->hasFocus());
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(dialog->focusWidget(), "B");
    EXPECT_EQ(Box("Text2_2")->text(), "B");
    Ok();
    // Boxes "A", empty and "B" give "A B", padded with spaces to the stored seven characters.
    EXPECT_EQ(Channel(5)->ChName.Raw(), "A B    ");
}

// Focusing a field selects its whole text, so typing replaces it.
TEST_F(ChannelEditorKeys, AFieldSelectsItsTextOnFocus) {
    AddChannel(5);
    Open(5);
    ShowAndFocus("Text1_2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Box("Text1_2")->hasSelectedText(); }));
    EXPECT_EQ(Box("Text1_2")->selectedText(), Box("Text1_2")->text());
}

// ---- OK ----

struct OkPairCase {
    // Typed transmit text, expected offset direction, expected stored offset, and the number of
    // warnings.
    const char* tx;
    int direction;
    const char* offset;
    std::size_t warnings;
};

void PrintTo(const OkPairCase& c, std::ostream* os) {
    *os << "TX \"" << c.tx << '"';
}

class OkFrequencies : public ChannelEditor, public ::testing::WithParamInterface<OkPairCase> {};

// The stored receive is 144 and the typed one 145.00000. The offset is the transmit/receive gap:
// 145.6 gives 0.6, direction 2 (above); 144.4 gives direction 1; equal gives 0. Out-of-band 147 is
// clamped to 145.99750 (offset 0.99750), and 143 to 144.00000 (offset 1.00000).
TEST_P(OkFrequencies, DeriveTheOffset) {
    AddChannel(5, "014400000");
    Open(5);
    Type("Text1_0", "145.00000");
    Type("Text1_2", GetParam().tx);
    Ok();
    if (GetParam().warnings > 0) {
        // The clamped value is shown first; the next OK saves it.
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(Channel(5)->RxFre.Value(), "014400000");
        Ok();
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const auto* c = Channel(5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->RxFre.Value(), "014500000");
    EXPECT_EQ(c->OffsetDir, GetParam().direction);
    EXPECT_EQ(c->OffsetFre.Value(), GetParam().offset);
    EXPECT_EQ(rig.prompt.asked.size(), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(Pairs, OkFrequencies,
                         ::testing::Values(OkPairCase{"145.60000", 2, "000060000", 0},
                                           OkPairCase{"144.40000", 1, "000060000", 0},
                                           OkPairCase{"145.00000", 0, "000000000", 0},
                                           OkPairCase{"147", 2, "000099750", 1},
                                           OkPairCase{"143", 1, "000100000", 1}),
                         CaseNames());

// Both boxes are out of band, so two warnings are raised, each naming the replacement 145.99750.
TEST_F(ChannelEditor, OutOfBandValuesAreShownAsReplaced) {
    AddChannel(5);
    Open(5);
    Type("Text1_0", "150");
    Type("Text1_2", "150");
    Ok();
    ASSERT_EQ(rig.prompt.asked.size(), 2u);
    // Each warning names the value put in its box.
    for (const auto& warning : rig.prompt.asked)
        EXPECT_EQ(warning.text, Other(text::other::kFrequencyOutOfBand) + "\r\n" +
                                    Other(text::other::kFrequencySetTo) + " 145.99750 MHz");
    EXPECT_EQ(rig.prompt.asked[0].icon, Icon::Exclamation);
    EXPECT_EQ(Box("Text1_0")->text(), "145.99750");
    EXPECT_EQ(Box("Text1_2")->text(), "145.99750");
    // The editor stays open on what will be saved; the next OK saves it.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Channel(5)->RxFre.Value(), "014500000");
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The second OK raises no new warning; receive equals transmit, so the channel is simplex.
    EXPECT_EQ(rig.prompt.asked.size(), 2u);
    EXPECT_EQ(Channel(5)->RxFre.Value(), "014599750");
    EXPECT_EQ(Channel(5)->OffsetDir, 0);
}

// With the transmit box empty the transmit copies the receive, giving simplex with no warning, and
// the formatted value is written back into the box.
TEST_F(ChannelEditor, ANewChannelWithoutATransmitFrequencyIsSimplex) {
    Open(9);
    Type("Text1_0", "145.5");
    Box("Text1_2")->clear();
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(rig.prompt.asked.empty());
    const auto* c = Channel(9);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->OffsetDir, 0);
    EXPECT_EQ(c->OffsetFre.Value(), "000000000");
    EXPECT_EQ(Box("Text1_2")->text(), "145.50000");
}

// A new channel gets a PTT ID of five zeros and a name of seven spaces; the dialog's callback
// redraws row 9 of the main list.
TEST_F(ChannelEditor, AddsAChannelAndRedrawsItsRow) {
    Open(9);
    Type("Text1_0", "145.5");
    Type("Text1_2", "145.5");
    EXPECT_TRUE(List("Combo1_0")->isEnabled());
    Ok();
    const auto* c = Channel(9);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->InUse, 1);
    EXPECT_EQ(c->PttIdCode.Value(), "00000");
    EXPECT_EQ(c->ChName.Raw(), "       ");
    EXPECT_EQ(rig.Main().channelList()->TextMatrix(9, 1), "145.50000");
}

TEST_F(ChannelEditor, ClearingTheReceiveFrequencyRemovesTheChannel) {
    AddChannel(5);
    rig.ws.working.radio.Scan.PriorityChannel1 = 5;
    rig.Main().ShowListByData();
    ASSERT_EQ(rig.Main().channelList()->TextMatrix(5, 1), "145.00000");
    Open(5);
    Box("Text1_0")->clear();
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Clearing the receive text deletes the record and blanks its row without a prompt.
    EXPECT_EQ(Channel(5), nullptr);
    EXPECT_EQ(rig.Main().channelList()->TextMatrix(5, 1), "");
    EXPECT_TRUE(rig.prompt.asked.empty());
    // The scan reference follows: no memory channel is left.
    EXPECT_EQ(rig.ws.working.radio.Scan.PriorityChannel1, 0);
}

// The VFO refuses an empty receive text: one warning, the dialog stays open, the record is kept
// and focus returns to the receive box.
TEST_F(ChannelEditor, TheVfoCannotBeNull) {
    Open(kChannelVFO);
    dialog->show();
    Box("Text1_0")->clear();
    Ok();
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, "VFO can't be null!");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(Channel(kChannelVFO), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Box("Text1_0")->hasFocus(); }));
}

TEST_F(ChannelEditor, AReceiveTextThatIsNoNumberKeepsTheDialogOpen) {
    AddChannel(5);
    Open(5);
    dialog->show();
    // Digits and dots pass the character filter, but "14.5.1" is no number; the warning is the
    // out-of-band text alone, with no replacement line, and nothing is saved.
    Type("Text1_0", "14.5.1");
    Ok();
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, Other(text::other::kFrequencyOutOfBand));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Channel(5)->RxFre.Value(), "014500000");
}

struct PttIdCase {
    int channel;
    const char* stored;
    const char* saved;
};

void PrintTo(const PttIdCase& c, std::ostream* os) {
    *os << "channel " << c.channel << " \"" << c.stored << '"';
}

class PttIdOnOk : public ChannelEditor, public ::testing::WithParamInterface<PttIdCase> {};

// Shorter codes are padded on the right with zeros ("12" gives "12000", empty gives "00000"), a
// full five-character code is kept, and PttIdDecode is left as it was. This holds for PA and the
// VFO too, though their code box is disabled.
TEST_P(PttIdOnOk, IsPaddedToFiveDigits) {
    auto& c = AddChannel(GetParam().channel);
    c.PttIdCode.Set(GetParam().stored);
    c.PttIdDecode = 1;
    Open(GetParam().channel);
    Ok();
    EXPECT_EQ(Channel(GetParam().channel)->PttIdCode.Value(), GetParam().saved);
    EXPECT_EQ(Channel(GetParam().channel)->PttIdDecode, 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, PttIdOnOk,
                         ::testing::Values(PttIdCase{5, "12", "12000"}, PttIdCase{5, "", "00000"},
                                           PttIdCase{5, "A1F07", "A1F07"},
                                           PttIdCase{kChannelPA, "12", "12000"},
                                           PttIdCase{kChannelVFO, "", "00000"}),
                         CaseNames());

// OK with no edits must give back an equal record: values behind hidden lists (RxCtcss while
// receive uses DCS), the other fields set here, and a name byte above 127.
TEST_F(ChannelEditor, OkWithoutChangesKeepsTheRecord) {
    auto& c = AddChannel(5);
    c.OffsetDir = 2;
    c.OffsetFre.Set("000060000");
    c.ChName.Set("AB");
    c.RxToneType = 2;
    c.RxDcs = 492;
    c.RxDcsInvert = 1;
    c.TxToneType = 1;
    c.TxCtcss = 50;
    c.RxCtcss = 7;  // kept by its hidden list
    c.ExtraDisplay = 10;
    c.TxPower = 1;
    c.SqlMode = 1;
    c.ScanSkip = 1;
    c.AuxMode = 1;
    c.Byte27 = 3;
    c.PttIdCode.Set("12345");
    c.ChName.bytes[2] = '\xB0';  // a legacy code-page byte
    const UFreData before = c;
    Open(5);
    Ok();
    EXPECT_EQ(*Channel(5), before);
}

// Cancel rejects the dialog and leaves the record as it was, despite the typed text.
TEST_F(ChannelEditor, CancelChangesNothing) {
    AddChannel(5);
    const UFreData before = *Channel(5);
    Open(5);
    Type("Text1_0", "144.5");
    Find<QPushButton>("CommandCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(*Channel(5), before);
}

// ---- through the main window ----

TEST_F(ChannelEditor, OpensModallyFromTheChannelList) {
    // Row 5 is made current so the main window opens the editor on channel 5.
    AddChannel(5);
    rig.Main().ShowListByData();
    rig.Main().channelList()->SetCurrent(5, 1);
    bool seen = false;
    // The callback runs once the editor is modal; it fills the boxes directly and clicks OK, which
    // closes it.
    WhenModal([&](QWidget* w) {
        auto* editor = qobject_cast<ChannelEditorDialog*>(w);
        ASSERT_NE(editor, nullptr);
        seen = true;
        EXPECT_EQ(editor->ChannelNumber(), 5);
        auto* rx = editor->findChild<QLineEdit*>("Text1_0");
        rx->setText("145.25");
        editor->findChild<QLineEdit*>("Text1_2")->setText("145.25");
        editor->findChild<QPushButton*>("CommandOK")->click();
    });
    // Returns only after the modal editor closes, so the saved record and the redrawn row can be
    // checked next.
    rig.Main().EditCurrentChannel();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Channel(5)->RxFre.Value(), "014525000");
    EXPECT_EQ(rig.Main().channelList()->TextMatrix(5, 1), "145.25000");
}

// A real QtPrompt is used instead of the rig's recorder, so the VFO warning appears as a real
// modal QMessageBox.
TEST_F(ChannelEditor, RealWarningBoxesAreModal) {
    QtPrompt prompt(rig.ws.state);
    MainWindow main(rig.ws, prompt, rig.SettingsFile());
    // The row callback redraws the grid of this main window, not the rig's.
    ChannelEditorDialog editor(rig.ws, prompt, &main, kChannelVFO,
                               [&](int c) { main.ReShowGrid(c); });
    editor.show();
    editor.findChild<QLineEdit*>("Text1_0")->clear();
    QString shown;
    // The message box is accepted, so the modal wait ends and the OK click below returns.
    WhenModal(
        [&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                shown = box->text();
                box->accept();
            }
        },
        &editor);
    // The click returns only after the warning box is accepted; the editor stays open afterwards.
    editor.findChild<QPushButton*>("CommandOK")->click();
    EXPECT_EQ(shown, "VFO can't be null!");
    EXPECT_TRUE(editor.isVisible());
}

}  // namespace
}  // namespace tevra::testing
