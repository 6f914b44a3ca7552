/*
 * Tests SetCommDataByDTMF, which encodes DTMFData into the workspace image, and SetDTMFByCommData,
 * which decodes it back. It also tests the flat Pack/Unpack of DTMFData. The encoder returns
 * nullopt on success and a value on failure. It writes in a fixed order, so a failure leaves every
 * later byte untouched. Codes are stored two hex symbols per byte with a separate length byte. The
 * decoder clamps out-of-range image bytes, clearing them in the image itself before reading. Every
 * test starts from FreshWorkspace and compares image slices by address through ImageBytes.
 */
#include "core/data/sections/dtmf.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/data/export_marks.h"
#include "core/data/sections/section_test_util.h"

namespace tevra {
namespace {

using testing::FreshWorkspace;
using testing::ImageBytes;
using Bytes = std::vector<uint8_t>;

// The length is set apart from the text so that tests can give lengths longer or shorter than the
// symbols, or beyond the capacity N.
template <std::size_t N = 24>
DTMFCode<N> Code(std::string_view symbols, int length) {
    DTMFCode<N> c;
    c.Code.Set(symbols);
    c.Length = static_cast<int16_t>(length);
    return c;
}

TEST(DTMFCodec, DefaultsEncodeToTheKnownBytes) {
    auto ws = FreshWorkspace();
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    // The 16 default setting bytes at 0x2E0 are checked first. Then come the length bytes of the
    // kill, stun and two PTT ID codes, and of each memory code at 0x40C + 16k, all of which must
    // be zero (empty).
    EXPECT_EQ(ImageBytes(ws->image, 0x2E0, 16),
              (Bytes{0x0E, 0x0A, 0x00, 0x14, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x14, 0x0A}));
    for (std::size_t len : {0x2F7, 0x2FF, 0x34C, 0x35C}) EXPECT_EQ(ws->image[len], 0) << len;
    for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(ws->image[0x40C + 16 * k], 0) << k;
}

struct CodeCase {
    const char* stored;
    int16_t length;
    Bytes packed;  // packed bytes then the length byte
    const char* readBack;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << '"' << c.stored << "\" length " << c.length;
}

class MemoryCodePacking : public ::testing::TestWithParam<CodeCase> {};

// Memory slot 2 starts at 0x400 + 32 = 0x420, with its length at offset 12. An odd final symbol
// takes the high half of the byte: "123" becomes 12 30. A length longer than the text pads with
// zero symbols: "12" with length 6 becomes 12 00 00 and reads back as "120000".
TEST_P(MemoryCodePacking, EncodesAndReadsBack) {
    const auto& c = GetParam();
    auto ws = FreshWorkspace();
    ws->working.radio.Dtmf.Memory[2] = Code(c.stored, c.length);
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    const std::size_t start = 0x400 + 16 * 2;
    EXPECT_EQ(ImageBytes(ws->image, start, c.packed.size()), c.packed);
    EXPECT_EQ(ws->image[start + 12], c.length);

    SetDTMFByCommData(*ws);
    EXPECT_EQ(ws->working.radio.Dtmf.Memory[2].Code.Value(), c.readBack);
    EXPECT_EQ(ws->working.radio.Dtmf.Memory[2].Length, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryCodePacking,
    ::testing::Values(CodeCase{"12EF", 4, {0x12, 0xEF}, "12EF"},  // 1 2 * #
                      CodeCase{"123", 3, {0x12, 0x30}, "123"},
                      CodeCase{"12", 6, {0x12, 0x00, 0x00}, "120000"},  // padded with zeros
                      CodeCase{
                          "ABCD0123456789EF01234567",
                          24,
                          {0xAB, 0xCD, 0x01, 0x23, 0x45, 0x67, 0x89, 0xEF, 0x01, 0x23, 0x45, 0x67},
                          "ABCD0123456789EF01234567"},
                      CodeCase{"", 0, {}, ""}),
    testing::CaseNames());

// A length past the capacity (25 over 24, 15 over 14) is not a failure; the call still returns
// nullopt. The code is written as empty instead: length 0 at 0x34C and 0x2F7, and a zero first
// symbol byte at 0x340.
TEST(DTMFCodec, TooLongALengthEncodesAsEmpty) {
    auto ws = FreshWorkspace();
    ws->working.radio.Dtmf.PttIdBegin = Code("1234", 25);
    ws->working.radio.Dtmf.RemoteKill = Code<14>("1234", 15);
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(ws->image[0x34C], 0);
    EXPECT_EQ(ws->image[0x340], 0x00);
    EXPECT_EQ(ws->image[0x2F7], 0);
}

// The kill code fills 0x2F0 with 14 symbols in 7 bytes and its length at 0x2F7. Stun follows at
// 0x2F8 with its length at 0x2FF, and the second PTT ID code sits at 0x350 with its length at
// 0x35C.
TEST(DTMFCodec, KillAndStunCodesAndTheirPlaces) {
    auto ws = FreshWorkspace();
    auto& d = ws->working.radio.Dtmf;
    d.RemoteKill = Code<14>("12345678901234", 14);
    d.RemoteStun = Code<14>("E5", 2);
    d.PttIdEnd = Code("9F", 2);
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws->image, 0x2F0, 8),
              (Bytes{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 14}));
    EXPECT_EQ(ImageBytes(ws->image, 0x2F8, 8), (Bytes{0xE5, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(ImageBytes(ws->image, 0x350, 1), Bytes{0x9F});
    EXPECT_EQ(ws->image[0x35C], 2);
}

// The group character "off" is encoded as 0xFF, and 0xFF decodes back to off.
TEST(DTMFCodec, GroupCharacterOffAndErasedImage) {
    auto ws = FreshWorkspace();
    ws->working.radio.Dtmf.GroupChar = kDtmfGroupOff;
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(ws->image[0x2E1], 0xFF);
    SetDTMFByCommData(*ws);
    EXPECT_EQ(ws->working.radio.Dtmf.GroupChar, kDtmfGroupOff);
}

TEST(DTMFCodec, GroupCharacterReadFromTheRadioWritesBackUnchanged) {
    // Each group value read from an image must be written back byte for byte, 0xFF included.
    for (uint8_t stored : {uint8_t{0xFF}, uint8_t{0x0A}, uint8_t{0x0F}}) {
        auto ws = FreshWorkspace();
        ws->image[0x2E1] = stored;
        SetDTMFByCommData(*ws);
        ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
        EXPECT_EQ(ws->image[0x2E1], stored) << int(stored);
    }
    auto ws = FreshWorkspace();
    ws->image[0x2E1] = 0x05;  // not a group character: off
    SetDTMFByCommData(*ws);
    EXPECT_EQ(ws->working.radio.Dtmf.GroupChar, kDtmfGroupOff);
}

TEST(DTMFCodec, NonNumericIdEncodesAsZerosAndIsRepaired) {
    auto ws = FreshWorkspace();
    ws->working.radio.Dtmf.Id.Set("1A2");
    // The 0x07 fill shows that the three ID bytes are really overwritten with zeros. The check
    // below shows the working ID text is replaced by "000" as a side effect.
    ws->image.Fill(0x2E7, 0x2E9, 0x07);
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws->image, 0x2E7, 3), (Bytes{0, 0, 0}));
    EXPECT_EQ(ws->working.radio.Dtmf.Id.Value(), "000");
}

// The ID is stored as one digit value per byte, not as text. A shorter ID is completed with zero
// bytes in the image, while the working text keeps its short form.
TEST(DTMFCodec, IdDigitsAndAShortIdCompletedWithZeros) {
    auto ws = FreshWorkspace();
    ws->working.radio.Dtmf.Id.Set("482");
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws->image, 0x2E7, 3), (Bytes{4, 8, 2}));
    ws->working.radio.Dtmf.Id.Set("5");
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws->image, 0x2E7, 3), (Bytes{5, 0, 0}));
    EXPECT_EQ(ws->working.radio.Dtmf.Id.Value(), "5");  // only a non-numeric ID is replaced
}

