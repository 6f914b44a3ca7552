/*
 * Resets the process state to defaults and a first band code, then lets LoadMySetup change it. It
 * then checks the serial port against the present ports and writes it back, warning when that
 * write fails. A new configuration, the EMG defaults, the factory mode, zeroed test records and
 * the feature flags follow.
 */
#include "core/data/startup.h"

#include "core/app/language.h"
#include "core/app/settings_files.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/sections/band.h"
#include "core/data/sections/emg.h"

namespace tevra {

int CheckedComPort(int configured, const std::vector<int>& presentPorts) {
    // A zero or negative port counts as no choice.
    if (configured > 0) return configured;
    return presentPorts.empty() ? 0 : presentPorts.front();
}

void RunStartup(Workspace& ws, const std::vector<int>& presentPorts, std::ostream& warn) {
    auto& st = ws.state;
    st = ProcessState{};
    st.SkipInitFile = true;
    st.SilentNew = false;
    st.LanguageIndex = 1;
    st.LanguageFile = LanguageFileFor(1);
    st.Password.clear();
    SetBandCode(st, 4);

    LoadMySetup(ws.paths, st, warn);
    st.ComPort = static_cast<int16_t>(CheckedComPort(st.ComPort, presentPorts));
    if (!SaveComPort(ws.paths, st.ComPort))
        warn << "tevra: cannot write " << ws.paths.MySetup().string() << "\n";

    NewConfiguration(ws);
    SetEMGDefaults(ws.emg);

    st.FactoryMode = ReadFactoryMarker(ws.paths.FactoryMarker(), FactoryMarkerSetting(ws.paths));
    ws.working.test.fill(0);
    ws.snapshot.test.fill(0);
    st.Features = ReadFeatureFlags(ws.paths.FeatureFile());
}

bool SaveStateOnExit(const Workspace& ws) {
    return WriteFeatureFlags(ws.paths.FeatureFile(), ws.state.Features);
}

}  // namespace tevra
