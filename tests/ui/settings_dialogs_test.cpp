// The option, DTMF, scan, alert, book and embedded-information dialogs,
// driven through their real controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "core/data/files/book_file.h"
#include "core/data/sections/emg.h"
#include "main_window_rig.h"
#include "ui/dialogs/alert_dialog.h"
#include "ui/dialogs/communication_book_dialog.h"
#include "ui/dialogs/dtmf_dialog.h"
#include "ui/dialogs/function_options_dialog.h"
#include "ui/dialogs/radio_info_dialog.h"
#include "ui/dialogs/scan_dialog.h"
#include "ui/main/qt_texts.h"

namespace tevra::testing {
namespace {

// Lists all entry texts in order, so whole lists compare in one expectation.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions returning
// void. A missing widget records a failure naming it.
template <typename T>
T* Find(QWidget* dialog, const QString& name) {
    auto* w = dialog->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

QComboBox* List(QWidget* d, const QString& name) {
    return Find<QComboBox>(d, name);
}
QLineEdit* Box(QWidget* d, const QString& name) {
    return Find<QLineEdit>(d, name);
}
// QPushButton::click emits clicked at once, so the button's handler has run when this returns.
void Click(QWidget* d, const char* name) {
    Find<QPushButton>(d, name)->click();
}

// A shown, active dialog, so focus changes arrive as they do for a user.
void ShowActive(QWidget* dialog) {
    // The dialog is shown and activated, then qWaitForWindowActive waits for the activation. Tests
    // that move focus, or that check isVisible, depend on this.
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
}

class SettingsDialog : public ::testing::Test {
protected:
    // Builds a channel with NewEmptyChannel, marks it in use, and sets its receive frequency. It
    // is written into the slot at ChannelCount, which then grows by one. The default "014500000"
    // is listed as "145.00000". The returned reference is the stored slot, so the caller can set
    // further fields such as ChName. Callers keep ChannelCount below the table's size.
    UFreData& AddChannel(int number, const char* rx = "014500000") {
        auto& conf = rig.ws.working;
        UFreData c = NewEmptyChannel(number);
        c.InUse = 1;
        c.RxFre.Set(rx);
        auto& slot = conf.channels[static_cast<std::size_t>(conf.radio.ChannelCount++)];
        slot = c;
        return slot;
    }
    RadioData& Radio() { return rig.ws.working.radio; }
    QString Other(int key) { return OtherText(rig.ws, key); }

    UiRig rig;
};

// ---- every dialog opens through the registry ----

struct RegistryCase {
    DialogId id;
    // A null menu name means the dialog is opened through OpenDialog(id), as for the radio
    // information dialog.
    const char* menu;
    const char* objectName;
};

// Names each case by the expected dialog's object name.
void PrintTo(const RegistryCase& c, std::ostream* os) {
    *os << c.objectName;
}

class DialogOpening : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(DialogOpening, MenuItemOpensTheDialog) {
    RigOptions options;
    // Set before the rig is built, because UiRig takes its options at construction.
    options.features.Dtmf = 1;
    UiRig rig(options);
    // The main window is built first, so the menu actions exist before WhenModal is armed.
    rig.Main();
    QString opened;
    WhenModal([&](QWidget* w) {
        opened = w->objectName();
        // Rejecting ends the modal loop, so trigger or OpenDialog returns.
        static_cast<QDialog*>(w)->reject();
    });
    if (GetParam().menu)
        rig.Action(GetParam().menu)->trigger();
    else
        rig.Main().OpenDialog(GetParam().id);
    EXPECT_EQ(opened, GetParam().objectName);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogOpening,
    ::testing::Values(RegistryCase{DialogId::FunctionOptions, "MnuViewSetMode", "FrmOption"},
                      RegistryCase{DialogId::Dtmf, "MnuViewDTMF", "FrmDTMF"},
                      RegistryCase{DialogId::Scan, "MnuViewScan", "FrmScan"},
                      RegistryCase{DialogId::Alert, "MnuViewAlert", "FrmAlert"},
                      RegistryCase{DialogId::CommunicationBook, "MnuCommBook", "FrmCommuBook"},
                      RegistryCase{DialogId::RadioInfo, nullptr, "FrmEMG"}),
    CaseNames());

// ---- options ----

class OptionDialog : public SettingsDialog {};

TEST_F(OptionDialog, MessageAndPasswordAreStoredOnOk) {
    FunctionOptionsDialog d(rig.ws, &rig.Main(), rig.ShowTree());
    EXPECT_EQ(d.windowTitle(), Other(text::other::kFunctionOptionsTitle));
    EXPECT_EQ(Box(&d, "Text1_0")->text(), "W");
    // Clears all seven message boxes, Text1_0 to Text1_6, before typing.
    for (int i = 0; i < 7; ++i) Box(&d, QString("Text1_%1").arg(i))->clear();
    QTest::keyClicks(Box(&d, "Text1_1"), "a");
    EXPECT_EQ(Box(&d, "Text1_1")->text(), "a");
    Find<QCheckBox>(&d, "Check2")->setChecked(true);
    // Only the digits survive in the password box, giving "123".
    QTest::keyClicks(Box(&d, "Text2"), "1x2!3");
    Click(&d, "CommandOK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The message is one character per box, with empty boxes stored as spaces. The password is
    // stored as its digits, a NUL and space padding, six bytes in all.
    EXPECT_EQ(Radio().Option.PowerOnMessage.Raw(), " a     ");
    EXPECT_EQ(Radio().Option.PowerOnPassword.Raw(), std::string("123\0  ", 6));
    EXPECT_EQ(Radio().Option.PowerOnPasswordFlag, 1);
}

TEST_F(OptionDialog, MessageBoxesDropBackslashAndTilde) {
    FunctionOptionsDialog d(rig.ws, &rig.Main(), rig.ShowTree());
    auto* box = Box(&d, "Text1_3");
    box->clear();
    // Backslash and tilde are refused while a character such as '}' is kept.
    QTest::keyClicks(box, "\\~");
    EXPECT_EQ(box->text(), "");
    QTest::keyClicks(box, "}");
    EXPECT_EQ(box->text(), "}");
}

TEST_F(OptionDialog, PasswordBoxFollowsItsFlag) {
    Radio().Option.PowerOnPasswordFlag = 0;
    FunctionOptionsDialog d(rig.ws, &rig.Main(), rig.ShowTree());
    // Shown first, because isVisible is false for every widget of an unshown dialog.
    ShowActive(&d);
    EXPECT_FALSE(Box(&d, "Text2")->isVisible());
    Find<QCheckBox>(&d, "Check2")->setChecked(true);
    EXPECT_TRUE(Box(&d, "Text2")->isVisible());
}

// With selector 0 at 1, list 1 is disabled and list 18 shown. Picking 2 forces list 1 to entry 1,
// enables it, and hides list 18 reset to 0. Picking 1 disables list 1 again and shows 18. Picking
// 0 forces list 1 to 0, and OK then stores zero for all three.
TEST_F(OptionDialog, Selector0ForcesSelectors1And18) {
    Radio().Option.Selector0 = 1;
    Radio().Option.Selector1 = 1;
    Radio().Option.Selector18 = 1;
    FunctionOptionsDialog d(rig.ws, &rig.Main(), rig.ShowTree());
    ShowActive(&d);
    auto* s0 = List(&d, "Combo1_0");
    auto* s1 = List(&d, "Combo1_1");
    auto* s18 = List(&d, "Combo1_18");
    EXPECT_FALSE(s1->isEnabled());
    EXPECT_TRUE(s18->isVisible());
    s0->setCurrentIndex(2);
    EXPECT_EQ(s1->currentIndex(), 1);
    EXPECT_TRUE(s1->isEnabled());
    EXPECT_FALSE(s18->isVisible());
    EXPECT_EQ(s18->currentIndex(), 0);
    s0->setCurrentIndex(1);
    EXPECT_FALSE(s1->isEnabled());
    EXPECT_TRUE(s18->isVisible());
    s0->setCurrentIndex(0);
    EXPECT_EQ(s1->currentIndex(), 0);
    Click(&d, "CommandOK");
    EXPECT_EQ(Radio().Option.Selector0, 0);
    EXPECT_EQ(Radio().Option.Selector1, 0);
    EXPECT_EQ(Radio().Option.Selector18, 0);
}

// A value forced by selector 0 is stored even when the list already showed
// that entry because the stored value lay outside it.
struct ForcedCase {
    // The three stored selector values, the index picked in Combo1_0, and the values selectors 1
    // and 18 must hold after OK.
    int selector0;
    int selector1;
    int selector18;
    int picked0;
    int stored1;
    int stored18;
};

void PrintTo(const ForcedCase& c, std::ostream* os) {
    *os << "selectors " << c.selector0 << ' ' << c.selector1 << ' ' << c.selector18 << " picked "
        << c.picked0;
}

// Combines the option fixture with a ForcedCase parameter.
class OptionForcedValues : public OptionDialog, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(OptionForcedValues, AreStoredAsPicked) {
    const auto& p = GetParam();
    auto& o = Radio().Option;
    o.Selector0 = static_cast<int16_t>(p.selector0);
    o.Selector1 = static_cast<int16_t>(p.selector1);
    o.Selector18 = static_cast<int16_t>(p.selector18);
    FunctionOptionsDialog d(rig.ws, &rig.Main(), rig.ShowTree());
    List(&d, "Combo1_0")->setCurrentIndex(p.picked0);
    Click(&d, "CommandOK");
    EXPECT_EQ(o.Selector0, p.picked0);
    EXPECT_EQ(o.Selector1, p.stored1);
    EXPECT_EQ(o.Selector18, p.stored18);
}

// For example, {1, 1, 4, 2, 1, 0}: from stored 1, 1 and 4, picking entry 2 stores selector 1 as 1
// and selector 18 as 0. In {1, 9, 9, 0, 0, 0} both stored values lie outside their lists, and
// picking 0 stores 0 for each.
INSTANTIATE_TEST_SUITE_P(Cases, OptionForcedValues,
                         ::testing::Values(ForcedCase{2, 7, 0, 0, 0, 0},
                                           ForcedCase{1, 1, 4, 2, 1, 0},
                                           ForcedCase{1, 9, 9, 0, 0, 0},
                                           ForcedCase{0, 0, 1, 1, 1, 1}),
                         CaseNames());

TEST_F(OptionDialog, StaleChannelSelectorStaysUntouched) {
    Radio().ChannelCount = 0;
    // Channel 5 is listed as "4", one below its stored number, and the PA channel as "PA".
    AddChannel(5);
    AddChannel(kChannelPA);
    Radio().Option.ChannelSelector = 77;
    Radio().Option.Selector3 = 99;  // outside its list
    FunctionOptionsDialog d(rig.ws, &rig.Main(), rig.ShowTree());
    EXPECT_EQ(Items(List(&d, "Combo1_2")), (QStringList{"4", "PA"}));
    EXPECT_EQ(List(&d, "Combo1_2")->currentIndex(), 0);
    EXPECT_EQ(List(&d, "Combo1_3")->currentIndex(), 0);
    Click(&d, "CommandOK");
    // 77 matches no entry, so the list shows entry 0, yet OK writes back 77 unchanged; Selector3
    // keeps its out-of-range 99 the same way.
    EXPECT_EQ(Radio().Option.ChannelSelector, 77);
    EXPECT_EQ(Radio().Option.Selector3, 99);
}

TEST_F(OptionDialog, PickedChannelAndFlagsAreStored) {
    Radio().ChannelCount = 0;
    AddChannel(5);
    AddChannel(kChannelPB);
    FunctionOptionsDialog d(rig.ws, &rig.Main(), rig.ShowTree());
    // Index 1 is the PB channel, stored as kChannelSelectorPB. The two check boxes map to the band
    // switch unlock tail byte and to TailElimination.
    List(&d, "Combo1_2")->setCurrentIndex(1);
    Find<QCheckBox>(&d, "Check1_5")->setChecked(true);
    Find<QCheckBox>(&d, "Check1_3")->setChecked(true);
    Click(&d, "CommandOK");
    EXPECT_EQ(Radio().Option.ChannelSelector, kChannelSelectorPB);
    EXPECT_EQ(Radio().OptionTail[kTailBandSwitchUnlock], 1);
    EXPECT_EQ(Radio().Option.TailElimination, 1);
}

TEST_F(OptionDialog, CancelStoresNothing) {
    // The whole RadioData is copied, so Cancel must leave every field unchanged.
    const RadioData before = Radio();
    FunctionOptionsDialog d(rig.ws, &rig.Main(), rig.ShowTree());
    List(&d, "Combo1_5")->setCurrentIndex(2);
    Find<QCheckBox>(&d, "Check1_5")->setChecked(true);
    Click(&d, "CommandCancel");
    EXPECT_EQ(Radio(), before);
}

// ---- DTMF ----

class DTMFDialog : public SettingsDialog {
protected:
    void SetUp() override {
        Radio().Dtmf.Id.Set("123");
        Radio().Dtmf.MiddleChar = 14;  // *
    }
    // Composes a special call into the code box last entered.
    void SpecialCall(DtmfDialog& d, int type, const char* called) {
        WhenModal(
            [=](QWidget* w) {
                List(w, "Combo1")->setCurrentIndex(type);
                Box(w, "Text1")->setText(called);
                Click(w, "CommandOK");
            },
            &d);
        Click(&d, "CommandSpecial");
    }
};

TEST_F(DTMFDialog, SpecialCallWritesTheCurrentCodeBox) {
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&d);
    Box(&d, "Text1_4")->setFocus();
    // The focused code box fixes which box the special call writes to.
    EXPECT_EQ(d.CurDTMFEditID(), 4);
    SpecialCall(d, 0, "45");
    // Type 0 with "45" pads the called code to "450", then adds the '*' separator and the ID
    // "123".
    EXPECT_EQ(Box(&d, "Text1_4")->text(), "450*123");
    // Activated again, because the modal special call dialog took the activation.
    ShowActive(&d);
    Box(&d, "Text1_16")->setFocus();
    EXPECT_EQ(d.CurDTMFEditID(), 16);
    SpecialCall(d, 1, "45");
    // Type 1 writes no called code, only the separator and ID.
    EXPECT_EQ(Box(&d, "Text1_16")->text(), "*123");
    Click(&d, "CommandOK");
    // The '*' typed in the boxes is stored as 'E', and the length counts all seven characters. Box
    // 16 is stored as the PTT ID begin code.
    EXPECT_EQ(Radio().Dtmf.Memory[4].Code.Value(), "450E123");
    EXPECT_EQ(Radio().Dtmf.Memory[4].Length, 7);
    EXPECT_EQ(Radio().Dtmf.PttIdBegin.Code.Value(), "E123");
}

TEST_F(DTMFDialog, SpecialCallDoesNothingFromTheStunBox) {
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&d);
    Box(&d, "Text1_19")->setFocus();
    EXPECT_EQ(d.CurDTMFEditID(), 19);
    bool opened = false;
    // The timer runs inside the click's processing and rejects any other modal widget, so a
    // wrongly opened dialog cannot hang the test. qWait(300) lets it fire after 200 ms.
    QTimer::singleShot(200, [&] {
        if (auto* w = QApplication::activeModalWidget(); w && w != &d) {
            opened = true;
            static_cast<QDialog*>(w)->reject();
        }
    });
    Click(&d, "CommandSpecial");
    QTest::qWait(300);
    EXPECT_FALSE(opened);
}

TEST_F(DTMFDialog, NewIdIsPaddedAndFollowedByTheIdBearingCodes) {
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&d);
    Box(&d, "Text1_0")->setText("450*123");
    Box(&d, "Text1_1")->setText("45012");
    Box(&d, "Text1_2")->setText("*123");
    auto* id = Box(&d, "Text2");
    id->setFocus();
    id->clear();
    // The 'x' is dropped. Moving the focus away then pads "9" to "900" and rewrites the codes that
    // ended with separator and old ID.
    QTest::keyClicks(id, "9x");
    Box(&d, "Text1_5")->setFocus();
    EXPECT_EQ(id->text(), "900");
    EXPECT_EQ(Box(&d, "Text1_0")->text(), "450*900");
    // "45012" does not end in "*123", so it is left as typed.
    EXPECT_EQ(Box(&d, "Text1_1")->text(), "45012");
    EXPECT_EQ(Box(&d, "Text1_2")->text(), "*900");
    // Changing the separator rewrites the codes that carry the ID.
    List(&d, "Combo1_3")->setCurrentIndex(5);  // #
    EXPECT_EQ(Box(&d, "Text1_0")->text(), "450#900");
    EXPECT_EQ(Box(&d, "Text1_2")->text(), "#900");
    id->setText("901");  // the codes no longer carry the ID in the box
    // Entry 0 is "A", but Text1_0 still ends in "#900" while the box holds "901", so it is not
    // rewritten.
    List(&d, "Combo1_3")->setCurrentIndex(0);
    EXPECT_EQ(Box(&d, "Text1_0")->text(), "450#900");
}

TEST_F(DTMFDialog, CodeBoxKeys) {
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    auto* box = Box(&d, "Text1_7");
    // Letters a to d are upper-cased, 'E', 'e', 'F' and '!' are refused, and '*' and '#' are kept,
    // giving "A1B*#".
    QTest::keyClicks(box, "a1bEeF*#!");
    EXPECT_EQ(box->text(), "A1B*#");
    EXPECT_EQ(box->maxLength(), 24);
    EXPECT_EQ(Box(&d, "Text1_18")->maxLength(), 14);
}

TEST_F(DTMFDialog, EqualKillAndStunCodesAreRefused) {
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&d);
    Box(&d, "Text1_18")->setText("123");
    Box(&d, "Text1_19")->setText("123");
    Box(&d, "Text1_0")->setText("77");
    // With equal kill and stun codes OK is refused: one prompt is shown, the dialog stays open,
    // nothing is stored, and focus moves to box 18.
    Click(&d, "CommandOK");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, FromQ(Other(text::other::kKillEqualsStun)));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Radio().Dtmf.Memory[0].Length, 0);
    EXPECT_EQ(QApplication::focusWidget(), Box(&d, "Text1_18"));
    Box(&d, "Text1_18")->clear();
    Box(&d, "Text1_19")->clear();
    // Once both are cleared OK succeeds and box 0 is stored.
    Click(&d, "CommandOK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Radio().Dtmf.Memory[0].Code.Value(), "77");
}

