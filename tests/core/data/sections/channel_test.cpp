/*
 * Tests how a single channel record (UFreData) is packed to bytes, and how the channel table
 * inside a Configuration behaves. The record tests pack through ByteWriter and check each field's
 * offset, the slot of each of the 36 two-byte integers, and that any byte image survives an unpack
 * and repack unchanged. The table tests build a Configuration with Table. Only the first
 * radio.ChannelCount entries of its channels array count as the table. The tests then cover
 * lookup, deletion, clipboard copy, cut and paste, and the repair of scan and alert channel
 * references. Numbers lists the channel numbers in table order, so each test can compare the whole
 * table in one assertion.
 */
#include "core/data/sections/channel.h"

#include <gtest/gtest.h>

#include <random>

#include "core/data/sections/band.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// Packs one record into a fresh writer and returns all its bytes, so tests can compare complete
// encodings.
std::vector<uint8_t> Packed(const UFreData& c) {
    ByteWriter w;
    Pack(w, c);
    return w.Data();
}

// Each integer gets two distinct bytes, so the test checks both the order (0x0102 is stored as 02
// 01) and the position. Three integers sit at 0, 2 and 4. Then come three texts of 9, 9 and 7
// bytes at 6, 15 and 24. StepIndex at 31 begins the integer block, PttIdDecode closes it at 101,
// and the 5-byte PttIdCode at 103 ends the record at 108.
TEST(ChannelRecord, PackedFieldOffsets) {
    UFreData c;
    c.ChNum = 0x0102;
    c.InUse = 0x0304;
    c.ScanSkip = 0x0506;
    c.RxFre.Set("123456789");
    c.OffsetFre.Set("ABCDEFGHI");
    c.ChName.Set("NAME123");
    c.StepIndex = 0x0708;
    c.PttIdDecode = 0x090A;
    c.PttIdCode.Set("QRSTU");
    auto bytes = Packed(c);
    ASSERT_EQ(bytes.size(), 108u);
    struct Field {
        std::size_t offset;
        std::string expected;
    };
    const Field fields[] = {{0, "\x02\x01"},  {2, "\x04\x03"},   {4, "\x06\x05"},
                            {6, "123456789"}, {15, "ABCDEFGHI"}, {24, "NAME123"},
                            {31, "\x08\x07"}, {101, "\x0A\x09"}, {103, "QRSTU"}};
    for (const auto& f : fields)
        EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(f.offset),
                              bytes.begin() + static_cast<long>(f.offset + f.expected.size())),
                  f.expected)
            << "offset " << f.offset;
}

TEST(ChannelRecord, EveryIntegerHasItsOwnSlot) {
    // Setting the k-th of the 36 integers changes exactly bytes 31 + 2k.
    auto base = Packed(UFreData{});
    // These pointers-to-member are listed in packed order, so index k alone predicts the slot that
    // field k must occupy.
    int16_t UFreData::*fields[] = {
        &UFreData::StepIndex,   &UFreData::TxInhibit,  &UFreData::BandWidth,
        &UFreData::TxDcsInvert, &UFreData::TxDcsHigh,  &UFreData::AuxMode,
        &UFreData::Reserved13,  &UFreData::Reserved14, &UFreData::OffsetDir,
        &UFreData::TxPower,     &UFreData::TalkAround, &UFreData::RxDcsInvert,
        &UFreData::RxDcsHigh,   &UFreData::Compander,  &UFreData::Reserved21,
        &UFreData::TxToneType,  &UFreData::RxToneType, &UFreData::TxCtcss,
        &UFreData::RxCtcss,     &UFreData::TxDcs,      &UFreData::RxDcs,
        &UFreData::Signalling,  &UFreData::Reserved29, &UFreData::Tone2Code,
        &UFreData::Tone5Code,   &UFreData::Reserved32, &UFreData::Reverse,
        &UFreData::Scrambler,   &UFreData::DTMFPttId,  &UFreData::Tone5PttId,
        &UFreData::SqlMode,     &UFreData::DTMFCode,   &UFreData::ExtraDisplay,
        &UFreData::BusyLock,    &UFreData::Byte27,     &UFreData::PttIdDecode};
    ASSERT_EQ(std::size(fields), 36u);
    for (std::size_t k = 0; k < std::size(fields); ++k) {
        UFreData c;
        c.*fields[k] = -2;  // FE FF
        auto bytes = Packed(c);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // For example, k = 0 (StepIndex) must change only bytes 31 and 32, and k = 35
            // (PttIdDecode) only bytes 101 and 102. Both bytes of a slot must differ from the
            // default record, and no other byte may.
            bool inField = i == 31 + 2 * k || i == 32 + 2 * k;
            EXPECT_EQ(bytes[i] != base[i], inField) << "field " << k << " byte " << i;
        }
    }
}

