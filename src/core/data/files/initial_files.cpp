/*
 * Supplies the starting contents of a new configuration from an initial file. LoadInitialFile
 * prefers a configuration named for the model and band in the init folder. Otherwise it imports a
 * fallback file that holds the radio record, a model/version header and the channel records back
 * to back, the layout WriteFallbackInitialFile produces. Both readers fill a copy of the snapshot
 * and adopt it as snapshot and working data; on failure they copy the working data to the snapshot
 * instead.
 */
#include "core/data/files/initial_files.h"

#include <algorithm>

#include "core/app/messages.h"
#include "core/data/files/config_file.h"
#include "core/data/files/record_io.h"
#include "core/data/files/test_data_file.h"
#include "core/data/sections/channel.h"
#include "core/io/fixed_text.h"

namespace tevra {
namespace {

// Channel records begin after both the radio record and the header.
constexpr std::uint64_t kFallbackChannelsAt = kRadioDataPackedSize + kFallbackHeaderSize;

// Entry 0 becomes the VFO and the only channel; no VFO leaves no channel.
void KeepOnlyVfo(Configuration& config) {
    auto count = std::clamp<int>(config.radio.ChannelCount, 0, kChannelSlots);
    auto end = config.channels.begin() + count;
    // Only the counted entries are searched; with count 3 and the VFO at entry 2, entry 2 is
    // copied over entry 0 and the count becomes 1.
    auto vfo = std::find_if(config.channels.begin(), end,
                            [](const UFreData& ch) { return ch.ChNum == kChannelVFO; });
    if (vfo == end) {
        config.radio.ChannelCount = 0;
        return;
    }
    config.channels[0] = *vfo;
    config.radio.ChannelCount = 1;
}

// Takes what was read as the snapshot, with the current band, and then as
// the working data.
void AdoptInitialSnapshot(Workspace& ws, const Configuration& read, const std::string& path) {
    ws.snapshot.radio = read.radio;
    ws.snapshot.channels = read.channels;
    ws.snapshot.radio.ModelCode = ws.state.BandCode;
    if (ws.state.FactoryMode) ReadTestDataFile(ws, path);
    CopySnapshotToWorking(ws);
}

bool HeaderMatches(std::span<const uint8_t> header) {
    FixedText<8> model;
    FixedText<5> version;
    ByteReader r(header);
    r.Text(model.bytes);
    r.Text(version.bytes);
    // Both fields must match exactly, at the fixed widths WriteFallbackInitialFile writes.
    return model.Value() == kFallbackModel && version.Value() == kFallbackVersion;
}

}  // namespace

std::filesystem::path InitialConfigurationPath(const Workspace& ws) {
    // For example, ModelName "R1" and BandCode 3 give "R1_3.dat" in the init folder.
    return ws.paths.InitFolder() /
           (ws.state.ModelName + "_" + std::to_string(ws.state.BandCode) + ".dat");
}

std::filesystem::path FallbackInitialPath(const ProgramPaths& paths) {
    return paths.InitFolder() / kFallbackInitialFile;
}

void LoadInitialFile(Workspace& ws, Prompt& prompt) {
    auto path = InitialConfigurationPath(ws);
    std::error_code ec;
    // With the error_code form, a failure to check counts as absent and leads to the fallback
    // import.
    if (std::filesystem::exists(path, ec))
        OpenInitialConfiguration(ws, path.string());
    else
        ImportInitialFile(ws, FallbackInitialPath(ws.paths).string(), prompt);
}

bool OpenInitialConfiguration(Workspace& ws, const std::string& path) {
    Configuration read = ws.snapshot;
    if (!ReadConfigurationFile(path, read.radio)) {
        // On failure snapshot and working data still end equal, here by keeping the defaults
        // already in the working data.
        CopyWorkingToSnapshot(ws);
        return false;
    }
    read.radio.ChannelCount = static_cast<int16_t>(
        ReadChannelFile(ChannelFileName(path), read.channels, read.radio.ChannelCount));
    // Unless FactoryFres is 1 or the new is silent, only the VFO channel survives.
    if (ws.state.FactoryFres != 1 && !ws.state.SilentNew) KeepOnlyVfo(read);
    AdoptInitialSnapshot(ws, read, path);
    return true;
}

bool ImportInitialFile(Workspace& ws, const std::string& path, Prompt& prompt) {
    auto bytes = ReadBytesAt(path, 0, kFallbackChannelsAt);
    Configuration read = ws.snapshot;
    // A file shorter than the radio record plus header fails here, so the header check below never
    // reads past the bytes.
    if (!bytes || !UnpackRadioData(*bytes, read.radio) || bytes->size() < kFallbackChannelsAt) {
        CopyWorkingToSnapshot(ws);
        return false;
    }
    if (!HeaderMatches(std::span(*bytes).subspan(kRadioDataPackedSize))) {
        CopyWorkingToSnapshot(ws);
        // Only a header mismatch is reported; an unreadable or short fallback fails without a
        // message.
        prompt.Tell(MessageText(Msg::FileError, ws.state.LanguageIndex));
        return false;
    }
    read.radio.ChannelCount = static_cast<int16_t>(
        ReadChannelRecords(path, kFallbackChannelsAt, read.channels, read.radio.ChannelCount));
    AdoptInitialSnapshot(ws, read, path);
    // The file contributes its settings; its channels give way to the VFO.
    ws.working.radio.ChannelCount = 1;
    SetDefaultVFO(ws.working.channels[0], ws.state);
    // Copied again so the VFO replacement counts as the unmodified state.
    CopyWorkingToSnapshot(ws);
    return true;
}

bool WriteFallbackInitialFile(const std::filesystem::path& file, const RadioData& radio,
                              const ChannelTable& channels) {
    ByteWriter header;
    header.Text(FixedText<8>(kFallbackModel).bytes);
    header.Text(FixedText<5>(kFallbackVersion).bytes);
    auto bytes = PackRadioData(radio);
    bytes.insert(bytes.end(), header.Data().begin(), header.Data().end());
    // The count is clamped inside PackChannelRecords, so the records always fit the table.
    const auto records = PackChannelRecords(channels, radio.ChannelCount);
    bytes.insert(bytes.end(), records.begin(), records.end());
    return !WriteFile(Overlay(file, 0, bytes));
}

}  // namespace tevra
