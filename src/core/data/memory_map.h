#pragma once
// The radio's memory image, area by area: the first and last address of
// every area a section or the link reads and writes, and the single bytes
// they name.
#include <cstddef>
#include <cstdint>

namespace tevra {

struct ImageArea {
    std::size_t from;
    std::size_t to;  // the last address, inside the area
    constexpr std::size_t Size() const { return to - from + 1; }
};

namespace memory_map {

inline constexpr ImageArea kImage{0x0000, 0x3FFF};
// The factory test record, kept out of every read and write of the image.
inline constexpr ImageArea kTestRecord{0x0000, 0x000F};
// The embedded information: read from the radio, never written.
inline constexpr ImageArea kEmbeddedInfo{0x0010, 0x00FF};
inline constexpr std::size_t kEmbeddedBand = 0x0017;
inline constexpr std::size_t kEmbeddedAreaCode = 0x0019;
// The block whose bytes 12-15 hold the programming password.
inline constexpr std::size_t kPasswordBlock = 0x0040;
// What a write sends and its verify reads back.
inline constexpr ImageArea kWritten{0x0100, 0x3FFF};
// Channels.
inline constexpr ImageArea kEmptyChannelBitmap{0x0100, 0x0119};
inline constexpr ImageArea kScanSkipBitmap{0x0120, 0x0139};
inline constexpr ImageArea kChannelPB{0x0260, 0x027F};
inline constexpr ImageArea kChannelPA{0x0280, 0x029F};
inline constexpr ImageArea kChannelVFO{0x02C0, 0x02DF};
inline constexpr ImageArea kPttIds{0x0600, 0x09E7};
inline constexpr ImageArea kMemoryChannels{0x2000, 0x38FF};
// Options.
inline constexpr ImageArea kOptions1{0x0210, 0x0215};
inline constexpr ImageArea kOptions2{0x0220, 0x0238};
inline constexpr ImageArea kOptions3{0x03E0, 0x03E6};
// Single bytes of kOptions2: summed flags, the DTMF send time, and bytes
// always written as zero.
inline constexpr std::size_t kOptionFlags0 = 0x0230;
inline constexpr std::size_t kDtmfSendTime = 0x0232;
inline constexpr std::size_t kOptionFlags3 = 0x0233;
inline constexpr std::size_t kOptionZeroBytes[] = {0x0229, 0x022A, 0x022D};
// DTMF.
inline constexpr ImageArea kDtmfSettings{0x02E0, 0x02FF};
inline constexpr ImageArea kDtmfPttIds{0x0340, 0x035C};
inline constexpr ImageArea kDtmfMemory{0x0400, 0x04FF};
// 2-Tone.
inline constexpr ImageArea kTone2Settings{0x0300, 0x0317};
inline constexpr ImageArea kTone2UseBitmap{0x0380, 0x0383};
inline constexpr ImageArea kTone2Codes{0x0B00, 0x0CFF};
// 5-Tone.
inline constexpr ImageArea kTone5Settings{0x0320, 0x0333};
inline constexpr ImageArea kTone5PttIds{0x0360, 0x037F};
inline constexpr ImageArea kTone5UseBitmap{0x0390, 0x039C};
inline constexpr ImageArea kTone5InfoCodes{0x0500, 0x05FF};
inline constexpr ImageArea kTone5Codes{0x0D00, 0x197F};
// Alert and scan.
inline constexpr ImageArea kAlert{0x03A0, 0x03AC};
inline constexpr ImageArea kScan{0x03B0, 0x03BD};
// Communication book.
inline constexpr ImageArea kBookCallIds{0x1980, 0x1BFF};
inline constexpr ImageArea kBookNames{0x1C00, 0x1FFF};

// The pattern laid over the image before every transfer, in this order; the
// test record keeps its contents.
struct ImageFill {
    ImageArea area;
    std::uint8_t value;
};
inline constexpr ImageFill kTransferFill[] = {
    {kEmbeddedInfo, 0x00},    {{0x0100, 0x01FF}, 0xFF}, {{0x0200, 0x037F}, 0x00},
    {{0x0380, 0x039F}, 0xFF}, {{0x03A0, 0x3FFF}, 0x00}, {{0x03F0, 0x03FF}, 0xFF},
};

}  // namespace memory_map
}  // namespace tevra
