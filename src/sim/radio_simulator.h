#pragma once
// The KZ-307 as the PC sees it through the programming cable: a byte-in, byte-out model of the
// radio's side of the conversation, with a 16 KiB memory and faults that can be injected.
//
// Feed() takes whatever the PC wrote (packets may be split or run together) and returns what the
// PC reads back: first the cable's echo of every byte it sent, then the radio's answers, in order.
//
// What the radio answers:
//   "PROGRAM" / "BENCHON"   "KZ" 0x06, in any state; opens a normal / factory conversation
//   0x02                    the 16-byte identification block built from SimOptions
//   'R' addrH addrL len     'W' addrH addrL len data checksum 0x06 (any range inside 16 KiB)
//   'W' addrH addrL len data checksum 0x06
//                           0x06 and stored; 0x0A (send again) when the checksum or the final
//                           0x06 is wrong; silence when the area is not writable (see below)
//   "END"                   0x06, in any state; closes the conversation
// Outside a conversation only the two handshakes and "END" are answered. Writable are
// 0x0100-0x3FFF, and the test record 0x0000-0x000F only in a conversation opened by "BENCHON";
// the embedded information 0x0010-0x00FF is the radio's own and never changes by a write.
//
// The line (SimOptions::line) may also lack the radio: a cable with nothing at its end echoes
// and never answers; a dead line (no cable, or a broken one) gives nothing back at all.
//
// Faults ("KIND:N"): N numbers the PC's packets from 1 (every complete packet counts, starting
// with the first handshake). A fault fires once, at the first packet from number N on that it
// applies to; several faults due at one packet apply in the order given.
//   noanswer  no answer at all (the echo still comes back)       any answered packet
//   drop      the middle byte of the answer is lost              any answered packet
//   extra     one byte 0x06 more after the answer                any answered packet
//   garbage   the answer is replaced by as many noise bytes      any answered packet
//   checksum  the data block carries a wrong checksum            read request
//   address   the data block names another address (0x10 off)    read request
//   repeat    0x0A instead of 0x06, the block is not stored      accepted write
//   hangup    the radio drops out of the conversation silently   read request or write
//             and answers nothing but "END" until the next handshake
//   stray     a byte 0x00 from a noisy line reaches the PC       any packet
//             before the echo of the bytes that end the packet
//   swap      another radio is on the cable from now on: the     handshake
//             first byte of the serial number (0x0020) is one more
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tevra::sim {

inline constexpr std::size_t kRadioMemorySize = 0x4000;
using RadioMemory = std::array<uint8_t, kRadioMemorySize>;

// Byte 13 of the identification block.
inline constexpr uint8_t kFeatureFiveTone = 0x80;
inline constexpr uint8_t kFeatureTwoTone = 0x40;
inline constexpr uint8_t kFeatureDtmf = 0x20;
inline constexpr uint8_t kFeatureBit4 = 0x10;

enum class FaultKind {
    NoAnswer,
    Drop,
    Extra,
    Garbage,
    Checksum,
    Address,
    Repeat,
    HangUp,
    Stray,
    Swap
};

struct Fault {
    FaultKind kind = FaultKind::NoAnswer;
    int packet = 1;  // 1-based packet number from which it may fire
};

// "KIND:N" as in the table above; nullopt for an unknown kind or an N below 1.
std::optional<Fault> ParseFault(std::string_view text);
std::string_view FaultName(FaultKind kind);

// A radio that was never programmed: every byte 0xFF.
RadioMemory BlankRadioMemory();

enum class Line { Radio, CableOnly, Dead };

// "radio", "cable" or "dead"; nullopt for anything else.
std::optional<Line> ParseLine(std::string_view text);

struct SimOptions {
    Line line = Line::Radio;
    std::string model = "KZ-307";  // identification bytes 1-7, cut to 7, padded with 0xFF
    uint8_t band = 4;              // identification byte 8, sent as it is (no correction)
    std::string version = "V300";  // identification bytes 9-12, cut to 4, padded with 0xFF
    uint8_t features = 0;          // identification byte 13, the kFeature* bits
    bool killed = false;           // identification byte 14, bit 0
    bool stunned = false;          // identification byte 14, bit 1
    // Written to 0x004C-0x004F (at most 4 characters, 0xFF after them); nullopt keeps the
    // memory's own bytes there, "" stores an empty password.
    std::optional<std::string> password;
    // The serial number of the embedded information, written to 0x0020-0x002F (at most 16
    // characters, 0x00 after them); nullopt keeps the memory's own bytes there.
    std::optional<std::string> serial;
    RadioMemory memory = BlankRadioMemory();
    std::vector<Fault> faults;
};

enum class PacketKind { Handshake, FactoryHandshake, Identify, Read, Write, End };

// One complete packet from the PC, in arrival order.
struct PacketRecord {
    PacketKind kind = PacketKind::Handshake;
    uint16_t address = 0;   // Read and Write only
    bool answered = false;  // false: the PC got nothing but the echo
};

struct SimStats {
    int handshakes = 0;  // "PROGRAM" and "BENCHON"
    int identifies = 0;
    int blocksRead = 0;      // data blocks sent
    int blocksWritten = 0;   // writes stored
    int writesRejected = 0;  // 0x0A for a bad checksum or framing
    int writesRefused = 0;   // silence for an area that is not writable
    int ends = 0;
    int faultsFired = 0;
};

class RadioSimulator {
public:
    explicit RadioSimulator(SimOptions options);

    std::vector<uint8_t> Feed(std::span<const uint8_t> fromPc);
    // The line has been quiet for a while: a packet that started but never finished is dropped.
    void LineIdle();
    bool HasPartialPacket() const { return !pending_.empty(); }

    const RadioMemory& Memory() const { return memory_; }
    void SetMemory(const RadioMemory& memory) { memory_ = memory; }
    const SimStats& Stats() const { return stats_; }
    const std::vector<PacketRecord>& Log() const { return log_; }
    bool InConversation() const { return session_ != Session::Off; }

private:
    enum class Session { Off, Program, Factory };
    struct Pending {
        Fault fault;
        bool fired = false;
    };

    std::vector<uint8_t> Answer(std::span<const uint8_t> packet);
    std::vector<uint8_t> Respond(PacketKind kind, std::span<const uint8_t> packet);
    std::vector<uint8_t> Identification() const;
    std::vector<uint8_t> ReadBlock(std::span<const uint8_t> packet);
    std::vector<uint8_t> WriteBlock(std::span<const uint8_t> packet);
    bool Writable(std::size_t address, std::size_t length) const;
    bool TakeFault(FaultKind kind);
    void ApplyAnswerFaults(PacketKind kind, std::vector<uint8_t>& answer);

    SimOptions options_;
    RadioMemory memory_{};
    Session session_ = Session::Off;
    std::vector<uint8_t> pending_;
    std::vector<Pending> faults_;
    int packetCount_ = 0;
    SimStats stats_;
    std::vector<PacketRecord> log_;
};

}  // namespace tevra::sim
