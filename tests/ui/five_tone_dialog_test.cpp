// The 5-Tone editor and its special-call dialog driven through their controls.
#include "ui/dialogs/five_tone_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/tone5.h"
#include "tone_dialogs_rig.h"
#include "ui/main/dialog_registry.h"

namespace tevra::testing {
namespace {

class FiveToneDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Turns the five-tone feature on in the workspace state before rig.Main() creates the main
        // window, so every dialog in these tests is built with that feature set.
        rig.ws.state.Features.FiveTone = 1;
        rig.Main();
        SetSelfId("12345");
    }
    // Returns a reference to the working radio data. The dialog writes this data only on OK, while
    // its own edits live in EditCopy(), so a test can compare the two.
    Tone5Data& Working() { return rig.ws.working.radio.Tone5; }
    void SetSelfId(const char* id) {
        Working().SelfId.Set(id);
        // The length is fixed at 5 whatever the string is, so callers pass five-character IDs only
        // (12345 here, 11234 in one test).
        Working().SelfIdLength = 5;
    }
    // Puts a code into slot n and marks it in use. The length comes from the string, so
    // "98765A12345" gets length 11.
    void UseCode(int n, const std::string& code) {
        auto& c = Working().Codes[static_cast<std::size_t>(n)];
        c.Empty = 0;
        c.Code.Set(code);
        c.CodeLength = static_cast<uint8_t>(code.size());
    }
    // The expected text is looked up in the OPTION section of the active language file, so
    // assertions follow the language rather than a fixed English string.
    std::string Option(int key) { return LanguageText(rig.ws.paths, rig.ws.state, "OPTION", key); }
    std::string ShortIdText() {
        return LanguageText(rig.ws.paths, rig.ws.state, "MSG", text::msg::kIdTooShort);
    }
    // Opens the special-call dialog from `button`, fills it with `fill` and presses OK.
    void Special(FiveToneDialog& dialog, const char* button, std::function<void(QWidget*)> fill) {
        // The handler is registered before the button click that opens the special-call dialog. It
        // fills that dialog and presses its OK.
        WhenModal([fill](QWidget* special) {
            fill(special);
            Click(special, "CommandOK");
            // When the special dialog refuses its OK (for example a called ID that is too short),
            // it stays visible. Cancel then closes it so the outer click can return and the test
            // goes on.
            if (special->isVisible()) Click(special, "CommandCancel");
        });
        Click(&dialog, button);
    }
    // A fresh rig is built for each test and holds the workspace, the prompt recorder whose asked
    // list collects every message shown, and the main window.
    UiRig rig;
};

TEST_F(FiveToneDialogTest, IsRegisteredWithTheMainWindow) {
    EXPECT_TRUE(DialogRegistry::Instance().Has(DialogId::FiveTone));
}

TEST_F(FiveToneDialogTest, AShortSelfIdIsRefusedOnLeavingAndOnOk) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* selfId = Find<QLineEdit>(&dialog, "Text2");
    // "12" is three digits short of the five-digit self ID.
    Type(selfId, "12");
    // Moving focus to another control inside the dialog is what triggers the length check.
    Leave(selfId, Find<QWidget>(&dialog, "Combo1_1"));
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, ShortIdText());
    // After the message, focus goes back to the self-ID box so the user must correct it.
    EXPECT_TRUE(selfId->hasFocus());
    // "1234" is still short, so OK must show the message a second time and keep the dialog open.
    selfId->setText("1234");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(rig.prompt.asked.size(), 2u);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FiveToneDialogTest, ANewSelfIdRewritesAniAndPttIdCodes) {
    // Code 3 ends with the current own ID 12345, as does the begin PTT ID, so both count as
    // carrying the self ID.
    UseCode(3, "98765A12345");
    Working().PttIdBegin.Code.Set("E612345");
    Working().PttIdBegin.CodeLength = 7;
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* selfId = Find<QLineEdit>(&dialog, "Text2");
    Type(selfId, "54321");
    Leave(selfId, Find<QWidget>(&dialog, "Combo1_1"));
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_EQ(dialog.EditCopy().Tone5.Codes[3].Code.Value(), "98765A54321");
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Text4_0")->text(), "E654321");
    // Grid rows are code index plus one (row 0 is the heading), so row 4 shows code 3. Column 2
    // shows the code without the own ID: "98765A".
    EXPECT_EQ(Find<CodeGrid>(&dialog, "MSHFlexGrid1")->TextMatrix(4, 2), "98765A");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(Working().Codes[3].Code.Value(), "98765A54321");
    EXPECT_EQ(Working().PttIdBegin.Code.Value(), "E654321");
    EXPECT_EQ(Working().SelfId.Value(), "54321");
}

