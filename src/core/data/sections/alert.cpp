#include "data/sections/alert.h"

#include <array>
#include <utility>

#include "data/export_marks.h"
#include "data/workspace.h"

namespace tevra {
namespace {

template <class Alert>  // AlertData or const AlertData
auto Fields(Alert& d) {
    return std::array{&d.AlarmType,  &d.IdCodeType, &d.IdCode,        &d.AlarmTime,
                      &d.TxTime,     &d.RxTime,     &d.ChannelChoice, &d.EmergencyChannel,
                      &d.AlarmCycle, &d.LoneWorker, &d.PreAlertTime,  &d.LoneWorkerTime};
}

// Field 7, the emergency channel, is stored as value - 1 (0 as 0xFF) one byte
// further on; the byte before it is not used.
constexpr std::size_t kChannelField = 7;

std::size_t AddrOf(std::size_t field) {
    return kAlertAddr + field + (field >= kChannelField ? 1 : 0);
}

}  // namespace

void Pack(ByteWriter& w, const AlertData& d) {
    for (const uint8_t* v : Fields(d)) w.U8(*v);
}

void Unpack(ByteReader& r, AlertData& d) {
    for (uint8_t* v : Fields(d)) *v = r.U8();
}

void SetAlertDefaults(RadioData& radio) {
    radio.Alert = AlertData{};
}

bool SetCommDataByAlert(Workspace& ws) {
    const auto fields = Fields(std::as_const(ws.working.radio.Alert));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const uint8_t v = *fields[i];
        ws.image[AddrOf(i)] = i == kChannelField ? static_cast<uint8_t>(v - 1) : v;
    }
    MarkBlocks(ws, ExportSection::Alert, kAlertAddr, 0x10);
    return true;
}

void AlertByCommData(Workspace& ws) {
    auto fields = Fields(ws.working.radio.Alert);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const uint8_t b = ws.image[AddrOf(i)];
        *fields[i] = i == kChannelField ? static_cast<uint8_t>(b + 1) : b;
    }
}

}  // namespace tevra
