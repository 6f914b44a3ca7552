// The lists, their labels and captions of the option, DTMF, scan and alert
// dialogs, and the DTMF special call dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <variant>

#include "case_names.h"
#include "core/app/text_numbers.h"
#include "main_window_rig.h"
#include "ui/dialogs/alert_dialog.h"
#include "ui/dialogs/dtmf_dialog.h"
#include "ui/dialogs/function_options_dialog.h"
#include "ui/dialogs/scan_dialog.h"
#include "ui/main/qt_texts.h"

namespace tevra::testing {
namespace {

// Chooses which of the four dialogs `Open` builds for a case.
enum class Dialog { Option, Dtmf, Scan, Alert };

// A text of a list entry or caption: literal parts and OTHER texts.
struct Text {
    // Join looks up each int with OtherText, uses each const char* as it stands, and concatenates
    // them in order with nothing between. For example, {"30", kMinutes} gives "30" directly
    // followed by the minutes text.
    std::vector<std::variant<int, const char*>> parts;
};

// One combo box check: the dialog to open, the list's object name, the key of the buddy label's
// text, the entry count, and the expected first and last entries.
struct ListCase {
    Dialog dialog;
    const char* list;
    int label;  // OTHER text of the list's label; 0 = none
    // Also fixes which entry is checked as the last, at index count - 1.
    int count;
    Text first;
    Text last;
};

// Only the list's object name is printed. Names such as "Combo1_0" recur in each suite, so the
// suite name is what tells those cases apart.
std::ostream& operator<<(std::ostream& os, const ListCase& c) {
    return os << c.list;
}

// The rig is a member, so each parameter gets a fresh UiRig and a case's edits to the settings
// never reach another case.
class DialogLists : public ::testing::TestWithParam<ListCase> {
protected:
    // Builds the expected entry text from a Text, using the rig's current language for the OTHER
    // parts.
    QString Join(const Text& t) {
        QString s;
        for (const auto& part : t.parts)
            s += std::holds_alternative<int>(part) ? OtherText(rig.ws, std::get<int>(part))
                                                   : QString(std::get<const char*>(part));
        return s;
    }
    // Returns an owned dialog on rig.ws, parented to the main window. The option dialog also takes
    // rig.ShowTree() and the DTMF dialog takes rig.prompt. The trailing nullptr is reached only
    // for a value outside the enum.
    std::unique_ptr<QDialog> Open(Dialog d) {
        switch (d) {
            case Dialog::Option:
                return std::make_unique<FunctionOptionsDialog>(rig.ws, &rig.Main(), rig.ShowTree());
            case Dialog::Dtmf:
                return std::make_unique<DtmfDialog>(rig.ws, rig.prompt, &rig.Main());
            case Dialog::Scan:
                return std::make_unique<ScanDialog>(rig.ws, &rig.Main());
            case Dialog::Alert:
                return std::make_unique<AlertDialog>(rig.ws, &rig.Main());
        }
        return nullptr;
    }
    // Scans every QLabel child and returns the first whose buddy is the field, else nullptr.
    // Labels with no buddy never match.
    static QLabel* LabelOf(QDialog* d, QWidget* field) {
        for (auto* label : d->findChildren<QLabel*>())
            if (label->buddy() == field) return label;
        return nullptr;
    }

    UiRig rig;
};

TEST_P(DialogLists, HoldTheirEntriesUnderTheirLabels) {
    const auto& p = GetParam();
    // Set before Open because the dialog fills its lists from the stored settings as it is built.
    rig.ws.working.radio.Scan.PriorityMode = 3;  // the full revert list
    auto d = Open(p.dialog);
    auto* list = d->findChild<QComboBox*>(p.list);
    ASSERT_NE(list, nullptr);
    // Asserted before indexing, so a short list stops the case instead of reading itemText at a
    // wrong index.
    ASSERT_EQ(list->count(), p.count);
    EXPECT_EQ(list->itemText(0), Join(p.first));
    EXPECT_EQ(list->itemText(p.count - 1), Join(p.last));
    auto* label = LabelOf(d.get(), list);
    // A zero label key means the list must have no buddy label at all, as for Combo1_18 in the
    // option dialog.
    if (p.label == 0) {
        EXPECT_EQ(label, nullptr);
    } else {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), OtherText(rig.ws, p.label));
        // Each label sits right-aligned beside its list.
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    }
}

