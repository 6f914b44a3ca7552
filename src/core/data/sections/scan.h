#pragma once
// Scan settings and their image codec.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/byte_io.h"
#include "data/sections/value_list.h"

namespace tevra {

struct Workspace;
struct RadioData;

struct ScanData {
    static constexpr std::size_t kPackedSize = 14;

    uint8_t ScanMode = 0;       // 0-1
    uint8_t PriorityMode = 0;   // 0 none, 1 channel 1, 2 channel 2, 3 both
    uint8_t RevertChoice = 0;   // index into the full revert list, 0-7
    uint8_t LookBackA = 5;      // 0.5 s + index x 0.1 s
    uint8_t LookBackB = 5;      // as LookBackA
    uint8_t RxResumeDelay = 0;  // 0.1 s + index x 0.1 s
    uint8_t TxResumeDelay = 0;  // as RxResumeDelay
    uint8_t ScanType = 0;       // 0-3, hidden
    uint8_t ScanTone = 0;       // 0 off, 1 on
    uint8_t WaitTime = 0;       // 2-255 x 25 ms, hidden
    uint8_t PriorityGroup1 = 0;
    uint8_t PriorityChannel1 = 0;  // channel number (displayed + 1), 0 none
    uint8_t PriorityGroup2 = 0;
    uint8_t PriorityChannel2 = 0;

    bool operator==(const ScanData&) const = default;
};

inline constexpr std::size_t kScanAddr = 0x3B0;  // 14 bytes

// The full revert list (RevertChoice indexes into it), the full-list indexes
// offered for a priority mode (an unknown mode offers what mode 0 offers) and
// the choice the scan dialog settles on: the stored one when it is offered,
// otherwise the first offered entry.
ValueList ScanRevertList();
std::vector<int> ScanRevertOffered(int priorityMode);
int ScanRevertChoiceFor(int priorityMode, int choice);

void Pack(ByteWriter& w, const ScanData& d);
void Unpack(ByteReader& r, ScanData& d);

void SetScanDefaults(RadioData& radio);
// Never fails.
bool SetCommDataByScan(Workspace& ws);
void ScanByCommData(Workspace& ws);

}  // namespace tevra
