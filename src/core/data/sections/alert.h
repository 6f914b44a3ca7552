#pragma once
// Emergency alert and lone-worker settings and their image codec.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/app/text_numbers.h"
#include "core/data/field_table.h"
#include "core/io/byte_io.h"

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

// The alarm type, ID code type and channel choice lists.
ValueList AlarmTypes();
ValueList AlarmIdCodeTypes();
ValueList AlarmChannelChoices();
// The ID code as its list shows it: "M1".."M16" for DTMF, the call entry's
// number for 5-Tone, nothing for none.
std::string ShowAlarmIdCode(const AlertData& d, const ShowContext& ctx);
std::string ShowEmergencyChannel(const AlertData& d, const ShowContext& ctx);
// "Continuous" for 0, else the number of cycles.
std::string ShowAlarmCycle(const AlertData& d, const ShowContext& ctx);

// clang-format off
// In the order of the file form; in the image from memory_map::kAlert, the byte at +7
// unused.
inline constexpr auto kAlertFields = std::tuple{
    Field{"AlarmType",        &AlertData::AlarmType,        Stored::Byte, {0x0, Stored::Byte}, Change::Counts}.Words(text::other::kAlarmType, AlarmTypes),
    Field{"IdCodeType",       &AlertData::IdCodeType,       Stored::Byte, {0x1, Stored::Byte}, Change::Counts}.Words(text::other::kIdCodeType, AlarmIdCodeTypes),
    Field{"IdCode",           &AlertData::IdCode,           Stored::Byte, {0x2, Stored::Byte}, Change::Counts}.Shows(text::other::kIdCode, ShowAlarmIdCode),
    Field{"AlarmTime",        &AlertData::AlarmTime,        Stored::Byte, {0x3, Stored::Byte}, Change::Counts}.Number(text::other::kAlarmTime, 0, 1, 0),
    Field{"TxTime",           &AlertData::TxTime,           Stored::Byte, {0x4, Stored::Byte}, Change::Counts}.Number(text::other::kTxTime, 0, 1, 0),
    Field{"RxTime",           &AlertData::RxTime,           Stored::Byte, {0x5, Stored::Byte}, Change::Counts}.Number(text::other::kRxTime, 0, 1, 0),
    Field{"ChannelChoice",    &AlertData::ChannelChoice,    Stored::Byte, {0x6, Stored::Byte}, Change::Counts}.Words(text::other::kAlarmChannel, AlarmChannelChoices),
    Field{"EmergencyChannel", &AlertData::EmergencyChannel, Stored::Byte, {0x8, Stored::Byte, kChannelByte}, Change::Counts}.Shows(text::other::kEmergencyChannel, ShowEmergencyChannel),
    Field{"AlarmCycle",       &AlertData::AlarmCycle,       Stored::Byte, {0x9, Stored::Byte}, Change::Counts}.Shows(text::other::kAlarmCycles, ShowAlarmCycle),
    Field{"LoneWorker",       &AlertData::LoneWorker,       Stored::Byte, {0xA, Stored::Byte}, Change::Counts}.Flag(text::other::kLoneWorkerEnable),
    Field{"PreAlertTime",     &AlertData::PreAlertTime,     Stored::Byte, {0xB, Stored::Byte}, Change::Counts}.Number(text::other::kPreAlertTime, 0, 1, 0),
    Field{"LoneWorkerTime",   &AlertData::LoneWorkerTime,   Stored::Byte, {0xC, Stored::Byte}, Change::Counts}.Number(text::other::kResponseTime, 0, 1, 0),
};
// clang-format on

void Pack(ByteWriter& w, const AlertData& d);
void Unpack(ByteReader& r, AlertData& d);

void SetAlertDefaults(RadioData& radio);
// Never fails.
EncodeResult SetCommDataByAlert(Workspace& ws);
void SetAlertByCommData(Workspace& ws);

}  // namespace tevra
