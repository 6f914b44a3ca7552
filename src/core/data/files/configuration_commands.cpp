#include "data/files/configuration_commands.h"

#include "app/messages.h"
#include "data/files/config_file.h"
#include "data/files/initial_files.h"
#include "data/files/test_data_file.h"
#include "data/passes.h"
#include "data/sections/channel.h"

namespace tevra {
namespace {

// Answers every question with its first button and shows nothing.
class NoPrompt : public Prompt {
public:
    Answer Ask(const std::string&, Buttons, Icon, const std::string&) override {
        return Answer::Ok;
    }
};

void ShowFileError(const Workspace& ws, Prompt& prompt) {
    prompt.Tell(MessageText(Msg::FileError, ws.state.LanguageIndex));
}

bool WriteConfigurationFiles(Workspace& ws) {
    const auto& path = ws.files.DataFileName;
    const auto& radio = ws.snapshot.radio;
    if (!WriteConfigurationFile(path, radio)) return false;
    if (!WriteChannelFile(ChannelFileName(path), ws.snapshot.channels, radio.ChannelCount))
        return false;
    if (ws.state.FactoryMode) WriteTestDataFile(ws, path);
    return true;
}

}  // namespace

void NewConfiguration(Workspace& ws, Prompt& prompt) {
    ws.state.RadioKilled = false;
    ws.state.RadioStunned = false;
    ws.files.Untitled = true;
    ws.files.DataFileName = "new.dat";
    ws.files.BookFileName = "new.cb";
    SetSectionDefaults(ws.working.radio);
    ws.working.radio.ChannelCount = 1;
    SetDefaultVFO(ws.working.channels[0], ws.state);
    if (!ws.state.SkipInitFile) LoadInitialFile(ws, prompt);
}

void NewConfiguration(Workspace& ws) {
    NoPrompt none;
    NewConfiguration(ws, none);
}

bool OpenConfiguration(Workspace& ws, const std::string& path, Prompt& prompt) {
    Configuration read = ws.snapshot;
    if (!ReadConfigurationFile(path, read.radio)) {
        ShowFileError(ws, prompt);
        return false;
    }
    read.radio.ChannelCount = static_cast<int16_t>(
        ReadChannelFile(ChannelFileName(path), read.channels, read.radio.ChannelCount));
    ws.files.DataFileName = path;
    ws.snapshot.radio = read.radio;
    ws.snapshot.channels = read.channels;
    if (ws.state.FactoryMode) ReadTestDataFile(ws, path);
    CopySnapshotToWorking(ws);
    ws.files.Untitled = false;
    return true;
}

bool SaveConfiguration(Workspace& ws, Prompt& prompt) {
    const Configuration previous = ws.snapshot;
    CopyWorkingToSnapshot(ws);
    if (!WriteConfigurationFiles(ws)) {
        ws.snapshot = previous;
        ShowFileError(ws, prompt);
        return false;
    }
    ws.files.Untitled = false;
    return true;
}

}  // namespace tevra