TEST_F(DTMFDialog, GroupCharacterOffIsKeptOnCancel) {
    // Each pass opens a fresh dialog. Both 255 and 9 show entry 0, Off, and Cancel writes back
    // neither.
    for (int stored : {255, 9}) {
        Radio().Dtmf.GroupChar = static_cast<int16_t>(stored);
        Radio().Dtmf.SideTone = 3;
        DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
        EXPECT_EQ(List(&d, "Combo1_4")->currentIndex(), 0);
        EXPECT_EQ(List(&d, "Combo1_4")->currentText(), Other(text::other::kOff));
        Click(&d, "CommandCancel");
        EXPECT_EQ(Radio().Dtmf.GroupChar, stored);
        EXPECT_EQ(Radio().Dtmf.SideTone, 0);  // the repair of opening stays
    }
}

TEST_F(DTMFDialog, ListsShowAndStoreTheParameters) {
    auto& dt = Radio().Dtmf;
    dt.PreSendDelay = 20;
    dt.ResetTime = 15;
    dt.PauseTime = 10;
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    // Shown values follow from stored ones: pre-send 20 shows "200", reset 15 shows "1.5", and
    // pause 10 shows "10".
    EXPECT_EQ(List(&d, "Combo1_7")->currentText(), "200");
    EXPECT_EQ(List(&d, "Combo1_8")->currentText(), "1.5");
    EXPECT_EQ(List(&d, "Combo1_10")->currentText(), "10");
    EXPECT_EQ(List(&d, "Combo1_6")->count(), 251);
    EXPECT_EQ(List(&d, "Combo1_9")->count(), 250);
    EXPECT_FALSE(List(&d, "Combo1_2")->isVisibleTo(&d));
    List(&d, "Combo1_4")->setCurrentIndex(2);  // B
    List(&d, "Combo1_10")->setCurrentIndex(0);
    List(&d, "Combo1_9")->setCurrentIndex(4);
    Click(&d, "CommandOK");
    // Group entry 2 stores 11 and pause entry 0 stores 0. Post-send entry 4, "50" in a list
    // starting at "10", stores 5. ResetTime, left alone, keeps 15.
    EXPECT_EQ(dt.GroupChar, 11);
    EXPECT_EQ(dt.PauseTime, 0);
    EXPECT_EQ(dt.PostSendDelay, 5);
    EXPECT_EQ(dt.ResetTime, 15);
}