TEST(ChannelRecord, AnyBytesRoundTripUnchanged) {
    // The fixed seed makes the 50 random records the same on every run. Equality after the round
    // trip shows that unpacking neither normalises nor drops any byte.
    std::mt19937 gen(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<uint8_t> bytes(UFreData::kPackedSize);
        for (auto& b : bytes) b = static_cast<uint8_t>(gen());
        ByteReader r(bytes);
        UFreData c;
        Unpack(r, c);
        EXPECT_EQ(Packed(c), bytes);
    }
}

TEST(ChannelRecord, NewEmptyChannel) {
    auto c = NewEmptyChannel(17);
    EXPECT_EQ(c.ChNum, 17);
    EXPECT_EQ(c.InUse, 0);
    EXPECT_EQ(c.RxFre.Raw(), "FFFFFFFFF");
    EXPECT_EQ(c.OffsetFre.Raw(), "000000000");
    EXPECT_EQ(c.ChName.Raw(), "       ");
    EXPECT_EQ(c.PttIdCode.Raw(), "00000");
    // With the number cleared, the record equals a default-constructed one. So the erased-looking
    // texts checked above are already the defaults, and NewEmptyChannel only adds the number.
    UFreData zero = c;
    zero.ChNum = 0;
    EXPECT_EQ(zero, UFreData{});
}

struct VfoCase {
    int band;
    std::string rx;
};

// Each band code must yield its own 9-digit receive frequency. AuxMode is set to 1 beforehand to
// show that SetDefaultVFO resets it to 0. The record always becomes number 203, in use, with
// ScanSkip set.
TEST(ChannelRecord, DefaultVfoSitsInTheMiddleOfTheReceiveBand) {
    const VfoCase cases[] = {{0x02, "015500000"},
                             {0x10, "024550000"},
                             {0x04, "014500000"},
                             {0x00, "003600000"},
                             {0x34, "043100000"}};
    for (const auto& c : cases) {
        // A fresh ProcessState per case keeps one band code from carrying over into the next case.
        ProcessState st;
        SetBandCode(st, c.band);
        UFreData vfo;
        vfo.AuxMode = 1;
        SetDefaultVFO(vfo, st);
        EXPECT_EQ(vfo.RxFre.Raw(), c.rx) << c.band;
        EXPECT_EQ(vfo.ChNum, 203);
        EXPECT_EQ(vfo.InUse, 1);
        EXPECT_EQ(vfo.ScanSkip, 1);
        EXPECT_EQ(vfo.OffsetFre.Raw(), "000000000");
        EXPECT_EQ(vfo.ChName.bytes[0], '\0');
        EXPECT_EQ(vfo.ChName.Value(), "");
        EXPECT_EQ(vfo.TxCtcss, 20);
        EXPECT_EQ(vfo.RxCtcss, 20);
        EXPECT_EQ(vfo.AuxMode, 0);
        EXPECT_EQ(vfo.PttIdCode.Raw(), "00000");
    }
}

// A table of channels in the given order; each record in use.
Configuration Table(std::initializer_list<int> numbers) {
    Configuration conf;
    for (int n : numbers) {
        // The post-increment uses the current count as the slot and then grows it. The n-th listed
        // number lands at index n-1, and ChannelCount ends equal to the list length.
        auto& c = conf.channels[static_cast<std::size_t>(conf.radio.ChannelCount++)];
        c = NewEmptyChannel(n);
        c.InUse = 1;
        c.StepIndex = static_cast<int16_t>(n);  // tells records apart
    }
    return conf;
}

