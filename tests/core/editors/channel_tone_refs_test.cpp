/*
 * Checks that FixToneRefs moves each channel's 2-Tone or 5-Tone code onto an entry in use,
 * touching only the code that the channel's Signalling selects. It also checks that
 * FixAlertToneRef does the same for the alert ID code when that code is a 5-Tone one.
 * WithCodesInUse builds the tone tables each case starts from.
 */
#include "core/editors/channel_tone_refs.h"

#include <gtest/gtest.h>

#include "core/data/sections/channel.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// In each case a code in use stays, and any other code, out of range or negative included, becomes
// the lowest number in use, or 0 when none is.
struct ToneRefCase {
    std::vector<int> inUse;  // code numbers whose entries are in use
    int code;
    int fixed;
};

const ToneRefCase kCases[] = {
    {{3, 7}, 7, 7}, {{3, 7}, 5, 3}, {{3, 7}, 3, 3}, {{}, 5, 0},
    {{0}, 31, 0},   {{9}, 200, 9},  {{9}, -1, 9},
};

Configuration WithCodesInUse(const std::vector<int>& inUse) {
    Configuration conf;
    // Every entry starts empty, so only the listed numbers count as in use.
    for (auto& c : conf.radio.Tone2.Codes) c.Empty = 1;
    for (auto& c : conf.radio.Tone5.Codes) c.Empty = 1;
    for (int n : inUse) {
        const auto k = static_cast<std::size_t>(n);
        // A number past the end of the 2-Tone table is marked in the 5-Tone table alone, so the
        // 5-Tone table must hold every listed number.
        if (k < conf.radio.Tone2.Codes.size()) conf.radio.Tone2.Codes[k].Empty = 0;
        conf.radio.Tone5.Codes[k].Empty = 0;
    }
    return conf;
}

TEST(ToneRefs, ChannelCodesFollowTheCodesInUse) {
    for (const auto& tc : kCases) {
        auto conf = WithCodesInUse(tc.inUse);
        conf.radio.ChannelCount = 3;
        for (int i = 0; i < 3; ++i) {
            auto& c = conf.channels[static_cast<std::size_t>(i)];
            c = NewEmptyChannel(i + 1);
            c.Signalling = static_cast<int16_t>(i + 1);  // DTMF, 2-Tone, 5-Tone
            c.Tone2Code = c.Tone5Code = static_cast<int16_t>(tc.code);
        }
        FixToneRefs(conf);
        // The code field that the channel's Signalling does not select is left as it was.
        EXPECT_EQ(conf.channels[0].Tone2Code, tc.code);  // DTMF: untouched
        EXPECT_EQ(conf.channels[0].Tone5Code, tc.code);
        EXPECT_EQ(conf.channels[1].Tone2Code, tc.fixed) << tc.code;
        EXPECT_EQ(conf.channels[1].Tone5Code, tc.code);
        EXPECT_EQ(conf.channels[2].Tone5Code, tc.fixed) << tc.code;
        EXPECT_EQ(conf.channels[2].Tone2Code, tc.code);
    }
}

TEST(ToneRefs, TheAlertFiveToneCode) {
    auto conf = WithCodesInUse({40, 60});
    conf.radio.Alert.IdCodeType = 2;
    conf.radio.Alert.IdCode = 50;
    FixAlertToneRef(conf);
    // 50 is not in use, so it falls to 40, the lower of the two entries in use.
    EXPECT_EQ(conf.radio.Alert.IdCode, 40);
    conf.radio.Alert.IdCodeType = 1;  // a DTMF code is not a 5-Tone entry
    conf.radio.Alert.IdCode = 5;
    FixAlertToneRef(conf);
    EXPECT_EQ(conf.radio.Alert.IdCode, 5);
}

}  // namespace
}  // namespace tevra
