/*
 * Holds the shared setup for the editor rule tests. SetUp sets the band in the process state
 * before SetDefaultVFO reads that state, then stores the VFO as the first record. Add places later
 * records behind it in call order. Ctx bundles the state, paths and scripted prompt into the
 * FreCheckContext that the frequency checks take. EnglishWords supplies the column and list texts
 * that the channel text tests compare against.
 */
#pragma once
// A configuration of band 4 with a VFO and a few memory channels, and the
// list's words in English, for the editor rule tests.
#include <gtest/gtest.h>

#include "core/app/text_numbers.h"
#include "core/data/sections/band.h"
#include "core/data/sections/values.h"
#include "core/data/workspace.h"
#include "core/editors/channel_cells.h"
#include "core/editors/frequency_notices.h"
#include "core/scripted_prompt.h"

namespace tevra::testing {

inline ChannelListWords EnglishWords() {
    // Keys not listed come back as their decimal number, which is how untranslated titles such as
    // 1104 appear in the expected text.
    return ChannelListWordsFrom([](int key) -> std::string {
        switch (key) {
            case text::other::kRxFrequency:
                return "RX Frequency";
            case text::other::kTxFrequency:
                return "TX Frequency";
            case text::other::kName:
                return "Name";
            case text::other::kCtcssDcs:
                return "CTCSS/DCS";
            case text::other::kDecode:
                return "Decode";
            case text::other::kEncode:
                return "Encode";
            case text::other::kTxPower:
                return "TX Power";
            case text::other::kPowerHigh:
                return "High";
            case text::other::kPowerMiddle:
                return "Middle";
            case text::other::kPowerLow:
                return "Low";
            case text::other::kToneOff:
                return "Off";
            default:
                return std::to_string(key);
        }
    });
}

// Channel number -> a memory channel at `rx` (receive form) with a name.
inline UFreData MemoryChannel(int number, const char* rx, const char* name) {
    // FreTextToData turns the displayed frequency text into the stored form before it is set into
    // RxFre.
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
        // Records are placed at index ChannelCount in call order, not by channel number, so the
        // count must stay below the array's size.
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
