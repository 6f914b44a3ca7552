#pragma once
// A workspace in a temporary program folder, with helpers to make channels
// and fully populated configurations.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/data/files/config_file.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/workspace.h"
#include "core/io/byte_io.h"
#include "core/scripted_prompt.h"
#include "core/temp_dir.h"

namespace tevra::testing {

// A channel record built from its packed form: the number in the first field,
// the rest of the record derived from `seed`.
inline UFreData ChannelFromBytes(int16_t number, unsigned seed) {
    std::vector<uint8_t> bytes(kChannelRecordSize);
    std::mt19937 gen(seed);
    for (auto& b : bytes) b = static_cast<uint8_t>('0' + gen() % 10);
    bytes[0] = static_cast<uint8_t>(number & 0xFF);
    bytes[1] = static_cast<uint8_t>(number >> 8);
    ByteReader r(bytes);
    UFreData channel;
    Unpack(r, channel);
    return channel;
}

inline int16_t NumberOf(const UFreData& channel) {
    ByteWriter w;
    Pack(w, channel);
    ByteReader r(w.Data());
    return r.I16();
}

inline std::vector<uint8_t> Packed(const UFreData& channel) {
    ByteWriter w;
    Pack(w, channel);
    return w.Data();
}

// A RadioData with every byte of its packed form set from `seed`.
inline RadioData RadioFromBytes(unsigned seed, int16_t band, int16_t channelCount) {
    std::vector<uint8_t> bytes(kRadioDataPackedSize);
    std::mt19937 gen(seed);
    for (auto& b : bytes) b = static_cast<uint8_t>(gen());
    RadioData radio;
    UnpackRadioData(bytes, radio);
    radio.ModelCode = band;
    radio.ChannelCount = channelCount;
    return radio;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.paths = ProgramPaths::At(dir.Path());
        NewConfiguration(ws);
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    // Puts channels with these numbers into the working table.
    void SetWorkingChannels(const std::vector<int16_t>& numbers) {
        for (std::size_t k = 0; k < numbers.size(); ++k)
            ws.working.channels[k] = ChannelFromBytes(numbers[k], static_cast<unsigned>(k + 1));
        ws.working.radio.ChannelCount = static_cast<int16_t>(numbers.size());
    }

    TempDir dir;
    Workspace ws;
    ScriptedPrompt prompt;
};

}  // namespace tevra::testing
