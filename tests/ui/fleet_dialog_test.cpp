// Program > Fleet...: the values table, its refusals, and a fleet run
// against simulators shown a row per port, in both languages.
#include "ui/dialogs/fleet_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/app/language.h"
#include "core/fleet/fleet_report.h"
#include "main_window_rig.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

std::string AppDir() {
    // An unset variable gives "". SetUp asserts it is non-empty, so a run without it fails before
    // any simulator is started.
    const char* dir = std::getenv("TEVRA_APP_DIR");
    return dir ? dir : "";
}

// tevra-radiosim on a pty in `dir`, serial number SN-`n`; stopped with the test.
class Radio {
public:
    // Each radio gets its own pty link and save file named by n, so two radios can share one
    // directory.
    Radio(const TempDir& dir, int n)
        : pty_(dir / ("pty" + std::to_string(n))),
          saved_(dir / ("saved" + std::to_string(n) + ".img")) {
        // A 0x4000-byte image filled with 0xFF is written to blank.img. Every Radio in the
        // directory writes the same file.
        std::vector<uint8_t> image(0x4000, 0xFF);
        image[0x4C] = 0x00;  // no programming password
        std::ofstream(dir / "blank.img", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), 0x4000);
        process_.start(
            QString::fromStdString(AppDir() + "/tevra-radiosim"),
            {"--link", QString::fromStdString(pty_.string()), "--image",
             QString::fromStdString((dir / "blank.img").string()), "--save",
             QString::fromStdString(saved_.string()), "--serial", "SN-" + QString::number(n)});
        // Ready only if the process started within 5 s and its pty link appeared within another 5
        // s. Tests assert this before using the port.
        ready_ = process_.waitForStarted(5000) &&
                 QTest::qWaitFor([&] { return fs::exists(pty_); }, 5000);
    }
    ~Radio() { Stop(); }
    bool Ready() const { return ready_; }
    void Stop() {
        // Returning early when not running lets DtmfId() stop the radio and the destructor call
        // Stop() again harmlessly.
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        // A simulator that ignores terminate within 5 s is killed, then given 2 s more to end.
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(2000);
    }
    // The DTMF ID it holds, once stopped: three digit values.
    std::vector<uint8_t> DtmfId() {
        // The radio is stopped before the save file is read.
        Stop();
        std::ifstream in(saved_, std::ios::binary);
        std::vector<uint8_t> image(std::istreambuf_iterator<char>(in), {});
        // A missing or wrongly sized save file gives an empty result, which fails the comparison
        // in the test.
        if (image.size() != 0x4000) return {};
        // The three bytes at 0x2E7 through 0x2E9.
        return {image.begin() + 0x2E7, image.begin() + 0x2EA};
    }
    // The label is "radio n" and the device is this radio's pty link.
    FleetPort Port(int n) const { return {"radio " + std::to_string(n), pty_.string(), 0}; }

private:
    fs::path pty_;
    fs::path saved_;
    QProcess process_;
    bool ready_ = false;
};

// Runs the event loop until the fleet is over. qWaitFor would sleep between
// its looks and hold every answer of the radios back.
bool WaitUntilOver(const FleetDialog& dialog) {
    QEventLoop loop;
    QTimer look;
    // A 50 ms timer checks Running() while loop.exec() keeps delivering the radios' I/O events.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!dialog.Running()) loop.quit();
    });
    look.start(50);
    // The wait is capped at 60 s. The return value tells whether the fleet actually ended.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return !dialog.Running();
}

class FleetWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(AppDir().empty());
        // Points the Qt data location at the test directory, so anything the dialog keeps there
        // stays out of the user's data.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((rig_.dir / "data").string()));
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
    void UseLanguage(int language) {
        // Index and language file are set together so the dialog's texts match the chosen
        // language.
        rig_.ws.state.LanguageIndex = static_cast<int16_t>(language);
        rig_.ws.state.LanguageFile = LanguageFileFor(language);
    }
    QString Cell(QTableWidget* table, int row, int column) {
        // A cell with no item reads as an empty string instead of dereferencing null.
        auto* item = table->item(row, column);
        return item ? item->text() : QString();
    }

    UiRig rig_;
};