std::vector<int> Numbers(const Configuration& conf) {
    std::vector<int> out;
    // Stops at ChannelCountOf rather than the raw field, so the listing follows the same limited
    // count as the code under test.
    for (int i = 0; i < ChannelCountOf(conf); ++i)
        out.push_back(conf.channels[static_cast<std::size_t>(i)].ChNum);
    return out;
}

// Channel 1 still exists although it is not in use: ChannelExists only searches the counted
// entries, while IsChannelUsed also needs InUse. Slot 3 holds number 9 but lies beyond the count,
// so it is invisible. FindChannel returns a pointer into the table itself.
TEST(ChannelTable, FindAndUse) {
    auto conf = Table({5, 1, 203});
    conf.channels[1].InUse = 0;
    conf.channels[3] = NewEmptyChannel(9);  // stale, beyond the count
    EXPECT_TRUE(ChannelExists(conf, 5));
    EXPECT_TRUE(ChannelExists(conf, 1));
    EXPECT_FALSE(ChannelExists(conf, 9));
    EXPECT_TRUE(IsChannelUsed(conf, 5));
    EXPECT_FALSE(IsChannelUsed(conf, 1));
    EXPECT_FALSE(IsChannelUsed(conf, 2));
    EXPECT_EQ(FindChannel(conf, 203), &conf.channels[2]);
}

// The same conf is reused, with counts below zero and above the 203 slots. ChannelCountOf must
// stay within 0..203, and the other calls must run without indexing outside the array.
TEST(ChannelTable, CountsOutsideTheTableAreHarmless) {
    auto conf = Table({1, 2});
    for (int16_t count : {-5, 204, 32767}) {
        conf.radio.ChannelCount = count;
        EXPECT_GE(ChannelCountOf(conf), 0);
        EXPECT_LE(ChannelCountOf(conf), 203);
        ChannelExists(conf, 7);
        FixChannelRef(conf, 7);
        DeleteChannel(conf, 1);
    }
}

// Deletion goes by channel number, not by index. The later entries shift down and the count drops
// by one. An unknown number leaves the table as it was.
TEST(ChannelTable, DeleteMovesTheLaterEntriesDown) {
    auto conf = Table({5, 1, 203});
    DeleteChannel(conf, 1);
    EXPECT_EQ(Numbers(conf), (std::vector<int>{5, 203}));
    DeleteChannel(conf, 42);
    EXPECT_EQ(Numbers(conf), (std::vector<int>{5, 203}));
    DeleteChannel(conf, 203);  // the VFO may be deleted
    EXPECT_EQ(Numbers(conf), (std::vector<int>{5}));
}

// Grid 0 is the channel grid; the next test shows other grids do nothing. Trace: copying 5 stores
// StepIndex 5. Pasting as 7, a number not present, appends a record numbered 7. Pasting as 1
// overwrites record 1 in place and keeps its number. Cutting 203 removes it and keeps its record,
// so pasting as 201 carries StepIndex 203.
TEST(ChannelClipboardOps, CopyCutPaste) {
    auto conf = Table({5, 1, 203});
    ChannelClipboard clip;
    CopyChannel(conf, clip, 0, 5);
    EXPECT_EQ(clip.record.ChNum, 5);
    PasteChannel(conf, clip, 0, 7);  // appended with the new number
    EXPECT_EQ(Numbers(conf), (std::vector<int>{5, 1, 203, 7}));
    EXPECT_EQ(FindChannel(conf, 7)->StepIndex, 5);
    PasteChannel(conf, clip, 0, 1);  // overwrites in place
    EXPECT_EQ(Numbers(conf), (std::vector<int>{5, 1, 203, 7}));
    EXPECT_EQ(FindChannel(conf, 1)->StepIndex, 5);
    CutChannel(conf, clip, 0, 203);
    EXPECT_EQ(Numbers(conf), (std::vector<int>{5, 1, 7}));
    PasteChannel(conf, clip, 0, 201);
    EXPECT_EQ(FindChannel(conf, 201)->StepIndex, 203);
}