// Clicking OK straight from the self-ID box leaves the box first, so the
// codes that carry the own ID follow the new one all the same.
TEST_F(FiveToneDialogTest, ANewSelfIdLeftByClickingOkRewritesTheCodes) {
    UseCode(3, "98765A12345");
    UseCode(5, "9876412345");
    Working().PttIdBegin.Code.Set("E612345");
    Working().PttIdBegin.CodeLength = 7;
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* selfId = Find<QLineEdit>(&dialog, "Text2");
    Type(selfId, "54321");
    auto* ok = Find<QPushButton>(&dialog, "CommandOK");
    // The focus move to OK stands in for what a mouse press on OK does, and the button's click
    // handler runs afterwards.
    Leave(selfId, ok);
    ok->click();
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Working().SelfId.Value(), "54321");
    EXPECT_EQ(Working().Codes[3].Code.Value(), "98765A54321");
    // Code 5 has no separator letter before the own ID and is rewritten too: "98764" + "54321".
    EXPECT_EQ(Working().Codes[5].Code.Value(), "9876454321");
    EXPECT_EQ(Working().PttIdBegin.Code.Value(), "E654321");
}

// Switching to another window is not leaving the box: no message until the
// user really moves on inside the dialog.
TEST_F(FiveToneDialogTest, SwitchingToAnotherWindowIsNotLeavingTheSelfIdBox) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* selfId = Find<QLineEdit>(&dialog, "Text2");
    Type(selfId, "12");
    // Activating a separate top-level window takes focus away from the dialog without moving it to
    // another control of the dialog.
    QWidget other;
    ShowActive(&other);
    // A short wait plus processEvents lets the activation and focus events be delivered before
    // checking that no message was shown.
    QTest::qWait(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.prompt.asked.empty());
    ShowActive(&dialog);
    // When the dialog is active again, focus returns to the self-ID box, which may happen
    // asynchronously, hence the wait of up to 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return selfId->hasFocus(); }, 2000));
    Leave(selfId, Find<QWidget>(&dialog, "Combo1_1"));
    // Exactly one message, so the window switch itself counted for nothing.
    EXPECT_EQ(rig.prompt.asked.size(), 1u);
}

// The dialog is not shown here: grid editing works through SetCurrent and the editor box alone.
TEST_F(FiveToneDialogTest, TypedCallCodesAreRepeatEncodedAndMarkTheCodeInUse) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    grid->SetCurrent(1, 2);
    auto* editor = Find<QLineEdit>(&dialog, "Text3");
    editor->setText("111");
    grid->SetCurrent(2, 2);
    const auto& code = dialog.EditCopy().Tone5.Codes[0];
    // The typed "111" is stored in the repeat-encoded form "1E1", and its length is 3.
    EXPECT_EQ(code.Code.Value(), "1E1");
    EXPECT_EQ(code.CodeLength, 3);
    EXPECT_EQ(code.Empty, 0);
    EXPECT_EQ(grid->TextMatrix(1, 2), "1E1");
    grid->SetCurrent(1, 2);
    // Emptying the editor and committing it marks code 0 unused (Empty becomes 1).
    editor->setText("");
    grid->SetCurrent(2, 2);
    EXPECT_EQ(dialog.EditCopy().Tone5.Codes[0].Empty, 1);
}

TEST_F(FiveToneDialogTest, HexBoxesTakeUpperCaseHexDigitsOnly) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* box = Find<QLineEdit>(&dialog, "Text5");
    // Type sends real key presses, so the box's input rule applies: "a" becomes "A", "g" and "-"
    // are dropped, and the result is "A1F".
    Type(box, "a1g-F");
    EXPECT_EQ(box->text(), "A1F");
}

TEST_F(FiveToneDialogTest, KillWithoutWakeUpBlocksOk) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    // Function choice 3 is set for information code 1, with code "111" and no other information
    // code set.
    Choose(Find<QComboBox>(&dialog, "Combo7_0"), 3);
    Find<QLineEdit>(&dialog, "Text5")->setText("111");
    Click(&dialog, "CommandOK");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, Option(text::option::kKillNeedsWakeUp));
    // The refused OK stores nothing: the working function is still 0.
    EXPECT_EQ(Working().InfoCodes[0].Function, 0);
}