// A refused file leaves the typed table as it was and names the file's
// lines; the table's own refusals name its rows.
TEST_F(FleetWindow, ValuesTableLoadsSavesAndRefusesBeforeWriting) {
    rig_.dir.Write("twice.csv", "Label,DtmfId\r\nDesk,101\r\n\"Gate, north\",101\r\n");
    rig_.dir.Write("v.csv", "Label,DtmfId\r\nDesk,101\r\n\"Gate, north\",102\r\n");
    // The device does not exist. The port is never opened because Start is refused.
    FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [] {
        return std::vector<FleetPort>{{"radio 1", "/nonexistent/pty", 0}};
    });
    auto* values = dialog.findChild<QTableWidget*>("Values");
    values->setRowCount(1);
    // A typed row that a refused file must leave untouched.
    values->setItem(0, 1, new QTableWidgetItem("555"));
    dialog.LoadValues(QString::fromStdString((rig_.dir / "twice.csv").string()));
    ASSERT_EQ(values->rowCount(), 1);
    EXPECT_EQ(Cell(values, 0, 1), "555");
    ASSERT_EQ(rig_.prompt.asked.size(), 1u);
    EXPECT_NE(rig_.prompt.asked[0].text.find("line 3, DtmfId: \"101\" is on line 2 too"),
              std::string::npos)
        << rig_.prompt.asked[0].text;

    dialog.LoadValues(QString::fromStdString((rig_.dir / "v.csv").string()));
    // An accepted file replaces the table. Column 1 holds the DTMF ID and column 4 the label.
    ASSERT_EQ(values->rowCount(), 2);
    EXPECT_EQ(Cell(values, 1, 4), "Gate, north");
    EXPECT_EQ(Cell(values, 1, 1), "102");
    // This makes row 2 repeat row 1's DTMF ID inside the table itself.
    values->item(1, 1)->setText("101");
    values->item(0, 4)->setText("two\nlines");  // a row of more than one line
    // A port is selected, so the refusal can only come from the values.
    dialog.findChild<QListWidget*>("Ports")->item(0)->setSelected(true);
    EXPECT_FALSE(dialog.Start());
    EXPECT_FALSE(dialog.Running());
    ASSERT_EQ(rig_.prompt.asked.size(), 2u);
    // The message counts table rows from 1 and names only the duplicate; the cell holding two
    // lines is not refused.
    EXPECT_EQ(rig_.prompt.asked[1].text,
              "The values are refused; nothing was written:\nrow 2, DtmfId: \"101\" is on row 1 "
              "too");

    // The duplicate is cleared before saving so the file reads back without errors.
    values->item(1, 1)->setText("102");
    dialog.SaveValues(QString::fromStdString((rig_.dir / "saved.csv").string()));
    const auto saved = ReadFleetValuesFile(rig_.dir / "saved.csv");
    ASSERT_TRUE(saved.errors.empty());
    ASSERT_EQ(saved.rows.size(), 2u);
    EXPECT_EQ(saved.rows[1].label, "Gate, north");
    EXPECT_EQ(saved.rows[1].dtmfId, "102");
    EXPECT_EQ(saved.rows[1].fiveToneId, std::nullopt);  // an empty column is left out
}

TEST_F(FleetWindow, TabLeavesTheTables) {
    FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [] { return std::vector<FleetPort>{}; });
    auto* values = dialog.findChild<QTableWidget*>("Values");
    // Two rows give Tab cells it could move between inside the table.
    values->setRowCount(2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (auto* table : {values, dialog.findChild<QTableWidget*>("Radios")}) {
        table->setFocus();
        ASSERT_TRUE(table->hasFocus());
        // Tab must move focus out of each table, not to its next cell.
        QTest::keyClick(table, Qt::Key_Tab);
        EXPECT_FALSE(table->hasFocus()) << table->objectName().toStdString();
    }
}