// Values above their range are replaced rather than rejected: middle character 3 gives 14, group 9
// gives 0xFF (off), decode response 7 gives 0, and a first-digit delay of 251 gives 0. The default
// 0x14 at 0x2E3 is unchanged.
TEST(DTMFCodec, ClampsOnTheWayOut) {
    auto ws = FreshWorkspace();
    auto& d = ws->working.radio.Dtmf;
    d.MiddleChar = 3;
    d.GroupChar = 9;
    d.DecodeResponse = 7;
    d.FirstDigitDelay = 251;
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws->image, 0x2E0, 5), (Bytes{14, 0xFF, 0, 0x14, 0}));
}

struct FailureCase {
    const char* what;
    void (*damage)(DTMFData&);
};

class DTMFBuildFailure : public ::testing::TestWithParam<FailureCase> {};

// Each damaged value has no image form. The build must report this through its return value
// instead of throwing. A kill code whose text is shorter than its length fails, whereas the same
// shape in a memory code was padded.
TEST_P(DTMFBuildFailure, FailsWithoutThrowing) {
    auto ws = FreshWorkspace();
    GetParam().damage(ws->working.radio.Dtmf);
    EXPECT_NE(SetCommDataByDTMF(*ws), std::nullopt) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DTMFBuildFailure,
    ::testing::Values(
        FailureCase{"pre-send delay", [](DTMFData& d) { d.PreSendDelay = 256; }},
        FailureCase{"reset time", [](DTMFData& d) { d.ResetTime = -1; }},
        FailureCase{"post-send delay", [](DTMFData& d) { d.PostSendDelay = 1000; }},
        FailureCase{"pause time", [](DTMFData& d) { d.PauseTime = -5; }},
        FailureCase{"side tone", [](DTMFData& d) { d.SideTone = 300; }},
        FailureCase{"negative decode response", [](DTMFData& d) { d.DecodeResponse = -1; }},
        FailureCase{"symbol", [](DTMFData& d) { d.Memory[5] = Code("12*4", 4); }},
        FailureCase{"short kill code", [](DTMFData& d) { d.RemoteKill = Code<14>("12", 6); }},
        FailureCase{"negative length", [](DTMFData& d) { d.PttIdEnd = Code("12", -2); }}),
    testing::CaseNames());

