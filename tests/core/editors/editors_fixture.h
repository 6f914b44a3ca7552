#pragma once
// A configuration of band 4 with a VFO and a few memory channels, and the
// list's words in English, for the editor rule tests.
#include <gtest/gtest.h>

#include "core/scripted_prompt.h"
#include "data/sections/band.h"
#include "data/sections/values.h"
#include "data/workspace.h"
#include "editors/channel_cells.h"

namespace tevra::testing {

inline ChannelListWords EnglishWords() {
    return ChannelListWordsFrom([](int key) -> std::string {
        switch (key) {
            case 1101:
                return "RX Frequency";
            case 1140:
                return "TX Frequency";
            case 1103:
                return "Name";
            case 1107:
                return "CTCSS/DCS";
            case 1112:
                return "Decode";
            case 1113:
                return "Encode";
            case 1109:
                return "TX Power";
            case 1204:
                return "High";
            case 1221:
                return "Middle";
            case 1205:
                return "Low";
            case 1206:
                return "Off";
            default:
                return std::to_string(key);
        }
    });
}

// Channel number -> a memory channel at `rx` (receive form) with a name.
inline UFreData MemoryChannel(int number, const char* rx, const char* name) {
    UFreData c = NewEmptyChannel(number);
    c.InUse = 1;
    c.RxFre.Set(FreTextToData(rx));
    c.ChName.Set(name);
    return c;
}

class EditorsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetBandCode(state, 4);
        UFreData vfo;
        SetDefaultVFO(vfo, state);
        Add(vfo);
    }
    void Add(const UFreData& c) {
        conf.channels[static_cast<std::size_t>(conf.radio.ChannelCount)] = c;
        ++conf.radio.ChannelCount;
    }
    FreCheckContext Ctx() { return {state, paths, prompt}; }

    ProcessState state;
    ProgramPaths paths = ProgramPaths::At("/nonexistent-tevra-folder");
    ScriptedPrompt prompt;
    Configuration conf;
    ChannelListWords words = EnglishWords();
};

}  // namespace tevra::testing
