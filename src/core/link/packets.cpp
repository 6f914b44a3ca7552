/*
 * Builds the packets sent to the radio and checks its replies. Commands are plain text or one
 * byte; read requests carry 'R', a big-endian address and the block length, and write packets add
 * 16 data bytes, a mod-256 checksum and 0x06. Replies count only with the exact length, a matching
 * length byte, 0x06 last and a correct checksum; identification fields are cut from fixed
 * positions.
 */
#include "core/link/packets.h"

#include <algorithm>
#include <numeric>

namespace tevra {
namespace {

Bytes TextPacket(const char* text) {
    return Bytes(text, text + std::char_traits<char>::length(text));
}

uint8_t High(uint16_t v) {
    return static_cast<uint8_t>(v >> 8);
}
uint8_t Low(uint16_t v) {
    return static_cast<uint8_t>(v & 0xFF);
}

// ASCII text of `bytes`, ended at the first 0x00 or 0xFF.
std::string ModelText(std::span<const uint8_t> bytes) {
    std::string text;
    for (auto b : bytes) {
        if (b == 0x00 || b == 0xFF) break;
        text.push_back(static_cast<char>(b));
    }
    return text;
}

// ASCII text of `bytes` with 0x00 and 0xFF left out.
std::string VersionText(std::span<const uint8_t> bytes) {
    std::string text;
    for (auto b : bytes)
        if (b != 0x00 && b != 0xFF) text.push_back(static_cast<char>(b));
    return text;
}

}  // namespace

Bytes HandshakePacket() {
    return TextPacket("PROGRAM");
}
Bytes FactoryHandshakePacket() {
    return TextPacket("BENCHON");
}
Bytes IdentifyPacket() {
    return {0x02};
}
Bytes EndPacket() {
    return TextPacket("END");
}

Bytes ReadRequestPacket(uint16_t address) {
    // For address 0x1230 this gives 'R', 0x12, 0x30, 16.
    return {'R', High(address), Low(address), static_cast<uint8_t>(kLinkBlockSize)};
}

Bytes WritePacket(uint16_t address, std::span<const uint8_t, kLinkBlockSize> data) {
    // 16 + 6 = 22 bytes; the checksum covers indices 1 to 19 (address, length, data) but not the
    // leading 'W'.
    Bytes packet(kLinkBlockSize + 6);
    packet[0] = 'W';
    packet[1] = High(address);
    packet[2] = Low(address);
    packet[3] = static_cast<uint8_t>(kLinkBlockSize);
    std::copy(data.begin(), data.end(), packet.begin() + 4);
    packet[4 + kLinkBlockSize] = Checksum(std::span(packet).subspan(1, 3 + kLinkBlockSize));
    packet[5 + kLinkBlockSize] = kAck;
    return packet;
}

uint8_t Checksum(std::span<const uint8_t> bytes) {
    // The sum is taken as unsigned and masked, e.g. 0x12 + 0x30 + 0x10 = 0x52.
    return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u) & 0xFF);
}

std::optional<DataBlock> ParseDataBlock(std::span<const uint8_t> reply,
                                        std::optional<std::size_t> expectedLength) {
    // Six bytes are the least a block can have, and they also make reply[3] readable below.
    if (reply.size() < 6 || reply[0] != 'W') return std::nullopt;
    // With an expected length, the block's own length byte must still equal it.
    std::size_t len = expectedLength.value_or(reply[3]);
    if (reply.size() != len + 6 || reply[3] != len || reply.back() != kAck) return std::nullopt;
    if (Checksum(reply.subspan(1, 3 + len)) != reply[4 + len]) return std::nullopt;
    return DataBlock{static_cast<uint16_t>((reply[1] << 8) | reply[2]), reply.subspan(4, len)};
}

uint8_t CorrectedBandCode(uint8_t code) {
    // 0x39 has low nibble 9 and becomes 0x30; 0x40 exceeds 0x37 and becomes 0x30; 0x25 stays.
    return ((code & 0x0F) > 7 || code > 0x37) ? 0x30 : code;
}

std::optional<Identification> ParseIdentification(std::span<const uint8_t> reply) {
    // Layout: 'I', model in 1 to 7, band code at 8, version in 9 to 12, features at 13, flag bits
    // at 14, 0x06 at 15.
    if (reply.size() != 16 || reply[0] != 'I' || reply[15] != kAck) return std::nullopt;
    Identification id;
    id.model = ModelText(reply.subspan(1, 7));
    id.bandCode = CorrectedBandCode(reply[8]);
    id.version = VersionText(reply.subspan(9, 4));
    id.features = reply[13];
    id.killed = reply[14] & 0x01;
    id.stunned = reply[14] & 0x02;
    return id;
}

bool IsTestDataBlock(std::span<const uint8_t> answer, std::size_t echoLength) {
    // 22 is a 16-byte block plus its six framing bytes; the address then singles out the test
    // record.
    if (answer.size() < echoLength + 22) return false;
    auto block = ParseDataBlock(answer.subspan(echoLength), std::nullopt);
    return block && block->address == kTestRecordAddress;
}

}  // namespace tevra
