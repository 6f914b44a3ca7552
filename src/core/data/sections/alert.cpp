#include "core/data/sections/alert.h"

#include "core/data/export_marks.h"
#include "core/data/memory_map.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

constexpr std::size_t kAlertAddr = memory_map::kAlert.from;

}  // namespace

void Pack(ByteWriter& w, const AlertData& d) {
    PackFields(w, d, kAlertFields);
}

void Unpack(ByteReader& r, AlertData& d) {
    UnpackFields(r, d, kAlertFields);
}

void SetAlertDefaults(RadioData& radio) {
    radio.Alert = AlertData{};
}

bool SetCommDataByAlert(Workspace& ws) {
    PutFields(ws.image, kAlertAddr, ws.working.radio.Alert, kAlertFields);
    MarkBlocks(ws, ExportSection::Alert, kAlertAddr, 0x10);
    return true;
}

void AlertByCommData(Workspace& ws) {
    GetFields(ws.image, kAlertAddr, ws.working.radio.Alert, kAlertFields);
}

}  // namespace tevra
