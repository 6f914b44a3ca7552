/*
 * Exercises the channel codec against a memory image. SetCommDataByFrequency writes the working
 * channel list into the in-use and scan-skip bitmaps from 0x100, a 32-byte block per channel
 * (channel 1 at 0x2000, the VFO at 0x2C0) and five PTT ID bytes per channel from 0x600.
 * SetFrequencyByCommData reads them back into a list sorted by channel number. The ChannelImage
 * fixture sets band code 4 and a filled image, loads lists through Use and round-trips single
 * channels. Table-driven tests check that each field owns its bits and that an out-of-range value
 * stops the build at that channel; randomised tests round-trip every channel number and decode
 * arbitrary bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/data/comm_data.h"
#include "core/data/passes.h"
#include "core/data/sections/band.h"
#include "core/data/sections/channel.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

UFreData Channel(int n, const char* rx = "014500000") {
    auto c = NewEmptyChannel(n);
    c.InUse = 1;
    c.ScanSkip = 1;
    c.RxFre.Set(rx);
    return c;
}

class ChannelImage : public ::testing::Test {
protected:
    ChannelImage() {
        // Band code 4 gives the 144 to 145.99750 MHz limits held in ws.state, which SetDefaultVFO
        // reads.
        SetBandCode(ws.state, 4);
        FillCommData(ws.image);
    }
    void Use(std::initializer_list<UFreData> channels) {
        // Channels go in from index 0 in the given order and ChannelCount counts them; later table
        // entries are left as they were.
        ws.working.radio.ChannelCount = 0;
        for (const auto& c : channels)
            ws.working.channels[static_cast<std::size_t>(ws.working.radio.ChannelCount++)] = c;
    }
    std::vector<uint8_t> Bytes(std::size_t from, std::size_t n) const {
        return {ws.image.bytes.begin() + static_cast<long>(from),
                ws.image.bytes.begin() + static_cast<long>(from + n)};
    }
    bool AllFF(std::size_t from, std::size_t to) const {
        return std::all_of(ws.image.bytes.begin() + static_cast<long>(from),
                           ws.image.bytes.begin() + static_cast<long>(to + 1),
                           [](uint8_t b) { return b == 0xFF; });
    }
    // Encodes, clears the working table and decodes again.
    UFreData RoundTrip(const UFreData& c) {
        Use({c});
        EXPECT_EQ(SetCommDataByFrequency(ws), std::nullopt);
        // Clearing the table means the decoded fields come from the image, apart from those the
        // decoder takes from the entry already at that index.
        ws.working.channels.fill(UFreData{});
        SetFrequencyByCommData(ws);
        // The unwritten VFO block holds zeros, which read as a VFO at 0 MHz.
        EXPECT_EQ(ws.working.radio.ChannelCount, c.ChNum == kChannelVFO ? 1 : 2);
        // Index 0 holds the channel, since the VFO sorts after every memory channel.
        return ws.working.channels[0];
    }
    Workspace ws;
};

TEST_F(ChannelImage, OnlyTheVfo) {
    UFreData vfo;
    SetDefaultVFO(vfo, ws.state);
    Use({vfo});
    auto before = ws.image;
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // With no memory channel, every in-use and scan-skip bit stays set.
    EXPECT_TRUE(AllFF(0x100, 0x139));
    for (std::size_t a = 0; a < kImageSize; ++a) {
        // Only the VFO block may change, and only its first 31 bytes.
        if (a >= 0x2C0 && a <= 0x2DE) continue;
        EXPECT_EQ(ws.image[a], before[a]) << std::hex << a;
    }
    // The first eight of the nine frequency digits are packed two per byte; the 10 Hz digit is not
    // stored.
    EXPECT_EQ(Bytes(0x2C0, 4), (std::vector<uint8_t>{0x01, 0x45, 0x00, 0x00}));
    EXPECT_EQ(ws.image[0x2CC], 20);
    EXPECT_EQ(ws.image[0x2DF], 0x00);  // byte 31 is not written
}

TEST_F(ChannelImage, FirstMemoryChannel) {
    auto c = Channel(1);
    c.ScanSkip = 0;
    c.PttIdCode.Set("1A2F3");
    Use({c});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // Bit n-1 of each bitmap belongs to channel n, and a cleared bit means in use or, in the map
    // at 0x120, scanned.
    EXPECT_EQ(ws.image[0x100], 0xFE);
    EXPECT_EQ(ws.image[0x120], 0xFE);
    EXPECT_EQ(Bytes(0x2000, 4), (std::vector<uint8_t>{0x01, 0x45, 0x00, 0x00}));
    // Each PTT ID character is stored as the value of its hex digit, one per byte: "1A2F3" gives
    // 1, 10, 2, 15, 3.
    EXPECT_EQ(Bytes(0x600, 5), (std::vector<uint8_t>{1, 10, 2, 15, 3}));
}

TEST_F(ChannelImage, PaAndPb) {
    // Channels 201 and 202 use bits 0 and 1 of byte 25 in each bitmap.
    Use({Channel(201, "014600000"), Channel(202, "014700000")});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    EXPECT_EQ(ws.image[0x119], 0xFC);
    EXPECT_EQ(ws.image[0x139], 0xFF);  // both skip scanning
    // Their blocks lie at 0x280 and 0x260, outside the table from 0x2000; byte 1 holds the second
    // pair of frequency digits.
    EXPECT_EQ(ws.image[0x281], 0x46);
    EXPECT_EQ(ws.image[0x261], 0x47);
    // The PTT ID area holds 200 five-byte slots, 0x600 to 0x9E7, with none for channels above 200,
    // so it stays zero.
    EXPECT_TRUE(std::all_of(ws.image.bytes.begin() + 0x600, ws.image.bytes.begin() + 0x9E8,
                            [](uint8_t b) { return b == 0; }));
}

TEST_F(ChannelImage, DcsCodeNumberAboveEightBits) {
    auto c = Channel(3);
    c.RxDcs = 492;  // code 754
    c.TxDcs = 19;
    Use({c});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // 492 is 0x1EC: the low eight bits go in byte 15 and bit 8 in bit 0x20 of byte 10, while
    // transmit code 19 leaves bit 0x20 of byte 9 clear.
    EXPECT_EQ(ws.image[0x2040 + 15], 0xEC);
    EXPECT_EQ(ws.image[0x2040 + 10] & 0x20, 0x20);
    EXPECT_EQ(ws.image[0x2040 + 9] & 0x20, 0x00);
    auto back = RoundTrip(c);
    EXPECT_EQ(back.RxDcs, 492);
    // Decoding sets the high flag from that bit.
    EXPECT_EQ(back.RxDcsHigh, 1);
    EXPECT_EQ(back.TxDcs, 19);
    EXPECT_EQ(back.TxDcsHigh, 0);
}

TEST_F(ChannelImage, OffsetDirectionCoding) {
    // Directions 0, 1 and 2 are written as 0, 2 and 3 in the low two bits of byte 10.
    const std::pair<int, int> written[] = {{0, 0}, {1, 2}, {2, 3}};
    for (auto [dir, bits] : written) {
        auto c = Channel(1);
        c.OffsetDir = static_cast<int16_t>(dir);
        Use({c});
        ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
        EXPECT_EQ(ws.image[0x200A] & 3, bits);
        EXPECT_EQ(RoundTrip(c).OffsetDir, dir);
    }
    // Reading also maps bits 1 to direction 0, and power bits of 3 read as power 2, so no decoded
    // value is out of range.
    const std::pair<int, int> read[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
    for (auto [bits, dir] : read) {
        Use({Channel(1)});
        ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
        ws.image[0x200A] = static_cast<uint8_t>(bits | 0x0C);  // and power bits 3
        SetFrequencyByCommData(ws);
        EXPECT_EQ(ws.working.channels[0].OffsetDir, dir);
        EXPECT_EQ(ws.working.channels[0].TxPower, 2);
    }
}

TEST_F(ChannelImage, Names) {
    auto c = Channel(1);
    c.ChName.Set("AB");
    Use({c});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // The seven name bytes start at block byte 19 and are padded with spaces.
    EXPECT_EQ(Bytes(0x2013, 7), (std::vector<uint8_t>{0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20}));
    EXPECT_EQ(RoundTrip(c).ChName.Value(), "AB");
    c.ChName.Set("");
    Use({c});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // An empty name is written as zeros rather than spaces.
    EXPECT_EQ(Bytes(0x2013, 7), std::vector<uint8_t>(7, 0));
    const uint8_t nulPadded[] = {0x41, 0x42, 0, 0, 0, 0, 0};
    // NUL padding also reads back as "AB".
    std::copy(std::begin(nulPadded), std::end(nulPadded), ws.image.bytes.begin() + 0x2013);
    SetFrequencyByCommData(ws);
    EXPECT_EQ(ws.working.channels[0].ChName.Value(), "AB");
    ws.image.Fill(0x2013, 0x2019, 0);
    SetFrequencyByCommData(ws);
    EXPECT_EQ(ws.working.channels[0].ChName.Value(), "");
    EXPECT_EQ(ws.working.channels[0].ChName.bytes[0], '\0');
    c.ChName.Set("1234567");
    // A full seven-character name round-trips without a terminator.
    EXPECT_EQ(RoundTrip(c).ChName.Value(), "1234567");
}

TEST_F(ChannelImage, PttIdIsPaddedWithZeros) {
    auto c = Channel(1);
    c.PttIdCode.Set("12");
    Use({c});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    EXPECT_EQ(Bytes(0x600, 5), (std::vector<uint8_t>{1, 2, 0, 0, 0}));
    // The zeros written as padding read back as digit 0, so "12" returns as "12000".
    EXPECT_EQ(RoundTrip(c).PttIdCode.Value(), "12000");
    ws.image[0x602] = 0x3C;  // not one hexadecimal digit: cleared, read as 0
    ws.image[0x603] = 0x0B;
    SetFrequencyByCommData(ws);
    EXPECT_EQ(ws.working.channels[0].PttIdCode.Value(), "120B0");
    // The decoder also clears the bad byte in the image itself.
    EXPECT_EQ(ws.image[0x602], 0);
}

TEST_F(ChannelImage, TheVfoFlagsAreNotWritten) {
    UFreData vfo;
    SetDefaultVFO(vfo, ws.state);
    vfo.ScanSkip = 5;  // inherited from whatever the entry held
    Use({vfo});
    EXPECT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // The build succeeds and leaves both bitmaps untouched, so the out-of-range VFO flag is never
    // checked.
    EXPECT_TRUE(AllFF(0x100, 0x139));
}

TEST_F(ChannelImage, DeletedVfoWritesNoVfoBlock) {
    // A list with no VFO entry leaves the VFO block as it was.
    Use({Channel(2)});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    EXPECT_EQ(Bytes(0x2C0, 32), std::vector<uint8_t>(32, 0));
}

TEST_F(ChannelImage, OffsetIsPairedAsStored) {
    auto c = Channel(1);
    c.OffsetFre.Set("000060000");
    Use({c});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // The offset is packed like the receive frequency: "000060000" gives 00 00 60 00.
    EXPECT_EQ(Bytes(0x2004, 4), (std::vector<uint8_t>{0x00, 0x00, 0x60, 0x00}));
    ws.image.Fill(0x2004, 0x2007, 0xFF);
    SetFrequencyByCommData(ws);
    // An erased offset reads as nine zeros.
    EXPECT_EQ(ws.working.channels[0].OffsetFre.Raw(), "000000000");
}

TEST_F(ChannelImage, ChannelsWithoutADecimalReceiveFrequencyAreDropped) {
    Use({Channel(1), Channel(2), Channel(3)});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // Channel 2's first frequency byte gets a non-decimal nibble, so its receive frequency is not
    // a decimal number.
    ws.image[0x2020] = 0x0A;
    ws.image.SetBit(0x100, 2, true);  // channel 3 marked empty
    SetFrequencyByCommData(ws);
    ASSERT_EQ(ws.working.radio.ChannelCount, 2);
    EXPECT_EQ(ws.working.channels[0].ChNum, 1);
    EXPECT_EQ(ws.working.channels[1].ChNum, kChannelVFO);  // never empty by the bitmap
}

// One field at the top of its range and the byte of the block that holds it
// alone; every other field 0.
struct PlacedField {
    const char* what;
    void (*set)(UFreData&);
    std::size_t byte;
    uint8_t value;
};

// Byte numbers are offsets within the block; checking starts at 0x2008 because bytes 0 to 7 hold
// the receive and offset frequencies.
const PlacedField kPlacedFields[] = {
    {"step", [](UFreData& c) { c.StepIndex = 255; }, 8, 0xFF},
    {"transmit inhibit", [](UFreData& c) { c.TxInhibit = 1; }, 9, 0x01},
    {"reverse", [](UFreData& c) { c.Reverse = 1; }, 9, 0x02},
    {"bandwidth", [](UFreData& c) { c.BandWidth = 3; }, 9, 0x0C},
    {"transmit DCS inverted", [](UFreData& c) { c.TxDcsInvert = 1; }, 9, 0x10},
    {"transmit DCS bit 8",
     [](UFreData& c) {
         // Code 256 has only bit 8 set, so the flag bit is the only mark it leaves in the checked
         // bytes.
         c.TxDcs = 256;
         c.TxDcsHigh = 1;
     },
     9, 0x20},
    {"PTT ID decode", [](UFreData& c) { c.PttIdDecode = 1; }, 9, 0x40},
    {"offset plus", [](UFreData& c) { c.OffsetDir = 2; }, 10, 0x03},
    {"offset minus", [](UFreData& c) { c.OffsetDir = 1; }, 10, 0x02},
    {"power", [](UFreData& c) { c.TxPower = 2; }, 10, 0x08},
    {"receive DCS inverted", [](UFreData& c) { c.RxDcsInvert = 1; }, 10, 0x10},
    {"receive DCS bit 8",
     [](UFreData& c) {
         c.RxDcs = 256;
         c.RxDcsHigh = 1;
     },
     10, 0x20},
    {"compander", [](UFreData& c) { c.Compander = 1; }, 10, 0x40},
    {"talk around", [](UFreData& c) { c.TalkAround = 1; }, 10, 0x80},
    {"transmit tone type", [](UFreData& c) { c.TxToneType = 3; }, 11, 0x03},
    {"receive tone type", [](UFreData& c) { c.RxToneType = 3; }, 11, 0x0C},
    {"DTMF code", [](UFreData& c) { c.DTMFCode = 15; }, 11, 0xF0},
    {"transmit CTCSS", [](UFreData& c) { c.TxCtcss = 255; }, 12, 0xFF},
    {"receive CTCSS", [](UFreData& c) { c.RxCtcss = 255; }, 13, 0xFF},
    {"transmit DCS", [](UFreData& c) { c.TxDcs = 255; }, 14, 0xFF},
    {"receive DCS", [](UFreData& c) { c.RxDcs = 255; }, 15, 0xFF},
    {"signalling", [](UFreData& c) { c.Signalling = 255; }, 16, 0xFF},
    {"2-Tone code", [](UFreData& c) { c.Tone2Code = 255; }, 17, 0xFF},
    {"5-Tone code", [](UFreData& c) { c.Tone5Code = 255; }, 18, 0xFF},
    {"busy lock", [](UFreData& c) { c.BusyLock = 255; }, 26, 0xFF},
    {"byte 27", [](UFreData& c) { c.Byte27 = 255; }, 27, 0xFF},
    {"DTMF PTT ID", [](UFreData& c) { c.DTMFPttId = 15; }, 28, 0x0F},
    {"5-Tone PTT ID", [](UFreData& c) { c.Tone5PttId = 15; }, 28, 0xF0},
    {"squelch mode", [](UFreData& c) { c.SqlMode = 255; }, 29, 0xFF},
    {"scrambler", [](UFreData& c) { c.Scrambler = 255; }, 30, 0xFF},
};

TEST_F(ChannelImage, EachFieldHasItsOwnBits) {
    // The baseline is what a plain channel decodes to, so each case expects it with one field
    // changed.
    const UFreData zero = RoundTrip(Channel(1));
    for (const auto& placed : kPlacedFields) {
        auto c = Channel(1);
        placed.set(c);
        Use({c});
        // Refilling the image for each case keeps bytes from the previous case out of the
        // comparison.
        FillCommData(ws.image);
        ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt) << placed.what;
        // Bytes 8 to 30 of the block: the field's byte carries its value and every other byte is
        // zero, the empty name's bytes included.
        std::vector<uint8_t> expected(23, 0);
        expected[placed.byte - 8] = placed.value;
        EXPECT_EQ(Bytes(0x2008, 23), expected) << placed.what;
        auto back = zero;
        placed.set(back);
        EXPECT_EQ(RoundTrip(c), back) << placed.what;
    }
}

struct BadField {
    const char* what;
    void (*spoil)(UFreData&);
};

// Each case is one value just outside what the encoder accepts, or text that is not valid digits.
const BadField kBadFields[] = {
    {"channel number 0", [](UFreData& c) { c.ChNum = 0; }},
    {"channel number 204", [](UFreData& c) { c.ChNum = 204; }},
    {"step 256", [](UFreData& c) { c.StepIndex = 256; }},
    {"step -1", [](UFreData& c) { c.StepIndex = -1; }},
    {"bandwidth 4", [](UFreData& c) { c.BandWidth = 4; }},
    {"offset direction 3", [](UFreData& c) { c.OffsetDir = 3; }},
    {"power 4", [](UFreData& c) { c.TxPower = 4; }},
    {"DTMF code 16", [](UFreData& c) { c.DTMFCode = 16; }},
    {"DCS 512", [](UFreData& c) { c.TxDcs = 512; }},
    {"DCS -1", [](UFreData& c) { c.RxDcs = -1; }},
    {"flag 2", [](UFreData& c) { c.TxInhibit = 2; }},
    {"in use 2", [](UFreData& c) { c.InUse = 2; }},
    {"CTCSS 300", [](UFreData& c) { c.RxCtcss = 300; }},
    {"PTT ID mode 16", [](UFreData& c) { c.Tone5PttId = 16; }},
    {"receive text", [](UFreData& c) { c.RxFre.Set("01G500000"); }},
    {"offset of spaces", [](UFreData& c) { c.OffsetFre.Set(""); }},
    {"PTT ID letter", [](UFreData& c) { c.PttIdCode.Set("12G"); }},
};

TEST_F(ChannelImage, AValueThatDoesNotFitFailsAndKeepsWhatWasWritten) {
    for (const auto& bad : kBadFields) {
        FillCommData(ws.image);
        // Channel 9's block is filled with 0xA5 to show that a failing channel is not written at
        // all.
        ws.image.Fill(0x2100, 0x211F, 0xA5);
        auto spoilt = Channel(9);
        bad.spoil(spoilt);
        // The spoilt channel sits between two good ones, so the test shows where the build stops.
        Use({Channel(1), spoilt, Channel(2)});
        auto stop = SetCommDataByFrequency(ws);
        ASSERT_NE(stop, std::nullopt) << bad.what;
        // A channel is named as the list names it; a number outside the list is the value.
        const bool listed = spoilt.ChNum >= 1 && spoilt.ChNum <= 203;
        EXPECT_EQ(stop->place, listed ? "channel 8" : "") << bad.what;
        EXPECT_EQ(ws.image[0x100], 0xFE) << bad.what;  // 1 written, 2 never reached
        EXPECT_EQ(ws.image[0x2000], 0x01) << bad.what;
        EXPECT_EQ(Bytes(0x2100, 32), std::vector<uint8_t>(32, 0xA5)) << bad.what;  // 9 untouched
    }
}

TEST_F(ChannelImage, RegisteredInTheBuildPass) {
    // The build step must carry this failure text, and decoding the frequencies must be the first
    // parse step.
    auto steps = BuildSteps();
    auto it = std::find_if(steps.begin(), steps.end(),
                           [](const EncodeStep& s) { return s.encode == SetCommDataByFrequency; });
    ASSERT_NE(it, steps.end());
    EXPECT_STREQ(it->failureText, "SetCommDataByFrequencyError");
    auto parse = ParseSteps();
    ASSERT_FALSE(parse.empty());
    EXPECT_EQ(parse[0], SetFrequencyByCommData);
}

// Every channel number with a spread of values in every field the image carries.
UFreData Spread(int n, std::mt19937& gen) {
    // pick(k) draws from 0 to k-1, the range each field is given here.
    auto pick = [&](int below) {
        return static_cast<int16_t>(gen() % static_cast<unsigned>(below));
    };
    auto c = NewEmptyChannel(n);
    c.InUse = 1;
    c.ScanSkip = pick(2);
    // Several frequencies have a nonzero 10 Hz digit, which is not stored, so the round trip needs
    // the decoder to rebuild it.
    static const char* const kRx[] = {"014500625", "014501000", "014500833", "014501666",
                                      "043000000", "002600000", "051199500", "014512875"};
    c.RxFre.Set(kRx[gen() % std::size(kRx)]);
    c.OffsetFre.Set(kRx[gen() % std::size(kRx)]);
    // Names include empty, full-width, non-ASCII and space-holding text.
    static const char* const kNames[] = {"", "A", "CH 1", "1234567", "\x80\xFF", "x y"};
    c.ChName.Set(kNames[gen() % std::size(kNames)]);
    c.StepIndex = pick(256);
    c.TxInhibit = pick(2);
    c.Reverse = pick(2);
    c.BandWidth = pick(4);
    c.TxDcsInvert = pick(2);
    c.PttIdDecode = pick(2);
    c.OffsetDir = pick(3);
    c.TxPower = pick(3);
    c.RxDcsInvert = pick(2);
    c.Compander = pick(2);
    c.TalkAround = pick(2);
    c.TxToneType = pick(4);
    c.RxToneType = pick(4);
    c.DTMFCode = pick(16);
    c.TxCtcss = pick(256);
    c.RxCtcss = pick(256);
    c.TxDcs = pick(512);
    c.RxDcs = pick(512);
    // The high flag is bit 8 of the code: 300 gives 1.
    c.TxDcsHigh = static_cast<int16_t>(c.TxDcs >> 8);
    c.RxDcsHigh = static_cast<int16_t>(c.RxDcs >> 8);
    c.Signalling = pick(256);
    c.Tone2Code = pick(256);
    c.Tone5Code = pick(256);
    c.BusyLock = pick(256);
    c.Byte27 = pick(256);
    c.DTMFPttId = pick(16);
    c.Tone5PttId = pick(16);
    c.SqlMode = pick(256);
    c.Scrambler = pick(256);
    static const char* const kIds[] = {"00000", "12", "ABCDE", "fedcb", "9F0A1"};
    // Only channels up to 200 have a PTT ID slot.
    if (n <= 200) c.PttIdCode.Set(kIds[gen() % std::size(kIds)]);
    return c;
}

// What the decoder gives back: the 10 Hz digit rebuilt, names ended by NUL,
// PTT IDs in upper case and padded, the VFO's scan-skip flag not carried.
UFreData AsDecoded(UFreData c) {
    auto name = c.ChName.Value();
    // A name shorter than seven characters decodes with a NUL after it; PTT IDs return upper-cased
    // and padded, so "fedcb" becomes "FEDCB" and "12" becomes "12000".
    c.ChName.Set(name.size() < 7 ? name + '\0' : name);
    auto id = c.PttIdCode.Value();
    for (auto& ch : id) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    id.resize(5, '0');
    c.PttIdCode.Set(id);
    return c;
}

TEST_F(ChannelImage, EveryChannelNumberRoundTrips) {
    std::mt19937 gen(2024);
    for (int round = 0; round < 4; ++round) {
        ws.working.radio.ChannelCount = 203;
        // Channels are stored in descending order, so the encoder gets an unsorted list; the
        // decoder must return channel n at index n-1.
        for (int n = 1; n <= 203; ++n)
            ws.working.channels[static_cast<std::size_t>(203 - n)] = Spread(n, gen);
        auto encoded = ws.working;
        FillCommData(ws.image);
        ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
        SetFrequencyByCommData(ws);
        ASSERT_EQ(ws.working.radio.ChannelCount, 203);
        for (int n = 1; n <= 203; ++n) {
            const auto& back = ws.working.channels[static_cast<std::size_t>(n - 1)];
            auto expected = AsDecoded(*FindChannel(encoded, n));
            // Channel 203 is treated as the VFO, whose scan-skip flag is not carried, and channels
            // 201 to 203 have no PTT ID slot.
            if (n == 203) expected.ScanSkip = back.ScanSkip;
            if (n > 200) expected.PttIdCode = back.PttIdCode;
            expected.AuxMode = back.AuxMode;  // not in the image: inherited
            expected.ExtraDisplay = back.ExtraDisplay;
            EXPECT_EQ(back, expected) << "channel " << n;
        }
    }
}

TEST_F(ChannelImage, FieldsNotInTheImageComeFromTheEntryAtTheSameIndex) {
    auto c = Channel(5);
    Use({c});
    ASSERT_EQ(SetCommDataByFrequency(ws), std::nullopt);
    // These values are set after encoding, in the entry the decoder then fills.
    ws.working.channels[0].AuxMode = 1;
    ws.working.channels[0].ExtraDisplay = 7;
    SetFrequencyByCommData(ws);
    EXPECT_EQ(ws.working.channels[0].AuxMode, 1);
    EXPECT_EQ(ws.working.channels[0].ExtraDisplay, 7);
}

TEST_F(ChannelImage, AnyImageBytesDecodeSafely) {
    std::mt19937 gen(99);
    for (int round = 0; round < 200; ++round) {
        for (auto& b : ws.image.bytes) b = static_cast<uint8_t>(gen());
        if (round % 2 == 0)  // mostly decimal receive bytes, so channels survive
            for (int n = 1; n <= 203; ++n) ws.image[ChannelBlockAddress(n)] = 0x01;
        SetFrequencyByCommData(ws);
        int count = ws.working.radio.ChannelCount;
        ASSERT_GE(count, 0);
        ASSERT_LE(count, 203);
        int last = 0;
        for (int i = 0; i < count; ++i) {
            const auto& c = ws.working.channels[static_cast<std::size_t>(i)];
            // Numbers must rise strictly, so no channel is decoded twice or out of order.
            EXPECT_GT(c.ChNum, last);
            last = c.ChNum;
            EXPECT_NE(c.RxFre.Raw(), "FFFFFFFFF");
            EXPECT_TRUE(c.OffsetDir >= 0 && c.OffsetDir <= 2);
            EXPECT_TRUE(c.TxPower >= 0 && c.TxPower <= 2);
            EXPECT_TRUE(c.TxDcs >= 0 && c.TxDcs <= 511);
            EXPECT_TRUE(c.DTMFCode >= 0 && c.DTMFCode <= 15);
        }
        // What was decoded encodes again.
        auto image = ws.image;
        FillCommData(ws.image);
        EXPECT_EQ(SetCommDataByFrequency(ws), std::nullopt);
        ws.image = image;
    }
}

}  // namespace
}  // namespace tevra
