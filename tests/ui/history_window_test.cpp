// The differences window (groups, copied text, the printed report) and the
// History window (filters, a gone backup, a damaged file), as the user
// meets them.
#include "ui/dialogs/history_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <ctime>
#include <fstream>

#include "case_names.h"
#include "core/app/language.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/sections/values.h"
#include "main_window_rig.h"
#include "platform/link_history.h"
#include "ui/dialogs/differences_window.h"
#include "ui/main/accessibility.h"

namespace tevra::testing {
namespace {

// Channels 1 and 3 in use at 145.500 MHz.
void TwoChannels(Workspace& ws) {
    // Channels are packed into consecutive slots whatever their numbers: channel 1 goes to slot 0
    // and channel 3 to slot 1, and ChannelCount becomes 2.
    NewConfiguration(ws);
    int count = 0;
    for (int number : {1, 3}) {
        UFreData c = NewEmptyChannel(number);
        c.InUse = 1;
        c.RxFre.Set("014550000");
        ws.working.channels[static_cast<std::size_t>(count++)] = c;
    }
    ws.working.radio.ChannelCount = static_cast<int16_t>(count);
}

// Channel "2" retuned (simplex: its transmit frequency follows), its power
// lowered, and a scan time changed.
Workspace Edited(const Workspace& ws) {
    // The copy is edited so the original workspace stays as the "before" side of every comparison.
    Workspace other = ws;
    // Dereferenced without a check, so TwoChannels must already have put channel 3 into the
    // workspace.
    auto& c = *FindChannel(other.working, 3);
    c.RxFre.Set("014552500");
    c.TxPower = 2;
    // The default after TwoChannels is 5 (the Compare With test checks it); the expected
    // differences text shows how 5 and 10 are displayed.
    other.working.radio.Scan.LookBackA = 10;
    return other;
}

// Every control the focus reaches has a name that is no text number.
QStringList Nameless(QWidget* window) {
    // A control is reported only if Tab can reach it, it is visible within `window` and it belongs
    // to that window rather than a child dialog, and its accessible name is empty or converts to a
    // nonzero integer. Names of "0" or non-numeric text convert to 0 and pass.
    QStringList faults;
    for (auto* w : window->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->window() == window &&
            (w->accessibleName().isEmpty() || w->accessibleName().toInt()))
            faults << w->objectName() + " (" + w->metaObject()->className() + ")";
    return faults;
}

// One language case: the LanguageIndex to use, the expected top-level group captions in order, and
// the text expected both on the clipboard and from Text().
struct DifferencesCase {
    int language;
    std::vector<QString> groups;
    QString text;
};

// Lets gtest print a case by its language file name instead of the raw bytes of the struct.
void PrintTo(const DifferencesCase& c, std::ostream* os) {
    *os << LanguageFileFor(c.language);
}

class DifferencesWindowTest : public ::testing::TestWithParam<DifferencesCase> {};

TEST_P(DifferencesWindowTest, GroupsBySectionAndCopiesTheLines) {
    UiRig rig;
    // The language is set before the window is built, so its captions come out in that language.
    rig.ws.state.LanguageIndex = static_cast<int16_t>(GetParam().language);
    TwoChannels(rig.ws);
    DifferencesWindow window(rig.ws, DifferencesFrom(rig.ws, {Edited(rig.ws)}), "a.dat -> b.dat");
    PrepareWindowsWhenShown();
    window.show();
    auto* list = window.findChild<QTreeWidget*>("Differences");
    ASSERT_NE(list, nullptr);
    std::vector<QString> groups;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        groups.push_back(list->topLevelItem(i)->text(0));
    EXPECT_EQ(groups, GetParam().groups);
    // The CH group holds three children, one for each CH line of the expected text, all for the
    // channel shown as "2".
    EXPECT_EQ(list->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->child(0)->text(0), "2");
    window.findChild<QPushButton*>("cmdCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), GetParam().text);
    EXPECT_EQ(window.Text(), GetParam().text);
    const auto report = window.Report();
    // The report mirrors the tree: one section per group (CH and Scan), and the CH table has one
    // row per difference and four columns.
    ASSERT_EQ(report.sections.size(), 2u);
    EXPECT_EQ(QString::fromStdString(report.sections[0].title), GetParam().groups[0]);
    EXPECT_EQ(report.sections[0].tables[0].rows.size(), 3u);
    EXPECT_EQ(report.sections[0].tables[0].headers.size(), 4u);
    EXPECT_EQ(Nameless(&window), QStringList());
}

// Both cases expect the same four changes in the same order, CH lines before the Scan line, only
// their words differ.
INSTANTIATE_TEST_SUITE_P(
    Languages, DifferencesWindowTest,
    ::testing::Values(DifferencesCase{1,
                                      {"CH", "Scan"},
                                      "CH: 2: RX Frequency: 145.50000 -> 145.52500\n"
                                      "CH: 2: TX Frequency: 145.50000 -> 145.52500\n"
                                      "CH: 2: TX Power: High -> Low\n"
                                      "Scan: Look Back Time A (s): 1.0 -> 1.5\n"},
                      DifferencesCase{2,
                                      {"信道", "扫描"},
                                      "信道: 2: 接收频率: 145.50000 -> 145.52500\n"
                                      "信道: 2: 发射频率: 145.50000 -> 145.52500\n"
                                      "信道: 2: 发射功率: 高 -> 低\n"
                                      "扫描: 回看时间A(s): 1.0 -> 1.5\n"}),
    CaseNames());

// Comparing a workspace with an unchanged copy gives a single placeholder row, the same sentence
// as the copied text, and a report of one section with no tables.
TEST(DifferencesWindowEmpty, SaysNothingDiffers) {
    UiRig rig;
    TwoChannels(rig.ws);
    DifferencesWindow window(rig.ws, DifferencesFrom(rig.ws, {rig.ws}), "a.dat -> a.dat");
    auto* list = window.findChild<QTreeWidget*>("Differences");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "No differences.");
    EXPECT_EQ(window.Text(), "No differences.\n");
    ASSERT_EQ(window.Report().sections.size(), 1u);
    EXPECT_TRUE(window.Report().sections[0].tables.empty());
}

// File > Compare With... on a configuration file: the window beside the
// main window, and the main window's configuration as it was.
TEST(CompareWith, AConfigurationFileOpensTheWindowAndChangesNothing) {
    // WriteConfiguration returns a value only on failure, so an empty result means other.dat was
    // written.
    UiRig rig;
    TwoChannels(rig.ws);
    Workspace other = Edited(rig.ws);
    other.files.DataFileName = (rig.dir / "other.dat").string();
    ASSERT_FALSE(WriteConfiguration(other).has_value());
    rig.Main().CompareWithFile((rig.dir / "other.dat").string());
    auto* window = rig.Main().findChild<DifferencesWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().endsWith(" -> other.dat"));
    // Two top-level groups, CH and Scan, as in the language cases.
    EXPECT_EQ(window->findChild<QTreeWidget*>("Differences")->topLevelItemCount(), 2);
    // The main window's own workspace still holds the frequency and scan time set by TwoChannels;
    // comparing loads the file only for the window.
    EXPECT_EQ(FindChannel(rig.ws.working, 3)->RxFre.Value(), "014550000");
    EXPECT_EQ(rig.ws.working.radio.Scan.LookBackA, 5);
    EXPECT_TRUE(rig.prompt.asked.empty());
}

// A 100-byte file matches no size the program accepts, so it is refused through a prompt and no
// window is created.
TEST(CompareWith, AFileOfNeitherSizeIsRefusedWithoutAWindow) {
    UiRig rig;
    rig.dir.Write("short.img", std::string(100, 'x'));
    rig.Main().CompareWithFile((rig.dir / "short.img").string());
    EXPECT_EQ(rig.Main().findChild<DifferencesWindow*>(), nullptr);
    EXPECT_FALSE(rig.prompt.asked.empty());
}

class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.dir.Write("kept-read.img", std::string(0x4000, '\0'));
        Append("2026-12-14T09:00:00.000Z", "read", "SN-1", (rig.dir / "kept-read.img").string());
        Append("2026-12-14T09:01:00.000Z", "info", "SN-1", "");
        Append("2026-12-14T09:02:00.000Z", "write", "SN-2", (rig.dir / "pruned.img").string());
        // The temporary stream is flushed and closed at the end of this statement, so the fragment
        // lands between the third and fourth entries.
        std::ofstream(file, std::ios::app) << "{\"time\":\"2026-12\n";
        Append("2026-12-14T09:03:00.000Z", "read", "SN-2", (rig.dir / "kept-read.img").string());
    }
    // A fatal assertion inside a helper returns only from the helper; the calling test goes on,
    // with the failure recorded.
    void Append(const char* time, const char* operation, const char* serial,
                const std::string& backup) {
        HistoryEntry e;
        e.time = time;
        e.operation = operation;
        e.port = "COM1";
        e.model = "KZ-307";
        e.band = 4;
        e.serial = serial;
        e.backup = backup;
        e.result = "done";
        ASSERT_FALSE(AppendHistory(file, e).has_value());
    }
    // Characters 11 to 15 of an ISO time are its hours and minutes, for example "09:03" from
    // "...T09:03:00.000Z", so each check compares times only.
    std::vector<std::string> Times(const HistoryWindow& window) {
        std::vector<std::string> times;
        for (const auto* e : window.Listed()) times.push_back(e->time.substr(11, 5));
        return times;
    }

    UiRig rig;
    // Initialised after `rig` because members are built in declaration order, which gives rig.dir
    // a value first.
    std::filesystem::path file = rig.dir / "history" / "history.jsonl";
};