// Numbered lists are checked only at their ends. For example, squelch runs 0 to 20 over 21
// entries, and the time-out timer starts with Off and ends with 30 and the minutes text, 31
// entries in all.
INSTANTIATE_TEST_SUITE_P(
    Option, DialogLists,
    ::testing::Values(
        ListCase{Dialog::Option,
                 "Combo1_0",
                 text::other::kWorkMode,
                 3,
                 {{text::other::kWorkModeChannel}},
                 {{text::other::kWorkModeChannelAndFrequency}}},
        ListCase{Dialog::Option,
                 "Combo1_1",
                 text::other::kKeypadFrequencyEntry,
                 2,
                 {{text::other::kDisabled}},
                 {{text::other::kEnabled}}},
        ListCase{Dialog::Option, "Combo1_3", text::other::kSquelchLevel, 21, {{"0"}}, {{"20"}}},
        ListCase{Dialog::Option,
                 "Combo1_5",
                 text::other::kPowerOnDisplay,
                 3,
                 {{text::other::kPowerOnFullDisplay}},
                 {{text::other::kPowerOnBatteryVoltage}}},
        ListCase{Dialog::Option, "Combo1_8", text::other::kLcdContrast, 32, {{"1"}}, {{"32"}}},
        ListCase{
            Dialog::Option, "Combo1_9", text::other::kToneBurst, 4, {{"1750Hz"}}, {{"1450Hz"}}},
        ListCase{Dialog::Option,
                 "Combo1_10",
                 text::other::kTimeOutTimer,
                 31,
                 {{text::other::kOff}},
                 {{"30", text::other::kMinutes}}},
        ListCase{Dialog::Option,
                 "Combo1_11",
                 text::other::kVox,
                 4,
                 {{text::other::kOff}},
                 {{text::other::kVoxHigh}}},
        ListCase{Dialog::Option,
                 "Combo1_12",
                 text::other::kRadioMenuLanguage,
                 2,
                 {{text::other::kRadioEnglish}},
                 {{text::other::kRadioChinese}}},
        ListCase{Dialog::Option,
                 "Combo1_14",
                 text::other::kKeypadLock,
                 2,
                 {{text::other::kKeypadLockManual}},
                 {{text::other::kKeypadLockAuto}}},
        ListCase{Dialog::Option,
                 "Combo1_16",
                 text::other::kTailTonePhase,
                 3,
                 {{text::other::kOff}},
                 {{text::other::kPhase180}}},
        ListCase{Dialog::Option,
                 "Combo1_17",
                 text::other::kSideKey,
                 2,
                 {{text::other::kSideKeyMonitor}},
                 {{text::other::kSideKeyScan}}},
        ListCase{
            Dialog::Option, "Combo1_18", 0, 2, {{text::other::kVfoA}}, {{text::other::kVfoB}}}),
    CaseNames());

