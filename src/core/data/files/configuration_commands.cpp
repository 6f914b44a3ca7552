/*
 * Implements new, open and save of a configuration on the Workspace's snapshot and working copies.
 * Opening reads into a scratch copy of the snapshot, commits it only once the configuration file
 * has read, then copies the snapshot to the working data. Saving goes the other way: it copies
 * working to snapshot, writes the snapshot and puts the old snapshot back if the write fails. The
 * data, channel and optional test-data files are written as one WriteFiles batch, and
 * FinishInterruptedSave settles a batch that was cut short before an open reads it.
 */
#include "core/data/files/configuration_commands.h"

#include <algorithm>

#include "core/app/language.h"
#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "core/data/files/config_file.h"
#include "core/data/files/initial_files.h"
#include "core/data/files/test_data_file.h"
#include "core/data/passes.h"
#include "core/data/sections/channel.h"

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

std::optional<WriteFailure> WriteConfigurationFiles(Workspace& ws) {
    const auto& path = ws.files.DataFileName;
    // Writes from the snapshot, not the working data, so callers must copy working to snapshot
    // first, as WriteConfiguration does.
    const auto& radio = ws.snapshot.radio;
    std::vector<FileWrite> files = {
        ConfigurationFileWrite(path, radio),
        ChannelFileWrite(ChannelFileName(path), ws.snapshot.channels, radio.ChannelCount)};
    // The test-data file joins the batch only in factory mode and only when a name can be derived.
    // Its name is stored only after the whole batch succeeds.
    const auto testData = ws.state.FactoryMode ? TestDataFileNameFor(path) : std::string();
    if (!testData.empty()) files.push_back(TestRecordWrite(testData, ws.snapshot.test));
    auto failure = WriteFiles(files);
    if (!failure && !testData.empty()) ws.files.TestDataFileName = testData;
    return failure;
}

}  // namespace

void NewConfiguration(Workspace& ws, Prompt& prompt) {
    ws.state.RadioKilled = false;
    ws.state.RadioStunned = false;
    ws.files.Untitled = true;
    ws.files.DataFileName = "new.dat";
    ws.files.BookFileName = "new.cb";
    // Defaults first, then a single channel that is the default VFO.
    SetSectionDefaults(ws.working.radio);
    ws.working.radio.ChannelCount = 1;
    SetDefaultVFO(ws.working.channels[0], ws.state);
    // Either loader ends by copying what it adopted into the working data, so the next line
    // snapshots whatever the initial file supplied.
    if (!ws.state.SkipInitFile) LoadInitialFile(ws, prompt);
    // Untouched, a new configuration has nothing to save.
    ws.snapshot = ws.working;
    // The band code goes into the snapshot only, after the copy, so the working copy keeps the
    // ModelCode it already had.
    ws.snapshot.radio.ModelCode = ws.state.BandCode;
}

void NewConfiguration(Workspace& ws) {
    NoPrompt none;
    NewConfiguration(ws, none);
}

bool OpenConfiguration(Workspace& ws, const std::string& path, Prompt& prompt) {
    // Runs before any read, so the files read are the completed or restored set, never a
    // half-replaced mix.
    if (auto said = FinishInterruptedSave(ws, path); !said.empty())
        prompt.Tell(said, Icon::Exclamation);
    // Reading into a copy leaves the snapshot unchanged when the configuration file fails. A short
    // channel file cannot fail the open; it only yields fewer records.
    Configuration read = ws.snapshot;
    if (!ReadConfigurationFile(path, read.radio)) {
        ShowFileError(ws, prompt);
        return false;
    }
    // For example, a stored count of 10 with 7 records in the channel file opens 7 channels and
    // keeps 10 in ChannelsExpected.
    const int expected = std::clamp<int>(read.radio.ChannelCount, 0, kChannelSlots);
    const int found = ReadChannelFile(ChannelFileName(path), read.channels, expected);
    read.radio.ChannelCount = static_cast<int16_t>(found);
    ws.files.DataFileName = path;
    // Reset first, so a count left by an earlier short open does not linger.
    ws.files.ChannelsExpected.reset();
    if (found < expected) ws.files.ChannelsExpected = expected;
    ws.snapshot.radio = read.radio;
    ws.snapshot.channels = read.channels;
    if (ws.state.FactoryMode) ReadTestDataFile(ws, path);
    CopySnapshotToWorking(ws);
    ws.files.Untitled = false;
    // Shown after the data are adopted, so the configuration is already open when the warning
    // appears.
    if (found < expected) prompt.Tell(ChannelFileShortText(ws, expected, found), Icon::Exclamation);
    return true;
}

std::string ChannelFileShortText(const Workspace& ws, int expected, int found) {
    auto text = OtherTextOrFallback(ws.paths, ws.state, text::other::kChannelFileShort);
    // %1 becomes the expected count and %2 the count found.
    return Substituted(Substituted(text, "%1", std::to_string(expected)), "%2",
                       std::to_string(found));
}

std::string FinishInterruptedSave(const Workspace& ws, const std::string& path) {
    // The files one save of `path` replaces together.
    std::vector<std::filesystem::path> set = {path, ChannelFileName(path)};
    // Unlike writing, the test-data file is included whenever a name can be derived, whether or
    // not factory mode is on.
    if (auto testData = TestDataFileNameFor(path); !testData.empty()) set.push_back(testData);
    int number = 0;
    switch (FinishInterruptedWrite(set)) {
        case InterruptedWrite::None:
            return {};
        case InterruptedWrite::Completed:
            number = text::other::kSaveCompleted;
            break;
        case InterruptedWrite::Undone:
            number = text::other::kSaveUndone;
            break;
        case InterruptedWrite::Mixed:
            number = text::other::kSaveMixed;
            break;
    }
    // %1 in the chosen text becomes the path.
    return Substituted(OtherTextOrFallback(ws.paths, ws.state, number), "%1", path);
}

std::optional<WriteFailure> WriteConfiguration(Workspace& ws) {
    // Taken before the copy, because CopyWorkingToSnapshot overwrites the snapshot that a failure
    // must restore.
    const Configuration previous = ws.snapshot;
    CopyWorkingToSnapshot(ws);
    auto failure = WriteConfigurationFiles(ws);
    if (failure)
        ws.snapshot = previous;
    else
        ws.files.Untitled = false;
    return failure;
}

bool SaveConfiguration(Workspace& ws, Prompt& prompt) {
    auto failure = WriteConfiguration(ws);
    if (failure) prompt.Tell(FileErrorText(*failure, ws.state.LanguageIndex));
    return !failure;
}

}  // namespace tevra
