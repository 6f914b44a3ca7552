#pragma once
// The communication book: 128 entries of call ID and name, kept sorted by
// call ID, with their image codec and packed file form.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/data/encode_stop.h"
#include "core/io/byte_io.h"
#include "core/io/fixed_text.h"

namespace tevra {

struct Workspace;
struct RadioData;

struct BookData {
    static constexpr std::size_t kPackedSize = 14;

    int16_t Number = 0;                              // equals the entry's index
    FixedText<5> CallId{std::string_view("\0", 1)};  // decimal digits
    FixedText<7> Name{std::string_view("\0", 1)};    // upper-case letters, digits, spaces

    bool operator==(const BookData&) const = default;
};

inline constexpr std::size_t kBookSize = 128;
using BookTable = std::array<BookData, kBookSize>;
inline constexpr std::size_t kBookPackedSize = kBookSize * BookData::kPackedSize;  // 1792

void Pack(ByteWriter& w, const BookData& d);
void Unpack(ByteReader& r, BookData& d);
std::vector<uint8_t> PackBook(const BookTable& book);
// False (and `book` untouched) when fewer than 1792 bytes are given.
bool UnpackBook(std::span<const uint8_t> bytes, BookTable& book);

// The call ID's sort key: spaces read as A, cut at the first NUL, padded with
// B to five digits and read as hexadecimal, so an empty ID sorts last and 12
// sorts after 123.
uint32_t BookSortKey(const BookData& entry);
// Orders the entries by key and renumbers them 0-127.
void SortBook(BookTable& book);

void SetBookDefaults(RadioData& radio);
// Sorts the working book, then writes both tables.
EncodeResult SetCommDataByDTMFCommuBook(Workspace& ws);
void SetBookByCommData(Workspace& ws);

}  // namespace tevra