// Counts and ends fix the steps. First-digit delay covers 0 to 2500 in 251 entries, so steps of
// 10. Auto reset covers 0.0 to 25.0 in 251 entries, so steps of 0.1. Pre- and post-send delays
// cover 10 to 2500 in 250 entries.
INSTANTIATE_TEST_SUITE_P(
    Dtmf, DialogLists,
    ::testing::Values(
        ListCase{Dialog::Dtmf,
                 "Combo1_0",
                 text::other::kAni,
                 2,
                 {{text::other::kOff}},
                 {{text::other::kOn}}},
        ListCase{Dialog::Dtmf,
                 "Combo1_1",
                 text::other::kDigitDuration,
                 6,
                 {{"30", text::other::kMilliseconds}},
                 {{"500", text::other::kMilliseconds}}},
        ListCase{Dialog::Dtmf, "Combo1_3", text::other::kSeparator, 6, {{"A"}}, {{"#"}}},
        ListCase{
            Dialog::Dtmf, "Combo1_4", text::other::kGroupCode, 7, {{text::other::kOff}}, {{"#"}}},
        ListCase{Dialog::Dtmf,
                 "Combo1_5",
                 text::other::kDecodeResponse,
                 3,
                 {{text::other::kDtmfResponseNone}},
                 {{text::other::kDtmfResponseRingAndReply}}},
        ListCase{Dialog::Dtmf, "Combo1_6", text::other::kFirstDigitDelay, 251, {{"0"}}, {{"2500"}}},
        ListCase{Dialog::Dtmf, "Combo1_7", text::other::kPreSendDelay, 250, {{"10"}}, {{"2500"}}},
        ListCase{Dialog::Dtmf, "Combo1_8", text::other::kAutoResetTime, 251, {{"0.0"}}, {{"25.0"}}},
        ListCase{Dialog::Dtmf, "Combo1_9", text::other::kPostSendDelay, 250, {{"10"}}, {{"2500"}}},
        ListCase{Dialog::Dtmf,
                 "Combo1_10",
                 text::other::kPauseTime,
                 72,
                 {{text::other::kOff}},
                 {{"75"}}},
        ListCase{Dialog::Dtmf,
                 "Combo1_2",
                 text::other::kDtmfPttId,
                 4,
                 {{text::other::kOff}},
                 {{text::other::kBeginAndEnd}}}),
    CaseNames());

// Look-back times cover 0.5 to 5.0 in 46 entries, a step of 0.1. Wait time covers 50 to 6375 in
// 254 entries, 253 steps of 25. The last priority entry is composed from two priority-channel
// texts with "1 + " and "2".
INSTANTIATE_TEST_SUITE_P(
    Scan, DialogLists,
    ::testing::Values(
        ListCase{Dialog::Scan,
                 "Combo1_0",
                 text::other::kScanMode,
                 2,
                 {{text::other::kScanModeOff}},
                 {{text::other::kScanModeOn}}},
        ListCase{Dialog::Scan,
                 "Combo1_1",
                 text::other::kPriorityChannel,
                 4,
                 {{text::other::kScanModeOff}},
                 {{text::other::kPriorityChannel, "1 + ", text::other::kPriorityChannel, "2"}}},
        ListCase{Dialog::Scan,
                 "Combo1_4",
                 text::other::kRevertChannel,
                 8,
                 {{text::other::kRevertSelected}},
                 {{text::other::kPriorityChannel, "2 + ", text::other::kRevertTalkback}}},
        ListCase{Dialog::Scan, "Combo1_5", text::other::kLookBackTimeA, 46, {{"0.5"}}, {{"5.0"}}},
        ListCase{Dialog::Scan, "Combo1_6", text::other::kLookBackTimeB, 46, {{"0.5"}}, {{"5.0"}}},
        ListCase{Dialog::Scan, "Combo1_7", text::other::kRxResumeDelay, 50, {{"0.1"}}, {{"5.0"}}},
        ListCase{Dialog::Scan, "Combo1_8", text::other::kTxResumeDelay, 50, {{"0.1"}}, {{"5.0"}}},
        ListCase{Dialog::Scan,
                 "Combo1_9",
                 text::other::kScanType,
                 4,
                 {{text::other::kScanTypeNone}},
                 {{text::other::kScanTypeSearch}}},
        ListCase{Dialog::Scan, "Combo1_10", text::other::kWaitTime, 254, {{"50"}}, {{"6375"}}}),
    CaseNames());