// ---- scan ----

class ScanDialogTest : public SettingsDialog {};

TEST_F(ScanDialogTest, ChannelListIsSortedWithoutDuplicates) {
    Radio().ChannelCount = 0;
    // The numbers 4, 11, 3, a second 11 and PA are listed as "2", "3" and "10": shown one below
    // their numbers, sorted, with 11 listed once and PA left out.
    for (int n : {4, 11, 3, 11, kChannelPA}) AddChannel(n);
    Radio().Scan.PriorityChannel1 = 12;  // shown as 11... not present
    Radio().Scan.PriorityChannel2 = 11;
    ScanDialog d(rig.ws, &rig.Main());
    EXPECT_EQ(Items(List(&d, "Combo1_2")),
              (QStringList{"2  145.00000", "3  145.00000", "10  145.00000"}));
    EXPECT_EQ(List(&d, "Combo1_2")->currentIndex(), 0);
    // Priority channel 2, stored as 11, selects "10  145.00000".
    EXPECT_EQ(List(&d, "Combo1_3")->currentText(), "10  145.00000");
}

// The priority and emergency lists name each channel by its number,
// frequency and name; what is stored stays the channel number.
TEST_F(ScanDialogTest, ChannelEntriesShowFrequencyAndNameAndStoreTheNumber) {
    Radio().ChannelCount = 0;
    // The name follows the frequency after two more spaces, as in "12  146.52500  RELAY".
    AddChannel(13, "014652500").ChName.Set("RELAY");
    AddChannel(4);
    AddChannel(8, "");  // a channel without a receive frequency shows its number alone
    Radio().Scan.ScanMode = 1;
    Radio().Scan.PriorityMode = 3;
    Radio().Scan.PriorityChannel2 = 13;
    ScanDialog scan(rig.ws, &rig.Main());
    EXPECT_EQ(Items(List(&scan, "Combo1_2")),
              (QStringList{"3  145.00000", "7", "12  146.52500  RELAY"}));
    // Stored channel 13 is found at entry 2 of the sorted list.
    EXPECT_EQ(List(&scan, "Combo1_3")->currentIndex(), 2);
    List(&scan, "Combo1_2")->setCurrentIndex(1);
    Click(&scan, "CommandOK");
    // Entry 1, shown "7", stores channel number 8.
    EXPECT_EQ(Radio().Scan.PriorityChannel1, 8);
    EXPECT_EQ(Radio().Scan.PriorityChannel2, 13);

    Radio().Alert.EmergencyChannel = 4;
    AlertDialog alert(rig.ws, &rig.Main());
    // Stored emergency channel 4 shows as "3  145.00000"; picking entry 2 stores 13.
    EXPECT_EQ(List(&alert, "Combo1_8")->currentText(), "3  145.00000");
    List(&alert, "Combo1_8")->setCurrentIndex(2);
    Click(&alert, "CommandOK");
    EXPECT_EQ(Radio().Alert.EmergencyChannel, 13);
}

