#pragma once
// Scan settings and their image codec.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/app/text_numbers.h"
#include "core/data/field_table.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/value_list.h"
#include "core/io/byte_io.h"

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

// The scan mode and priority mode lists, and the scan type list (hidden).
ValueList ScanModeWords();
ValueList ScanPriorityModes();
ValueList ScanTypes();
// A channel reference (channel number, 0 none) as the channel lists show it.
template <auto Member>
std::string ShowChannelRef(const ScanData& d, const ShowContext&) {
    return d.*Member == 0 ? std::string() : ChannelRowLabel(d.*Member);
}

// The full revert list (RevertChoice indexes into it), the full-list indexes
// offered for a priority mode (an unknown mode offers what mode 0 offers) and
// the choice the scan dialog settles on: the stored one when it is offered,
// otherwise the first offered entry.
ValueList ScanRevertList();
std::vector<int> ScanRevertOffered(int priorityMode);
int ScanRevertChoiceFor(int priorityMode, int choice);

// clang-format off
// In the order of the file form and of the image, from memory_map::kScan; the priority
// groups and channels are held as value - 1, 0 as 0xFF.
inline constexpr auto kScanFields = std::tuple{
    Field{"ScanMode",         &ScanData::ScanMode,         Stored::Byte, {0x0, Stored::Byte}, Change::Counts}.Words(text::other::kScanMode, ScanModeWords),
    Field{"PriorityMode",     &ScanData::PriorityMode,     Stored::Byte, {0x1, Stored::Byte}, Change::Counts}.Words(text::other::kPriorityChannel, ScanPriorityModes),
    Field{"RevertChoice",     &ScanData::RevertChoice,     Stored::Byte, {0x2, Stored::Byte}, Change::Counts}.Words(text::other::kRevertChannel, ScanRevertList),
    Field{"LookBackA",        &ScanData::LookBackA,        Stored::Byte, {0x3, Stored::Byte}, Change::Counts}.Number(text::other::kLookBackTimeA, 5, 1, 1),
    Field{"LookBackB",        &ScanData::LookBackB,        Stored::Byte, {0x4, Stored::Byte}, Change::Counts}.Number(text::other::kLookBackTimeB, 5, 1, 1),
    Field{"RxResumeDelay",    &ScanData::RxResumeDelay,    Stored::Byte, {0x5, Stored::Byte}, Change::Counts}.Number(text::other::kRxResumeDelay, 1, 1, 1),
    Field{"TxResumeDelay",    &ScanData::TxResumeDelay,    Stored::Byte, {0x6, Stored::Byte}, Change::Counts}.Number(text::other::kTxResumeDelay, 1, 1, 1),
    Field{"ScanType",         &ScanData::ScanType,         Stored::Byte, {0x7, Stored::Byte}, Change::Counts}.Words(text::other::kScanType, ScanTypes),
    Field{"ScanTone",         &ScanData::ScanTone,         Stored::Byte, {0x8, Stored::Byte}, Change::Counts}.Flag(text::other::kScanTone),
    Field{"WaitTime",         &ScanData::WaitTime,         Stored::Byte, {0x9, Stored::Byte}, Change::Counts}.Number(text::other::kWaitTime, 0, 25, 0),
    Field{"PriorityGroup1",   &ScanData::PriorityGroup1,   Stored::Byte, {0xA, Stored::Byte, kChannelByte}, Change::Counts},
    Field{"PriorityChannel1", &ScanData::PriorityChannel1, Stored::Byte, {0xB, Stored::Byte, kChannelByte}, Change::Counts}.Shows(text::other::kPriorityChannel1, ShowChannelRef<&ScanData::PriorityChannel1>),
    Field{"PriorityGroup2",   &ScanData::PriorityGroup2,   Stored::Byte, {0xC, Stored::Byte, kChannelByte}, Change::Counts},
    Field{"PriorityChannel2", &ScanData::PriorityChannel2, Stored::Byte, {0xD, Stored::Byte, kChannelByte}, Change::Counts}.Shows(text::other::kPriorityChannel2, ShowChannelRef<&ScanData::PriorityChannel2>),
};
// clang-format on

void Pack(ByteWriter& w, const ScanData& d);
void Unpack(ByteReader& r, ScanData& d);

void SetScanDefaults(RadioData& radio);
// Never fails.
EncodeResult SetCommDataByScan(Workspace& ws);
void SetScanByCommData(Workspace& ws);

}  // namespace tevra
