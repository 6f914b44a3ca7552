/*
 * Defines the alert section's choice lists and display functions, and moves AlertData between the
 * image at kAlert and the file form. Both directions go through kAlertFields, so file order and
 * image offsets come from one table.
 */
#include "core/data/sections/alert.h"

#include "core/data/export_marks.h"
#include "core/data/memory_map.h"
#include "core/data/sections/channel.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

constexpr std::size_t kAlertAddr = memory_map::kAlert.from;

}  // namespace

ValueList AlarmTypes() {
    return {{Other(text::other::kLocalAlarm)},
            {Other(text::other::kRemoteAlarm)},
            {Other(text::other::kRemoteAlarmAndVoice)},
            {Other(text::other::kSilentAlarm)}};
}

ValueList AlarmIdCodeTypes() {
    return {{Other(text::other::kScanTypeNone)}, {Lit("DTMF")}, {Lit("5Tone")}};
}

ValueList AlarmChannelChoices() {
    return {{Other(text::other::kAssignedChannel)}, {Other(text::other::kCurrentChannel)}};
}

std::string ShowAlarmIdCode(const AlertData& d, const ShowContext&) {
    switch (d.IdCodeType) {
        case 1:
            // DTMF codes show one-based: stored 0 reads "M1".
            return "M" + std::to_string(d.IdCode + 1);
        case 2:
            // 5-Tone shows the stored number unchanged: stored 3 reads "3".
            return std::to_string(d.IdCode);
        default:
            return {};
    }
}

std::string ShowEmergencyChannel(const AlertData& d, const ShowContext&) {
    // Zero means no channel and shows empty; any other value goes to ChannelRowLabel.
    return d.EmergencyChannel == 0 ? std::string() : ChannelRowLabel(d.EmergencyChannel);
}

std::string ShowAlarmCycle(const AlertData& d, const ShowContext& ctx) {
    return d.AlarmCycle == 0 ? ctx.words.Text(text::other::kContinuous)
                             : std::to_string(d.AlarmCycle);
}

void Pack(ByteWriter& w, const AlertData& d) {
    PackFields(w, d, kAlertFields);
}

void Unpack(ByteReader& r, AlertData& d) {
    UnpackFields(r, d, kAlertFields);
}

void SetAlertDefaults(RadioData& radio) {
    // Defaults come from the AlertData initializers: PreAlertTime 1, LoneWorkerTime 5, every other
    // field 0.
    radio.Alert = AlertData{};
}

EncodeResult SetCommDataByAlert(Workspace& ws) {
    // Fields are placed relative to kAlert.from, and MarkSection then flags the Alert section.
    // This step always returns no stop, so the build pass always continues past it.
    PutFields(ws.image, kAlertAddr, ws.working.radio.Alert, kAlertFields);
    MarkSection(ws, ExportSection::Alert);
    return std::nullopt;
}

void SetAlertByCommData(Workspace& ws) {
    GetFields(ws.image, kAlertAddr, ws.working.radio.Alert, kAlertFields);
}

}  // namespace tevra