TEST_F(FiveToneDialogTest, StunAndWakeUpWithTheSameCodeBlockOk) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    auto* number = Find<QComboBox>(&dialog, "Combo6");
    auto* function = Find<QComboBox>(&dialog, "Combo7_0");
    auto* code = Find<QLineEdit>(&dialog, "Text5");
    Choose(function, 4);
    code->setText("123");
    // Combo6 switches the editor to the second information code. The frame title gains its number,
    // "2", and the first code's entries are kept.
    Choose(number, 1);
    EXPECT_EQ(Find<QGroupBox>(&dialog, "Frame3")->title().toStdString(),
              LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kInfoCodeFrame) + "2");
    Choose(function, 5);
    // The second code repeats "123" from the first, so OK is refused with the "codes differ"
    // message.
    code->setText("123");
    Click(&dialog, "CommandOK");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, Option(text::option::kFunctionCodesDiffer));
    code->setText("456");
    Click(&dialog, "CommandOK");
    // After "456" is accepted, the first entry (function 4) and the second code are both stored.
    EXPECT_EQ(Working().InfoCodes[0].Function, 4);
    EXPECT_EQ(Working().InfoCodes[1].Code.Value(), "456");
}

TEST_F(FiveToneDialogTest, FunctionsRuleTheResponses) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    auto* function = Find<QComboBox>(&dialog, "Combo7_0");
    auto* response = Find<QComboBox>(&dialog, "Combo7_1");
    Choose(function, 1);
    // Function 1 offers two responses and leaves the choice open.
    EXPECT_EQ(response->count(), 2);
    EXPECT_TRUE(response->isEnabled());
    Choose(function, 4);
    // Function 4 offers three responses, forces the last one (index 2) and disables the box.
    EXPECT_EQ(response->count(), 3);
    EXPECT_EQ(response->currentIndex(), 2);
    EXPECT_FALSE(response->isEnabled());
    Choose(function, 6);
    // Function 6 also disables the code box Text7.
    EXPECT_FALSE(Find<QLineEdit>(&dialog, "Text7")->isEnabled());
}

// Opening shows each information code's stored response; a second response
// chosen for function 1 survives opening the dialog again and OK.
TEST_F(FiveToneDialogTest, InformationCodesShowTheirStoredResponse) {
    struct Case {
        int function;
        int response;
    };
    // Each case reopens the dialog on the same working data. {1, 1} is the second response for
    // function 1, the case that must survive a reopen and OK.
    for (const Case c : {Case{1, 1}, Case{0, 2}, Case{1, 0}}) {
        auto& info = Working().InfoCodes[0];
        info.Function = static_cast<uint8_t>(c.function);
        info.Response = static_cast<uint8_t>(c.response);
        FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
        EXPECT_EQ(Find<QComboBox>(&dialog, "Combo7_0")->currentIndex(), c.function);
        EXPECT_EQ(Find<QComboBox>(&dialog, "Combo7_1")->currentIndex(), c.response)
            << "function " << c.function;
        Click(&dialog, "CommandOK");
        // OK writes back the response that was loaded, unchanged.
        EXPECT_EQ(Working().InfoCodes[0].Response, c.response) << "function " << c.function;
    }
}

TEST_F(FiveToneDialogTest, ShowsCodesByKindAndRepairsPeriods) {
    // Code 0 is stored in the form a data call produces, and code 1 in the PTT ID form.
    UseCode(0, "E1E2345E4142");
    UseCode(1, "E612345");
    UseCode(2, "123");
    // Code 2 gets period 12 with standard 9, to see how the dialog shows and stores them.
    Working().Codes[2].TonePeriod = 12;
    Working().Codes[2].Standard = 9;
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    EXPECT_EQ(grid->TextMatrix(1, 1).toStdString(), Option(text::option::kDataCall));
    EXPECT_EQ(grid->TextMatrix(1, 2).toStdString(),
              "12345        " + Option(text::option::kMessagePrefix) + "AB");
    EXPECT_EQ(grid->TextMatrix(2, 1), "PTTID");
    // A PTT ID code row shows its kind in column 1 and leaves column 2 blank.
    EXPECT_EQ(grid->TextMatrix(2, 2), "");
    EXPECT_EQ(grid->TextMatrix(3, 3), "EEA");
    EXPECT_EQ(grid->TextMatrix(3, 4), "70");
    // Row 4 is unused code 3, which shows standard ZVEI1.
    EXPECT_EQ(grid->TextMatrix(4, 3), "ZVEI1");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(Working().Codes[2].TonePeriod, 7);
    EXPECT_EQ(Working().Codes[2].Standard, 9);
}

