// Where each encoder of the build pass may write in the radio image, checked
// with a configuration that uses every channel, code and book entry.
#include "core/data/memory_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/comm_data.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/passes.h"
#include "core/data/sections/alert.h"
#include "core/data/sections/book.h"
#include "core/data/sections/dtmf.h"
#include "core/data/sections/option.h"
#include "core/data/sections/scan.h"
#include "core/data/sections/tone2.h"
#include "core/data/sections/tone5.h"
#include "core/data/workspace.h"
#include "core/temp_dir.h"

namespace tevra {
namespace {

namespace mm = memory_map;

// An encoder together with the image areas it may write. The name appears in failure messages and
// picks out "channels", "scan" and "alert" in the failed-build test.
struct Owner {
    const char* name;
    EncodeResult (*encode)(Workspace&);
    std::vector<ImageArea> areas;
};

// The areas of memory_map.h under the encoder that owns them.
const std::vector<Owner>& MemoryMap() {
    // The entries stay in the order of BuildSteps, which
    // TheRegistryHoldsExactlyTheseEncodersInOrder checks. The list is static so every test uses
    // the same one.
    static const std::vector<Owner> owners = {
        {"scan", SetCommDataByScan, {mm::kScan}},
        {"alert", SetCommDataByAlert, {mm::kAlert}},
        {"channels",
         SetCommDataByFrequency,
         {mm::kEmptyChannelBitmap, mm::kScanSkipBitmap, mm::kChannelPB, mm::kChannelPA,
          mm::kChannelVFO, mm::kPttIds, mm::kMemoryChannels}},
        {"options", SetCommDataByOption, {mm::kOptions1, mm::kOptions2, mm::kOptions3}},
        {"5-Tone",
         SetCommDataBy5Tone,
         {mm::kTone5Settings, mm::kTone5PttIds, mm::kTone5UseBitmap, mm::kTone5InfoCodes,
          mm::kTone5Codes}},
        {"2-Tone", SetCommDataBy2Tone, {mm::kTone2Settings, mm::kTone2UseBitmap, mm::kTone2Codes}},
        {"DTMF", SetCommDataByDTMF, {mm::kDtmfSettings, mm::kDtmfPttIds, mm::kDtmfMemory}},
        {"book", SetCommDataByDTMFCommuBook, {mm::kBookCallIds, mm::kBookNames}},
    };
    return owners;
}

// Each area where the radio has it, so that a wrong constant cannot pass.
TEST(MemoryMap, AreasAreWhereTheRadioHasThem) {
    struct Case {
        const char* name;
        ImageArea area;
        std::size_t from, to;
    };
    // Both ends are inclusive, so the test record at 0x0000 to 0x000F spans 16 bytes.
    const Case cases[] = {
        {"image", mm::kImage, 0x0000, 0x3FFF},
        {"test record", mm::kTestRecord, 0x0000, 0x000F},
        {"embedded info", mm::kEmbeddedInfo, 0x0010, 0x00FF},
        {"written", mm::kWritten, 0x0100, 0x3FFF},
        {"empty channel bitmap", mm::kEmptyChannelBitmap, 0x0100, 0x0119},
        {"scan skip bitmap", mm::kScanSkipBitmap, 0x0120, 0x0139},
        {"PB", mm::kChannelPB, 0x0260, 0x027F},
        {"PA", mm::kChannelPA, 0x0280, 0x029F},
        {"VFO", mm::kChannelVFO, 0x02C0, 0x02DF},
        {"PTT IDs", mm::kPttIds, 0x0600, 0x09E7},
        {"memory channels", mm::kMemoryChannels, 0x2000, 0x38FF},
        {"options 1", mm::kOptions1, 0x0210, 0x0215},
        {"options 2", mm::kOptions2, 0x0220, 0x0238},
        {"options 3", mm::kOptions3, 0x03E0, 0x03E6},
        {"DTMF settings", mm::kDtmfSettings, 0x02E0, 0x02FF},
        {"DTMF PTT IDs", mm::kDtmfPttIds, 0x0340, 0x035C},
        {"DTMF memory", mm::kDtmfMemory, 0x0400, 0x04FF},
        {"2-Tone settings", mm::kTone2Settings, 0x0300, 0x0317},
        {"2-Tone use bitmap", mm::kTone2UseBitmap, 0x0380, 0x0383},
        {"2-Tone codes", mm::kTone2Codes, 0x0B00, 0x0CFF},
        {"5-Tone settings", mm::kTone5Settings, 0x0320, 0x0333},
        {"5-Tone PTT IDs", mm::kTone5PttIds, 0x0360, 0x037F},
        {"5-Tone use bitmap", mm::kTone5UseBitmap, 0x0390, 0x039C},
        {"5-Tone information codes", mm::kTone5InfoCodes, 0x0500, 0x05FF},
        {"5-Tone codes", mm::kTone5Codes, 0x0D00, 0x197F},
        {"alert", mm::kAlert, 0x03A0, 0x03AC},
        {"scan", mm::kScan, 0x03B0, 0x03BD},
        {"book call IDs", mm::kBookCallIds, 0x1980, 0x1BFF},
        {"book names", mm::kBookNames, 0x1C00, 0x1FFF},
    };
    // Checking both ends of every area against literal addresses makes a constant that shifts or
    // changes length fail.
    for (const auto& c : cases) {
        EXPECT_EQ(c.area.from, c.from) << c.name;
        EXPECT_EQ(c.area.to, c.to) << c.name;
    }
}

TEST(MemoryMap, SingleBytesAreWhereTheRadioHasThem) {
    EXPECT_EQ(mm::kEmbeddedBand, 0x0017u);
    EXPECT_EQ(mm::kEmbeddedAreaCode, 0x0019u);
    EXPECT_EQ(mm::kPasswordBlock, 0x0040u);
    EXPECT_EQ(mm::kOptionFlags0, 0x0230u);
    EXPECT_EQ(mm::kDtmfSendTime, 0x0232u);
    EXPECT_EQ(mm::kOptionFlags3, 0x0233u);
    // kOptionZeroBytes is compared as a whole list, so its count and order are pinned as well as
    // its values.
    EXPECT_EQ(
        std::vector<std::size_t>(std::begin(mm::kOptionZeroBytes), std::end(mm::kOptionZeroBytes)),
        (std::vector<std::size_t>{0x0229, 0x022A, 0x022D}));
}

// Bounds are inclusive, and an address passes if any one area holds it.
bool Inside(const std::vector<ImageArea>& areas, std::size_t addr) {
    for (const auto& r : areas)
        if (addr >= r.from && addr <= r.to) return true;
    return false;
}

// A new configuration with all 202 numbered channels beside the VFO, every
// 2-Tone and 5-Tone code in use and every book entry filled.
std::unique_ptr<Workspace> FullWorkspace(const testing::TempDir& dir) {
    auto ws = std::make_unique<Workspace>();
    ws->paths = ProgramPaths::At(dir.Path());
    NewConfiguration(*ws);
    auto& conf = ws->working;
    // The VFO held by slot 0 of the new configuration is saved before the loop overwrites that
    // slot. It is put back last, so the numbered channels come first and ChannelCount is their
    // number plus one.
    const UFreData vfo = conf.channels[0];
    std::size_t count = 0;
    for (int n = 1; n < kChannelVFO; ++n) {
        auto c = NewEmptyChannel(n);
        c.InUse = 1;
        c.RxFre.Set("014512500");
        c.ChName.Set("CHANNEL");
        c.PttIdCode.Set("9ABCD");
        conf.channels[count++] = c;
    }
    conf.channels[count++] = vfo;
    conf.radio.ChannelCount = static_cast<int16_t>(count);
    // Every 2-Tone and 5-Tone code is marked not empty, so the encoders write every code slot and
    // not only the first.
    for (auto& code : conf.radio.Tone2.Codes) {
        code.Empty = 0;
        code.Tone1 = 10000;
        code.Tone2 = 12000;
        code.Name.Set("NAME");
    }
    for (auto& code : conf.radio.Tone5.Codes) {
        code.Empty = 0;
        code.CodeLength = 5;
        code.Code.Set("12345");
        code.Name.Set("NAME");
    }
    for (auto& entry : conf.radio.Book) {
        entry.CallId.Set("12345");
        entry.Name.Set("ABCDEFG");
    }
    return ws;
}

// Every encoder run alone on two backgrounds that together set every bit:
// any byte it writes, and any bit it clears, shows against one of them.
TEST(MemoryMap, EachEncoderWritesOnlyItsOwnAreas) {
    testing::TempDir dir;
    auto ws = FullWorkspace(dir);
    for (const auto& owner : MemoryMap()) {
        std::size_t touched = 0;
        // 0xA5 and 0x5A are bitwise complements. A byte the encoder leaves equal to one background
        // differs from the other, so any write or cleared bit is caught in at least one pass.
        for (uint8_t background : {uint8_t{0xA5}, uint8_t{0x5A}}) {
            ws->image.bytes.fill(background);
            // The same full workspace is reused for every encoder, and each one must succeed on it
            // alone.
            ASSERT_EQ(owner.encode(*ws), std::nullopt) << owner.name;
            for (std::size_t a = 0; a < kImageSize; ++a) {
                if (ws->image[a] == background) continue;
                ++touched;
                EXPECT_TRUE(Inside(owner.areas, a)) << owner.name << " wrote 0x" << std::hex << a;
            }
        }
        // The encoder must change at least one byte, so an area list cannot pass because nothing
        // was written.
        EXPECT_GT(touched, 0u) << owner.name;
    }
}

TEST(MemoryMap, TheRegistryHoldsExactlyTheseEncodersInOrder) {
    auto steps = BuildSteps();
    ASSERT_EQ(steps.size(), MemoryMap().size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].encode, MemoryMap()[i].encode) << MemoryMap()[i].name;
}

// A failing channel encoder ends the build: the areas of every later encoder
// keep the fill, while scan and alert, built before it, are written.
TEST(MemoryMap, AFailedChannelBuildLeavesTheLaterAreasAsFilled) {
    testing::TempDir dir;
    auto ws = FullWorkspace(dir);
    // A step index of 256 on channel slot 5 makes the channel encoder stop the build with its
    // channel message.
    ws->working.channels[5].StepIndex = 256;
    FillCommData(ws->image);
    // The filled image is kept to rebuild what scan and alert alone would produce.
    const CommData filled = ws->image;
    EXPECT_TRUE(
        BuildCommData(*ws).value_or("").starts_with("SetCommDataByFrequencyError: channel "));
    const CommData failed = ws->image;
    // Running only scan and alert on the same filled image gives the bytes their areas should hold
    // after the failed build.
    ws->image = filled;
    ASSERT_EQ(SetCommDataByScan(*ws), std::nullopt);
    ASSERT_EQ(SetCommDataByAlert(*ws), std::nullopt);
    const CommData settingsOnly = ws->image;
    for (const auto& owner : MemoryMap()) {
        std::string name = owner.name;
        // The channel areas are skipped because the encoder may have written some channels before
        // it stopped.
        if (name == "channels") continue;
        // Scan and alert run before channels in the build, so their areas match the settings-only
        // image. Every later owner's areas must still hold the fill.
        const bool before = name == "scan" || name == "alert";
        for (const auto& r : owner.areas)
            for (std::size_t a = r.from; a <= r.to; ++a)
                EXPECT_EQ(failed[a], before ? settingsOnly[a] : filled[a])
                    << name << " at 0x" << std::hex << a;
    }
}

}  // namespace
}  // namespace tevra
