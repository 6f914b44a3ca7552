#pragma once
// The options dialog's rules that need no window: the channel selector's
// entries, selector 0's effect on selectors 1 and 18, and the power-on
// message and password as the dialog stores them.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/data/sections/option.h"

namespace tevra {

struct Configuration;

inline constexpr std::size_t kPowerOnMessageBoxes = 7;
inline constexpr std::size_t kPowerOnPasswordLength = 6;

// One entry per channel in use among 1..202 in table order ("0".."199",
// "PA", "PB"); the single entry "0" when there is none.
std::vector<std::string> OptionChannelEntries(const Configuration& conf);
// The inverse of ChannelSelectorText for a list entry; nullopt for a text that is none of them.
std::optional<int> ChannelSelectorValue(const std::string& entry);

// What choosing entry `selector0` of selector 0 forces on selectors 1 and 18.
struct Selector0Effect {
    std::optional<int> selector1;  // the value selector 1 is set to
    bool selector1Enabled = true;
    std::optional<int> selector18;  // the value selector 18 is set to (kept when empty)
    bool selector18Visible = false;
};
Selector0Effect Selector0Change(int selector0);
// The enabling shown on opening: no values are forced.
Selector0Effect Selector0Shown(int selector0);

// The stored message's characters, one per box, a space showing as empty.
std::array<std::string, kPowerOnMessageBoxes> PowerOnMessageBoxes(const OptionData& d);
// The boxes concatenated, an empty box contributing a space.
std::string PowerOnMessageOfBoxes(const std::array<std::string, kPowerOnMessageBoxes>& boxes);
// A message typed into the boxes one character a box, as stored; nullopt
// for one longer than the boxes or with a character a box refuses.
std::optional<std::string> PowerOnMessageOfText(const std::string& text);
// A password shorter than six digits is stored followed by one NUL.
std::string PowerOnPasswordToStore(const std::string& typed);

}  // namespace tevra
