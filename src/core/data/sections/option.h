#pragma once
// Function options: the nineteen selectors, the flags, the power-on message
// and password, with their image codec and the selectors' value lists.
#include <cstddef>
#include <cstdint>

#include "core/data/byte_io.h"
#include "core/data/fixed_text.h"
#include "core/data/sections/value_list.h"

namespace tevra {

struct Workspace;
struct RadioData;

// Selector n is the list numbered n in the options dialog; each holds the
// 0-based index of its entry (selector 2 holds a displayed channel number).
struct OptionData {
    static constexpr std::size_t kPackedSize = 61;

    int16_t Selector0 = 0;
    int16_t Selector1 = 0;
    int16_t ChannelSelector = 0;  // selector 2: 0-199, 200 "PA", 201 "PB"
    int16_t Selector3 = 0;
    int16_t Selector5 = 0;
    int16_t Selector18 = 0;
    int16_t Selector7 = 0;  // hidden
    int16_t Selector8 = 0;
    int16_t ToneBurst = 0;  // selector 9
    int16_t Selector10 = 0;
    int16_t Selector11 = 0;
    int16_t Selector12 = 0;
    int16_t Selector14 = 0;
    int16_t TailElimination = 0;
    int16_t BusyLock = 0;           // selector 15, hidden
    int16_t FunctionOperation = 0;  // hidden
    int16_t InternalFunctionOperation = 0;
    int16_t InitialisationKey = 0;
    int16_t Selector16 = 0;
    int16_t Selector17 = 0;
    int16_t Selector4 = 0;   // hidden, not in the image
    int16_t Selector6 = 0;   // hidden, not in the image
    int16_t Selector13 = 0;  // hidden, not in the image
    FixedText<7> PowerOnMessage{"Welcome"};
    int16_t PowerOnPasswordFlag = 0;
    FixedText<6> PowerOnPassword{std::string_view("\0", 1)};

    bool operator==(const OptionData&) const = default;
};

inline constexpr int kOptionSelectors = 19;
// Option tail bytes of RadioData::OptionTail that belong to the options.
inline constexpr std::size_t kTailSquelchCancelLock = 1;  // hidden
inline constexpr std::size_t kTailBandSwitchUnlock = 2;
inline constexpr int16_t kChannelSelectorPA = 200;
inline constexpr int16_t kChannelSelectorPB = 201;

// The field of selector n (0-18); nullptr for any other n.
int16_t* OptionSelector(OptionData& d, int n);
const int16_t* OptionSelector(const OptionData& d, int n);
// Whether the options dialog shows selector n (4, 6, 7, 13 and 15 are hidden).
bool OptionSelectorVisible(int n);
// The entries of selector n; selector 2 (the channels) is built by the dialog
// from the channel table, so its list here is empty.
ValueList OptionSelectorList(int n);

void Pack(ByteWriter& w, const OptionData& d);
void Unpack(ByteReader& r, OptionData& d);

// Resets OptionData and both option flags of the tail.
void SetOptionDefaults(RadioData& radio);
// Also writes the DTMF ANI flag and send time; fails on a byte out of range.
bool SetCommDataByOption(Workspace& ws);
// Selectors 4, 6 and 13 keep their values.
void OptionByCommData(Workspace& ws);

}  // namespace tevra
