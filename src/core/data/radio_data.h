#pragma once
// RadioData: every setting of a configuration except the channel table, and
// its packed 8596-byte file form.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/data/sections/alert.h"
#include "core/data/sections/book.h"
#include "core/data/sections/dtmf.h"
#include "core/data/sections/option.h"
#include "core/data/sections/scan.h"
#include "core/data/sections/tone2.h"
#include "core/data/sections/tone5.h"
#include "core/io/byte_io.h"

namespace tevra {

inline constexpr std::size_t kBookEntries = 128;

struct RadioData {
    int16_t ModelCode = 0;
    DTMFData Dtmf;
    Tone2Data Tone2;
    Tone5Data Tone5;
    OptionData Option;
    ScanData Scan;
    AlertData Alert;
    int16_t ChannelCount = 0;
    std::array<BookData, kBookEntries> Book;
    // Byte 0 belongs to the 5-Tone settings, bytes 1 and 2 are option flags.
    std::array<uint8_t, 3> OptionTail{};
    // Carried unchanged through files; nothing reads or sets them.
    uint32_t Carried1 = 0;
    uint32_t Carried2 = 0;

    bool operator==(const RadioData&) const = default;
};

inline constexpr std::size_t kRadioDataPackedSize = 8596;

void Pack(ByteWriter& w, const RadioData& d);
void Unpack(ByteReader& r, RadioData& d);
std::vector<uint8_t> PackRadioData(const RadioData& d);
// False (and `d` untouched) when fewer than 8596 bytes are given.
bool UnpackRadioData(std::span<const uint8_t> bytes, RadioData& d);

}  // namespace tevra