TEST_F(ScanDialogTest, RevertChoiceIsCorrectedEvenOnCancel) {
    Radio().Scan.PriorityMode = 0;
    Radio().Scan.RevertChoice = 2;
    ScanDialog d(rig.ws, &rig.Main());
    // With priority mode 0 the revert list holds 4 entries. RevertChoice 2 is corrected to entry
    // 0, and the correction is stored even though the dialog is cancelled.
    EXPECT_EQ(List(&d, "Combo1_4")->count(), 4);
    EXPECT_EQ(List(&d, "Combo1_4")->currentIndex(), 0);
    Click(&d, "CommandCancel");
    EXPECT_EQ(Radio().Scan.RevertChoice, 0);
}

TEST_F(ScanDialogTest, ScanModeZeroDisablesEverythingElse) {
    ScanDialog d(rig.ws, &rig.Main());
    // With scan mode 0, lists 1 to 10 and Check1 are disabled.
    EXPECT_EQ(List(&d, "Combo1_0")->currentIndex(), 0);
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(List(&d, QString("Combo1_%1").arg(i))->isEnabled()) << i;
    EXPECT_FALSE(Find<QCheckBox>(&d, "Check1")->isEnabled());
    List(&d, "Combo1_0")->setCurrentIndex(1);
    // Enabling scan enables the revert list. List 2 is enabled only at priority mode 1 and list 3
    // only at mode 2.
    EXPECT_TRUE(List(&d, "Combo1_4")->isEnabled());
    EXPECT_FALSE(List(&d, "Combo1_2")->isEnabled());  // priority mode 0
    List(&d, "Combo1_1")->setCurrentIndex(1);
    EXPECT_TRUE(List(&d, "Combo1_2")->isEnabled());
    EXPECT_FALSE(List(&d, "Combo1_3")->isEnabled());
    List(&d, "Combo1_1")->setCurrentIndex(2);
    EXPECT_FALSE(List(&d, "Combo1_2")->isEnabled());
    EXPECT_TRUE(List(&d, "Combo1_3")->isEnabled());
}

