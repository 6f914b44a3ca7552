/*
 * Exercises the call book codec. SetCommDataByDTMFCommuBook sorts the 128-entry working book by
 * BookSortKey and renumbers it. It then writes five call-ID bytes per entry from 0x1980 and seven
 * name bytes per eight-byte slot from 0x1C00. SetBookByCommData reads the same tables back into
 * the working book. The tests cover erased and malformed bytes, how the sort key treats spaces,
 * NULs and letters, which export blocks the build marks, and the 14-byte packed form of PackBook
 * and UnpackBook.
 */
#include "core/data/sections/book.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/data/export_marks.h"
#include "core/data/sections/section_test_util.h"

namespace tevra {
namespace {

using testing::FreshWorkspace;
using testing::ImageBytes;
using Bytes = std::vector<uint8_t>;

// One NUL character; appended to a value, it marks where the text ends inside its fixed-width
// field.
const std::string kNul(1, '\0');

TEST(BookCodec, DefaultBookEncodesToZeros) {
    auto ws = FreshWorkspace();
    // Filling the whole area with 0x5A shows which bytes the encoder writes: the call-ID table and
    // seven of every eight name bytes.
    ws->image.Fill(0x1980, 0x1FFF, 0x5A);
    ASSERT_EQ(SetCommDataByDTMFCommuBook(*ws), std::nullopt);
    // 128 entries of five bytes end at 0x1BFF, right before the name table.
    for (std::size_t a = 0x1980; a <= 0x1BFF; ++a) EXPECT_EQ(ws->image[a], 0) << std::hex << a;
    for (std::size_t n = 0; n < 128; ++n) {
        // The eighth byte of each name slot keeps its 0x5A, so it is never written.
        EXPECT_EQ(ImageBytes(ws->image, 0x1C00 + 8 * n, 8), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x5A}));
        // Encoding renumbers the working book, so entry n gets Number n.
        EXPECT_EQ(ws->working.radio.Book[n].Number, static_cast<int16_t>(n));
    }
}

TEST(BookCodec, CallIdAndName) {
    auto ws = FreshWorkspace();
    ws->working.radio.Book[0].CallId.Set("123" + kNul);
    ws->working.radio.Book[0].Name.Set("BOB" + kNul);
    ASSERT_EQ(SetCommDataByDTMFCommuBook(*ws), std::nullopt);
    // Call-ID digits are stored as their characters and the rest of the five bytes as zeros; names
    // are stored the same way in seven bytes.
    EXPECT_EQ(ImageBytes(ws->image, 0x1980, 5), (Bytes{0x31, 0x32, 0x33, 0, 0}));
    EXPECT_EQ(ImageBytes(ws->image, 0x1C00, 7), (Bytes{0x42, 0x4F, 0x42, 0, 0, 0, 0}));
}

TEST(BookCodec, NonNumericCallIdIsWrittenAsZeros) {
    auto ws = FreshWorkspace();
    ws->working.radio.Book[0].CallId.Set("12A4" + kNul);
    ASSERT_EQ(SetCommDataByDTMFCommuBook(*ws), std::nullopt);
    // One non-digit makes the whole call ID zeros, not just the bytes after it.
    EXPECT_EQ(ImageBytes(ws->image, 0x1980, 5), (Bytes{0, 0, 0, 0, 0}));
}

TEST(BookSort, KeysAndOrder) {
    BookTable book;
    const char* ids[] = {"5", "12", "", "123"};
    for (std::size_t i = 0; i < 4; ++i) {
        book[i].CallId.Set(ids[i] + kNul);
        book[i].Name.Set("N" + std::to_string(i) + kNul);
    }
    // Each call-ID character gives one hex digit of the key. A digit keeps its value, and a NUL
    // and everything after it give B, so "5" is 0x5BBBB and an empty ID is 0xBBBBB.
    EXPECT_EQ(BookSortKey(book[0]), 0x5BBBBu);
    EXPECT_EQ(BookSortKey(book[1]), 0x12BBBu);
    EXPECT_EQ(BookSortKey(book[2]), 0xBBBBBu);
    EXPECT_EQ(BookSortKey(book[3]), 0x123BBu);
    BookData spaces;
    spaces.CallId.Set("1 2");
    // Spaces give A, including the padding after text set without a NUL: "1 2" gives 0x1A2AA.
    EXPECT_EQ(BookSortKey(spaces), 0x1A2AAu);
    BookData full;
    full.CallId.Set("99999");
    EXPECT_EQ(BookSortKey(full), 0x99999u);

    // Sorting orders entries by ascending key, so "123" (0x123BB) comes before "12" and empty IDs
    // come last. It then renumbers the entries, and names move with their entries.
    SortBook(book);
    const char* sorted[] = {"123", "12", "5", ""};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(book[i].CallId.Value(), sorted[i]) << i;
        EXPECT_EQ(book[i].Number, static_cast<int16_t>(i));
    }
    EXPECT_EQ(book[0].Name.Value(), "N3");
    // The default entries after the four set ones are renumbered as well.
    EXPECT_EQ(book[127].Number, 127);
}

