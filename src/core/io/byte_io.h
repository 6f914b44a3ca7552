#pragma once
// Little-endian writer/reader for the packed file forms. Records are written
// field by field so that the file layout never depends on struct layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tevra {

class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void I16(int16_t v) {
        auto u = static_cast<uint16_t>(v);
        U8(static_cast<uint8_t>(u & 0xFF));
        U8(static_cast<uint8_t>(u >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Bytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    // A fixed text of N bytes, padded with spaces, a longer text cut to N.
    void Text(const std::string& s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) U8(i < s.size() ? static_cast<uint8_t>(s[i]) : ' ');
    }
    template <std::size_t N>
    void Text(const std::array<char, N>& s) {
        for (char c : s) U8(static_cast<uint8_t>(c));
    }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

// Reads past the end yield zeros and set Overrun(), so a short file can never
// make a reader touch memory it does not own.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
    uint8_t U8() {
        if (pos_ >= data_.size()) {
            overrun_ = true;
            ++pos_;
            return 0;
        }
        return data_[pos_++];
    }
    int16_t I16() {
        uint16_t lo = U8();
        uint16_t hi = U8();
        return static_cast<int16_t>(lo | (hi << 8));
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
        return v;
    }
    void Bytes(std::span<uint8_t> out) {
        for (auto& b : out) b = U8();
    }
    std::string Text(std::size_t n) {
        std::string s(n, ' ');
        for (auto& c : s) c = static_cast<char>(U8());
        return s;
    }
    template <std::size_t N>
    void Text(std::array<char, N>& s) {
        for (auto& c : s) c = static_cast<char>(U8());
    }
    std::size_t Position() const { return pos_; }
    bool Overrun() const { return overrun_; }

private:
    std::span<const uint8_t> data_;
    std::size_t pos_ = 0;
    bool overrun_ = false;
};

}  // namespace tevra
