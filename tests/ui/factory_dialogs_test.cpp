// The factory dialogs: the test-data editor and the production export.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "main_window_rig.h"
#include "ui/dialogs/production_export_dialog.h"
#include "ui/dialogs/test_data_dialog.h"

namespace tevra::testing {
namespace {

// Looks the button up by object name and clicks it. ASSERT_NE in a void helper only returns from
// the helper, so a missing button fails the test while the caller carries on.
void Click(QWidget* dialog, const char* name) {
    auto* b = dialog->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// Answers the next file dialog with `path` (empty: cancels it).
void ChooseFile(const QString& path) {
    // Each test calls this before the Click that opens the file dialog, so the handler is already
    // waiting when that dialog's modal loop starts. It answers from inside the loop, and the loop
    // ends once the dialog is accepted or rejected.
    WhenModal([path](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        // Typed rather than selected: selectFile() leaves a focused name box alone.
        auto* name = files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        // A modal window that is not a file dialog, or that has no name box, fails the test and is
        // closed so the test can carry on.
        if (!name) {
            ADD_FAILURE() << "no file dialog";
            w->close();
            return;
        }
        // An empty path rejects the dialog, which the cancelling tests rely on. Otherwise the name
        // goes into the box and accept is invoked through the meta-object system.
        if (path.isEmpty()) return files->reject();
        name->setText(path);
        QMetaObject::invokeMethod(files, "accept");
    });
}

// Goes through std::string so the paths built on rig.dir can be handed to ChooseFile as QStrings.
QString Q(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Both fixtures and the open test build their rig with factory set, which the factory dialogs are
// opened under.
RigOptions Factory() {
    RigOptions options;
    options.factory = true;
    return options;
}

// ---- TestDataDialog ----

class TestDataDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Byte i holds i*17, so byte 13 is 221 (shown "DD") and byte 15 is 255 (0xFF). Byte 2 is
        // then overridden with 5, so its box must zero-pad to "05".
        for (std::size_t i = 0; i < 16; ++i) rig.ws.working.test[i] = static_cast<uint8_t>(i * 17);
        rig.ws.working.test[2] = 5;
    }
    // Returns null when no box Text1_<i> exists, which would crash the callers that dereference
    // it.
    QLineEdit* Box(QWidget& dialog, int i) {
        return dialog.findChild<QLineEdit*>(QString("Text1_%1").arg(i));
    }
    UiRig rig{Factory()};
};

// The boxes for bytes 0, 1, 14 and 15 exist but are hidden and have no label, leaving twelve
// visible boxes. Every box, hidden or not, takes at most two characters.
TEST_F(TestDataDialogTest, ShowsTwelveLabelledBytesAndHidesTheRadiosFour) {
    TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Test Data");
    EXPECT_EQ(Box(dialog, 2)->text(), "05");
    EXPECT_EQ(Box(dialog, 13)->text(), "DD");
    for (int i = 0; i < 16; ++i) {
        const bool hidden = i == 0 || i == 1 || i == 14 || i == 15;
        EXPECT_EQ(Box(dialog, i)->isVisible(), !hidden) << i;
        EXPECT_EQ(Box(dialog, i)->maxLength(), 2);
        EXPECT_EQ(dialog.findChild<QLabel*>(QString("Label1_%1").arg(i)) != nullptr, !hidden);
    }
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1_2")->text(), "Frequency Adjust");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1_10")->text(), "Microphone Sensitivity");
    EXPECT_EQ(dialog.findChild<QPushButton*>("CommandLoad")->text(), "&Load");
    EXPECT_EQ(dialog.FileFilter(), "Test Data File (*.ted)");
}

TEST_F(TestDataDialogTest, ChineseTexts) {
    rig.ws.state.LanguageIndex = 2;
    TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
    EXPECT_EQ(dialog.windowTitle(), "测试数据");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1_3")->text(), "大高功率");
    EXPECT_EQ(dialog.findChild<QPushButton*>("CommandSave")->text(), "保存(&S)");
    EXPECT_EQ(dialog.FileFilter(), "测试数据文件 (*.ted)");
}

// Each case clears box 4, then types the keys one by one. Lower-case hex digits are upper-cased
// and any other character is dropped. For "1x9z3", 1 and 9 are kept, then 3 is refused by the
// two-character limit, giving "19".
TEST_F(TestDataDialogTest, BoxesTakeOnlyHexadecimalDigitsInUpperCase) {
    TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
    auto* box = Box(dialog, 4);
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& c :
         {Case{"a", "A"}, Case{"g", ""}, Case{"f1", "F1"}, Case{"1x9z3", "19"}, Case{"G.", ""}}) {
        box->clear();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.shown) << c.typed;
    }
}