struct SortKeyCase {
    std::string callId;
    uint32_t key;
};
// Shows NUL and space visibly, so parameter names and failure messages can tell them apart.
void PrintTo(const SortKeyCase& c, std::ostream* os) {
    for (char ch : c.callId) {
        if (ch == '\0')
            *os << "<NUL>";
        else if (ch == ' ')
            *os << "<SP>";
        else
            *os << ch;
    }
}
class BookSortKeys : public ::testing::TestWithParam<SortKeyCase> {};

// Damaged files may hold any characters; the key reads them as a hexadecimal
// number does, lower-case digits included, up to the first other character.
TEST_P(BookSortKeys, ReadTheCallIdAsAHexadecimalNumber) {
    BookData e;
    e.CallId.Set(GetParam().callId);
    EXPECT_EQ(BookSortKey(e), GetParam().key) << GetParam().callId;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BookSortKeys,
    ::testing::Values(SortKeyCase{"a" + kNul, 0xABBBBu}, SortKeyCase{"1f" + kNul, 0x1FBBBu},
                      SortKeyCase{"Ab", 0xABAAAu}, SortKeyCase{"1x3" + kNul, 0x1u},
                      SortKeyCase{"12   ", 0x12AAAu}, SortKeyCase{kNul + "9", 0xBBBBBu}),
    testing::CaseNames());

TEST(BookSort, TheBuildSortsTheWorkingBookFirst) {
    auto ws = FreshWorkspace();
    // Entry 40 is the only one with an ID, so its key 0x77BBB sorts it to position 0 before the
    // tables are written.
    ws->working.radio.Book[40].CallId.Set("77" + kNul);
    ws->working.radio.Book[40].Name.Set("X" + kNul);
    ASSERT_EQ(SetCommDataByDTMFCommuBook(*ws), std::nullopt);
    EXPECT_EQ(ws->working.radio.Book[0].CallId.Value(), "77");
    EXPECT_EQ(ImageBytes(ws->image, 0x1980, 5), (Bytes{0x37, 0x37, 0, 0, 0}));
    EXPECT_EQ(ws->image[0x1C00], 'X');
}

TEST(BookParse, ErasedImageGivesEmptyEntries) {
    auto ws = FreshWorkspace();
    // 0xFF everywhere models an erased image; each entry then reads as a NUL followed by spaces.
    ws->image.bytes.fill(0xFF);
    SetBookByCommData(*ws);
    for (std::size_t n = 0; n < 128; ++n) {
        const auto& e = ws->working.radio.Book[n];
        EXPECT_EQ(e.Number, static_cast<int16_t>(n));
        EXPECT_EQ(e.CallId.Raw(), kNul + "    ");
        EXPECT_EQ(e.Name.Raw(), kNul + "      ");
    }
}

TEST(BookParse, CallIdStopsAtANonDigitAndNameAtErasedBytes) {
    auto ws = FreshWorkspace();
    // Entry 1 gets a call ID with a letter in the middle; entry 2 gets full-width fields and an
    // eighth name byte that is not read.
    const Bytes id = {'4', '2', 'x', '7', '7'};
    const Bytes name = {'A', 'B', ' ', 'C', ' ', ' ', 0xFF, 'Z'};
    for (std::size_t i = 0; i < 5; ++i) ws->image[0x1980 + 5 + i] = id[i];
    for (std::size_t i = 0; i < 8; ++i) ws->image[0x1C08 + i] = name[i];
    const Bytes full = {'1', '2', '3', '4', '5'};
    const Bytes eight = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    for (std::size_t i = 0; i < 5; ++i) ws->image[0x1980 + 10 + i] = full[i];
    for (std::size_t i = 0; i < 8; ++i) ws->image[0x1C10 + i] = eight[i];
    SetBookByCommData(*ws);
    const auto& book = ws->working.radio.Book;
    // Reading stops at the first non-digit: "42" is kept, a NUL marks the end and the rest stays
    // spaces.
    EXPECT_EQ(book[1].CallId.Raw(), "42" + kNul + "  ");
    // The end mark of the erased byte comes before the text value, so the
    // spaces in front of it stay.
    EXPECT_EQ(book[1].Name.Raw(), "AB C  " + kNul);
    EXPECT_EQ(book[2].CallId.Raw(), "12345");
    // Only seven of the eight name bytes are read, so H is dropped.
    EXPECT_EQ(book[2].Name.Raw(), "ABCDEFG");
}