TEST_F(HistoryWindowTest, ListsNewestFirstAndFiltersBySerialAndOperation) {
    HistoryWindow window(rig.ws, file, {});
    EXPECT_EQ(Times(window), (std::vector<std::string>{"09:03", "09:02", "09:01", "09:00"}));
    EXPECT_EQ(window.findChild<QTreeWidget*>("Entries")->topLevelItemCount(), 4);
    window.findChild<QLineEdit*>("txtSerial")->setText("SN-1");
    EXPECT_EQ(Times(window), (std::vector<std::string>{"09:01", "09:00"}));
    auto* operation = window.findChild<QComboBox*>("cboOperation");
    operation->setCurrentIndex(operation->findData("read"));
    EXPECT_EQ(Times(window), (std::vector<std::string>{"09:00"}));
    window.findChild<QLineEdit*>("txtSerial")->clear();
    // The filters combine: with the serial cleared but "read" still chosen, both reads remain,
    // 09:03 from SN-2 and 09:00 from SN-1.
    EXPECT_EQ(Times(window), (std::vector<std::string>{"09:03", "09:00"}));
    EXPECT_EQ(window.findChild<QTreeWidget*>("Entries")->topLevelItem(0)->text(3),
              "KZ-307 band 4 serial SN-2");
}

// The serial number filter finds a part of the number in either case, and
// says so when no entry matches.
TEST_F(HistoryWindowTest, TheSerialFilterFindsAPartInEitherCase) {
    HistoryWindow window(rig.ws, file, {});
    auto* serial = window.findChild<QLineEdit*>("txtSerial");
    auto* noMatch = window.findChild<QLabel*>("lblNoMatch");
    EXPECT_FALSE(noMatch->isVisibleTo(&window));
    // Lower-case "sn-1" still finds SN-1, and "2" finds only SN-2 (09:03 and 09:02), so the filter
    // matches a substring without regard to case.
    serial->setText("sn-1");
    EXPECT_EQ(Times(window), (std::vector<std::string>{"09:01", "09:00"}));
    serial->setText("2");
    EXPECT_EQ(Times(window), (std::vector<std::string>{"09:03", "09:02"}));
    EXPECT_FALSE(noMatch->isVisibleTo(&window));
    serial->setText("SN-9");
    EXPECT_TRUE(Times(window).empty());
    EXPECT_EQ(window.findChild<QTreeWidget*>("Entries")->topLevelItemCount(), 0);
    EXPECT_TRUE(noMatch->isVisibleTo(&window));
    EXPECT_EQ(noMatch->text(), "No entries match.");
}

