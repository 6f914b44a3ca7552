/*
 * Turns the PC's byte stream into packets and answers them as the radio would. Feed keeps any
 * unfinished tail in pending_ and cuts complete packets off the front with PacketLength. Each
 * packet goes to Answer, which numbers it, logs it and passes it to Respond. Respond dispatches on
 * the packet kind and on session_, which the handshakes open and "END" closes. Faults are consumed
 * from faults_ in two places: TakeFault acts before or while the answer is made (stray, hangup,
 * swap, repeat), and ApplyAnswerFaults changes the finished answer. Both compare each fault's
 * number with packetCount_.
 */
#include "sim/radio_simulator.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace tevra::sim {
namespace {

constexpr uint8_t kAck = 0x06;
constexpr uint8_t kRepeat = 0x0A;
constexpr uint8_t kIdentify = 0x02;
constexpr uint8_t kRead = 'R';
constexpr uint8_t kWrite = 'W';
constexpr std::string_view kProgram = "PROGRAM";
constexpr std::string_view kBenchOn = "BENCHON";
constexpr std::string_view kEnd = "END";
constexpr std::size_t kPasswordAt = 0x004C;
constexpr std::size_t kPasswordLength = 4;
constexpr std::size_t kSerialAt = 0x0020;
constexpr std::size_t kSerialLength = 16;
constexpr std::size_t kTestRecordEnd = 0x0010;
constexpr std::size_t kWritableFrom = 0x0100;
// A sentinel no real length can reach: the longest packet is a write of 255 data bytes, 261 bytes
// in all.
constexpr std::size_t kIncomplete = SIZE_MAX;

// One table serves both ParseFault and FaultName, so the two directions always agree.
constexpr std::pair<std::string_view, FaultKind> kFaultNames[] = {
    {"noanswer", FaultKind::NoAnswer}, {"drop", FaultKind::Drop},
    {"extra", FaultKind::Extra},       {"garbage", FaultKind::Garbage},
    {"checksum", FaultKind::Checksum}, {"address", FaultKind::Address},
    {"repeat", FaultKind::Repeat},     {"hangup", FaultKind::HangUp},
    {"stray", FaultKind::Stray},       {"swap", FaultKind::Swap},
};

// Length of the packet at the front of `bytes`: 0 when no packet starts there, kIncomplete when
// the packet has not fully arrived yet.
std::size_t KeywordLength(std::span<const uint8_t> bytes, std::string_view keyword) {
    // Only the bytes that have arrived are compared. "PRO" gives kIncomplete, "PRX" gives 0, and
    // the full "PROGRAM" gives 7.
    const std::size_t n = std::min(bytes.size(), keyword.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n),
                    keyword.begin())) {
        return 0;
    }
    return n == keyword.size() ? n : kIncomplete;
}

// Requires a non-empty span; Feed only calls it while start < pending_.size().
std::size_t PacketLength(std::span<const uint8_t> bytes) {
    switch (bytes[0]) {
        case kIdentify:
            return 1;
        case kRead:
            return bytes.size() >= 4 ? 4 : kIncomplete;
        case kWrite: {
            if (bytes.size() < 4) return kIncomplete;
            // The frame is 'W', two address bytes, the length byte, the data, the checksum and
            // 0x06. A length byte of 16 gives 22 bytes.
            const std::size_t length = bytes[3] + 6u;
            return bytes.size() >= length ? length : kIncomplete;
        }
        case 'P':
            return KeywordLength(bytes, kProgram);
        case 'B':
            return KeywordLength(bytes, kBenchOn);
        case 'E':
            return KeywordLength(bytes, kEnd);
        default:
            return 0;
    }
}

// Only sees packets that PacketLength accepted, so a first byte reaching the default case can only
// be 'E'.
PacketKind KindOf(std::span<const uint8_t> packet) {
    switch (packet[0]) {
        case kIdentify:
            return PacketKind::Identify;
        case kRead:
            return PacketKind::Read;
        case kWrite:
            return PacketKind::Write;
        case 'P':
            return PacketKind::Handshake;
        case 'B':
            return PacketKind::FactoryHandshake;
        default:
            return PacketKind::End;
    }
}