TEST(BookParse, SpacesBeforeAnErasedByteSurviveTheNextWrite) {
    auto ws = FreshWorkspace();
    const Bytes name = {'A', 'B', ' ', 0xFF, 'Q', 'Q', 'Q', 'Q'};
    for (std::size_t i = 0; i < 8; ++i) ws->image[0x1C00 + i] = name[i];
    const Bytes spaces = {'C', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < 8; ++i) ws->image[0x1C08 + i] = spaces[i];
    SetBookByCommData(*ws);
    const auto& book = ws->working.radio.Book;
    // The erased byte at position 3 becomes the NUL, so the space in front of it is kept.
    EXPECT_EQ(book[0].Name.Raw(), "AB " + kNul + "   ");
    EXPECT_EQ(book[1].Name.Raw(), "C" + kNul + "     ");              // no erased byte: spaces go
    // Equal call IDs give equal keys, and the test expects the sort to leave entry 0 first.
    for (auto& e : ws->working.radio.Book) e.CallId.Set("1" + kNul);  // keep the order
    ASSERT_EQ(SetCommDataByDTMFCommuBook(*ws), std::nullopt);
    // The kept space is written back; the NUL and the bytes after it are written as zeros.
    EXPECT_EQ(ImageBytes(ws->image, 0x1C00, 7), (Bytes{'A', 'B', ' ', 0, 0, 0, 0}));
}

TEST(BookParse, RoundTripOfASortedBook) {
    auto ws = FreshWorkspace();
    auto& book = ws->working.radio.Book;
    for (std::size_t n = 0; n < 128; ++n) {
        // IDs 10000 + 7n fill all five digits. Every third entry from 1 gets a short NUL-ended ID
        // instead, and every fifth name fills all seven characters.
        std::string id = std::to_string(10000 + n * 7);
        if (n % 3 == 1) id = std::to_string(n) + kNul;
        book[n].CallId.Set(id);
        book[n].Name.Set(n % 5 == 0 ? "ABCDEFG" : "N " + std::to_string(n) + kNul);
    }
    ASSERT_EQ(SetCommDataByDTMFCommuBook(*ws), std::nullopt);
    // The copy is taken after the build, which has already sorted and renumbered the book.
    const BookTable before = book;
    // Resetting to defaults first means every compared value must come from the image.
    SetBookDefaults(ws->working.radio);
    SetBookByCommData(*ws);
    EXPECT_EQ(book, before);
}

TEST(BookParse, AnyBytesGiveDigitCallIds) {
    // Whatever the bytes, parsed call IDs hold only digits before their end.
    for (const auto& image : testing::HostileImages()) {
        auto ws = FreshWorkspace();
        ws->image = image;
        SetBookByCommData(*ws);
        for (const auto& e : ws->working.radio.Book)
            for (char c : e.CallId.Value()) EXPECT_TRUE(c >= '0' && c <= '9');
    }
}

TEST(BookCodec, MarksTheBlocksOfBothTables) {
    auto ws = FreshWorkspace();
    ExportMarks marks;
    marks.Choose(ExportSection::Book);
    ws->exportMarks = &marks;
    ASSERT_EQ(SetCommDataByDTMFCommuBook(*ws), std::nullopt);
    // Blocks are 16 bytes: blocks 0x198 to 0x1FF cover 0x1980 to 0x1FFF, both tables, and no other
    // block is marked.
    for (std::size_t b = 0; b < 1024; ++b)
        EXPECT_EQ(marks.BlockMarks[b], b >= 0x198 && b <= 0x1FF ? 1 : 0) << b;
}

TEST(BookPacked, EntryAndTable) {
    BookTable book;
    book[0].Number = 0x0102;
    book[0].CallId.Set("12" + kNul);
    book[0].Name.Set("AB");
    const auto bytes = PackBook(book);
    // 1792 bytes is 128 entries of 14: a two-byte number with the low byte first, five call-ID
    // bytes and seven name bytes.
    ASSERT_EQ(bytes.size(), 1792u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 14),
              (Bytes{0x02, 0x01, '1', '2', 0, ' ', ' ', 'A', 'B', ' ', ' ', ' ', ' ', ' '}));
    BookTable back;
    ASSERT_TRUE(UnpackBook(bytes, back));
    EXPECT_EQ(back, book);
    BookTable untouched;
    untouched[3].Number = 42;
    // A span one byte short fails and leaves the target table unchanged.
    EXPECT_FALSE(UnpackBook(std::span(bytes).first(1791), untouched));
    EXPECT_EQ(untouched[3].Number, 42);
}

}  // namespace
}  // namespace tevra
