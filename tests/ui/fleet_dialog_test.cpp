// Program > Fleet...: the values table, its refusals, and a fleet run
// against simulators shown a row per port, in both languages.
#include "ui/dialogs/fleet_dialog.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLabel>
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
    const char* dir = std::getenv("TEVRA_APP_DIR");
    return dir ? dir : "";
}

// tevra-radiosim on a pty in `dir`, serial number SN-`n`; stopped with the test.
class Radio {
public:
    Radio(const TempDir& dir, int n)
        : pty_(dir / ("pty" + std::to_string(n))),
          saved_(dir / ("saved" + std::to_string(n) + ".img")) {
        std::vector<uint8_t> image(0x4000, 0xFF);
        image[0x4C] = 0x00;  // no programming password
        std::ofstream(dir / "blank.img", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), 0x4000);
        process_.start(
            QString::fromStdString(AppDir() + "/tevra-radiosim"),
            {"--link", QString::fromStdString(pty_.string()), "--image",
             QString::fromStdString((dir / "blank.img").string()), "--save",
             QString::fromStdString(saved_.string()), "--serial", "SN-" + QString::number(n)});
        ready_ = process_.waitForStarted(5000) &&
                 QTest::qWaitFor([&] { return fs::exists(pty_); }, 5000);
    }
    ~Radio() { Stop(); }
    bool Ready() const { return ready_; }
    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(2000);
    }
    // The DTMF ID it holds, once stopped: three digit values.
    std::vector<uint8_t> DtmfId() {
        Stop();
        std::ifstream in(saved_, std::ios::binary);
        std::vector<uint8_t> image(std::istreambuf_iterator<char>(in), {});
        if (image.size() != 0x4000) return {};
        return {image.begin() + 0x2E7, image.begin() + 0x2EA};
    }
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
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!dialog.Running()) loop.quit();
    });
    look.start(50);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return !dialog.Running();
}

class FleetWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(AppDir().empty());
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((rig_.dir / "data").string()));
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
    void UseLanguage(int language) {
        rig_.ws.state.LanguageIndex = static_cast<int16_t>(language);
        rig_.ws.state.LanguageFile = LanguageFileFor(language);
    }
    QString Cell(QTableWidget* table, int row, int column) {
        auto* item = table->item(row, column);
        return item ? item->text() : QString();
    }

    UiRig rig_;
};

TEST_F(FleetWindow, ValuesTableLoadsSavesAndRefusesBeforeWriting) {
    rig_.dir.Write("v.csv", "Label,DtmfId\r\nDesk,101\r\n\"Gate, north\",101\r\n");
    FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [] {
        return std::vector<FleetPort>{{"radio 1", "/nonexistent/pty", 0}};
    });
    dialog.LoadValues(QString::fromStdString((rig_.dir / "v.csv").string()));
    auto* values = dialog.findChild<QTableWidget*>("Values");
    ASSERT_EQ(values->rowCount(), 2);
    EXPECT_EQ(Cell(values, 1, 4), "Gate, north");
    EXPECT_EQ(Cell(values, 1, 1), "101");
    // The duplicate is told on loading and again on Start, which writes nothing.
    ASSERT_EQ(rig_.prompt.asked.size(), 1u);
    EXPECT_NE(rig_.prompt.asked[0].text.find("line 3, DtmfId: \"101\" is on line 2 too"),
              std::string::npos)
        << rig_.prompt.asked[0].text;
    dialog.findChild<QListWidget*>("Ports")->item(0)->setSelected(true);
    EXPECT_FALSE(dialog.Start());
    EXPECT_FALSE(dialog.Running());
    ASSERT_EQ(rig_.prompt.asked.size(), 2u);
    EXPECT_EQ(rig_.prompt.asked[1].text.rfind("The values are refused; nothing was written:", 0),
              0u);

    values->item(1, 1)->setText("102");
    dialog.SaveValues(QString::fromStdString((rig_.dir / "saved.csv").string()));
    const auto saved = ReadFleetValuesFile(rig_.dir / "saved.csv");
    ASSERT_TRUE(saved.errors.empty());
    ASSERT_EQ(saved.rows.size(), 2u);
    EXPECT_EQ(saved.rows[1].label, "Gate, north");
    EXPECT_EQ(saved.rows[1].dtmfId, "102");
    EXPECT_EQ(saved.rows[1].fiveToneId, std::nullopt);  // an empty column is left out
}

TEST_F(FleetWindow, StartWithoutAPortSaysSo) {
    FleetDialog dialog(rig_.ws, rig_.prompt, nullptr, [] { return std::vector<FleetPort>{}; });
    EXPECT_FALSE(dialog.Start());
    ASSERT_EQ(rig_.prompt.asked.size(), 1u);
    EXPECT_EQ(rig_.prompt.asked[0].text, "Choose at least one port.");
}

TEST_F(FleetWindow, RunsARowPerPortInEitherLanguage) {
    struct Case {
        int language;
        const char* title;
        const char* done;
        const char* summary;
    };
    const Case cases[] = {
        {1, "Program a Fleet", "done", "done 2, failed 0, skipped 0, stopped 0"},
        {2, "批量写频", "完成", "完成 2，失败 0，跳过 0，停止 0"},
    };
    for (const auto& c : cases) {
        UseLanguage(c.language);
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
        values->setRowCount(2);
        values->setItem(0, 1, new QTableWidgetItem("111"));
        values->setItem(1, 1, new QTableWidgetItem("112"));
        values->setItem(1, 4, new QTableWidgetItem("Gate"));
        auto* ports = dialog.findChild<QListWidget*>("Ports");
        ports->item(0)->setSelected(true);
        ports->item(1)->setSelected(true);
        dialog.findChild<QLineEdit*>("Report")->setText(QString::fromStdString(report.string()));
        ASSERT_TRUE(dialog.Start());
        EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdStop")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdStart")->isEnabled());
        ASSERT_TRUE(WaitUntilOver(dialog));
        auto* radios = dialog.findChild<QTableWidget*>("Radios");
        ASSERT_EQ(radios->rowCount(), 2);
        EXPECT_EQ(Cell(radios, 0, 0), "radio 1");
        EXPECT_EQ(Cell(radios, 0, 1), "SN-1");
        EXPECT_EQ(Cell(radios, 1, 2), "Gate");
        EXPECT_EQ(Cell(radios, 1, 3), "DtmfId 112");
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(Cell(radios, r, 4), QString::fromUtf8(c.done));
            EXPECT_EQ(qobject_cast<QProgressBar*>(radios->cellWidget(r, 5))->value(), 100);
        }
        EXPECT_EQ(dialog.findChild<QLabel*>("Summary")->text(), QString::fromUtf8(c.summary));
        EXPECT_EQ(one.DtmfId(), (std::vector<uint8_t>{1, 1, 1}));
        EXPECT_EQ(two.DtmfId(), (std::vector<uint8_t>{1, 1, 2}));
        EXPECT_EQ(ReadFleetReportFile(report).rows.size(), 2u);
    }
}

}  // namespace
}  // namespace tevra::testing