TEST_F(ScanDialogTest, PriorityModeRefillsTheRevertList) {
    Radio().Scan.ScanMode = 1;
    Radio().Scan.PriorityMode = 3;
    Radio().Scan.RevertChoice = 7;
    Radio().ChannelCount = 0;
    AddChannel(13);
    ScanDialog d(rig.ws, &rig.Main());
    auto* revert = List(&d, "Combo1_4");
    // Priority mode 3 offers 8 revert entries, so choice 7 sits at index 7.
    EXPECT_EQ(revert->count(), 8);
    EXPECT_EQ(revert->currentIndex(), 7);
    List(&d, "Combo1_1")->setCurrentIndex(2);  // keeps entry 7
    EXPECT_EQ(revert->count(), 6);
    // Entry data holds the full-list index, so mode 2's shorter list keeps choice 7 at another
    // index. Mode 1 does not offer 7, and the choice falls to entry 0.
    EXPECT_EQ(revert->currentData().toInt(), 7);
    List(&d, "Combo1_1")->setCurrentIndex(1);  // entry 7 not offered
    EXPECT_EQ(revert->currentData().toInt(), 0);
    revert->setCurrentIndex(5);  // full-list entry 6
    List(&d, "Combo1_2")->setCurrentIndex(0);
    Click(&d, "CommandOK");
    EXPECT_EQ(Radio().Scan.PriorityMode, 1);
    EXPECT_EQ(Radio().Scan.RevertChoice, 6);
    // Entry 0 of the priority list is the only channel, 13.
    EXPECT_EQ(Radio().Scan.PriorityChannel1, 13);
    EXPECT_EQ(Radio().Scan.WaitTime, 2);
}

// ---- alert ----

class AlertDialogTest : public SettingsDialog {};

