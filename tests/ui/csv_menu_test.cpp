// File > Import Channels and Export Channels: the file chosen, the report
// shown before anything changes, and the table replaced as a whole.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/interchange/channel_columns.h"
#include "core/interchange/channel_csv_writer.h"
#include "main_window_rig.h"
#include "ui/main/channel_list.h"

namespace tevra::testing {
namespace {

class CsvMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the file dialog. The chooser records whether a save was asked (true for export,
        // false for import) and always returns channels.csv in the rig's folder.
        rig.Main().SetCsvChooser([this](bool save) {
            saves.push_back(save);
            return QString::fromStdString((rig.dir / "channels.csv").string());
        });
        // Channel 5 at 145.10000 MHz goes in slot 1 beside the start-up slot 0, giving a count of
        // 2. The import must replace it.
        UFreData c = NewEmptyChannel(5);
        c.InUse = 1;
        c.RxFre.Set("014510000");
        rig.ws.working.channels[1] = c;
        rig.ws.working.radio.ChannelCount = 2;
        rig.Main().ShowListByData();
        // Three rows: label 4 (channel 5) is valid, 145.0031 lies off the channel raster, and 150
        // MHz is refused.
        rig.dir.Write("channels.csv", std::string(kChannelCsvHeader) +
                                          "\n4,Keep,145.2\n9,Odd,145.0031\n10,Far,150\n");
    }
    QString Cell(int channel, int col) {
        // `channel` is the grid row, which is one past the row label in the CSV.
        return rig.Main().channelList()->TextMatrix(channel, col);
    }
    // Runs Import Channels, handing the report dialog to `answer`.
    void Import(const std::function<void(QDialog*)>& answer) {
        bool shown = false;
        // The answer is registered before the trigger so that it runs inside the dialog's modal
        // loop. `shown` proves the report appeared at all.
        WhenModal([&](QWidget* w) {
            shown = true;
            answer(qobject_cast<QDialog*>(w));
        });
        rig.Action("mnuFileImportCsv")->trigger();
        EXPECT_TRUE(shown);
    }

    UiRig rig;
    std::vector<bool> saves;
};

TEST_F(CsvMenuTest, ReportListsAdjustedAndRefusedRowsThenImportsAsAWhole) {
    Import([](QDialog* d) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), "FrmCsvReport");
        auto* summary = d->findChild<QLabel*>("lblSummary");
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(
            summary->text().startsWith("Rows imported as written: 1, adjusted: 1, "
                                       "refused: 1, replaced by a later row of the same "
                                       "location: 0."))
            << summary->text().toStdString();
        auto* grid = d->findChild<QTableWidget*>("grdReport");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 0)->text(), "3");
        EXPECT_EQ(grid->item(0, 1)->text(), "9");
        EXPECT_EQ(grid->item(0, 2)->text(), "Odd");
        EXPECT_EQ(grid->item(0, 3)->text(), "adjusted");
        EXPECT_EQ(grid->item(0, 4)->text(),
                  "frequency aligned to the channel raster: 145.00250 MHz");
        EXPECT_EQ(grid->item(1, 3)->text(), "refused");
        d->findChild<QPushButton*>("cmdImport")->click();
    });
    // One file choice for an open, none for a save.
    EXPECT_EQ(saves, std::vector<bool>{false});
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 3);
    // The file's rows land on locations 5 and 10 and the count goes from 2 to 3. The refused label
    // 10 leaves grid row 11 empty.
    EXPECT_EQ(Cell(5, 1), "145.20000");  // row label 4 is channel 5, replaced
    EXPECT_EQ(Cell(10, 1), "145.00250");
    EXPECT_EQ(Cell(11, 1), "");
}

// The dialog shows what the command line prints: fields escaped, the
// replaced row as a row of its own.
TEST_F(CsvMenuTest, ReportShowsTheReplacedRowAndEscapedFields) {
    rig.dir.Write("channels.csv",
                  std::string(kChannelCsvHeader) + "\n4,\"A\x1b[2J\r\n\",145.2\n4,Later,145.3\n");
    Import([](QDialog* d) {
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->findChild<QLabel*>("lblSummary")
                        ->text()
                        .startsWith("Rows imported as written: 1, adjusted: 0, refused: 0, "
                                    "replaced by a later row of the same location: 1."));
        auto* grid = d->findChild<QTableWidget*>("grdReport");
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 0)->text(), "2");
        // Control characters appear as \x escapes in the report, while the name stored for the
        // radio gets "?" for each.
        EXPECT_EQ(grid->item(0, 2)->text(), "A\\x1b[2J\\x0d\\x0a");
        EXPECT_EQ(grid->item(0, 3)->text(), "replaced");
        EXPECT_EQ(grid->item(0, 4)->text(),
                  "characters the radio cannot show replaced by \"?\" (\"A?[2J??\"); replaced by "
                  "line 4 of the same location");
        d->findChild<QPushButton*>("cmdImport")->click();
    });
    EXPECT_EQ(Cell(5, 1), "145.30000");
}

TEST_F(CsvMenuTest, CancelledReportChangesNothing) {
    // Snapshot of the whole working data, so that after Cancel the channel array can be compared
    // in full.
    auto before = rig.ws.working;
    Import([](QDialog* d) { d->findChild<QPushButton*>("cmdCancel")->click(); });
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 2);
    EXPECT_EQ(rig.ws.working.channels, before.channels);
    EXPECT_EQ(Cell(5, 1), "145.10000");
}

TEST_F(CsvMenuTest, UnreadableFileIsToldAndChangesNothing) {
    // A first line without a Frequency column makes the file unreadable. One exclamation prompt
    // appears and no report dialog opens.
    rig.dir.Write("channels.csv", "Location,Name\n1,A\n");
    rig.Action("mnuFileImportCsv")->trigger();
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text,
              "The file cannot be read as a channel list:\n"
              "no Frequency column in the first line: not a channel list");
    EXPECT_EQ(rig.prompt.asked[0].icon, Icon::Exclamation);
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 2);
}

TEST_F(CsvMenuTest, ExportWritesTheChannelsOfTheWorkingTable) {
    rig.Action("mnuFileExportCsv")->trigger();
    EXPECT_EQ(saves, std::vector<bool>{true});
    // The file must match WriteChannelCsv byte for byte. It holds a CRLF line for label 4 (channel
    // 5) with six decimals, and no prompt appears.
    EXPECT_EQ(rig.dir.Read("channels.csv"), WriteChannelCsv(rig.ws.working, rig.ws.state));
    EXPECT_NE(rig.dir.Read("channels.csv").find("\r\n4,,145.100000,"), std::string::npos);
    EXPECT_TRUE(rig.prompt.asked.empty());
}

TEST_F(CsvMenuTest, MenuItemsSpeakTheLanguage) {
    // The "&" before a letter marks the menu accelerator.
    EXPECT_EQ(rig.Action("mnuFileImportCsv")->text(), "&Import Channels...");
    EXPECT_EQ(rig.Action("mnuFileExportCsv")->text(), "&Export Channels...");
}

}  // namespace
}  // namespace tevra::testing