// The cancelled dialog is scoped so it is destroyed before the check, and the bytes are left as
// they were. On a fresh dialog, OK stores box 7's "7E" as 0x7E and writes the other fifteen boxes
// back unchanged.
TEST_F(TestDataDialogTest, OkStoresEveryByteCancelNone) {
    auto before = rig.ws.working.test;
    {
        TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
        Box(dialog, 7)->setText("7E");
        Click(&dialog, "CommandCancel");
    }
    EXPECT_EQ(rig.ws.working.test, before);
    TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
    Box(dialog, 7)->setText("7E");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    auto after = before;
    after[7] = 0x7E;
    EXPECT_EQ(rig.ws.working.test, after);
}

// With box 9 empty, OK raises one exclamation prompt using the OTHER-section text and does not
// accept. Even box 3's new value is not stored, so no byte is written until every box is filled.
TEST_F(TestDataDialogTest, OkWithAnEmptyBoxSaysSoAndStoresNothing) {
    auto before = rig.ws.working.test;
    TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
    Box(dialog, 3)->setText("12");
    Box(dialog, 9)->clear();
    Click(&dialog, "CommandOK");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rig.ws.working.test, before);
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text,
              LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kTestDataBoxEmpty));
    EXPECT_EQ(rig.prompt.asked[0].icon, Icon::Exclamation);
}

// The saving dialog is destroyed before the file is read back. The file holds all 16 bytes,
// including hidden byte 15 (0xFF from SetUp), and its name is recorded.
TEST_F(TestDataDialogTest, SaveWritesSixteenBytesAndLoadReadsThem) {
    auto path = rig.dir / "bench.ted";
    {
        TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
        Box(dialog, 2)->setText("A5");
        ChooseFile(Q(path));
        Click(&dialog, "CommandSave");
    }
    std::string bytes = rig.dir.Read("bench.ted");
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[2]), 0xA5);
    EXPECT_EQ(static_cast<uint8_t>(bytes[15]), 0xFF);  // the hidden bytes travel too
    EXPECT_EQ(rig.ws.files.TestDataFileName, path.string());

    // Loading sixteen 0x42 bytes fills the boxes and records the new name, but working.test keeps
    // its SetUp value of 5 for byte 2.
    rig.dir.Write("other.ted", std::string(16, '\x42'));
    TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
    ChooseFile(Q(rig.dir / "other.ted"));
    Click(&dialog, "CommandLoad");
    EXPECT_EQ(Box(dialog, 2)->text(), "42");
    EXPECT_EQ(rig.ws.files.TestDataFileName, (rig.dir / "other.ted").string());
    EXPECT_EQ(rig.ws.working.test[2], 5);  // only OK stores
}

// The name "bench" has no extension, so ".ted" is appended. The recorded file name carries the
// extension too.
TEST_F(TestDataDialogTest, ANameTypedWithoutExtensionIsSavedAsTed) {
    TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
    ChooseFile(Q(rig.dir / "bench"));
    Click(&dialog, "CommandSave");
    EXPECT_EQ(rig.dir.Read("bench.ted").size(), 16u);
    EXPECT_EQ(rig.ws.files.TestDataFileName, (rig.dir / "bench.ted").string());
}

// No ChooseFile handler is set, so a file dialog opening here would block the test. The empty box
// stops Save before that point, with no prompt and no file name recorded.
TEST_F(TestDataDialogTest, SaveWithAnEmptyBoxWritesNothingAndSaysNothing) {
    TestDataDialog dialog(rig.ws, rig.prompt, &rig.Main());
    Box(dialog, 5)->clear();
    Click(&dialog, "CommandSave");  // no file dialog opens
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_TRUE(rig.ws.files.TestDataFileName.empty());
}

// ---- ProductionExportDialog ----

class AutoTestDialog : public ::testing::Test {
protected:
    // Slot 0 holds one in-use channel, numbered 1, with a receive frequency, and the radio counts
    // exactly one channel, so the export has a channel to write.
    void SetUp() override {
        UFreData ch = NewEmptyChannel(1);
        ch.InUse = 1;
        ch.RxFre.Set("014500000");
        rig.ws.working.channels[0] = ch;
        rig.ws.working.radio.ChannelCount = 1;
    }
    QCheckBox* Box(QWidget& dialog, int i) {
        return dialog.findChild<QCheckBox*>(QString("Check1_%1").arg(i));
    }
    UiRig rig{Factory()};
};

