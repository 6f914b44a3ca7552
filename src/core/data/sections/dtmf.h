#pragma once
// DTMF settings: memory codes, PTT ID, remote kill/stun codes, the radio's
// DTMF ID and the timing parameters, with their image codec.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/data/byte_io.h"
#include "core/data/fixed_text.h"

namespace tevra {

struct Workspace;
struct RadioData;

// A code of up to N symbols, stored as hexadecimal digits (E = "*", F = "#")
// with the number of symbols entered.
template <std::size_t N>
struct DTMFCode {
    static constexpr int kMaxLength = static_cast<int>(N);
    FixedText<N> Code;
    int16_t Length = 0;
    bool operator==(const DTMFCode&) const = default;
};

inline constexpr std::size_t kDTMFMemoryCodes = 16;

struct DTMFData {
    static constexpr std::size_t kPackedSize = 527;

    std::array<DTMFCode<24>, kDTMFMemoryCodes> Memory;  // M1-M16
    DTMFCode<24> PttIdBegin;
    DTMFCode<24> PttIdEnd;
    DTMFCode<14> RemoteKill;
    DTMFCode<14> RemoteStun;
    int16_t Ani = 0;        // 0 off, 1 on; encoded by the option codec
    int16_t SendTime = 1;   // index into kDTMFSendTimesMs; encoded by the option codec
    int16_t PttIdMode = 3;  // 0-3; not in the image
    FixedText<3> Id{"000"};
    int16_t MiddleChar = 14;       // 10-15: A B C D * #
    int16_t GroupChar = 10;        // 10-15, 255 = off
    int16_t DecodeResponse = 0;    // 0-2
    int16_t FirstDigitDelay = 20;  // 0-250 x 10 ms
    int16_t PreSendDelay = 20;     // 1-250 x 10 ms
    int16_t ResetTime = 0;         // 0-250 x 0.1 s
    int16_t PostSendDelay = 20;    // 1-250 x 10 ms
    int16_t PauseTime = 10;        // 0 off, 5-75
    int16_t SideTone = 0;          // 0 off, 1 on

    bool operator==(const DTMFData&) const = default;
};

inline constexpr std::array<int, 6> kDTMFSendTimesMs = {30, 50, 100, 200, 300, 500};
inline constexpr int kDTMFGroupOff = 255;

// Image layout of the DTMF blocks.
namespace dtmf_addr {
inline constexpr std::size_t kMiddleChar = 0x2E0;
inline constexpr std::size_t kGroupChar = 0x2E1;
inline constexpr std::size_t kDecodeResponse = 0x2E2;
inline constexpr std::size_t kPreSendDelay = 0x2E3;
inline constexpr std::size_t kFirstDigitDelay = 0x2E4;
inline constexpr std::size_t kResetTime = 0x2E5;
inline constexpr std::size_t kId = 0x2E7;  // three bytes, one digit each
inline constexpr std::size_t kSideTone = 0x2ED;
inline constexpr std::size_t kPostSendDelay = 0x2EE;
inline constexpr std::size_t kPauseTime = 0x2EF;
inline constexpr std::size_t kRemoteKill = 0x2F0;  // 7 packed bytes, then the length
inline constexpr std::size_t kRemoteStun = 0x2F8;
inline constexpr std::size_t kPttIdBegin = 0x340;  // 12 packed bytes, then the length
inline constexpr std::size_t kPttIdEnd = 0x350;
inline constexpr std::size_t kMemory = 0x400;  // 16 bytes per memory code
inline constexpr std::size_t kMemoryStride = 16;
}  // namespace dtmf_addr

template <std::size_t N>
void Pack(ByteWriter& w, const DTMFCode<N>& c) {
    w.Text(c.Code.bytes);
    w.I16(c.Length);
}
template <std::size_t N>
void Unpack(ByteReader& r, DTMFCode<N>& c) {
    r.Text(c.Code.bytes);
    c.Length = r.I16();
}
void Pack(ByteWriter& w, const DTMFData& d);
void Unpack(ByteReader& r, DTMFData& d);

void SetDTMFDefaults(RadioData& radio);
// Build: fails on a value that does not fit its byte or a symbol that is not
// a hexadecimal digit. A non-numeric DTMF ID is replaced by "000" in the record.
bool SetCommDataByDTMF(Workspace& ws);
// Parse; the ANI flag, send time and PTT ID mode keep their values.
void DTMFByCommData(Workspace& ws);

}  // namespace tevra
