/*
 * Tests pin the packed file form of the configuration. RadioData packs to 8596 bytes, with its
 * sections back to back after ModelCode and multi-byte fields low byte first. A channel record
 * packs to 108 bytes and a book entry to 14. The file also checks the fill pattern and bit helpers
 * of the image, that the build pass stops at the first failing step while the parse pass runs
 * every decoder, and what the copies between working and snapshot carry.
 */
#include "core/data/radio_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/comm_data.h"
#include "core/data/files/config_file.h"
#include "core/data/passes.h"
#include "core/data/sections/band.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

TEST(RadioDataPacked, SizesOfThePackedForms) {
    EXPECT_EQ(PackRadioData(RadioData{}).size(), 8596u);
    EXPECT_EQ(kRadioDataPackedSize, 8596u);
    ByteWriter channel;
    Pack(channel, UFreData{});
    EXPECT_EQ(channel.Size(), 108u);
    EXPECT_EQ(kChannelRecordSize, 108u);
    ByteWriter book;
    Pack(book, BookData{});
    EXPECT_EQ(book.Size(), 14u);
}

// Each field is located by packing a record where only it differs.
TEST(RadioDataPacked, FieldOffsets) {
    RadioData d;
    // Each field gets bytes that appear nowhere else, so both its place and its byte order show:
    // 0x0102 packs as 02 01.
    d.ModelCode = 0x0102;
    d.ChannelCount = 0x0304;
    d.OptionTail = {0xA1, 0xA2, 0xA3};
    d.Carried1 = 0x11223344;
    d.Carried2 = 0x55667788;
    auto bytes = PackRadioData(d);
    struct Field {
        std::size_t offset;
        std::vector<uint8_t> expected;
    };
    // ChannelCount at 6791 follows the last section, as the next test sums. OptionTail at 8585,
    // Carried1 at 8588 and Carried2 at 8592 end exactly at 8596.
    const Field fields[] = {{0, {0x02, 0x01}},
                            {6791, {0x04, 0x03}},
                            {8585, {0xA1, 0xA2, 0xA3}},
                            {8588, {0x44, 0x33, 0x22, 0x11}},
                            {8592, {0x88, 0x77, 0x66, 0x55}}};
    for (const auto& f : fields)
        for (std::size_t i = 0; i < f.expected.size(); ++i)
            EXPECT_EQ(bytes[f.offset + i], f.expected[i]) << "offset " << f.offset + i;
}

TEST(RadioDataPacked, SectionSizesAreThoseOfTheFileForm) {
    EXPECT_EQ(DTMFData::kPackedSize, 527u);
    EXPECT_EQ(Tone2Data::kPackedSize, 568u);
    EXPECT_EQ(Tone5Data::kPackedSize, 5607u);
    EXPECT_EQ(OptionData::kPackedSize, 61u);
    EXPECT_EQ(ScanData::kPackedSize, 14u);
    EXPECT_EQ(AlertData::kPackedSize, 12u);
    EXPECT_EQ(UFreData::kPackedSize, 108u);
    EXPECT_EQ(BookData::kPackedSize, 14u);
}

TEST(RadioDataPacked, SectionOffsetsFromTheirSizes) {
    // The packed form is the sections back to back after ModelCode.
    const std::size_t sizes[] = {2, 527, 568, 5607, 61, 14, 12};
    // Each offset is the sum of the sizes before it, for example 2 + 527 = 529 and 529 + 568 =
    // 1097. The last one, 6791, is where ChannelCount sits.
    const std::size_t offsets[] = {0, 2, 529, 1097, 6704, 6765, 6779, 6791};
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(at, offsets[i]);
        at += sizes[i];
    }
    EXPECT_EQ(at, offsets[7]);
}

TEST(RadioDataPacked, RoundTripAndShortInput) {
    RadioData d;
    d.ModelCode = 7;
    d.ChannelCount = 12;
    d.OptionTail = {1, 2, 3};
    auto bytes = PackRadioData(d);
    RadioData back;
    ASSERT_TRUE(UnpackRadioData(bytes, back));
    EXPECT_EQ(PackRadioData(back), bytes);
    RadioData untouched;
    untouched.ModelCode = 99;
    // One byte short makes unpacking fail, and ModelCode, the first field, keeps 99.
    bytes.pop_back();
    EXPECT_FALSE(UnpackRadioData(bytes, untouched));
    EXPECT_EQ(untouched.ModelCode, 99);
}

TEST(CommDataFill, Pattern) {
    CommData image;
    for (std::size_t a = 0; a < 16; ++a) image[a] = static_cast<uint8_t>(0xA0 + a);
    image[0x3FFF] = 0x77;
    FillCommData(image);
    // The sampled addresses check the edges of the 0xFF ranges 0x0100 to 0x01FF, 0x0380 to 0x039F
    // and 0x03F0 to 0x03FF. Every other sampled byte, including 0x3FFF set to 0x77 above, must
    // become 0x00.
    for (std::size_t a : {0x0100, 0x01FF, 0x0380, 0x039F, 0x03F0, 0x03FF})
        EXPECT_EQ(image[a], 0xFF) << std::hex << a;
    for (std::size_t a : {0x0010, 0x00FF, 0x0200, 0x037F, 0x03A0, 0x03EF, 0x0400, 0x3FFF})
        EXPECT_EQ(image[a], 0x00) << std::hex << a;
    // The first 16 bytes, the test record, survive the fill.
    for (std::size_t a = 0; a < 16; ++a) EXPECT_EQ(image[a], 0xA0 + a);
}

