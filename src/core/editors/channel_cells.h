#pragma once
// The texts of the channel list: one row label and ten cells per channel.
// Shared by the main window's list and the command line's `show`.
#include <array>
#include <functional>
#include <string>

#include "core/app/process_state.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/values.h"

namespace tevra {

inline constexpr int kChannelListColumns = 10;  // columns 1..10; column 6 is hidden
inline constexpr int kChannelListHiddenColumn = 6;

// The words of the list, language texts of section OTHER.
struct ChannelListWords {
    std::array<std::string, kChannelListColumns> headers;  // line break as CR LF
    std::array<std::string, 2> auxMode;  // other::kAuxModeNormal, kAuxModeAuxiliary
    std::array<std::string, 3> power;    // other::kPowerHigh, kPowerMiddle, kPowerLow
    std::string none;                    // other::kToneOff
};
// `otherText(key)` gives the language text OTHER/key.
ChannelListWords ChannelListWordsFrom(const std::function<std::string(int)>& otherText);

// Cells of columns 1..10 (index 0..9). A stored frequency that is not a number
// is noted.
std::array<std::string, kChannelListColumns> ChannelListCells(const UFreData& c,
                                                              const ProcessState& state,
                                                              const ChannelListWords& words,
                                                              FreNotices& notices);

}  // namespace tevra