TEST_F(FiveToneDialogTest, ChoosingAStandardShowsItsInformationAndPeriod) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    Choose(Find<QComboBox>(&dialog, "Combo1_1"), 9);  // EEA
    // Choosing a standard also sets its period box, here to "40".
    EXPECT_EQ(Find<QComboBox>(&dialog, "Combo1_3")->currentText(), "40");
    auto lines = Find<QPlainTextEdit>(&dialog, "Text1")->toPlainText().split('\n');
    // The name, the heading, sixteen digits, the period and the group tone.
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], "EEA");
    EXPECT_EQ(lines[17], "F 2247");
    Choose(Find<QComboBox>(&dialog, "Combo4_0"), 6);  // CCIR1
    // The second pair of boxes, Combo4_0 and Combo5_0, follows the same standard-to-period rule.
    EXPECT_EQ(Find<QComboBox>(&dialog, "Combo5_0")->currentText(), "100");
}

TEST_F(FiveToneDialogTest, OkMovesChannelsOfEmptiedCodesToTheLowestInUse) {
    UseCode(4, "123");
    UseCode(7, "456");
    // Channel 0 is in use with signalling 3 and points at code 7. ChannelCount is 1, so it is the
    // only channel.
    UFreData ch = NewEmptyChannel(1);
    ch.InUse = 1;
    ch.Signalling = 3;
    ch.Tone5Code = 7;
    rig.ws.working.channels[0] = ch;
    rig.ws.working.radio.ChannelCount = 1;
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    // Row 8 is code 7. Emptying its text marks it unused on commit.
    grid->SetCurrent(8, 2);
    Find<QLineEdit>(&dialog, "Text3")->setText("");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(Working().Codes[7].Empty, 1);
    // On OK the channel is moved to the lowest code still in use, index 4.
    EXPECT_EQ(rig.ws.working.channels[0].Tone5Code, 4);
}

TEST_F(FiveToneDialogTest, CancelStoresNothing) {
    const Tone5Data before = Working();
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    Choose(Find<QComboBox>(&dialog, "Combo1_1"), 3);
    Click(&dialog, "CommandCancel");
    EXPECT_EQ(Working(), before);
}

// ---- FiveToneSpecialCallDialog ----

TEST_F(FiveToneDialogTest, ADataCallGoesIntoTheChosenCallCode) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    // Row 3 is code 2. Command1 opens the special-call dialog for the current row.
    grid->SetCurrent(3, 5);
    Special(dialog, "Command1", [](QWidget* s) {
        // The special dialog opens with "2" in Combo1_0 and the data-call frame visible.
        EXPECT_EQ(Find<QComboBox>(s, "Combo1_0")->currentText(), "2");
        EXPECT_TRUE(Find<QWidget>(s, "Frame1")->isVisibleTo(s));
        Find<QLineEdit>(s, "Text1_0")->setText("12345");
        Find<QLineEdit>(s, "Text2")->setText("AB");
    });
    const auto& code = dialog.EditCopy().Tone5.Codes[2];
    // ID 12345 and message "AB" are stored as a 12-character code and the code is marked in use.
    EXPECT_EQ(code.Code.Value(), "E1E2345E4142");
    EXPECT_EQ(code.CodeLength, 12);
    EXPECT_EQ(code.Empty, 0);
    EXPECT_EQ(grid->TextMatrix(3, 1).toStdString(), Option(text::option::kDataCall));
    EXPECT_EQ(grid->TextMatrix(3, 2).toStdString(),
              "12345 " + Option(text::option::kMessagePrefix) + "AB");
}