// At 200 % a screen holds half as many pixels: the window is as small as it
// goes, and the radios keep some rows in view.
TEST_F(FleetWindow, TheRadiosStayInViewInASmallWindow) {
    FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [] { return std::vector<FleetPort>{}; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The height is shrunk to the smallest the layout allows.
    dialog.resize(dialog.width(), dialog.minimumSizeHint().height());
    QCoreApplication::processEvents();
    auto* radios = dialog.findChild<QTableWidget*>("Radios");
    // The radios table must still show at least three rows at its default row height.
    EXPECT_GE(radios->viewport()->height(), 3 * radios->verticalHeader()->defaultSectionSize())
        << radios->viewport()->height() << " " << radios->verticalHeader()->defaultSectionSize();
}

TEST_F(FleetWindow, StartWithoutAPortSaysSo) {
    FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [] { return std::vector<FleetPort>{}; });
    EXPECT_FALSE(dialog.Start());
    ASSERT_EQ(rig_.prompt.asked.size(), 1u);
    // No port is selected, so Start is refused with this message.
    EXPECT_EQ(rig_.prompt.asked[0].text, "Choose at least one port.");
}

TEST_F(FleetWindow, RunsARowPerPortInEitherLanguage) {
    struct Case {
        int language;
        const char* title;
        const char* done;
        const char* summary;
        const char* valueHeaders[5];
        const char* radiosName;
    };
    const Case cases[] = {
        {1,
         "Program a Fleet",
         "done",
         "done 2, failed 0, skipped 0, stopped 0",
         {"Serial Number", "DTMF ID", "5-Tone ID", "Power-On Message", "Label"},
         "Radios and their progress"},
        {2,
         "批量写频",
         "完成",
         "完成 2，失败 0，跳过 0，停止 0",
         {"序列号", "DTMF 本机ID", "五音本机ID", "开机信息", "标签"},
         "各对讲机及其进度"},
    };
    for (const auto& c : cases) {
        UseLanguage(c.language);
        // New simulators are started for each case and stopped at the end of that loop pass by
        // their destructors.
        Radio one(rig_.dir, 1);
        Radio two(rig_.dir, 2);
        ASSERT_TRUE(one.Ready() && two.Ready());
        const auto report = rig_.dir / ("report" + std::to_string(c.language) + ".csv");
        fs::remove(report);
        FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [&] {
            return std::vector<FleetPort>{one.Port(1), two.Port(2)};
        });
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
        auto* values = dialog.findChild<QTableWidget*>("Values");
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(values->horizontalHeaderItem(column)->text(),
                      QString::fromUtf8(c.valueHeaders[column]));
        values->setRowCount(2);
        // Two value rows, DTMF IDs 111 and 112; only the second has a label.
        values->setItem(0, 1, new QTableWidgetItem("111"));
        values->setItem(1, 1, new QTableWidgetItem("112"));
        values->setItem(1, 4, new QTableWidgetItem("Gate"));
        auto* ports = dialog.findChild<QListWidget*>("Ports");
        ports->item(0)->setSelected(true);
        ports->item(1)->setSelected(true);
        dialog.findChild<QLineEdit*>("Report")->setText(QString::fromStdString(report.string()));
        ASSERT_TRUE(dialog.Start());
        // While running, Stop is enabled and Start disabled.
        EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdStop")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdStart")->isEnabled());
        ASSERT_TRUE(WaitUntilOver(dialog));
        auto* radios = dialog.findChild<QTableWidget*>("Radios");
        // One row per selected port, in list order, with the serial number the simulator reported.
        ASSERT_EQ(radios->rowCount(), 2);
        EXPECT_EQ(Cell(radios, 0, 0), "radio 1");
        EXPECT_EQ(Cell(radios, 0, 1), "SN-1");
        EXPECT_EQ(Cell(radios, 1, 2), "Gate");
        // The second radio got the second row of values, shown as field name and value.
        EXPECT_EQ(Cell(radios, 1, 3), "DtmfId 112");
        EXPECT_EQ(radios->accessibleName(), QString::fromUtf8(c.radiosName));
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(Cell(radios, r, 4), QString::fromUtf8(c.done));
            auto* bar = qobject_cast<QProgressBar*>(radios->cellWidget(r, 5));
            EXPECT_EQ(bar->value(), 100);
            EXPECT_EQ(bar->accessibleName(), Cell(radios, r, 0));
            EXPECT_EQ(Cell(radios, r, 5), "100%");  // what a screen reader reads in the cell
        }
        EXPECT_EQ(dialog.findChild<QLabel*>("Summary")->text(), QString::fromUtf8(c.summary));
        // The DTMF ID "111" is stored as the digit values 1, 1, 1.
        EXPECT_EQ(one.DtmfId(), (std::vector<uint8_t>{1, 1, 1}));
        EXPECT_EQ(two.DtmfId(), (std::vector<uint8_t>{1, 1, 2}));
        EXPECT_EQ(ReadFleetReportFile(report).rows.size(), 2u);
    }
}

