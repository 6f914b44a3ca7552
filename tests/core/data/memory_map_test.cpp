// Where each encoder of the build pass may write in the radio image, checked
// with a configuration that uses every channel, code and book entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/temp_dir.h"
#include "data/comm_data.h"
#include "data/files/configuration_commands.h"
#include "data/passes.h"
#include "data/sections/alert.h"
#include "data/sections/book.h"
#include "data/sections/dtmf.h"
#include "data/sections/option.h"
#include "data/sections/scan.h"
#include "data/sections/tone2.h"
#include "data/sections/tone5.h"
#include "data/workspace.h"

namespace tevra {
namespace {

struct Range {
    std::size_t from, to;
};

struct Owner {
    const char* name;
    bool (*encode)(Workspace&);
    std::vector<Range> areas;
};

// The radio's memory map, area by area, under the encoder that owns it.
const std::vector<Owner>& MemoryMap() {
    static const std::vector<Owner> owners = {
        {"scan", SetCommDataByScan, {{0x03B0, 0x03BD}}},
        {"alert", SetCommDataByAlert, {{0x03A0, 0x03AC}}},
        {"channels",
         SetCommDataByFrequency,
         {{0x0100, 0x0119},
          {0x0120, 0x0139},
          {0x0260, 0x029F},
          {0x02C0, 0x02DF},
          {0x0600, 0x09E7},
          {0x2000, 0x38FF}}},
        {"options", SetCommDataByOption, {{0x0210, 0x0215}, {0x0220, 0x0238}, {0x03E0, 0x03E6}}},
        {"5-Tone",
         SetCommDataBy5Tone,
         {{0x0320, 0x0333},
          {0x0360, 0x037F},
          {0x0390, 0x039C},
          {0x0500, 0x05FF},
          {0x0D00, 0x197F}}},
        {"2-Tone", SetCommDataBy2Tone, {{0x0300, 0x0317}, {0x0380, 0x0383}, {0x0B00, 0x0CFF}}},
        {"DTMF", SetCommDataByDTMF, {{0x02E0, 0x02FF}, {0x0340, 0x035C}, {0x0400, 0x04FF}}},
        {"book", SetCommDataByDTMFCommuBook, {{0x1980, 0x1BFF}, {0x1C00, 0x1FFF}}},
    };
    return owners;
}

bool Inside(const std::vector<Range>& areas, std::size_t addr) {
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
        for (uint8_t background : {uint8_t{0xA5}, uint8_t{0x5A}}) {
            ws->image.bytes.fill(background);
            ASSERT_TRUE(owner.encode(*ws)) << owner.name;
            for (std::size_t a = 0; a < kImageSize; ++a) {
                if (ws->image[a] == background) continue;
                ++touched;
                EXPECT_TRUE(Inside(owner.areas, a)) << owner.name << " wrote 0x" << std::hex << a;
            }
        }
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
    ws->working.channels[5].StepIndex = 256;
    FillCommData(ws->image);
    const CommData filled = ws->image;
    EXPECT_TRUE(
        BuildCommData(*ws).value_or("").starts_with("SetCommDataByFrequencyError: channel "));
    const CommData failed = ws->image;
    ws->image = filled;
    ASSERT_TRUE(SetCommDataByScan(*ws));
    ASSERT_TRUE(SetCommDataByAlert(*ws));
    const CommData settingsOnly = ws->image;
    for (const auto& owner : MemoryMap()) {
        std::string name = owner.name;
        if (name == "channels") continue;
        const bool before = name == "scan" || name == "alert";
        for (const auto& r : owner.areas)
            for (std::size_t a = r.from; a <= r.to; ++a)
                EXPECT_EQ(failed[a], before ? settingsOnly[a] : filled[a])
                    << name << " at 0x" << std::hex << a;
    }
}

}  // namespace
}  // namespace tevra
