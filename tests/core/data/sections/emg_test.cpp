/*
 * Tests the EMG record. EMGDefaultsFor builds the defaults from a given calendar day and its
 * short-date text, and SetEMGDefaults uses today's date in the environment's locale.
 * SetEMGByCommData decodes fixed image addresses into the workspace's EMGData. It fills only the
 * fields the image holds, sets FromRadio, and leaves FirmwareVersion and RadioType as they were.
 * EMGShownText turns erased bytes into blanks for display.
 */
#include "core/data/sections/emg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "core/data/sections/section_test_util.h"
#include "core/editors/emg_show.h"

namespace tevra {
namespace {

using testing::FreshWorkspace;

// A one-character string holding NUL, used to spell the terminator inside expected raw fixed
// texts.
const std::string kNul(1, '\0');

// Writes the given bytes one after another, starting at addr.
void Put(CommData& image, std::size_t addr, const std::vector<uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) image[addr + i] = bytes[i];
}

TEST(EMGDefaults, DatedFields) {
    std::tm day{};
    // tm_mon counts from 0, so this is 7 March 2026. The serial becomes year, month and day
    // followed by a fixed sequence. Each date holds the given 8-character text, then NUL, then 7
    // spaces.
    day.tm_year = 2026 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 7;
    const EMGData emg = EMGDefaultsFor(day, "03/07/26");
    EXPECT_EQ(emg.SerialNumber.Raw(), "2026030700000001");
    EXPECT_EQ(emg.ManufactureCode.Raw(), "03-1-E-1");
    for (const auto* date :
         {&emg.ProductionDate, &emg.MaintenanceDate, &emg.StockDate, &emg.SellDate})
        EXPECT_EQ(date->Raw(), "03/07/26" + kNul + "       ");
    EXPECT_EQ(emg.Band, 0);
    EXPECT_EQ(emg.AreaCode, "0595");
    EXPECT_EQ(emg.FirmwareVersion, "V3.00");
    EXPECT_EQ(emg.RadioType, "KZ-307");
    EXPECT_EQ(emg.UserCode.Value(), "001A");
    EXPECT_EQ(emg.DealerCode.Value(), "");
    EXPECT_EQ(emg.Seller.Value(), "");
    EXPECT_EQ(emg.MaintenanceDescription.Value(), "");
    EXPECT_FALSE(emg.FromRadio);
}

// The short date follows the environment's time locale; these are the
// locales every system has, and an unknown one falls back to them.
class ShortDate : public ::testing::Test {
protected:
    // LC_ALL is saved here and restored in TearDown, or unset if it was never set, so the locale
    // changes below do not leak into other tests.
    void SetUp() override {
        if (const char* was = std::getenv("LC_ALL")) saved_ = was;
    }
    void TearDown() override {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::optional<std::string> saved_;
};

TEST_F(ShortDate, APinnedDayInThePinnedLocale) {
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 7;
    // The last name matches no installed locale and must fall back to the same
    // month/day/two-digit-year format.
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(ShortDateText(day), "03/07/26") << locale;
    }
}

// Dated by the local day, whichever day it was at either side of midnight.
TEST_F(ShortDate, TheDefaultsAreDatedToday) {
    setenv("LC_ALL", "C", 1);
    // Computes the expected date and serial for a given moment in the local time zone. Sampling
    // just before and just after SetEMGDefaults covers a call that crosses midnight.
    auto dated = [](std::time_t when) {
        std::tm day{};
        localtime_r(&when, &day);
        char date[64];
        char serial[64];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", day.tm_mon + 1, day.tm_mday,
                      day.tm_year % 100);
        std::snprintf(serial, sizeof serial, "%04d%02d%02d00000001", day.tm_year + 1900,
                      day.tm_mon + 1, day.tm_mday);
        return std::pair<std::string, std::string>{date, serial};
    };
    const auto before = dated(std::time(nullptr));
    EMGData emg;
    SetEMGDefaults(emg);
    const auto after = dated(std::time(nullptr));
    const std::pair<std::string, std::string> made{emg.ProductionDate.Value(),
                                                   emg.SerialNumber.Value()};
    EXPECT_TRUE(made == before || made == after) << made.first << " " << made.second;
    EXPECT_EQ(emg.SellDate.Value(), made.first);
}