TEST_F(AlertDialogTest, DTMFIdCodesListTheCodesInUse) {
    // Only memories with a nonzero length are listed, named by index plus one: memories 2 and 6
    // show as "M3" and "M7".
    Radio().Dtmf.Memory[2].Length = 2;
    Radio().Dtmf.Memory[6].Length = 3;
    Radio().Alert.AlarmType = 1;
    Radio().Alert.IdCodeType = 1;
    Radio().Alert.IdCode = 6;
    {
        AlertDialog d(rig.ws, &rig.Main());
        EXPECT_EQ(Items(List(&d, "Combo1_2")), (QStringList{"M3", "M7"}));
        EXPECT_EQ(List(&d, "Combo1_2")->currentText(), "M7");
        Click(&d, "CommandCancel");
    }
    Radio().Alert.IdCode = 0;
    AlertDialog d(rig.ws, &rig.Main());
    // IdCode 0 names a memory not in use, so the first entry, M3, is shown, and OK stores its
    // memory index 2.
    EXPECT_EQ(List(&d, "Combo1_2")->currentText(), "M3");
    Click(&d, "CommandOK");
    EXPECT_EQ(Radio().Alert.IdCode, 2);
}

TEST_F(AlertDialogTest, FiveToneWithoutCallsListsZero) {
    // With every five-tone code empty, type 2 lists only "0", and type 0 leaves the list empty.
    for (auto& c : Radio().Tone5.Codes) c.Empty = 1;
    AlertDialog d(rig.ws, &rig.Main());
    List(&d, "Combo1_1")->setCurrentIndex(2);
    EXPECT_EQ(Items(List(&d, "Combo1_2")), (QStringList{"0"}));
    List(&d, "Combo1_1")->setCurrentIndex(0);
    EXPECT_EQ(List(&d, "Combo1_2")->count(), 0);
}

TEST_F(AlertDialogTest, AlarmTypeZeroLeavesOnlyTheAlarmTime) {
    AlertDialog d(rig.ws, &rig.Main());
    // Alarm type 0 enables the alarm time and disables lists 1, 2, 4 and 5. Type 2 disables the
    // alarm time and enables list 4.
    EXPECT_TRUE(List(&d, "Combo1_3")->isEnabled());
    for (const char* name : {"Combo1_1", "Combo1_2", "Combo1_4", "Combo1_5"})
        EXPECT_FALSE(List(&d, name)->isEnabled()) << name;
    List(&d, "Combo1_0")->setCurrentIndex(2);
    EXPECT_FALSE(List(&d, "Combo1_3")->isEnabled());
    EXPECT_TRUE(List(&d, "Combo1_4")->isEnabled());
    EXPECT_FALSE(List(&d, "Combo1_10")->isEnabled());
    Find<QCheckBox>(&d, "Check1")->setChecked(true);
    // List 10 is enabled only while Check1 is checked, and list 8 is disabled at list 6 entry 1.
    EXPECT_TRUE(List(&d, "Combo1_10")->isEnabled());
    List(&d, "Combo1_6")->setCurrentIndex(1);
    EXPECT_FALSE(List(&d, "Combo1_8")->isEnabled());
}

TEST_F(AlertDialogTest, OkStoresTheSelections) {
    Radio().ChannelCount = 0;
    AddChannel(1);
    AddChannel(9);
    AlertDialog d(rig.ws, &rig.Main());
    EXPECT_EQ(List(&d, "Combo1_10")->currentText(), "1");
    EXPECT_EQ(List(&d, "Combo1_11")->currentText(), "5");
    // Channel 1 shows as 0 and is stored as 1.
    List(&d, "Combo1_8")->setCurrentIndex(0);  // channel shown as 0
    List(&d, "Combo1_3")->setCurrentIndex(9);
    List(&d, "Combo1_9")->setCurrentIndex(3);
    List(&d, "Combo1_11")->setCurrentIndex(2);
    Click(&d, "CommandOK");
    const auto& a = Radio().Alert;
    EXPECT_EQ(a.EmergencyChannel, 1);
    // Entry 9 of a list starting at "1" stores 10. Cycle entry 3 stores 3, since Continuous takes
    // entry 0. Entry 2 of a list starting at "5" stores 7. The untouched pre-alert time keeps 1.
    EXPECT_EQ(a.AlarmTime, 10);
    EXPECT_EQ(a.AlarmCycle, 3);
    EXPECT_EQ(a.LoneWorkerTime, 7);
    EXPECT_EQ(a.PreAlertTime, 1);
}

// ---- communication book ----

class BookDialog : public SettingsDialog {
protected:
    QTableWidget* Grid(QWidget* d) { return Find<QTableWidget>(d, "Grid1"); }
};

TEST_F(BookDialog, NameCellsTakeUpperCaseLettersDigitsAndSpaces) {
    CommunicationBookDialog d(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&d);
    EXPECT_EQ(d.windowTitle(), Other(text::other::kCommuBookTitle));
    // EnterCell takes one-based rows, so book row 1 is grid row 0. Column 2 edits the name and
    // column 1 the call ID.
    EXPECT_EQ(Grid(&d)->rowCount(), 128);
    EXPECT_EQ(Grid(&d)->horizontalHeaderItem(1)->text(), "Call ID");
    auto* editor = Box(&d, "Text1");
    d.EnterCell(1, 2);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->maxLength(), 7);
    QTest::keyClicks(editor, "ab1!");
    // Name cells upper-case letters and refuse '!'.
    EXPECT_EQ(editor->text(), "AB1");
    d.EnterCell(1, 1);
    // Leaving a cell commits the editor's text into the grid.
    EXPECT_EQ(Grid(&d)->item(0, 2)->text(), "AB1");
    EXPECT_EQ(editor->maxLength(), 5);
    QTest::keyClicks(editor, "x12");
    // Call ID cells take only digits and up to 5 characters.
    EXPECT_EQ(editor->text(), "12");
    d.EnterCell(1, 0);
    // Column 0 has no editor, so it is hidden.
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(d.CurBookEditRow(), 1);
    EXPECT_EQ(d.CurBookEditCol(), 0);
    Click(&d, "CommandOK");
    // Each field is stored as its value, a NUL and space padding up to the field width: 5 for the
    // call ID, 7 for the name.
    EXPECT_EQ(Radio().Book[0].CallId.Raw(), std::string("12\0  ", 5));
    EXPECT_EQ(Radio().Book[0].Name.Raw(), std::string("AB1\0   ", 7));
}

