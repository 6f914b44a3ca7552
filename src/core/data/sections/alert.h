#pragma once
// Emergency alert and lone-worker settings and their image codec.
#include <cstddef>
#include <cstdint>

#include "data/byte_io.h"

namespace tevra {

struct Workspace;
struct RadioData;

struct AlertData {
    static constexpr std::size_t kPackedSize = 12;

    uint8_t AlarmType = 0;         // 0-3
    uint8_t IdCodeType = 0;        // 0 none, 1 DTMF, 2 5-Tone
    uint8_t IdCode = 0;            // DTMF memory code - 1, or 5-Tone call entry - 1
    uint8_t AlarmTime = 0;         // 1-255 s
    uint8_t TxTime = 0;            // 1-255 s
    uint8_t RxTime = 0;            // 1-255 s
    uint8_t ChannelChoice = 0;     // 0-1
    uint8_t EmergencyChannel = 0;  // channel number (displayed + 1), 0 none
    uint8_t AlarmCycle = 0;        // 0 first entry, or 1-255
    uint8_t LoneWorker = 0;        // 0 off, 1 on
    uint8_t PreAlertTime = 1;      // 1-254 s
    uint8_t LoneWorkerTime = 5;    // 5-255 s

    bool operator==(const AlertData&) const = default;
};

inline constexpr std::size_t kAlertAddr = 0x3A0;  // 0x3A0-0x3AC, 0x3A7 unused

void Pack(ByteWriter& w, const AlertData& d);
void Unpack(ByteReader& r, AlertData& d);

void SetAlertDefaults(RadioData& radio);
// Never fails.
bool SetCommDataByAlert(Workspace& ws);
void AlertByCommData(Workspace& ws);

}  // namespace tevra