// A port that waits for its next radio keeps showing how the last one
// ended, the count runs along, and Stop ends the ports still waiting.
TEST_F(FleetWindow, WaitingPortsShowTheLastRadioAndStop) {
    Radio one(rig_.dir, 1);
    ASSERT_TRUE(one.Ready());
    const auto report = rig_.dir / "report.csv";
    // Only radio 1 has a simulator. The second port's link is never created, so that port waits.
    FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [&] {
        return std::vector<FleetPort>{one.Port(1), {"radio 2", (rig_.dir / "pty2").string(), 0}};
    });
    auto* ports = dialog.findChild<QListWidget*>("Ports");
    ports->item(0)->setSelected(true);
    ports->item(1)->setSelected(true);
    // KeepGoing makes each port wait for its next radio after one ends, so the fleet does not
    // finish on its own.
    dialog.findChild<QCheckBox*>("KeepGoing")->setChecked(true);
    dialog.findChild<QLineEdit*>("Report")->setText(QString::fromStdString(report.string()));
    ASSERT_TRUE(dialog.Start());
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        // The loop ends once the report holds radio 1's row, or after 60 s.
        if (ReadFleetReportFile(report).rows.size() == 1) loop.quit();
    });
    look.start(50);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(ReadFleetReportFile(report).rows.size(), 1u);
    look.stop();
    // Long enough for both ports to look for their next radio again.
    QTimer::singleShot(4000, &loop, &QEventLoop::quit);
    loop.exec();
    // With KeepGoing on, the fleet is still running after radio 1 is done.
    ASSERT_TRUE(dialog.Running());
    auto* radios = dialog.findChild<QTableWidget*>("Radios");
    // Row 0 keeps showing the finished radio, its serial number, "done" and a full bar, while it
    // waits.
    EXPECT_EQ(Cell(radios, 0, 1), "SN-1");
    EXPECT_EQ(Cell(radios, 0, 4), "done");
    EXPECT_EQ(qobject_cast<QProgressBar*>(radios->cellWidget(0, 5))->value(), 100);
    EXPECT_EQ(Cell(radios, 1, 4), "waiting");
    EXPECT_EQ(dialog.findChild<QLabel*>("Summary")->text(),
              "done 1, failed 0, skipped 0, stopped 0");
    // Stop marks only the waiting port "stopped". The finished row stays "done".
    dialog.AskStop();
    ASSERT_TRUE(WaitUntilOver(dialog));
    EXPECT_EQ(Cell(radios, 0, 4), "done");
    EXPECT_EQ(Cell(radios, 1, 4), "stopped");
}

// However long the reason a radio failed, its progress stays in view.
TEST_F(FleetWindow, ALongFailureLeavesTheProgressInView) {
    // A device path more than 300 characters long, so the failure text is at least that long.
    const std::string device = "/nonexistent/" + std::string(300, 'p');
    FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [&] {
        return std::vector<FleetPort>{{"radio 1", device, 0}};
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QListWidget*>("Ports")->item(0)->setSelected(true);
    ASSERT_TRUE(dialog.Start());
    ASSERT_TRUE(WaitUntilOver(dialog));
    QCoreApplication::processEvents();
    auto* radios = dialog.findChild<QTableWidget*>("Radios");
    ASSERT_GT(Cell(radios, 0, 4).size(), 300) << Cell(radios, 0, 4).toStdString();
    // The full failure text is also set as the cell's tooltip.
    EXPECT_EQ(radios->item(0, 4)->toolTip(), Cell(radios, 0, 4));
    const auto* bar = radios->cellWidget(0, 5);
    // The progress bar's right edge stays inside the viewport and the bar keeps a width of at
    // least 20 pixels.
    EXPECT_LE(bar->geometry().right(), radios->viewport()->width());
    EXPECT_GE(bar->width(), 20);
}

}  // namespace
}  // namespace tevra::testing