// Enter and Tab move between the cells as in the 2-Tone grid, so a book is
// typed without the mouse.
TEST_F(BookDialog, EnterAndTabMoveThroughTheCells) {
    CommunicationBookDialog d(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&d);
    auto* editor = Box(&d, "Text1");
    // Reads the current one-based row and column as a pair.
    auto cell = [&d] { return std::pair(d.CurBookEditRow(), d.CurBookEditCol()); };
    d.EnterCell(1, 1);
    QTest::keyClicks(editor, "100");
    QTest::keyClick(editor, Qt::Key_Return);  // call ID -> its name
    EXPECT_EQ(cell(), std::pair(1, 2));
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, "ann");
    QTest::keyClick(editor, Qt::Key_Return);  // name -> next call ID
    EXPECT_EQ(cell(), std::pair(2, 1));
    // An empty call ID skips its name column.
    QTest::keyClick(editor, Qt::Key_Return);  // an empty call ID skips its name
    EXPECT_EQ(cell(), std::pair(3, 1));
    QTest::keyClick(editor, Qt::Key_Tab);  // Tab: the next column
    EXPECT_EQ(cell(), std::pair(3, 2));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(cell(), std::pair(4, 1));
    QTest::keyClick(editor, Qt::Key_Backtab);
    EXPECT_EQ(cell(), std::pair(3, 2));
    // From the last row's name, Return wraps to row 1's call ID and Backtab wraps back.
    d.EnterCell(128, 2);
    QTest::keyClick(editor, Qt::Key_Return);  // the last name wraps to the first entry
    EXPECT_EQ(cell(), std::pair(1, 1));
    QTest::keyClick(editor, Qt::Key_Backtab);
    EXPECT_EQ(cell(), std::pair(128, 2));
    EXPECT_TRUE(editor->isVisible());
    // The editor overlaps the viewport, so the grid has scrolled to the edited row.
    EXPECT_TRUE(Grid(&d)->viewport()->rect().intersects(editor->geometry()));
    Click(&d, "CommandOK");
    EXPECT_EQ(Radio().Book[0].CallId.Value(), "100");
    EXPECT_EQ(Radio().Book[0].Name.Value(), "ANN");
}

TEST_F(BookDialog, OkCommitsTheOpenEditAndSortsTheBook) {
    CommunicationBookDialog d(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&d);
    const char* ids[] = {"5", "12", "", "123"};
    for (int r = 0; r < 4; ++r) {
        // The last edit, row 4, is never left before OK, so OK must commit it.
        d.EnterCell(r + 1, 1);
        Box(&d, "Text1")->setText(ids[r]);
    }
    Click(&d, "CommandOK");
    const auto& book = Radio().Book;
    // The expected order puts "123", "12" and "5" ahead of the empty ID.
    EXPECT_EQ(book[0].CallId.Value(), "123");
    EXPECT_EQ(book[1].CallId.Value(), "12");
    EXPECT_EQ(book[2].CallId.Value(), "5");
    EXPECT_EQ(book[3].CallId.Value(), "");
    // After sorting, each entry's Number equals its new position, 0 to 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(book[i].Number, i);
}

TEST_F(BookDialog, CancelKeepsTheBookButSortsIt) {
    Radio().Book[0].CallId.Set("9");
    Radio().Book[5].CallId.Set("1");
    CommunicationBookDialog d(rig.ws, rig.prompt, &rig.Main());
    d.EnterCell(1, 1);
    Box(&d, "Text1")->setText("7");
    // Cancel drops the typed "7", yet the stored book is sorted: "1" from entry 5 moves ahead of
    // "9".
    Click(&d, "CommandCancel");
    EXPECT_EQ(Radio().Book[0].CallId.Value(), "1");
    EXPECT_EQ(Radio().Book[1].CallId.Value(), "9");
}

TEST_F(BookDialog, ExportAndImportRestoreTheBook) {
    const auto file = rig.dir / "book.cb";
    {
        CommunicationBookDialog d(rig.ws, rig.prompt, &rig.Main());
        // The chooser is replaced so no file dialog opens. It receives the save flag and a preset
        // name and returns the chosen path.
        d.SetFileChooser([&](bool save, const QString&) {
            EXPECT_TRUE(save);
            return QString::fromStdString(file.string());
        });
        d.EnterCell(3, 2);
        Box(&d, "Text1")->setText("ANN");
        // Export writes the grid as edited, with "ANN", even though the dialog is then cancelled.
        // It records the file as BookFileName and leaves Radio().Book unchanged.
        Click(&d, "CommandExport");
        Click(&d, "CommandCancel");
    }
    EXPECT_EQ(rig.ws.files.BookFileName, file.string());
    BookTable onDisk;
    ASSERT_TRUE(ReadBookFile(file, onDisk));
    EXPECT_EQ(onDisk[2].Name.Value(), "ANN");
    EXPECT_EQ(Radio().Book[2].Name.Value(), "");

    CommunicationBookDialog d(rig.ws, rig.prompt, &rig.Main());
    d.SetFileChooser([&](bool save, const QString& preset) {
        EXPECT_FALSE(save);
        // Import offers the remembered book file name as the preset.
        EXPECT_EQ(preset.toStdString(), file.string());
        return QString::fromStdString(file.string());
    });
    Click(&d, "CommandImport");
    EXPECT_EQ(Grid(&d)->item(2, 2)->text(), "ANN");
    EXPECT_EQ(Radio().Book[2].Name.Value(), "");  // only OK stores it
    Click(&d, "CommandOK");
    // After OK the stored book equals what was read from disk.
    EXPECT_EQ(Radio().Book, onDisk);
}

