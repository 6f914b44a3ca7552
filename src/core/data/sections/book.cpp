/*
 * Moves the 128-entry communication book between the working radio data, the radio image and a
 * packed byte form. In the image, each call ID is a five-byte slot of decimal digits, and each
 * name is an eight-byte slot of which seven bytes are written. Encoding first sorts the working
 * book in place, so the entries' order and Number change as a side effect. Decoding reads every
 * slot back in image order and renumbers the entries from 0.
 */
#include "core/data/sections/book.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/data/export_marks.h"
#include "core/data/sections/codec_util.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// The table sizes used by the image code and by the in-memory book must agree.
static_assert(kBookEntries == kBookSize);

constexpr std::size_t kCallIdBytes = 5;
constexpr std::size_t kNameBytes = 7;
constexpr std::size_t kNameSlot = 8;

// Collects the leading decimal digits, up to five, and stops at the first non-digit; an ID shorter
// than five gets a trailing NUL, so bytes '1', '2', 0xFF give "12\0".
std::string ReadCallId(const CommData& image, std::size_t addr) {
    std::string id;
    while (id.size() < kCallIdBytes && IsDigit(static_cast<char>(image[addr + id.size()])))
        id += static_cast<char>(image[addr + id.size()]);
    return id.size() < kCallIdBytes ? id + '\0' : id;
}

// An erased byte ends the name with a NUL before the text value is taken, so
// spaces in front of it are kept.
std::string ReadName(const CommData& image, std::size_t addr) {
    // At most eight bytes are read; the result is then cut to seven characters and gets a trailing
    // NUL when shorter.
    std::string raw;
    for (std::size_t i = 0; i < kNameSlot; ++i) {
        if (image[addr + i] == 0xFF) {
            raw += '\0';
            break;
        }
        raw += static_cast<char>(image[addr + i]);
    }
    std::string name = TextValue(raw).substr(0, kNameBytes);
    return name.size() < kNameBytes ? name + '\0' : name;
}

}  // namespace

// The field order here must match Unpack.
void Pack(ByteWriter& w, const BookData& d) {
    w.I16(d.Number);
    w.Text(d.CallId.bytes);
    w.Text(d.Name.bytes);
}

void Unpack(ByteReader& r, BookData& d) {
    d.Number = r.I16();
    r.Text(d.CallId.bytes);
    r.Text(d.Name.bytes);
}

std::vector<uint8_t> PackBook(const BookTable& book) {
    ByteWriter w;
    for (const auto& entry : book) Pack(w, entry);
    return w.Data();
}

// Bytes beyond the first 1792 are ignored.
bool UnpackBook(std::span<const uint8_t> bytes, BookTable& book) {
    if (bytes.size() < kBookPackedSize) return false;
    ByteReader r(bytes.first(kBookPackedSize));
    for (auto& entry : book) Unpack(r, entry);
    return true;
}

// Reading stops at the first character that is not a hexadecimal digit, as
// a number conversion of the text does.
uint32_t BookSortKey(const BookData& entry) {
    // Example: "12" becomes "12BBB", which is 0x12BBB, while "123" becomes "123BB", which is
    // 0x123BB and the smaller key; an empty ID becomes "BBBBB", which is 0xBBBBB.
    std::string s = entry.CallId.Raw();
    for (auto& c : s) c = c == ' ' ? 'A' : c;
    // find gives npos when there is no NUL, and the min then keeps the whole string.
    s.resize(std::min(s.find('\0'), s.size()));
    s.resize(kCallIdBytes, 'B');
    uint32_t key = 0;
    for (char c : s) {
        const int v = HexDigitValue(c);
        if (v < 0) break;
        key = key * 16 + static_cast<uint32_t>(v);
    }
    return key;
}

// An exchange sort, so that entries with equal keys end up exactly where the
// radio's own software puts them.
void SortBook(BookTable& book) {
    // The keys are computed once and swapped together with their entries, so each key stays paired
    // with its entry.
    std::array<uint32_t, kBookSize> keys{};
    for (std::size_t i = 0; i < kBookSize; ++i) keys[i] = BookSortKey(book[i]);
    for (std::size_t i = 0; i + 1 < kBookSize; ++i)
        for (std::size_t j = i + 1; j < kBookSize; ++j)
            if (keys[j] < keys[i]) {
                std::swap(keys[i], keys[j]);
                std::swap(book[i], book[j]);
            }
    // Renumbering after the sort keeps Number equal to the entry's index.
    for (std::size_t i = 0; i < kBookSize; ++i) book[i].Number = static_cast<int16_t>(i);
}

void SetBookDefaults(RadioData& radio) {
    for (std::size_t i = 0; i < kBookSize; ++i) {
        radio.Book[i] = BookData{};
        radio.Book[i].Number = static_cast<int16_t>(i);
    }
}

EncodeResult SetCommDataByDTMFCommuBook(Workspace& ws) {
    BookTable& book = ws.working.radio.Book;
    SortBook(book);
    for (std::size_t n = 0; n < kBookSize; ++n) {
        const std::string id = book[n].CallId.Value();
        const std::size_t idAddr = memory_map::kBookCallIds.from + kCallIdBytes * n;
        const std::size_t nameAddr = memory_map::kBookNames.from + kNameSlot * n;
        // A call ID that is not all digits is written as an empty, zero-padded slot.
        PutZeroPadded(ws.image, idAddr, AllDigits(id) ? id : std::string(), kCallIdBytes);
        PutZeroPadded(ws.image, nameAddr, book[n].Name.Value(), kNameBytes);
    }
    // The book is marked only after both tables are written; this encoder never stops with an
    // error.
    MarkSection(ws, ExportSection::Book);
    return std::nullopt;
}

void SetBookByCommData(Workspace& ws) {
    BookTable& book = ws.working.radio.Book;
    for (std::size_t n = 0; n < kBookSize; ++n) {
        book[n].Number = static_cast<int16_t>(n);
        book[n].CallId.Set(ReadCallId(ws.image, memory_map::kBookCallIds.from + kCallIdBytes * n));
        book[n].Name.Set(ReadName(ws.image, memory_map::kBookNames.from + kNameSlot * n));
    }
}

}  // namespace tevra
