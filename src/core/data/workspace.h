#pragma once
// Everything one run of the program works on: the process state, the working
// and snapshot configurations, the radio image and the file state. Passed by
// reference to every operation instead of living in globals.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/app/process_state.h"
#include "core/app/program_paths.h"
#include "core/data/comm_data.h"
#include "core/data/radio_data.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/emg.h"

namespace tevra {

inline constexpr std::size_t kChannelSlots = 203;  // 200 memory channels, PA, PB, VFO
using ChannelTable = std::array<UFreData, kChannelSlots>;
using TestRecord = std::array<uint8_t, 16>;

struct Configuration {
    RadioData radio;
    ChannelTable channels;
    TestRecord test{};
    bool operator==(const Configuration&) const = default;
};

struct FileState {
    std::string DataFileName = "new.dat";
    std::string BookFileName = "new.cb";
    bool Untitled = true;
    std::string TestDataFileName;  // the last .ted file read or written
    // The channel count the last opened configuration file gave when its
    // channel file held fewer records (the count then is what was found).
    std::optional<int> ChannelsExpected;
};

struct ExportMarks;  // the production export's block marks, when it runs

struct Workspace {
    ProgramPaths paths;
    ProcessState state;
    Configuration working;
    Configuration snapshot;
    CommData image;
    EMGData emg;
    FileState files;
    ExportMarks* exportMarks = nullptr;  // set only while the export dialog is open
};

// Copies between the working configuration and the snapshot. Only entries
// 0 .. ChannelCount-1 of the channel table are copied.
void CopyWorkingToSnapshot(Workspace& ws);
void CopySnapshotToWorking(Workspace& ws);

}  // namespace tevra