TEST_F(BookDialog, UnreadableFileIsReportedAndTheDialogStays) {
    Radio().Book[0].CallId.Set("42");
    CommunicationBookDialog d(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&d);
    d.SetFileChooser([&](bool, const QString&) {
        return QString::fromStdString((rig.dir / "missing.cb").string());
    });
    // A missing file gives one FileError prompt in the current language, and the grid keeps its
    // entries.
    Click(&d, "CommandImport");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, MessageText(Msg::FileError, rig.ws.state.LanguageIndex));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Grid(&d)->item(0, 1)->text(), "42");
    // An empty path from the chooser counts as cancelled.
    d.SetFileChooser([](bool, const QString&) { return QString(); });
    Click(&d, "CommandImport");  // a cancelled chooser changes nothing
    EXPECT_EQ(rig.prompt.asked.size(), 1u);
    Click(&d, "CommandOK");
    EXPECT_EQ(Radio().Book[0].CallId.Value(), "42");
}

// ---- embedded information ----

class EMGDialog : public SettingsDialog {};

TEST_F(EMGDialog, ShowsTheStartUpDefaults) {
    RadioInfoDialog d(rig.ws, &rig.Main());
    EXPECT_EQ(d.windowTitle(), "Embedded Message");
    EXPECT_EQ(List(&d, "Combo2")->currentText(), "KZ-307");
    EXPECT_EQ(List(&d, "Combo1")->currentText(), "Rx(26 - 45.9950 MHz) Tx(26 - 45.9950 MHz)");
    EXPECT_EQ(Box(&d, "Text1_5")->text(), "0595");
    EXPECT_EQ(Box(&d, "Text1_4")->text(), "V3.00");
    EXPECT_EQ(Box(&d, "Text1_7")->text(), "001A");
    // Boxes 1 and 9 show the same nonempty text.
    EXPECT_EQ(Box(&d, "Text1_1")->text(), Box(&d, "Text1_9")->text());
    EXPECT_FALSE(Box(&d, "Text1_1")->text().isEmpty());
    for (const char* empty : {"Text1_3", "Text1_8", "Text1_11"})
        EXPECT_EQ(Box(&d, empty)->text(), "") << empty;
    // Every box is read-only, disabled.
    for (auto* box : d.findChildren<QLineEdit*>()) EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(Find<QPushButton>(&d, "CommandClose")->text(),
              ToQ(CommonButtonCaption(CommonButton::Close, 1)));
}

// The defaults are shown as described, but say plainly that no radio was read;
// once a radio's information is decoded the words go.
TEST_F(EMGDialog, SaysThatNoRadioWasReadWhileTheDefaultsAreShown) {
    // Runs once per language, each with its own language file, so the label text is checked in
    // both.
    for (int language : {1, 2}) {
        rig.ws.state.LanguageIndex = static_cast<int16_t>(language);
        rig.ws.state.LanguageFile = LanguageFileFor(language);
        // FromRadio false marks the shown values as defaults, so the label is visible.
        rig.ws.emg.FromRadio = false;
        RadioInfoDialog before(rig.ws, &rig.Main());
        ShowActive(&before);
        auto* label = Find<QLabel>(&before, "lblNotRead");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible()) << language;
        EXPECT_EQ(label->text(), Other(text::other::kNoRadioReadYet)) << language;
        EXPECT_FALSE(label->text().isEmpty());
        // Hidden before the next dialog is built and activated.
        before.hide();
        // After SetEMGByCommData the label is hidden.
        SetEMGByCommData(rig.ws);
        RadioInfoDialog after(rig.ws, &rig.Main());
        ShowActive(&after);
        EXPECT_FALSE(Find<QLabel>(&after, "lblNotRead")->isVisible()) << language;
        after.hide();
    }
}

TEST_F(EMGDialog, BandIndexOfTheBandByte) {
    const std::pair<int, const char*> cases[] = {
        {0x34, "Rx(350 - 511.9950 MHz) Tx(400 - 489.9950 MHz)"},
        {0x30, "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)"},
        {0x40, "Rx(26 - 45.9950 MHz) Tx(26 - 45.9950 MHz)"},
        {0xFF, "Rx(26 - 45.9950 MHz) Tx(26 - 45.9950 MHz)"}};
    // Each band byte builds a fresh dialog. 0x40 and 0xFF both show the same range text as the
    // start-up default.
    for (const auto& [band, text] : cases) {
        rig.ws.emg.Band = static_cast<int16_t>(band);
        RadioInfoDialog d(rig.ws, &rig.Main());
        EXPECT_EQ(List(&d, "Combo1")->currentText(), text) << band;
    }
}

TEST_F(EMGDialog, ChineseCaptions) {
    rig.ws.state.LanguageIndex = 2;
    // The trailing NUL of the area code is not shown: "12\0" appears as "12".
    rig.ws.emg.AreaCode = std::string("12\0", 3);
    RadioInfoDialog d(rig.ws, &rig.Main());
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("嵌入信息"));
    EXPECT_EQ(Find<QGroupBox>(&d, "Frame1")->title(), QString::fromUtf8("经销商信息"));
    EXPECT_EQ(Box(&d, "Text1_5")->text(), "12");
}

}  // namespace
}  // namespace tevra::testing