// The build stops at the first value without an image form: the settings
// go by address, then the PTT ID codes, kill and stun, and M1-M16.
TEST(DTMFCodec, AFailedBuildLeavesWhatFollowsUnwritten) {
    auto ws = FreshWorkspace();
    auto& d = ws->working.radio.Dtmf;
    d.PttIdEnd = Code("12*4", 4);
    d.RemoteKill = Code<14>("99", 2);
    d.Memory[0] = Code("77", 2);
    d.PreSendDelay = 33;
    d.PauseTime = 44;
    d.PttIdBegin = Code("56", 2);
    // The 0xAA fill marks every byte the failed build did not write.
    ws->image.Fill(0x2E0, 0x2FF, 0xAA);
    ws->image.Fill(0x340, 0x35F, 0xAA);
    ws->image.Fill(0x400, 0x4FF, 0xAA);
    EXPECT_NE(SetCommDataByDTMF(*ws), std::nullopt);
    // The settings come first and land, and so does the complete first PTT ID code. The second PTT
    // ID code fails on the '*' symbol, after its length is already written. The kill code at 0x2F0
    // and the memory codes at 0x400 keep the fill.
    EXPECT_EQ(ws->image[0x2E3], 33);
    EXPECT_EQ(ws->image[0x2EF], 44);
    EXPECT_EQ(ImageBytes(ws->image, 0x340, 1), (Bytes{0x56}));
    EXPECT_EQ(ws->image[0x34C], 2);
    EXPECT_EQ(ws->image[0x35C], 4);  // the length goes before the symbols
    EXPECT_EQ(ws->image[0x2F0], 0xAA);
    EXPECT_EQ(ws->image[0x2F7], 0xAA);
    EXPECT_EQ(ws->image[0x400], 0xAA);
}

