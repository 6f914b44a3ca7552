// The shared table mechanism on a small record of its own: sums, image
// areas, the record's repair and the image's rewrite.
#include "core/data/field_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

namespace tevra {
namespace {

struct Toy {
    int16_t first = 0;
    int16_t level = 0;  // negative goes as 0, and the record follows
    int16_t low = 0;    // flag parts of byte 3
    int16_t high = 0;
    int16_t limit = 0;  // above 9 reads as 0 and is cleared in the image
    int16_t last = 0;
};

void RepairLevel(Toy& t) {
    if (t.level < 0) t.level = 0;
}

constexpr int AtMost9(int v) {
    return v > 9 ? 0 : v;
}

// clang-format off
constexpr auto kToyFields = std::tuple{
    Field<Toy, int16_t>{"level", &Toy::level, Stored::LowHigh, {0x1, Stored::Byte, {[](int v) { return v < 0 ? 0 : v; }}}, Change::Counts,
          nullptr, nullptr, RepairLevel},
    Field{"low",   &Toy::low,   Stored::LowHigh, {0x3, Stored::Sum, kFlagPart<1>},              Change::Counts},
    Field{"high",  &Toy::high,  Stored::LowHigh, {0x3, Stored::Sum, kFlagPart<4>},              Change::Counts},
    Field{"limit", &Toy::limit, Stored::LowHigh, {0x2, Stored::Byte, {AtMost9, AtMost9, true}}, Change::Counts},
    Field{"first", &Toy::first, Stored::LowHigh, {0x0, Stored::Byte},                           Change::Counts},
    Field{"last",  &Toy::last,  Stored::LowHigh, {0x4, Stored::Byte},                           Change::Counts},
};
// clang-format on

CommData Filled() {
    CommData image;
    image.bytes.fill(0x5A);
    return image;
}

TEST(FieldTable, SumsAreLeftToTheCodecAndReadBackByTheirParts) {
    Toy t;
    t.low = 3;  // 3 + 4: the parts run into each other, unmasked
    t.high = 1;
    CommData image = Filled();
    ASSERT_EQ(PutFields(image, 0x100, t, kToyFields), std::nullopt);
    EXPECT_EQ(image[0x103], 0x5A);
    EXPECT_EQ(SumAt(t, kToyFields, 0x3), 7);
    EXPECT_EQ(SumAt(t, kToyFields, 0x2), 0);  // not a sum
    image[0x103] = 0xFE;
    Toy read;
    GetFields(image, 0x100, read, kToyFields);
    EXPECT_EQ(read.low, 0);
    EXPECT_EQ(read.high, 1);
}

TEST(FieldTable, AnAreaLimitsWhatIsWritten) {
    Toy t;
    t.level = 7;
    t.limit = 8;
    t.first = 9;
    CommData image = Filled();
    ASSERT_EQ(PutFields(image, 0x100, t, kToyFields, ImageArea{0x101, 0x101}), std::nullopt);
    EXPECT_EQ(image[0x100], 0x5A);
    EXPECT_EQ(image[0x101], 7);
    EXPECT_EQ(image[0x102], 0x5A);
}

TEST(FieldTable, TheRecordIsRepairedOnceTheBuildReachesTheField) {
    CommData image = Filled();
    Toy t;
    t.level = -3;
    t.first = 256;  // at 0x0, before the level: the build stops there
    EXPECT_NE(PutFields(image, 0x100, t, kToyFields), std::nullopt);
    EXPECT_EQ(t.level, -3);
    EXPECT_EQ(image[0x101], 0x5A);
    t.first = 1;
    t.last = 300;  // at 0x4, after it
    EXPECT_NE(PutFields(image, 0x100, t, kToyFields), std::nullopt);
    EXPECT_EQ(image[0x101], 0);
    EXPECT_EQ(t.level, 0);

    const Toy fixed{.level = -3};
    EXPECT_EQ(PutFields(image, 0x100, fixed, kToyFields), std::nullopt);
    EXPECT_EQ(fixed.level, -3);  // a record given as const stays as it is
}

TEST(FieldTable, ReadingRewritesOnlyTheFieldsThatSaySo) {
    CommData image = Filled();
    image[0x102] = 12;
    image[0x100] = 200;
    Toy t;
    GetFields(image, 0x100, t, kToyFields);
    RewriteFields(image, 0x100, t, kToyFields);
    EXPECT_EQ(t.limit, 0);
    EXPECT_EQ(image[0x102], 0);
    EXPECT_EQ(t.first, 200);
    EXPECT_EQ(image[0x100], 200);
    image[0x102] = 9;
    GetFields(image, 0x100, t, kToyFields);
    RewriteFields(image, 0x100, t, kToyFields);
    EXPECT_EQ(image[0x102], 9);
}

}  // namespace
}  // namespace tevra