uint16_t AddressOf(std::span<const uint8_t> packet) {
    // The high byte comes first: 0x01 0x20 gives 0x0120.
    return static_cast<uint16_t>(packet[1] << 8 | packet[2]);
}

// Sum of the address, length and data bytes, modulo 256.
uint8_t Checksum(std::span<const uint8_t> fromAddressToData) {
    // For the bytes 0x01 0x00 0x10 followed by sixteen 0xFF, the sum is 0x1011 and the result is
    // 0x11.
    unsigned sum = 0;
    for (uint8_t b : fromAddressToData) sum += b;
    return static_cast<uint8_t>(sum);
}

// Text longer than `width` is cut and shorter text is padded with 0xFF, so the block layout never
// shifts.
void PutText(std::vector<uint8_t>& out, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0xFF);
    }
}

// Noise that never looks like an answer: no 'W', 'I', 'K', 0x06 or 0x0A.
std::vector<uint8_t> Noise(std::size_t length) {
    // The seed is fixed, so a given length always yields the same bytes. A length of 0 still
    // yields one byte. Filtered bytes are skipped until enough remain.
    std::vector<uint8_t> noise;
    uint32_t state = 0x2545F491u;
    while (noise.size() < std::max<std::size_t>(length, 1)) {
        state = state * 1664525u + 1013904223u;
        const auto b = static_cast<uint8_t>(state >> 24);
        if (b != kWrite && b != 'I' && b != 'K' && b != kAck && b != kRepeat) noise.push_back(b);
    }
    return noise;
}

bool IsDataBlock(PacketKind kind, const std::vector<uint8_t>& answer) {
    // After an earlier garbage or drop fault in the same pass, the answer may no longer qualify. A
    // checksum or address fault then stays pending for a later read.
    return kind == PacketKind::Read && answer.size() >= 6 && answer[0] == kWrite;
}

}  // namespace

std::optional<Line> ParseLine(std::string_view text) {
    if (text == "radio") return Line::Radio;
    if (text == "cable") return Line::CableOnly;
    if (text == "dead") return Line::Dead;
    return std::nullopt;
}

std::optional<Fault> ParseFault(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto name = text.substr(0, colon);
    const auto number = text.substr(colon + 1);
    int packet = 0;
    // The whole number must be consumed: "drop:3x" and "drop:0" are both rejected. Names are
    // matched case-sensitively.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), packet);
    if (ec != std::errc() || end != number.data() + number.size() || packet < 1) {
        return std::nullopt;
    }
    for (const auto& [candidate, kind] : kFaultNames) {
        if (candidate == name) return Fault{kind, packet};
    }
    return std::nullopt;
}

std::string_view FaultName(FaultKind kind) {
    for (const auto& [name, candidate] : kFaultNames) {
        if (candidate == kind) return name;
    }
    return {};
}

RadioMemory BlankRadioMemory() {
    RadioMemory memory;
    memory.fill(0xFF);
    return memory;
}

RadioSimulator::RadioSimulator(SimOptions options) : options_(std::move(options)) {
    memory_ = options_.memory;
    for (const Fault& fault : options_.faults) faults_.push_back({fault});
    // These overrides go into memory_ before any packet arrives, so reads see them from the first
    // handshake on.
    if (options_.password) {
        const std::string& password = *options_.password;
        for (std::size_t i = 0; i < kPasswordLength; ++i) {
            memory_[kPasswordAt + i] =
                i < password.size() ? static_cast<uint8_t>(password[i]) : 0xFF;
        }
    }
    if (options_.serial) {
        const std::string& serial = *options_.serial;
        for (std::size_t i = 0; i < kSerialLength; ++i)
            memory_[kSerialAt + i] = i < serial.size() ? static_cast<uint8_t>(serial[i]) : 0x00;
    }
}