// The ID bytes sit at 0x2E7..0x2E9, between the two failing settings. Its repair to "000" happens
// only when the build gets that far.
TEST(DTMFCodec, NonNumericIdIsRepairedOnlyOnceTheBuildReachesIt) {
    auto ws = FreshWorkspace();
    auto& d = ws->working.radio.Dtmf;
    d.Id.Set("1A2");
    d.ResetTime = 256;  // at 0x2E5, before the ID
    EXPECT_NE(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(d.Id.Value(), "1A2");
    d.ResetTime = 0;
    d.SideTone = 256;  // at 0x2ED, after it
    EXPECT_NE(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(d.Id.Value(), "000");
}

// Blocks are 16 bytes, indexed by address / 16: 0x2E0 is block 0x2E, and the last memory code at
// 0x4F0 is block 0x4F. Nothing is marked until the DTMF section is chosen. The neighbouring blocks
// 0x30 and 0x50 stay unmarked.
TEST(DTMFCodec, MarksItsBlocksForTheExportOnlyWhenChosen) {
    auto ws = FreshWorkspace();
    ExportMarks marks;
    ws->exportMarks = &marks;
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    EXPECT_EQ(marks.BlockMarks[0x2E], 0);
    marks.Choose(ExportSection::Dtmf);
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    for (std::size_t b : {0x2E, 0x2F, 0x34, 0x35, 0x40, 0x4F}) EXPECT_EQ(marks.BlockMarks[b], 1);
    EXPECT_EQ(marks.BlockMarks[0x30], 0);
    EXPECT_EQ(marks.BlockMarks[0x50], 0);
}

// A fully erased image decodes to safe values: ID "000", middle character 14, group off, and zero
// length for every code.
TEST(DTMFParse, ErasedImageReadsAsEmptyCodesAndIdZero) {
    auto ws = FreshWorkspace();
    ws->image.bytes.fill(0xFF);
    SetDTMFByCommData(*ws);
    const auto& d = ws->working.radio.Dtmf;
    EXPECT_EQ(d.Id.Value(), "000");
    EXPECT_EQ(d.MiddleChar, 14);
    EXPECT_EQ(d.GroupChar, kDtmfGroupOff);
    for (const auto& code : d.Memory) {
        EXPECT_EQ(code.Length, 0);
        EXPECT_EQ(code.Code.Value(), "");
    }
    EXPECT_EQ(d.RemoteKill.Length, 0);
}

// Out-of-range bytes are set to 0 in the image, not just in the decoded data, so a later encode
// starts from the same values.
TEST(DTMFParse, OutOfRangeBytesAreClearedInTheImageFirst) {
    auto ws = FreshWorkspace();
    ws->image[0x2E2] = 5;
    ws->image[0x2E4] = 251;
    SetDTMFByCommData(*ws);
    EXPECT_EQ(ws->image[0x2E2], 0);
    EXPECT_EQ(ws->image[0x2E4], 0);
    EXPECT_EQ(ws->working.radio.Dtmf.DecodeResponse, 0);
    EXPECT_EQ(ws->working.radio.Dtmf.FirstDigitDelay, 0);
}

TEST(DTMFParse, AnyBytesLeaveTheDialogFieldsInRange) {
    // Whatever bytes HostileImages supplies, every dialog field stays in its range. PttIdMode,
    // which the image does not hold, keeps 3.
    for (const auto& image : testing::HostileImages()) {
        auto ws = FreshWorkspace();
        ws->image = image;
        SetDTMFByCommData(*ws);
        const auto& d = ws->working.radio.Dtmf;
        EXPECT_TRUE(d.MiddleChar >= 10 && d.MiddleChar <= 15);
        EXPECT_TRUE((d.GroupChar >= 10 && d.GroupChar <= 15) || d.GroupChar == kDtmfGroupOff);
        EXPECT_LE(d.DecodeResponse, 2);
        EXPECT_LE(d.FirstDigitDelay, 250);
        EXPECT_EQ(d.Id.Value().size(), 3u);
        for (const auto& code : d.Memory) EXPECT_LE(code.Length, 24);
        EXPECT_LE(d.RemoteKill.Length, 14);
        EXPECT_LE(d.RemoteStun.Length, 14);
        EXPECT_EQ(d.PttIdMode, 3);  // not in the image
    }
}

// Every encoded field gets a non-default value. The data is then encoded, reset to defaults, and
// decoded again. Codes are compared by Value first, because their raw buffers may differ past the
// length. The rest of the struct is then compared whole, with the codes copied over from before.
TEST(DTMFParse, RoundTripOfEveryEncodedField) {
    auto ws = FreshWorkspace();
    DTMFData& d = ws->working.radio.Dtmf;
    for (std::size_t k = 0; k < 16; ++k) {
        std::string code = "0123456789ABCDEF01234567";
        code.resize(k + 1);
        d.Memory[k] = Code(code, static_cast<int16_t>(k + 1));
    }
    d.PttIdBegin = Code("ABCDEF", 6);
    d.PttIdEnd = Code("12345", 5);
    d.RemoteKill = Code<14>("9876543", 7);
    d.RemoteStun = Code<14>("1", 1);
    d.Id.Set("907");
    d.MiddleChar = 15;
    d.GroupChar = 12;
    d.DecodeResponse = 2;
    d.FirstDigitDelay = 250;
    d.PreSendDelay = 1;
    d.ResetTime = 250;
    d.PostSendDelay = 77;
    d.PauseTime = 75;
    d.SideTone = 1;
    d.PttIdMode = 2;
    d.Ani = 1;
    d.SendTime = 4;
    const DTMFData before = d;
    ASSERT_EQ(SetCommDataByDTMF(*ws), std::nullopt);
    SetDTMFDefaults(ws->working.radio);
    ws->working.radio.Dtmf.PttIdMode = 2;  // neither in the image nor read by this parse
    ws->working.radio.Dtmf.Ani = 1;
    ws->working.radio.Dtmf.SendTime = 4;
    SetDTMFByCommData(*ws);
    const DTMFData& after = ws->working.radio.Dtmf;
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(after.Memory[k].Code.Value(), before.Memory[k].Code.Value()) << k;
        EXPECT_EQ(after.Memory[k].Length, before.Memory[k].Length);
    }
    EXPECT_EQ(after.PttIdBegin.Code.Value(), "ABCDEF");
    EXPECT_EQ(after.PttIdEnd.Code.Value(), "12345");
    EXPECT_EQ(after.RemoteKill.Code.Value(), "9876543");
    EXPECT_EQ(after.RemoteStun.Code.Value(), "1");
    DTMFData expected = after;  // codes compared by value above; compare the rest whole
    expected.Memory = before.Memory;
    expected.PttIdBegin = before.PttIdBegin;
    expected.PttIdEnd = before.PttIdEnd;
    expected.RemoteKill = before.RemoteKill;
    expected.RemoteStun = before.RemoteStun;
    EXPECT_EQ(expected, before);
}

// A NUL inside the stun text and a negative SideTone show that Pack/Unpack copies values as they
// are, with no checks of range or content. The packed form is 527 bytes.
TEST(DTMFPacked, SizeAndRoundTrip) {
    DTMFData d;
    d.Memory[15] = Code("EF", 2);
    d.RemoteStun = Code<14>(std::string("12\0", 3), 2);
    d.SideTone = -3;
    ByteWriter w;
    Pack(w, d);
    ASSERT_EQ(w.Size(), 527u);
    DTMFData back;
    ByteReader r(w.Data());
    Unpack(r, back);
    EXPECT_EQ(back, d);
    EXPECT_EQ(w.Data()[416 + 52 + 32 + 6], '0');  // DTMF ID after the codes and 3 integers
}

}  // namespace
}  // namespace tevra