// Times in the user's own time zone, named; the backup by its file name,
// marked when it is gone.
TEST_F(HistoryWindowTest, RowsShowLocalTimesAndTheBackupsName) {
    // TZ is saved, switched and restored around building the window, and tzset makes the C library
    // take up each change. It is restored before the checks so a failing check cannot leave the
    // zone changed. 09:03 UTC is 17:03 in that zone, eight hours ahead.
    const QByteArray zone = qgetenv("TZ");
    const bool zoneSet = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    HistoryWindow window(rig.ws, file, {});
    auto* list = window.findChild<QTreeWidget*>("Entries");
    const auto newest = list->topLevelItem(0)->text(0);
    if (zoneSet)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
    EXPECT_EQ(newest, "2026-12-14 17:03:00 CST");
    // Row 0 is the 09:03 read, row 1 the 09:02 write whose pruned.img never existed, row 2 the
    // info entry with no backup. A missing backup keeps its file name, gains "(gone)", and carries
    // the full path as a tooltip.
    EXPECT_EQ(list->topLevelItem(0)->text(5), "kept-read.img");
    EXPECT_EQ(list->topLevelItem(1)->text(5), "pruned.img (gone)");
    EXPECT_EQ(list->topLevelItem(1)->toolTip(5),
              QString::fromStdString((rig.dir / "pruned.img").string()));
    EXPECT_EQ(list->topLevelItem(2)->text(5), "");
}