TEST_F(FiveToneDialogTest, AnAniCallTakesTheSelfIdOnOk) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    Find<CodeGrid>(&dialog, "MSHFlexGrid1")->SetCurrent(1, 3);
    Special(dialog, "Command1", [](QWidget* s) {
        // Index 1 of Combo1_1 makes it an ANI call, whose separator defaults to "D".
        Find<QComboBox>(s, "Combo1_1")->setCurrentIndex(1);
        EXPECT_EQ(Find<QComboBox>(s, "Combo3")->currentText(), "D");
        Find<QLineEdit>(s, "Text1_1")->setText("98765");
    });
    // Until OK the edit copy holds the placeholder "SelfID" in place of the own ID.
    EXPECT_EQ(dialog.EditCopy().Tone5.Codes[0].Code.Value(), "98765DSelfID");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(Working().Codes[0].Code.Value(), "98765D12345");
    // 5 called digits, 1 separator and the own ID 12345 give 11.
    EXPECT_EQ(Working().Codes[0].CodeLength, 11);
}

TEST_F(FiveToneDialogTest, PttIdCodesGetTheOwnIdAtOnce) {
    // The own ID has two equal leading digits, so it is stored in repeat form as "1E234".
    SetSelfId("11234");
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    // Command3 edits the end PTT ID (Text4_1). Combo1_0 is hidden for PTT ID codes.
    Special(dialog, "Command3", [](QWidget* s) {
        EXPECT_FALSE(Find<QWidget>(s, "Combo1_0")->isVisibleTo(s));
        Find<QComboBox>(s, "Combo1_1")->setCurrentIndex(2);
    });
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Text4_1")->text(), "E61E234");
    // Command2 edits the begin PTT ID. Separator choice 0 puts nothing between the called ID and
    // the own ID.
    Special(dialog, "Command2", [](QWidget* s) {
        Find<QComboBox>(s, "Combo1_1")->setCurrentIndex(1);
        Find<QComboBox>(s, "Combo3")->setCurrentIndex(0);
        Find<QLineEdit>(s, "Text1_1")->setText("98765");
    });
    // The own ID is inserted at once, already in repeat form, with no placeholder in between.
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Text4_0")->text(), "987651E234");
    EXPECT_EQ(dialog.EditCopy().Tone5.AniSeparator, 0);
}

TEST_F(FiveToneDialogTest, AnAniPttIdCodeWithoutSeparator) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    Special(dialog, "Command2", [](QWidget* s) {
        Find<QComboBox>(s, "Combo1_1")->setCurrentIndex(1);
        Find<QComboBox>(s, "Combo3")->setCurrentIndex(0);
        Find<QLineEdit>(s, "Text1_1")->setText("98765");
    });
    // With the default own ID 12345 and no separator, the result is "98765" followed by "12345".
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Text4_0")->text(), "9876512345");
}

TEST_F(FiveToneDialogTest, ALongDataCallIsCutTo24ForAPttIdCode) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    Special(dialog, "Command2", [](QWidget* s) {
        Find<QLineEdit>(s, "Text1_0")->setText("12345");
        Find<QLineEdit>(s, "Text2")->setText("ABCDEFGHIJKLMNOP");
    });
    // Sixteen message characters would exceed the limit, so the stored code is cut to its first 24
    // characters.
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Text4_0")->text(), "E1E2345E4142434445464748");
}

TEST_F(FiveToneDialogTest, AShortCalledIdStoresNoCodeButTheSeparator) {
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    bool stayedOpen = false;
    Special(dialog, "Command1", [&](QWidget* s) {
        Find<QComboBox>(s, "Combo1_1")->setCurrentIndex(1);
        Find<QComboBox>(s, "Combo3")->setCurrentIndex(2);  // "B"
        // "9876" is one digit short of the five the called ID needs.
        Find<QLineEdit>(s, "Text1_1")->setText("9876");
        Click(s, "CommandOK");
        stayedOpen = s->isVisible();
    });
    // The special dialog's own OK was refused, so it stayed open, and Special's Cancel closed it
    // afterwards.
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(rig.prompt.asked.empty());
    EXPECT_EQ(rig.prompt.asked[0].text, ShortIdText());
    // Code 0 keeps the in-use state it had in the working data.
    EXPECT_EQ(dialog.EditCopy().Tone5.Codes[0].Empty, Working().Codes[0].Empty);
    // The separator chosen for "B" is stored even though the code itself was refused.
    EXPECT_EQ(dialog.EditCopy().Tone5.AniSeparator, 11);
}

}  // namespace
}  // namespace tevra::testing
