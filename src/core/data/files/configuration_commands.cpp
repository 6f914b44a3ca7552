#include "data/files/configuration_commands.h"

#include "app/messages.h"
#include "data/files/config_file.h"
#include "data/passes.h"

namespace tevra {

void NewConfiguration(Workspace& ws) {
    ws.state.RadioKilled = false;
    ws.state.RadioStunned = false;
    ws.files = FileState{};
    SetSectionDefaults(ws.working.radio);
    ws.working.radio.ChannelCount = 1;
    SetDefaultVFO(ws.working.channels[0], ws.state);
}

bool OpenConfiguration(Workspace& ws, const std::string& path, Prompt& prompt) {
    RadioData radio;
    if (!ReadConfigurationFile(path, radio)) {
        prompt.Tell(MessageText(Msg::FileError, ws.state.LanguageIndex));
        return false;
    }
    ChannelTable channels = ws.snapshot.channels;
    // A short channel file must not leave stale entries counted as channels.
    radio.ChannelCount = static_cast<int16_t>(
        ReadChannelFile(ChannelFileName(path), channels, radio.ChannelCount));
    ws.files.DataFileName = path;
    ws.snapshot.radio = radio;
    ws.snapshot.channels = channels;
    CopySnapshotToWorking(ws);
    ws.files.Untitled = false;
    return true;
}

bool SaveConfiguration(Workspace& ws, Prompt& prompt) {
    CopyWorkingToSnapshot(ws);
    const auto& path = ws.files.DataFileName;
    if (!WriteConfigurationFile(path, ws.snapshot.radio)) {
        prompt.Tell(MessageText(Msg::FileError, ws.state.LanguageIndex));
        return false;
    }
    WriteChannelFile(ChannelFileName(path), ws.snapshot.channels, ws.snapshot.radio.ChannelCount);
    ws.files.Untitled = false;
    return true;
}

}  // namespace tevra