// What went wrong stands below the list, where the keyboard reaches it; the
// serial field is named by its label.
TEST_F(HistoryWindowTest, AFailuresReasonIsReachedByKeyboard) {
    // The failed entry is the newest (09:04), so it is the row whose reason is shown without the
    // test choosing any row. Its "\r\n" is shown as "\n", and a line about the missing backup
    // follows because `backup` is empty.
    HistoryEntry failed;
    failed.time = "2026-12-14T09:04:00.000Z";
    failed.operation = "write";
    failed.serial = "SN-3";
    failed.result = "failed";
    failed.message = "Writing data to the radio failed.\r\nThe radio stopped answering.";
    ASSERT_FALSE(AppendHistory(file, failed).has_value());
    HistoryWindow window(rig.ws, file, {});
    PrepareWindowsWhenShown();
    window.show();
    auto* reason = window.findChild<QLabel*>("lblReason");
    EXPECT_EQ(reason->text(),
              "Writing data to the radio failed.\nThe radio stopped answering.\n"
              "This entry kept no backup.");
    EXPECT_TRUE(reason->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(reason->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_EQ(reason->accessibleName(), reason->text());
    EXPECT_EQ(window.findChild<QLineEdit*>("txtSerial")->accessibleName(), "Serial number");
    EXPECT_EQ(window.findChild<QComboBox*>("cboOperation")->accessibleName(), "Operation");
    EXPECT_EQ(Nameless(&window), QStringList());
}

// A long file: the newest rows at once, the rest as the window runs on.
TEST(HistoryWindowFile, ALongFileListsTheNewestAtOnceAndTheRestSoon) {
    // All 3000 entries are read at once into Listed(), but the tree starts with only part of them
    // and fills the rest from the event loop; qWaitFor runs that loop for up to ten seconds. No
    // model or band is set, so each row reads "(no answer)" before its serial.
    UiRig rig;
    const auto file = rig.dir / "history.jsonl";
    std::string lines;
    for (int i = 0; i < 3000; ++i) {
        HistoryEntry e;
        e.time = "2026-12-14T09:00:00.000Z";
        e.operation = "info";
        e.serial = "SN-" + std::to_string(i);
        e.result = "done";
        lines += HistoryLine(e) + "\n";
    }
    rig.dir.Write("history.jsonl", lines);
    HistoryWindow window(rig.ws, file, {});
    auto* list = window.findChild<QTreeWidget*>("Entries");
    EXPECT_EQ(window.Listed().size(), 3000u);
    EXPECT_LT(list->topLevelItemCount(), 3000);
    EXPECT_EQ(list->topLevelItem(0)->text(3), "(no answer) serial SN-2999");
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 3000; }, 10000));
    EXPECT_EQ(list->topLevelItem(2999)->text(3), "(no answer) serial SN-0");
    // A new filter starts over; the fill of the old one stops.
    window.findChild<QLineEdit*>("txtSerial")->setText("SN-1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 1111; }, 10000));
    // Waiting a further 50 ms lets any left-over fill for the old filter run; the count must still
    // be 1111.
    QTest::qWait(50);
    EXPECT_EQ(list->topLevelItemCount(), 1111);
}

// A restore from the window adds entries: the list shows them once it has ended.
TEST_F(HistoryWindowTest, TheListShowsWhatItsOwnRestoreAdded) {
    HistoryActions actions;
    // The restore appends an entry and calls done() before returning, so the window has to take up
    // the file's new entry once done() has run.
    actions.restore = [&](const HistoryEntry& e, std::function<void()> done) {
        Append("2026-12-14T09:05:00.000Z", "restore", "SN-1", e.backup);
        done();
    };
    HistoryWindow window(rig.ws, file, actions);
    auto* list = window.findChild<QTreeWidget*>("Entries");
    window.findChild<QPushButton*>("cmdRestore")->click();
    EXPECT_EQ(Times(window),
              (std::vector<std::string>{"09:05", "09:03", "09:02", "09:01", "09:00"}));
    EXPECT_EQ(list->topLevelItemCount(), 5);
}