// The texts are Chinese even under the default language index. Box 0 (channels) is ticked and
// disabled, while the other seven start unticked and enabled.
TEST_F(AutoTestDialog, FixedChineseTextsWithChannelsAlwaysTicked) {
    ProductionExportDialog dialog(rig.ws, rig.prompt, &rig.Main());
    EXPECT_EQ(dialog.windowTitle(), "电调生产频设置");
    const char* captions[] = {"信道",  "整机功能", "DTMF",   "2Tone",
                              "5Tone", "紧急报警", "通讯簿", "信道扫描信息"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Box(dialog, i)->text(), captions[i]);
        EXPECT_EQ(Box(dialog, i)->isChecked(), i == 0);
        EXPECT_EQ(Box(dialog, i)->isEnabled(), i != 0);
    }
    EXPECT_EQ(dialog.findChild<QPushButton*>("CommandExport")->text(), "导出");
    EXPECT_EQ(dialog.findChild<QPushButton*>("CommandCancel")->text(), "取消");
}

// The constructor allocates exportMarks and cancelling frees it, so the marks exist only while the
// dialog is open.
TEST_F(AutoTestDialog, MarkingLastsExactlyAsLongAsTheDialog) {
    EXPECT_EQ(rig.ws.exportMarks, nullptr);
    ProductionExportDialog dialog(rig.ws, rig.prompt, &rig.Main());
    EXPECT_NE(rig.ws.exportMarks, nullptr);
    Click(&dialog, "CommandCancel");
    EXPECT_EQ(rig.ws.exportMarks, nullptr);
}

TEST_F(AutoTestDialog, ExportWritesTheFileAndCloses) {
    ProductionExportDialog dialog(rig.ws, rig.prompt, &rig.Main());
    Box(dialog, 7)->setChecked(true);  // scan
    ChooseFile(Q(rig.dir / "line.EPM"));
    Click(&dialog, "CommandExport");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rig.ws.exportMarks, nullptr);
    std::string text = rig.dir.Read("line.EPM");
    // The file must begin with the header line "1,9" ended by CRLF.
    EXPECT_EQ(text.substr(0, 5), "1,9\r\n");
    // 1 + 9 lines of rows, then the marks: block 0x3B (scan) and 0x10 (channel bitmaps).
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Each CRLF ends one collected line, and text after the last CRLF is never collected, so the
    // size check counts CRLF-terminated lines only.
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    ASSERT_EQ(lines.size(), 1u + 9u + 1024u + 16384u);
    EXPECT_EQ(lines[10 + 0x3B], "1");
    EXPECT_EQ(lines[10 + 0x10], "1");
    EXPECT_EQ(lines[10 + 0x3A], "0");  // alert not ticked
    EXPECT_TRUE(rig.prompt.asked.empty());
}

// "line" has no extension, so ".EPM" is appended and the export still succeeds.
TEST_F(AutoTestDialog, ANameTypedWithoutExtensionIsWrittenAsEpm) {
    ProductionExportDialog dialog(rig.ws, rig.prompt, &rig.Main());
    ChooseFile(Q(rig.dir / "line"));
    Click(&dialog, "CommandExport");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rig.dir.Read("line.EPM").substr(0, 5), "1,9\r\n");
}

// The folder does not exist, so writing fails. The one prompt carries the fixed Chinese error, a
// CRLF, the full path and the system's error text. The dialog is not accepted and the marks stay
// allocated for another try.
TEST_F(AutoTestDialog, AFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
    ProductionExportDialog dialog(rig.ws, rig.prompt, &rig.Main());
    ChooseFile(Q(rig.dir / "no-such-folder" / "line.EPM"));
    Click(&dialog, "CommandExport");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, "错误！文件无法操作！\r\n" +
                                            (rig.dir / "no-such-folder" / "line.EPM").string() +
                                            ": No such file or directory");
    EXPECT_NE(rig.ws.exportMarks, nullptr);
}

// A rejected file dialog leaves the export dialog open, unaccepted and silent.
TEST_F(AutoTestDialog, CancellingTheFileDialogWritesNothing) {
    ProductionExportDialog dialog(rig.ws, rig.prompt, &rig.Main());
    ChooseFile({});
    Click(&dialog, "CommandExport");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(rig.prompt.asked.empty());
}

// Each pass registers a fresh handler that records the modal window's object name and rejects it.
// exportMarks being null afterwards shows that rejecting the export dialog also frees the marks.
TEST(FactoryDialogs, OpenFromTheMainWindow) {
    UiRig rig{Factory()};
    for (auto id : {DialogId::TestData, DialogId::ProductionExport}) {
        QString seen;
        WhenModal([&seen](QWidget* w) {
            seen = w->objectName();
            static_cast<QDialog*>(w)->reject();
        });
        rig.Main().OpenDialog(id);
        EXPECT_EQ(seen, id == DialogId::TestData ? "FrmTestData" : "Frm_AutoTest");
    }
    EXPECT_EQ(rig.ws.exportMarks, nullptr);
}

}  // namespace
}  // namespace tevra::testing
