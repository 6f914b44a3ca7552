// tevra-cli show --json: decoded values, and the stored fields with --raw.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <string>

#include "core/interchange/channel_columns.h"
#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

// Each test gets its own temporary folder holding c.dat, made by `new` and then `import-csv` of
// two rows labelled 7 and 0; every expectation below reads those rows back.
class ShowJson : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Cli({"new", Q(dir / "base.dat")}).exitCode, 0);
        dir.Write("in.csv", std::string(kChannelCsvHeader) +
                                "\n"
                                "7,Rptr,145.0,+,0.6,Cross,88.5,,,NR,023,Tone->DTCS,NFM,12.5,S,Low\n"
                                "0,Plain,144.8,,,,,,,,,,FM,,,,20K\n");
        // import-csv reads base.dat and in.csv and writes the result to c.dat, the file every test
        // shows; a failed step stops SetUp, so no test runs on a missing file.
        ASSERT_EQ(
            Cli({"import-csv", Q(dir / "base.dat"), Q(dir / "in.csv"), Q(dir / "c.dat")}).exitCode,
            0);
    }
    // Records a failure on a nonzero exit or unparsable output but still returns, then with an
    // empty object, so the test's own checks fail instead of crashing.
    QJsonObject Show(const QStringList& extra) {
        auto run = Cli(QStringList{"show", Q(dir / "c.dat"), "--json"} + extra);
        EXPECT_EQ(run.exitCode, 0);
        QJsonParseError error;
        auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
        return doc.object();
    }
    TempDir dir;
};

TEST_F(ShowJson, ChannelsAreDecodedByRowLabelInListOrder) {
    auto json = Show({});
    auto channels = json["channels"].toObject();
    EXPECT_EQ(channels.keys(), (QStringList{"0", "7", "VFO"}));  // Qt sorts keys
    auto c = channels["7"].toObject();
    EXPECT_EQ(c["rxMHz"].toDouble(), 145.0);
    // 145.0 MHz plus the row's + 0.6 offset gives 145.6.
    EXPECT_EQ(c["txMHz"].toDouble(), 145.6);
    EXPECT_EQ(c["offsetDirection"].toString(), "plus");
    EXPECT_EQ(c["name"].toString(), "Rptr");
    EXPECT_EQ(c["txTone"].toObject(), (QJsonObject{{"ctcss", 88.5}}));
    EXPECT_EQ(c["rxTone"].toObject(), (QJsonObject{{"dcs", "023"}, {"inverted", true}}));
    EXPECT_EQ(c["stepKHz"].toDouble(), 12.5);
    EXPECT_EQ(c["bandwidthKHz"].toDouble(), 12.5);
    EXPECT_EQ(c["power"].toString(), "Low");
    EXPECT_TRUE(c["scanSkip"].toBool());
    EXPECT_TRUE(c["signalling"].isNull());
    auto plain = channels["0"].toObject();
    EXPECT_TRUE(plain["txTone"].isNull());
    EXPECT_EQ(plain["bandwidthKHz"].toDouble(), 20);
    EXPECT_EQ(plain["power"].toString(), "High");
    EXPECT_EQ(json["band"].toObject()["rxHighMHz"].toDouble(), 145.9975);
    for (const char* section : {"options", "scan", "alert", "dtmf", "twoTone", "fiveTone"})
        EXPECT_TRUE(json[section].isObject()) << section;
    EXPECT_TRUE(json["book"].isArray());
}

TEST_F(ShowJson, ListOrderPutsMemoryChannelsBeforeVfo) {
    auto run = Cli({"show", Q(dir / "c.dat"), "--json"});
    const auto& text = run.out;
    // The raw text is searched because QJsonObject keeps keys sorted, not in output order. A
    // missing "0" or "7" gives npos, the largest value, which already fails one of the EXPECT_LT
    // checks, so only "VFO" needs its own assertion.
    auto zero = text.find("\"0\":{");
    auto seven = text.find("\"7\":{");
    auto vfo = text.find("\"VFO\":{");
    ASSERT_NE(vfo, std::string::npos);
    EXPECT_LT(zero, seven);
    EXPECT_LT(seven, vfo);
}

TEST_F(ShowJson, RawKeepsTheStoredFields) {
    auto json = Show({"--raw"});
    auto channels = json["Channels"].toArray();
    ASSERT_EQ(channels.size(), 3);
    EXPECT_EQ(channels[0].toObject()["ChNum"].toInt(), 203);
    // The stored receive frequency is a nine-digit string, so 145.0 MHz appears as 014500000, in
    // units of 10 Hz; the stored name is padded with spaces to seven characters.
    EXPECT_EQ(channels[2].toObject()["RxFre"].toString(), "014500000");
    EXPECT_EQ(channels[2].toObject()["ChName"].toString(), "Rptr   ");
}

}  // namespace
}  // namespace tevra::testing
