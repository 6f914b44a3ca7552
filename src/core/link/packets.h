#pragma once
// The packets of the radio link. Addresses are big-endian on the wire.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/data/memory_map.h"

namespace tevra {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kRepeat = 0x0A;
inline constexpr std::size_t kLinkBlockSize = 16;
inline constexpr auto kTestRecordAddress = static_cast<uint16_t>(memory_map::kTestRecord.from);

// Receive thresholds: the echo of what was sent plus the expected reply.
inline constexpr std::size_t kHandshakeAnswer = 10;
inline constexpr std::size_t kIdentifyAnswer = 17;
inline constexpr std::size_t kReadAnswer = 4 + kLinkBlockSize + 6;
inline constexpr std::size_t kWriteAnswer = kLinkBlockSize + 7;
inline constexpr std::size_t kEndAnswer = 4;

Bytes HandshakePacket();         // "PROGRAM"
Bytes FactoryHandshakePacket();  // "BENCHON"
Bytes IdentifyPacket();          // 0x02
Bytes EndPacket();               // "END"
Bytes ReadRequestPacket(uint16_t address);
Bytes WritePacket(uint16_t address, std::span<const uint8_t, kLinkBlockSize> data);

// Sum of the bytes modulo 256.
uint8_t Checksum(std::span<const uint8_t> bytes);

// A data block as the radio sends it: 'W', address, len, data, checksum, 0x06.
struct DataBlock {
    uint16_t address = 0;
    std::span<const uint8_t> data;
};
// `reply` is the answer after the echo. Recognised only with exactly
// len + 6 bytes and a correct checksum; `expectedLength` fixes len, otherwise
// the block's own length byte counts.
std::optional<DataBlock> ParseDataBlock(std::span<const uint8_t> reply,
                                        std::optional<std::size_t> expectedLength);

struct Identification {
    std::string model;
    uint8_t bandCode = 0;  // already corrected
    std::string version;
    uint8_t features = 0;  // bit 7 5-Tone, 6 2-Tone, 5 DTMF, 4 FeatureBit4
    bool killed = false;
    bool stunned = false;
};
// A 16-byte identification reply ('I' ... 0x06).
std::optional<Identification> ParseIdentification(std::span<const uint8_t> reply);
// A band code with a low nibble above 7, or above 0x37, stands for 0x30.
uint8_t CorrectedBandCode(uint8_t code);

// The factory test record: at least echo + 22 bytes, kTestRecordAddress, the
// block's own length, 0x06 last, correct checksum.
bool IsTestDataBlock(std::span<const uint8_t> answer, std::size_t echoLength);

}  // namespace tevra