TEST(EMGDecode, AreaCode) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string code;
    };
    // The area code is read as up to 4 characters at 0x19. It stops at the first 0xFF or 0x00: 31
    // 32 FF 33 gives "12", and a leading 00 gives "".
    const Case cases[] = {{{0x30, 0x35, 0x39, 0x35}, "0595"},
                          {{0x31, 0x32, 0xFF, 0x33}, "12"},
                          {{0x00, 0x32, 0x33, 0x34}, ""}};
    for (const auto& c : cases) {
        auto ws = FreshWorkspace();
        Put(ws->image, 0x19, c.bytes);
        SetEMGByCommData(*ws);
        EXPECT_EQ(ws->emg.AreaCode, c.code);
    }
}

TEST(EMGDecode, FixedTexts) {
    auto ws = FreshWorkspace();
    // The serial takes all 16 bytes at 0x20. The date at 0x30 drops everything from the NUL on,
    // including the 'C', and its raw form is then padded with spaces. The description at 0xA0
    // keeps an inner 0xFF byte. Only four bytes at 0x48 form the user code; the four after it are
    // not part of it.
    Put(ws->image, 0x20,
        {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6'});
    Put(ws->image, 0x30, {0x41, 0x42, 0x20, 0x20, 0x00, 0x43});
    Put(ws->image, 0xA0, {'X', 0xFF, 'Y'});
    Put(ws->image, 0x40, {'0', '3', '-', '1', '-', 'E', '-', '1'});
    Put(ws->image, 0x48, {'0', '0', '1', 'A', 'P', 'W', 'D', '!'});  // password follows
    SetEMGByCommData(*ws);
    const EMGData& e = ws->emg;
    EXPECT_EQ(e.SerialNumber.Raw(), "1234567890123456");
    EXPECT_EQ(e.ProductionDate.Raw(), "AB" + kNul + std::string(13, ' '));
    EXPECT_EQ(e.MaintenanceDescription.Value(), "X\xFFY");
    EXPECT_EQ(e.ManufactureCode.Raw(), "03-1-E-1");
    EXPECT_EQ(e.UserCode.Raw(), "001A");
    EXPECT_EQ(e.Seller.Value(), "");  // the fill 0x00 reads as empty
    EXPECT_EQ(e.Band, 0);
}

// Band is the single byte at 0x17. FirmwareVersion and RadioType are not in the image, so decoding
// keeps their previous values.
TEST(EMGDecode, BandAndWhatTheImageDoesNotHold) {
    auto ws = FreshWorkspace();
    ws->emg.FirmwareVersion = "kept";
    ws->image[0x17] = 0x34;
    EXPECT_FALSE(ws->emg.FromRadio);
    SetEMGByCommData(*ws);
    EXPECT_TRUE(ws->emg.FromRadio);
    EXPECT_EQ(ws->emg.Band, 0x34);
    EXPECT_EQ(ws->emg.FirmwareVersion, "kept");
    EXPECT_EQ(ws->emg.RadioType, "KZ-307");
}

TEST(EMGDecode, AnyBytesKeepTheFieldsInShape) {
    // For any image, Band stays within a byte's range and the area code stays at 4 characters or
    // fewer.
    for (const auto& image : testing::HostileImages()) {
        auto ws = FreshWorkspace();
        ws->image = image;
        SetEMGByCommData(*ws);
        EXPECT_GE(ws->emg.Band, 0);
        EXPECT_LE(ws->emg.Band, 255);
        EXPECT_LE(ws->emg.AreaCode.size(), 4u);
    }
}

TEST(EMGShow, ErasedBytesShowAsBlank) {
    // All-erased text shows as empty, trailing 0xFF bytes are dropped, and an inner 0xFF is shown
    // as a space.
    EXPECT_EQ(EMGShownText(FixedText<8>(std::string(8, '\xFF'))), "");
    EXPECT_EQ(EMGShownText(FixedText<8>("AB\xFF\xFF\xFF\xFF\xFF\xFF")), "AB");
    EXPECT_EQ(EMGShownText(FixedText<6>("A\xFF"
                                        "B")),
              "A B");
}

}  // namespace
}  // namespace tevra
