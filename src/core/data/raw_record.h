#pragma once
// A record carried as its packed bytes. Used for the fields that nothing
// interprets (and as the shape of a record before its fields are known).
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/io/byte_io.h"

namespace tevra {

template <std::size_t N>
struct RawRecord {
    static constexpr std::size_t kPackedSize = N;
    std::array<uint8_t, N> bytes{};
    bool operator==(const RawRecord&) const = default;
};

template <std::size_t N>
void Pack(ByteWriter& w, const RawRecord<N>& r) {
    w.Bytes(r.bytes);
}
template <std::size_t N>
void Unpack(ByteReader& r, RawRecord<N>& rec) {
    r.Bytes(rec.bytes);
}

}  // namespace tevra