TEST(CommDataBits, BitmapHelpers) {
    CommData image;
    image.Fill(0x100, 0x119, 0xFF);
    // Bit 9 lives in byte 0x100 + 9 / 8 = 0x101 at bit 9 % 8 = 1, so clearing it turns 0xFF into
    // 0xFD. Bits count from the low bit of each byte.
    image.SetBit(0x100, 9, false);
    EXPECT_EQ(image[0x101], 0xFD);
    EXPECT_FALSE(image.Bit(0x100, 9));
    EXPECT_TRUE(image.Bit(0x100, 8));
}

// The stub encoders and decoders record their calls here in order, and each test clears it first.
std::vector<std::string> calls;
EncodeResult EncodeA(Workspace&) {
    return calls.push_back("A"), std::nullopt;
}
EncodeResult EncodeFails(Workspace&) {
    calls.push_back("F");
    // The build joins the step's error name and these four parts as "FError: code 3: Tone1 9999
    // has no divisor".
    return EncodeStop{"code 3", "Tone1", "9999", "has no divisor"};
}
EncodeResult EncodeB(Workspace&) {
    return calls.push_back("B"), std::nullopt;
}
void DecodeA(Workspace&) {
    calls.push_back("a");
}
void DecodeB(Workspace&) {
    calls.push_back("b");
}

TEST(Passes, BuildRunsInOrderAndStopsAtTheFirstFailure) {
    Workspace ws;
    calls.clear();
    const EncodeStep ok[] = {{"AError", EncodeA}, {"BError", EncodeB}};
    EXPECT_EQ(BuildCommData(ws, ok), std::nullopt);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    calls.clear();
    const EncodeStep failing[] = {
        {"AError", EncodeA}, {"FError", EncodeFails}, {"BError", EncodeB}};
    EXPECT_EQ(BuildCommData(ws, failing), "FError: code 3: Tone1 9999 has no divisor");
    // B never runs once F has stopped the build.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "F"}));
}

TEST(Passes, ParseRunsEveryDecoderInOrder) {
    Workspace ws;
    calls.clear();
    const DecodeStep steps[] = {DecodeA, DecodeB};
    ParseCommData(ws, steps);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST(Copies, WorkingToSnapshotAndBackKeepsBand) {
    Workspace ws;
    ws.state.BandCode = 4;
    ws.working.radio.ChannelCount = 2;
    ws.working.channels[1].ChNum = 0x42;
    ws.working.channels[5].ChNum = 0x55;
    // The snapshot takes its ModelCode from the band code 4. Channels are copied only up to
    // ChannelCount 2, so slot 5 stays 0.
    CopyWorkingToSnapshot(ws);
    EXPECT_EQ(ws.snapshot.radio.ModelCode, 4);
    EXPECT_EQ(ws.snapshot.channels[1].ChNum, 0x42);
    EXPECT_EQ(ws.snapshot.channels[5].ChNum, 0);  // beyond ChannelCount
    auto before = ws.working.radio;
    CopySnapshotToWorking(ws);
    EXPECT_EQ(ws.working.radio, before);
    EXPECT_EQ(ws.state.BandCode, 4);
}

// The round trip keeps the band's text and limits and the channels in use,
// for listed codes, codes sharing a string and a code outside the table.
TEST(Copies, RoundTripKeepsBandTextLimitsAndChannels) {
    // Each band code runs through a full copy to the snapshot and back. The band's text and limits
    // in the process state must come out equal.
    for (int code : {0x02, 0x16, 0x25, 0x30, 0x08}) {
        auto ws = std::make_unique<Workspace>();
        SetBandCode(ws->state, code);
        ws->working.radio.ChannelCount = 2;
        ws->working.channels[0] = NewEmptyChannel(7);
        SetDefaultVFO(ws->working.channels[1], ws->state);
        const ProcessState state = ws->state;
        const Configuration working = ws->working;
        CopyWorkingToSnapshot(*ws);
        CopySnapshotToWorking(*ws);
        EXPECT_EQ(ws->state.BandCode, state.BandCode) << code;
        EXPECT_EQ(ws->state.BandText, state.BandText) << code;
        EXPECT_EQ(ws->state.RxLow, state.RxLow) << code;
        EXPECT_EQ(ws->state.RxHigh, state.RxHigh) << code;
        EXPECT_EQ(ws->state.TxLow, state.TxLow) << code;
        EXPECT_EQ(ws->state.TxHigh, state.TxHigh) << code;
        EXPECT_EQ(ws->working.radio.ModelCode, code);
        EXPECT_EQ(ws->working.channels, working.channels) << code;
    }
}

TEST(Copies, TestRecordTravelsOnlyInFactoryMode) {
    Workspace ws;
    ws.working.test[3] = 9;
    // Outside factory mode the test record does not reach the snapshot. Once factory mode is set,
    // the same copy carries byte 3.
    CopyWorkingToSnapshot(ws);
    EXPECT_EQ(ws.snapshot.test[3], 0);
    ws.state.FactoryMode = true;
    CopyWorkingToSnapshot(ws);
    EXPECT_EQ(ws.snapshot.test[3], 9);
}

}  // namespace
}  // namespace tevra