TEST_F(HistoryWindowTest, ShowsTheFilesWordsInTheChosenLanguage) {
    rig.ws.state.LanguageIndex = 2;
    rig.ws.state.LanguageFile = LanguageFileFor(2);
    HistoryWindow window(rig.ws, file, {});
    auto* newest = window.findChild<QTreeWidget*>("Entries")->topLevelItem(0);
    EXPECT_EQ(newest->text(1), QString::fromUtf8("读频"));
    EXPECT_EQ(newest->text(3), QString::fromUtf8("KZ-307 频段 4 序列号 SN-2"));
    EXPECT_EQ(newest->text(4), QString::fromUtf8("完成"));
    auto* operation = window.findChild<QComboBox*>("cboOperation");
    EXPECT_EQ(operation->itemText(operation->findData("info")), QString::fromUtf8("读取信息"));
}

TEST_F(HistoryWindowTest, SaysOnceWhichLinesWereSkipped) {
    HistoryWindow window(rig.ws, file, {});
    auto* notice = window.findChild<QLabel*>("lblNotice");
    EXPECT_TRUE(notice->isVisibleTo(&window));
    EXPECT_EQ(notice->text(),
              "Lines of the history file that are no entries were skipped, by line number: 4");
}

// A file of many damaged lines names the first twenty and counts the rest.
TEST(HistoryWindowFile, ManySkippedLinesNameTheFirstAndCountTheRest) {
    UiRig rig;
    std::string lines;
    // 25 damaged lines: numbers 1 to 20 are listed and the remaining 25 - 20 = 5 are only counted.
    for (int i = 1; i <= 25; ++i) lines += "damaged " + std::to_string(i) + "\n";
    rig.dir.Write("history.jsonl", lines);
    HistoryWindow window(rig.ws, rig.dir / "history.jsonl", {});
    EXPECT_EQ(
        window.findChild<QLabel*>("lblNotice")->text(),
        "Lines of the history file that are no entries were skipped, by line number: 1, 2, 3, "
        "4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and 5 more");
}

// Rows are newest first: 0 is the 09:03 read, 1 the 09:02 write with a gone backup, 2 the 09:01
// info entry, 3 the 09:00 read whose backup exists.
TEST_F(HistoryWindowTest, AGoneBackupCanBeNeitherOpenedNorRestored) {
    std::vector<std::string> opened;
    HistoryActions actions;
    actions.open = [&](const HistoryEntry& e) { opened.push_back(e.time); };
    HistoryWindow window(rig.ws, file, actions);
    PrepareWindowsWhenShown();
    window.show();
    auto* list = window.findChild<QTreeWidget*>("Entries");
    auto* open = window.findChild<QPushButton*>("cmdOpen");
    auto* restore = window.findChild<QPushButton*>("cmdRestore");
    auto* reason = window.findChild<QLabel*>("lblReason");
    list->setCurrentItem(list->topLevelItem(1));  // the write, its backup pruned
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(restore->isEnabled());
    EXPECT_EQ(reason->text(), QString("The backup of this entry is gone: %1")
                                  .arg(QString::fromStdString((rig.dir / "pruned.img").string())));
    list->setCurrentItem(list->topLevelItem(2));  // the information read kept none
    EXPECT_FALSE(open->isEnabled());
    EXPECT_EQ(reason->text(), "This entry kept no backup.");
    list->setCurrentItem(list->topLevelItem(3));
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(restore->isEnabled());
    EXPECT_TRUE(reason->text().isEmpty());
    // The open action receives the chosen row's entry, here the 09:00 read, identified by its
    // time.
    open->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"2026-12-14T09:00:00.000Z"}));
    EXPECT_EQ(Nameless(&window), QStringList());
}

TEST(HistoryWindowFile, MissingIsAnEmptyListWithoutANotice) {
    UiRig rig;
    // A path whose folder does not exist gives an empty list with no skipped-lines notice, and
    // Open stays disabled since there is no row to choose.
    HistoryWindow window(rig.ws, rig.dir / "none" / "history.jsonl", {});
    EXPECT_TRUE(window.Listed().empty());
    EXPECT_FALSE(window.findChild<QLabel*>("lblNotice")->isVisibleTo(&window));
    EXPECT_FALSE(window.findChild<QPushButton*>("cmdOpen")->isEnabled());
}

}  // namespace
}  // namespace tevra::testing