// With grid 1 or 2, the clipboard stays empty (InUse 0) and the table keeps its single channel,
// even after a real copy on grid 0.
TEST(ChannelClipboardOps, OtherGridsDoNothing) {
    auto conf = Table({5});
    ChannelClipboard clip;
    CopyChannel(conf, clip, 1, 5);
    EXPECT_EQ(clip.record.InUse, 0);
    CopyChannel(conf, clip, 0, 5);
    CutChannel(conf, clip, 2, 5);
    PasteChannel(conf, clip, 1, 9);
    EXPECT_EQ(Numbers(conf), (std::vector<int>{5}));
}

TEST(ChannelClipboardOps, AnEmptyClipboardClearsTheTarget) {
    auto conf = Table({5, 6});
    ChannelClipboard clip;
    // Cutting a number with no record leaves the clipboard holding a record not in use. Pasting
    // that over 5 then removes channel 5 instead of storing an unused record.
    CutChannel(conf, clip, 0, 100);  // an empty row: the clipboard holds nothing
    EXPECT_EQ(clip.record.InUse, 0);
    EXPECT_EQ(Numbers(conf), (std::vector<int>{5, 6}));
    PasteChannel(conf, clip, 0, 5);
    EXPECT_EQ(Numbers(conf), (std::vector<int>{6}));
    conf.channels[0].InUse = 0;
    CopyChannel(conf, clip, 0, 6);  // a record not in use is not a channel
    EXPECT_EQ(clip.record.InUse, 0);
}

// All 203 slots are full and every record carries number 1. Pasting a new number 9 must not append
// past the array, so the count stays 203. Numbers 0 and 204, being outside the valid range, paste
// nothing either.
TEST(ChannelClipboardOps, PasteNeverWritesOutsideTheTable) {
    Configuration conf;
    conf.radio.ChannelCount = 203;
    for (auto& c : conf.channels) c = NewEmptyChannel(1);  // corrupt: all number 1
    ChannelClipboard clip;
    clip.record = NewEmptyChannel(5);
    clip.record.InUse = 1;
    PasteChannel(conf, clip, 0, 9);
    EXPECT_EQ(conf.radio.ChannelCount, 203);
    PasteChannel(conf, clip, 0, 0);
    PasteChannel(conf, clip, 0, 204);
    EXPECT_FALSE(ChannelExists(conf, 9));
}

// References to ordinary channels present in the table stay as they are. The absent 5 and the
// numbers 201 and 203 are all replaced by 9 in this table. When only 201 and 203 exist, no
// replacement exists and the result is 0.
TEST(ChannelRefs, FixChannelRef) {
    auto conf = Table({203, 7, 3, 201, 9});
    const std::pair<int, int> cases[] = {{7, 7}, {3, 3}, {9, 9}, {5, 9}, {201, 9}, {203, 9}};
    for (auto [ref, fixed] : cases) EXPECT_EQ(FixChannelRef(conf, ref), fixed) << ref;
    auto onlyVfo = Table({203, 201});
    EXPECT_EQ(FixChannelRef(onlyVfo, 4), 0);
}

// FixChannelRefs repairs each scan and alert reference on its own: the absent 5 becomes 12 here,
// and 0 (none) is kept. With only the VFO present, both the valid-looking 4 and the out-of-range
// 250 become 0.
TEST(ChannelRefs, ScanAndAlertReferences) {
    auto conf = Table({203, 4, 12});
    conf.radio.Scan.PriorityChannel1 = 4;
    conf.radio.Scan.PriorityChannel2 = 5;
    conf.radio.Alert.EmergencyChannel = 0;
    FixChannelRefs(conf);
    EXPECT_EQ(conf.radio.Scan.PriorityChannel1, 4);
    EXPECT_EQ(conf.radio.Scan.PriorityChannel2, 12);
    EXPECT_EQ(conf.radio.Alert.EmergencyChannel, 0);  // none stays none
    conf.radio.Alert.EmergencyChannel = 250;
    auto onlyVfo = Table({203});
    onlyVfo.radio = conf.radio;
    FixChannelRefs(onlyVfo);
    EXPECT_EQ(onlyVfo.radio.Scan.PriorityChannel1, 0);
    EXPECT_EQ(onlyVfo.radio.Alert.EmergencyChannel, 0);
}

}  // namespace
}  // namespace tevra
