#pragma once
// Function options: the nineteen selectors, the flags, the power-on message
// and password, with their image codec and the selectors' value lists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "core/app/text_numbers.h"
#include "core/data/field_table.h"
#include "core/data/memory_map.h"
#include "core/data/sections/value_list.h"
#include "core/io/byte_io.h"
#include "core/io/fixed_text.h"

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

// A text's image form: its text value, then 0x00 to the field's end; read up
// to a 0x00 or 0xFF (which leaves a NUL mark).
template <auto Text>
bool PutOptionText(CommData& image, std::size_t at, const OptionData& d);
template <auto Text>
void GetOptionText(const CommData& image, std::size_t at, OptionData& d);

// Above 1 reads as 0 (VFO A).
constexpr int OptionVfoRead(int b) {
    return b > 1 ? 0 : b;
}

// Option tail bytes of RadioData::OptionTail that belong to the options.
inline constexpr std::size_t kTailSquelchCancelLock = 1;  // hidden
inline constexpr std::size_t kTailBandSwitchUnlock = 2;
inline constexpr int16_t kChannelSelectorPA = 200;
inline constexpr int16_t kChannelSelectorPB = 201;

inline constexpr int kOptionSelectors = 19;

// The field of selector n (0-18); nullptr for any other n.
int16_t* OptionSelector(OptionData& d, int n);
const int16_t* OptionSelector(const OptionData& d, int n);
// Whether the options dialog shows selector n (4, 6, 7, 13 and 15 are hidden).
bool OptionSelectorVisible(int n);
// The entries of selector n; selector 2 (the channels) is built by the dialog
// from the channel table, so its list here is empty.
ValueList OptionSelectorList(int n);
template <int N>
ValueList OptionSelectorWords() {
    return OptionSelectorList(N);
}
// Selector 2: 200 -> "PA", 201 -> "PB", otherwise the decimal number.
std::string ChannelSelectorText(int value);
std::string ShowChannelSelector(const OptionData& d, const ShowContext& ctx);

// One byte per selector from here.
inline constexpr std::size_t kSelectorsAt = memory_map::kOptions2.from;

