#pragma once
// The factory channel table the shipped initial configurations are made
// from. Frequencies are given relative to the band, so one table serves every
// band code of the model dialog's band list.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/sections/values.h"
#include "core/data/workspace.h"

namespace tevra {

struct InitialChannelRow {
    int line = 0;        // in the table text, for messages
    int number = 0;      // channel number 1..203
    std::string name;    // at most 7 characters
    FreUnits above = 0;  // receive frequency above the band's base
    FreUnits shift = 0;  // transmit minus receive frequency
    int toneType = 0;    // 0 none, 1 CTCSS, 2 DCS; receive and transmit alike
    int ctcss = 0;
    int dcs = 0;
    bool dcsInvert = false;
};

using InitialChannelTable = std::vector<InitialChannelRow>;

// Rows of "number name above-kHz shift-kHz tone"; "#" starts a comment. A
// malformed row gives nothing and `error` names its line.
std::optional<InitialChannelTable> ParseInitialChannelTable(std::string_view text,
                                                            std::string& error);

// The lowest frequency of the band that can be both received and sent on.
FreUnits InitialChannelBase(const ProcessState& state);

// The band set as the model dialog sets it, the defaults of a new
// configuration and the table's channels entered as the channel editor
// enters them; the result is both the working data and the snapshot. False
// with `error` when a channel falls outside the band or off its raster.
bool MakeInitialConfiguration(Workspace& ws, int bandCode, const InitialChannelTable& table,
                              std::string& error);

// Init/KZ-307_<code>.dat and .fre for every code of the band list, and the
// fallback file in its own layout, under `programFolder`. The fallback file
// shares its name with the files of band code 3, so it holds band 3's
// configuration: read as a configuration file its first record is the same.
bool WriteInitialFiles(const std::filesystem::path& programFolder, const InitialChannelTable& table,
                       std::string& error);

}  // namespace tevra