// Alarm cycles hold 256 entries, Continuous first and 255 last. Response time covers 5 to 255 in
// 251 entries, a step of 1. The ID code type list reuses the scan "none" text for its first entry.
INSTANTIATE_TEST_SUITE_P(
    Alert, DialogLists,
    ::testing::Values(
        ListCase{Dialog::Alert,
                 "Combo1_0",
                 text::other::kAlarmType,
                 4,
                 {{text::other::kLocalAlarm}},
                 {{text::other::kSilentAlarm}}},
        ListCase{Dialog::Alert,
                 "Combo1_1",
                 text::other::kIdCodeType,
                 3,
                 {{text::other::kScanTypeNone}},
                 {{"5Tone"}}},
        ListCase{Dialog::Alert, "Combo1_3", text::other::kAlarmTime, 255, {{"1"}}, {{"255"}}},
        ListCase{Dialog::Alert, "Combo1_4", text::other::kTxTime, 255, {{"1"}}, {{"255"}}},
        ListCase{Dialog::Alert, "Combo1_5", text::other::kRxTime, 255, {{"1"}}, {{"255"}}},
        ListCase{Dialog::Alert,
                 "Combo1_6",
                 text::other::kAlarmChannel,
                 2,
                 {{text::other::kAssignedChannel}},
                 {{text::other::kCurrentChannel}}},
        ListCase{Dialog::Alert,
                 "Combo1_9",
                 text::other::kAlarmCycles,
                 256,
                 {{text::other::kContinuous}},
                 {{"255"}}},
        ListCase{Dialog::Alert, "Combo1_10", text::other::kPreAlertTime, 254, {{"1"}}, {{"254"}}},
        ListCase{Dialog::Alert, "Combo1_11", text::other::kResponseTime, 251, {{"5"}}, {{"255"}}}),
    CaseNames());

// Settings without a visible control: the option dialog has none for them,
// the other dialogs keep a hidden list with a hidden label.
TEST(HiddenSettings, HaveNoVisibleControl) {
    // A single rig serves the four dialogs, since nothing here is edited.
    UiRig rig;
    FunctionOptionsDialog option(rig.ws, &rig.Main(), rig.ShowTree());
    // For the option dialog these names must not exist at all; a hidden widget of the same name
    // would fail.
    for (const char* name :
         {"Combo1_4", "Combo1_6", "Combo1_7", "Combo1_13", "Combo1_15", "Check1_0", "Check1_4"})
        EXPECT_EQ(option.findChild<QWidget*>(name), nullptr) << name;
    ScanDialog scan(rig.ws, &rig.Main());
    AlertDialog alert(rig.ws, &rig.Main());
    DtmfDialog dtmf(rig.ws, rig.prompt, &rig.Main());
    // These lists do exist, so they are looked up and must be hidden rather than absent.
    const std::pair<QDialog*, const char*> hidden[] = {
        {&scan, "Combo1_9"}, {&scan, "Combo1_10"}, {&alert, "Combo1_7"}, {&dtmf, "Combo1_2"}};
    for (const auto& [dialog, name] : hidden) {
        auto* list = dialog->findChild<QComboBox*>(name);
        ASSERT_NE(list, nullptr) << name;
        // isVisibleTo measures visibility relative to the dialog, which works although the dialog
        // is never shown.
        EXPECT_FALSE(list->isVisibleTo(dialog)) << name;
        // Only labels buddied to the list are checked; a hidden list with no label still passes.
        for (auto* label : dialog->findChildren<QLabel*>()) {
            if (label->buddy() != list) continue;
            EXPECT_FALSE(label->isVisibleTo(dialog)) << name;
        }
    }
}

// Cancel drops every edit of the scan and alert dialogs.
TEST(ScanAndAlertCancel, StoreNothing) {
    UiRig rig;
    auto& radio = rig.ws.working.radio;
    // Copies are taken before any dialog opens, so the comparison covers every field either dialog
    // could write.
    const ScanData scan = radio.Scan;
    const AlertData alert = radio.Alert;
    {
        ScanDialog d(rig.ws, &rig.Main());
        for (const char* name : {"Combo1_0", "Combo1_5", "Combo1_8"})
            d.findChild<QComboBox*>(name)->setCurrentIndex(1);
        // The inner scope ends after Cancel, destroying the dialog before the comparison below.
        d.findChild<QPushButton*>("CommandCancel")->click();
    }
    {
        AlertDialog d(rig.ws, &rig.Main());
        for (const char* name : {"Combo1_0", "Combo1_3", "Combo1_11"})
            d.findChild<QComboBox*>(name)->setCurrentIndex(1);
        d.findChild<QPushButton*>("CommandCancel")->click();
    }
    EXPECT_EQ(radio.Scan, scan);
    EXPECT_EQ(radio.Alert, alert);
}

// ---- the DTMF special call ----