// clang-format off
// In the order of the file form; in the image at these addresses. The byte at
// memory_map::kOptionFlags0 also holds the DTMF ANI flag (4) and the tail's
// squelch-cancel lock (64) and band-switch unlock (128). Every change counts,
// texts by their text value.
inline constexpr auto kOptionFields = std::tuple{
    Field{"Selector0",                 &OptionData::Selector0,                 Stored::LowHigh, {kSelectorsAt + 0x00, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 0, OptionSelectorWords<0>),
    Field{"Selector1",                 &OptionData::Selector1,                 Stored::LowHigh, {kSelectorsAt + 0x01, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 1, OptionSelectorWords<1>),
    Field{"ChannelSelector",           &OptionData::ChannelSelector,           Stored::LowHigh, {kSelectorsAt + 0x02, Stored::Byte},                            Change::Counts}.Shows(text::other::kPowerOnChannel, ShowChannelSelector),
    Field{"Selector3",                 &OptionData::Selector3,                 Stored::LowHigh, {kSelectorsAt + 0x03, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 3, OptionSelectorWords<3>),
    Field{"Selector5",                 &OptionData::Selector5,                 Stored::LowHigh, {kSelectorsAt + 0x05, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 5, OptionSelectorWords<5>),
    Field{"Selector18",                &OptionData::Selector18,                Stored::LowHigh, {kSelectorsAt + 0x06, Stored::Byte, {nullptr, OptionVfoRead}},  Change::Counts}.Words(text::other::kWorkMode, OptionSelectorWords<18>),
    Field{"Selector7",                 &OptionData::Selector7,                 Stored::LowHigh, {kSelectorsAt + 0x07, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 7, OptionSelectorWords<7>),
    Field{"Selector8",                 &OptionData::Selector8,                 Stored::LowHigh, {kSelectorsAt + 0x08, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 8, OptionSelectorWords<8>),
    Field{"ToneBurst",                 &OptionData::ToneBurst,                 Stored::LowHigh, {kSelectorsAt + 0x0B, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 9, OptionSelectorWords<9>),
    Field{"Selector10",                &OptionData::Selector10,                Stored::LowHigh, {kSelectorsAt + 0x0C, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 10, OptionSelectorWords<10>),
    Field{"Selector11",                &OptionData::Selector11,                Stored::LowHigh, {kSelectorsAt + 0x0E, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 11, OptionSelectorWords<11>),
    Field{"Selector12",                &OptionData::Selector12,                Stored::LowHigh, {kSelectorsAt + 0x0F, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 12, OptionSelectorWords<12>),
    Field{"Selector14",                &OptionData::Selector14,                Stored::LowHigh, {memory_map::kOptionFlags0, Stored::Sum, kFlagPart<1>},         Change::Counts}.Words(text::other::kOptionSelectorLabels + 14, OptionSelectorWords<14>),
    Field{"TailElimination",           &OptionData::TailElimination,           Stored::LowHigh, {memory_map::kOptionFlags0, Stored::Sum, kFlagPart<2>},         Change::Counts}.Flag(text::other::kSquelchTailElimination),
    Field{"BusyLock",                  &OptionData::BusyLock,                  Stored::LowHigh, {kSelectorsAt + 0x11, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 15, OptionSelectorWords<15>),
    Field{"FunctionOperation",         &OptionData::FunctionOperation,         Stored::LowHigh, {memory_map::kOptionFlags3, Stored::Sum, kFlagPart<1>},         Change::Counts}.Flag(text::other::kFunctionOperation),
    Field{"InternalFunctionOperation", &OptionData::InternalFunctionOperation, Stored::LowHigh, {memory_map::kOptionFlags3, Stored::Sum, kFlagPart<2>},         Change::Counts}.Flag(text::other::kInternalFunctionOperation),
    Field{"InitialisationKey",         &OptionData::InitialisationKey,         Stored::LowHigh, {memory_map::kOptionFlags3, Stored::Sum, kFlagPart<8>},         Change::Counts}.Flag(text::other::kInitialisationKey),
    Field{"Selector16",                &OptionData::Selector16,                Stored::LowHigh, {kSelectorsAt + 0x14, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 16, OptionSelectorWords<16>),
    Field{"Selector17",                &OptionData::Selector17,                Stored::LowHigh, {kSelectorsAt + 0x15, Stored::Byte},                            Change::Counts}.Words(text::other::kOptionSelectorLabels + 17, OptionSelectorWords<17>),
    Field{"Selector4",                 &OptionData::Selector4,                 Stored::LowHigh, kNotInImage,                                                    Change::Counts}.Words(text::other::kOptionSelectorLabels + 4, OptionSelectorWords<4>),
    Field{"Selector6",                 &OptionData::Selector6,                 Stored::LowHigh, kNotInImage,                                                    Change::Counts}.Words(text::other::kOptionSelectorLabels + 6, OptionSelectorWords<6>),
    Field{"Selector13",                &OptionData::Selector13,                Stored::LowHigh, kNotInImage,                                                    Change::Counts}.Words(text::other::kOptionSelectorLabels + 13, OptionSelectorWords<13>),
    Field{"PowerOnMessage",            &OptionData::PowerOnMessage,            Stored::Bytes,   {memory_map::kOptions3.from, Stored::Own},                      Change::Counts,
          PutOptionText<&OptionData::PowerOnMessage>, GetOptionText<&OptionData::PowerOnMessage>}.Text(text::other::kPowerOnMessage),
    Field{"PowerOnPasswordFlag",       &OptionData::PowerOnPasswordFlag,       Stored::LowHigh, {kSelectorsAt + 0x18, Stored::Byte},                            Change::Counts}.Flag(text::other::kPowerOnPassword),
    Field{"PowerOnPassword",           &OptionData::PowerOnPassword,           Stored::Bytes,   {memory_map::kOptions1.from, Stored::Own},                      Change::Counts,
          PutOptionText<&OptionData::PowerOnPassword>, GetOptionText<&OptionData::PowerOnPassword>}.Text(text::other::kPassword),
};
// clang-format on

void Pack(ByteWriter& w, const OptionData& d);
void Unpack(ByteReader& r, OptionData& d);

// Resets OptionData and both option flags of the tail.
void SetOptionDefaults(RadioData& radio);
// Also writes the DTMF ANI flag and send time; fails on a byte out of range.
EncodeResult SetCommDataByOption(Workspace& ws);
// Selectors 4, 6 and 13 keep their values.
void SetOptionByCommData(Workspace& ws);

}  // namespace tevra