std::vector<uint8_t> RadioSimulator::Feed(std::span<const uint8_t> fromPc) {
    if (options_.line == Line::Dead) return {};
    // The echo comes first in toPc, so answers always follow all the echoed bytes of this call.
    std::vector<uint8_t> toPc(fromPc.begin(), fromPc.end());  // the cable's echo
    if (options_.line == Line::CableOnly) return toPc;
    pending_.insert(pending_.end(), fromPc.begin(), fromPc.end());
    std::size_t start = 0;
    // `rest` points into pending_, which is left untouched until the erase after the loop.
    while (start < pending_.size()) {
        const auto rest = std::span<const uint8_t>(pending_).subspan(start);
        const std::size_t length = PacketLength(rest);
        // The unfinished packet stays in pending_ for the next Feed call or until LineIdle drops
        // it.
        if (length == kIncomplete) break;
        if (length == 0) {
            ++start;  // a byte that starts no packet
            continue;
        }
        const auto answer = Answer(rest.first(length));
        // Consumed after Answer has counted the packet. The byte is placed ahead of the whole
        // echo.
        if (TakeFault(FaultKind::Stray)) toPc.insert(toPc.begin(), 0x00);
        toPc.insert(toPc.end(), answer.begin(), answer.end());
        start += length;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
    return toPc;
}

void RadioSimulator::LineIdle() {
    pending_.clear();
}

std::vector<uint8_t> RadioSimulator::Answer(std::span<const uint8_t> packet) {
    // Counted first, so a fault numbered N is due while the Nth packet is being answered.
    ++packetCount_;
    const PacketKind kind = KindOf(packet);
    const bool block = kind == PacketKind::Read || kind == PacketKind::Write;
    PacketRecord record{kind, block ? AddressOf(packet) : uint16_t{0}, false};
    std::vector<uint8_t> answer;
    // A hangup leaves the answer empty. No answer faults run, and the packet is logged as
    // unanswered.
    if (block && session_ != Session::Off && TakeFault(FaultKind::HangUp)) {
        session_ = Session::Off;
    } else {
        answer = Respond(kind, packet);
        ApplyAnswerFaults(kind, answer);
    }
    record.answered = !answer.empty();
    log_.push_back(record);
    return answer;
}

std::vector<uint8_t> RadioSimulator::Respond(PacketKind kind, std::span<const uint8_t> packet) {
    switch (kind) {
        case PacketKind::Handshake:
        case PacketKind::FactoryHandshake:
            ++stats_.handshakes;
            // The byte is a uint8_t, so 0xFF wraps to 0x00.
            if (TakeFault(FaultKind::Swap)) ++memory_[kSerialAt];
            session_ = kind == PacketKind::Handshake ? Session::Program : Session::Factory;
            return {'K', 'Z', kAck};
        case PacketKind::End:
            ++stats_.ends;
            session_ = Session::Off;
            return {kAck};
        default:
            break;
    }
    // Outside a conversation, identify, read and write get silence.
    if (session_ == Session::Off) return {};
    if (kind == PacketKind::Identify) {
        ++stats_.identifies;
        return Identification();
    }
    // Only Read and Write can reach this point.
    return kind == PacketKind::Read ? ReadBlock(packet) : WriteBlock(packet);
}

std::vector<uint8_t> RadioSimulator::Identification() const {
    std::vector<uint8_t> block{'I'};
    PutText(block, options_.model, 7);
    block.push_back(options_.band);
    PutText(block, options_.version, 4);
    block.push_back(options_.features);
    block.push_back(static_cast<uint8_t>((options_.killed ? 1 : 0) | (options_.stunned ? 2 : 0)));
    block.push_back(kAck);
    return block;
}

std::vector<uint8_t> RadioSimulator::ReadBlock(std::span<const uint8_t> packet) {
    const std::size_t address = AddressOf(packet);
    const std::size_t length = packet[3];
    // A read of 0x20 bytes at 0x3FF0 would end at 0x4010, past the memory, so it gets silence.
    if (length == 0 || address + length > memory_.size()) return {};
    std::vector<uint8_t> block(packet.begin(), packet.end());
    // The request header is reused with 'R' replaced by 'W'. The checksum is then taken from the
    // address through the data, before the checksum and 0x06 are appended.
    block[0] = kWrite;
    block.insert(block.end(), memory_.begin() + static_cast<std::ptrdiff_t>(address),
                 memory_.begin() + static_cast<std::ptrdiff_t>(address + length));
    block.push_back(Checksum(std::span<const uint8_t>(block).subspan(1)));
    block.push_back(kAck);
    ++stats_.blocksRead;
    return block;
}

std::vector<uint8_t> RadioSimulator::WriteBlock(std::span<const uint8_t> packet) {
    const std::size_t address = AddressOf(packet);
    const std::size_t length = packet[3];
    // Holds the address, length and data bytes. PacketLength has already guaranteed the packet is
    // length + 6 bytes long.
    const auto covered = packet.subspan(1, length + 3);
    // Framing is checked before writability, so a bad frame aimed at a protected area gets 0x0A,
    // not silence.
    if (packet.back() != kAck || packet[packet.size() - 2] != Checksum(covered)) {
        ++stats_.writesRejected;
        return {kRepeat};
    }
    if (!Writable(address, length)) {
        ++stats_.writesRefused;
        return {};
    }
    // Only a write that passed both checks can take this fault, and memory then stays unchanged.
    if (TakeFault(FaultKind::Repeat)) return {kRepeat};
    std::copy_n(packet.begin() + 4, length, memory_.begin() + static_cast<std::ptrdiff_t>(address));
    ++stats_.blocksWritten;
    return {kAck};
}

bool RadioSimulator::Writable(std::size_t address, std::size_t length) const {
    if (length == 0 || address + length > memory_.size()) return false;
    if (address >= kWritableFrom) return true;
    // In a factory session, 0x0000 with 0x10 bytes ends at 0x10 and is accepted. 0x11 bytes, or
    // 0x00F0 with 0x20 bytes, are refused.
    return session_ == Session::Factory && address + length <= kTestRecordEnd;
}

bool RadioSimulator::TakeFault(FaultKind kind) {
    for (Pending& pending : faults_) {
        // Only the first due fault of this kind fires per call. A second one stays pending for a
        // later packet.
        if (!pending.fired && pending.fault.kind == kind && pending.fault.packet <= packetCount_) {
            pending.fired = true;
            ++stats_.faultsFired;
            return true;
        }
    }
    return false;
}

void RadioSimulator::ApplyAnswerFaults(PacketKind kind, std::vector<uint8_t>& answer) {
    for (Pending& pending : faults_) {
        // Once noanswer has emptied the answer, the remaining faults are skipped and stay pending.
        if (pending.fired || pending.fault.packet > packetCount_ || answer.empty()) continue;
        const bool dataBlock = IsDataBlock(kind, answer);
        switch (pending.fault.kind) {
            case FaultKind::NoAnswer:
                answer.clear();
                break;
            case FaultKind::Drop:
                // For the three-byte handshake answer, the byte at index 1 is removed.
                answer.erase(answer.begin() + static_cast<std::ptrdiff_t>(answer.size() / 2));
                break;
            case FaultKind::Extra:
                answer.push_back(kAck);
                break;
            case FaultKind::Garbage:
                answer = Noise(answer.size());
                break;
            case FaultKind::Checksum:
                // Skipping with continue leaves the fault unfired, so it can still hit a later
                // read.
                if (!dataBlock) continue;
                answer[answer.size() - 2] ^= 0x01;
                break;
            case FaultKind::Address:
                if (!dataBlock) continue;
                // This flips bit 4 of the low address byte, moving the address by 0x10. The
                // checksum is recomputed over bytes 1 to size-3, so the block still verifies and
                // only its address is wrong.
                answer[2] ^= 0x10;
                answer[answer.size() - 2] =
                    Checksum(std::span<const uint8_t>(answer).subspan(1, answer.size() - 3));
                break;
            default:
                continue;  // fired before the answer was made
        }
        pending.fired = true;
        ++stats_.faultsFired;
    }
}

}  // namespace tevra::sim