class DTMFSpecialCall : public ::testing::Test {
protected:
    // With this ID and separator, a composed ANI code reads called code, then '#', then "123".
    void SetUp() override {
        rig.ws.working.radio.Dtmf.Id.Set("123");
        rig.ws.working.radio.Dtmf.MiddleChar = 15;  // #
    }
    // Looks up a text of the "OPTION" section by key, in the rig's language.
    QString Option(int key) { return LangText(rig.ws, "OPTION", key); }

    UiRig rig;
};

TEST_F(DTMFSpecialCall, CaptionsCalledCodeAndItsVisibility) {
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    d.show();
    bool checked = false;
    // The callback runs once the special call dialog opens modally over d; `checked` proves that
    // it ran.
    WhenModal(
        [&](QWidget* w) {
            checked = true;
            EXPECT_EQ(w->windowTitle(), "DTMF Special Call");
            auto* type = w->findChild<QComboBox*>("Combo1");
            auto* called = w->findChild<QLineEdit*>("Text1");
            auto* label = w->findChild<QLabel*>("Label2");
            ASSERT_TRUE(type && called && label);
            EXPECT_EQ(label->text(), Option(text::option::kCalledId));
            EXPECT_EQ(type->count(), 2);
            EXPECT_EQ(type->itemText(0), "ANI");
            EXPECT_EQ(type->itemText(1), "PTTID");
            EXPECT_EQ(type->currentIndex(), 0);
            // The called code box starts at "000".
            EXPECT_EQ(called->text(), "000");
            EXPECT_TRUE(called->isVisible());
            // Choosing PTTID hides both the called code box and its label; choosing ANI again
            // shows them.
            type->setCurrentIndex(1);
            EXPECT_FALSE(called->isVisible());
            EXPECT_FALSE(label->isVisible());
            type->setCurrentIndex(0);
            EXPECT_TRUE(called->isVisible());
            EXPECT_TRUE(label->isVisible());
            called->clear();
            // The 'x' is dropped, leaving "7", which the code box receives as "700".
            QTest::keyClicks(called, "7x");
            w->findChild<QPushButton*>("CommandOK")->click();
        },
        &d);
    // The click opens the modal dialog that the callback above answers.
    d.findChild<QPushButton*>("CommandSpecial")->click();
    EXPECT_TRUE(checked);
    // The called code is padded to three digits.
    EXPECT_EQ(d.CodeBox(0)->text(), "700#123");
    EXPECT_EQ(rig.ws.working.radio.Dtmf.Memory[0].Length, 0);  // stored only by OK
}

TEST_F(DTMFSpecialCall, CancelLeavesTheCodeBox) {
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    d.show();
    // Set before the modal opens, so the test can see whether Cancel rewrites it.
    d.CodeBox(0)->setText("12");
    WhenModal([](QWidget* w) { w->findChild<QPushButton*>("CommandCancel")->click(); }, &d);
    d.findChild<QPushButton*>("CommandSpecial")->click();
    EXPECT_EQ(d.CodeBox(0)->text(), "12");
}

TEST_F(DTMFSpecialCall, DTMFDialogCaptions) {
    DtmfDialog d(rig.ws, rig.prompt, &rig.Main());
    EXPECT_EQ(d.windowTitle(), "DTMF");
    EXPECT_EQ(d.findChild<QPushButton*>("CommandSpecial")->text(),
              OtherText(rig.ws, text::other::kSpecialCallButton));
    QStringList labels;
    // Collects every label's text, so each caption is checked for presence wherever it sits.
    for (auto* label : d.findChildren<QLabel*>()) labels << label->text();
    for (int key : {text::option::kPttIdBeginCode, text::option::kPttIdEndCode,
                    text::option::kRemoteKill, text::option::kRemoteStun})
        EXPECT_TRUE(labels.contains(Option(key))) << key;
    EXPECT_TRUE(labels.contains(OtherText(rig.ws, text::other::kDtmfCharactersHint)));
    EXPECT_TRUE(labels.contains(OtherText(rig.ws, text::other::kDtmfId)));
    // "M16" appears as a literal label text, with no language lookup.
    EXPECT_TRUE(labels.contains("M16"));
}

}  // namespace
}  // namespace tevra::testing
