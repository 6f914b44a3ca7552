/*
 * Copies between the working configuration and the snapshot. The test record goes along only in
 * factory mode, and the band code passes between the process state and the radio's ModelCode.
 */
#include "core/data/workspace.h"

#include <algorithm>

#include "core/data/sections/band.h"

namespace tevra {
namespace {

void CopyChannels(const Configuration& from, Configuration& to) {
    // The clamp keeps a bad count inside the table. Entries past the count keep their old values
    // in the target.
    auto count = std::clamp<int>(from.radio.ChannelCount, 0, kChannelSlots);
    std::copy_n(from.channels.begin(), count, to.channels.begin());
}

}  // namespace

void CopyWorkingToSnapshot(Workspace& ws) {
    if (ws.state.FactoryMode) ws.snapshot.test = ws.working.test;
    ws.working.radio.ModelCode = ws.state.BandCode;
    ws.snapshot.radio = ws.working.radio;
    CopyChannels(ws.working, ws.snapshot);
}

void CopySnapshotToWorking(Workspace& ws) {
    if (ws.state.FactoryMode) ws.working.test = ws.snapshot.test;
    ws.working.radio = ws.snapshot.radio;
    SetBandCode(ws.state, ws.working.radio.ModelCode);
    CopyChannels(ws.snapshot, ws.working);
}

}  // namespace tevra
