/*
 * Checks the scan and alert settings against the communication image. The encoders write the scan
 * block from 0x3B0 and the alert block from 0x3A0, and the decoders read those bytes back into the
 * working radio data. Pack and Unpack give both a byte form for files. Each test starts from
 * FreshWorkspace, so the image holds the fill and the settings hold their defaults. Export marks
 * must be attached to the workspace before the encode that records them.
 */
#include <gtest/gtest.h>

#include "core/data/export_marks.h"
#include "core/data/sections/alert.h"
#include "core/data/sections/scan.h"
#include "core/data/sections/section_test_util.h"

namespace tevra {
namespace {

using testing::FreshWorkspace;
using testing::ImageBytes;
using Bytes = std::vector<uint8_t>;

TEST(ScanCodec, DefaultsEncodeToTheKnownBytes) {
    auto ws = FreshWorkspace();
    EXPECT_EQ(SetCommDataByScan(*ws), std::nullopt);
    // The 14 bytes from 0x3B0 to 0x3BD are the whole scan block.
    EXPECT_EQ(ImageBytes(ws->image, 0x3B0, 14),
              (Bytes{0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(ScanCodec, PriorityChannelIsWrittenAsItsDisplayedNumber) {
    auto ws = FreshWorkspace();
    ws->working.radio.Scan.PriorityChannel1 = 13;  // the channel shown as 12
    SetCommDataByScan(*ws);
    // The setting 13 is stored one lower, as 12.
    EXPECT_EQ(ws->image[0x3BB], 0x0C);
    ws->image[0x3BB] = 0xFF;
    // An erased 0xFF priority byte decodes to 0.
    SetScanByCommData(*ws);
    EXPECT_EQ(ws->working.radio.Scan.PriorityChannel1, 0);
}

TEST(ScanCodec, RoundTripOfEveryByte) {
    auto ws = FreshWorkspace();
    auto& s = ws->working.radio.Scan;
    // Each of the 14 fields gets a value of its own, and 0 and 255 are among them, so a swapped or
    // clipped byte breaks the comparison.
    s = {1, 3, 7, 45, 44, 49, 48, 3, 1, 255, 0, 200, 255, 1};
    const ScanData before = s;
    SetCommDataByScan(*ws);
    s = ScanData{};
    SetScanByCommData(*ws);
    EXPECT_EQ(s, before);
}

TEST(ScanCodec, MarksItsBlock) {
    auto ws = FreshWorkspace();
    ExportMarks marks;
    marks.Choose(ExportSection::Scan);
    ws->exportMarks = &marks;
    SetCommDataByScan(*ws);
    // Marks are kept per 16-byte block, so scan bytes at 0x3B0 mark block 0x3B and leave the
    // neighbouring alert block unmarked.
    EXPECT_EQ(marks.BlockMarks[0x3B], 1);
    EXPECT_EQ(marks.BlockMarks[0x3A], 0);
}

TEST(ScanRevert, OfferedEntriesFollowThePriorityMode) {
    EXPECT_EQ(ScanRevertList().size(), 8u);
    auto other = [](int key) { return "<" + std::to_string(key) + ">"; };
    // EntryText replaces each key in an entry with the callback's text, and the angle brackets
    // make those replacements visible.
    EXPECT_EQ(EntryText(ScanRevertList()[7], other), "<2403>2 + <2433>");
    // Each priority mode offers a subset of the eight entries: four in mode 0, six in mode 2 and
    // all eight in mode 3. An unknown mode such as 200 gets mode 0's list.
    EXPECT_EQ(ScanRevertOffered(0), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(ScanRevertOffered(2), (std::vector<int>{0, 1, 3, 4, 5, 7}));
    EXPECT_EQ(ScanRevertOffered(3).size(), 8u);
    EXPECT_EQ(ScanRevertOffered(200), ScanRevertOffered(0));
    EXPECT_EQ(ScanRevertChoiceFor(0, 2), 0);  // a priority-1 entry is not offered in mode 0
    // A stored entry is kept only when its mode offers it. Entry 6 stays in mode 1, but mode 2's
    // list lacks 6 and 255 is past the list, so both of those give 0.
    EXPECT_EQ(ScanRevertChoiceFor(1, 6), 6);
    EXPECT_EQ(ScanRevertChoiceFor(2, 6), 0);
    EXPECT_EQ(ScanRevertChoiceFor(3, 255), 0);
}

TEST(AlertCodec, DefaultsEncodeToTheKnownBytes) {
    auto ws = FreshWorkspace();
    // 0x3A7 is preset to show that the alert encoder leaves that byte alone.
    ws->image[0x3A7] = 0x5A;
    EXPECT_EQ(SetCommDataByAlert(*ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws->image, 0x3A0, 13),
              (Bytes{0, 0, 0, 0, 0, 0, 0, 0x5A, 0xFF, 0, 0, 1, 5}));
}

TEST(AlertCodec, EmergencyChannelShownAsZero) {
    auto ws = FreshWorkspace();
    ws->working.radio.Alert.EmergencyChannel = 1;
    SetCommDataByAlert(*ws);
    // An emergency channel of 1 is stored as byte 0, and an erased 0xFF reads back as 0.
    EXPECT_EQ(ws->image[0x3A8], 0x00);
    ws->image[0x3A8] = 0xFF;
    SetAlertByCommData(*ws);
    EXPECT_EQ(ws->working.radio.Alert.EmergencyChannel, 0);
}

TEST(AlertCodec, RoundTripOfEveryByte) {
    auto ws = FreshWorkspace();
    auto& a = ws->working.radio.Alert;
    // Twelve distinct fields, with 0 and 255 among them, must pass through the thirteen-byte block
    // from 0x3A0, which includes the skipped byte.
    a = {3, 2, 99, 255, 1, 17, 1, 200, 255, 1, 254, 255};
    const AlertData before = a;
    SetCommDataByAlert(*ws);
    a = AlertData{};
    SetAlertByCommData(*ws);
    EXPECT_EQ(a, before);
}

TEST(AlertCodec, MarksItsBlock) {
    auto ws = FreshWorkspace();
    ExportMarks marks;
    marks.Choose(ExportSection::Alert);
    ws->exportMarks = &marks;
    SetCommDataByAlert(*ws);
    EXPECT_EQ(marks.BlockMarks[0x3A], 1);
    EXPECT_EQ(marks.BlockMarks[0x3B], 0);
}

TEST(ScanAlertParse, AnyBytesDecodeWithoutTouchingTheImage) {
    // Decoding only reads: the image stays equal, and bytes such as ScanMode and LoneWorkerTime
    // are copied as they are, even from erased or random images.
    for (const auto& image : testing::HostileImages()) {
        auto ws = FreshWorkspace();
        ws->image = image;
        SetScanByCommData(*ws);
        SetAlertByCommData(*ws);
        EXPECT_EQ(ws->image.bytes, image.bytes);
        EXPECT_EQ(ws->working.radio.Scan.ScanMode, image[0x3B0]);
        EXPECT_EQ(ws->working.radio.Alert.LoneWorkerTime, image[0x3AC]);
    }
}

TEST(ScanAlertPacked, ByteOrder) {
    ScanData s;
    s.PriorityChannel2 = 9;
    AlertData a;
    a.EmergencyChannel = 4;
    ByteWriter w;
    Pack(w, s);
    Pack(w, a);
    // The packed form holds one byte per field, 14 for scan and then 12 for alert, with no gap for
    // the image's skipped alert byte.
    ASSERT_EQ(w.Size(), 14u + 12u);
    EXPECT_EQ(w.Data()[3], 5);
    // The packed bytes hold the values exactly as set, 9 and 4, with no shift like the one the
    // image applies to PriorityChannel1.
    EXPECT_EQ(w.Data()[13], 9);
    EXPECT_EQ(w.Data()[14 + 7], 4);
    EXPECT_EQ(w.Data()[14 + 11], 5);
    ScanData s2;
    AlertData a2;
    ByteReader r(w.Data());
    Unpack(r, s2);
    Unpack(r, a2);
    EXPECT_EQ(s2, s);
    EXPECT_EQ(a2, a);
}

}  // namespace
}  // namespace tevra
