/*
 * Moves the function options between the working radio record and the communication image, and
 * supplies the options dialog's selector lists. The dialog reaches a selector by its number
 * through OptionSelector, whose table maps each number to its OptionData field. kOptionFields
 * drives both the file form (Pack, Unpack) and the image codec (PutFields, GetFields). The encode
 * writes the kOptions2 selector bytes, clears the listed zero bytes, builds the flag bytes, then
 * writes the two texts. The decode reads the same fields back and splits the ANI flag and the two
 * tail flags out of flag byte 0.
 */
#include "core/data/sections/option.h"

#include <string>

#include "core/app/text_numbers.h"
#include "core/data/export_marks.h"
#include "core/data/sections/codec_util.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// The flags of memory_map::kOptionFlags0 kept outside the options record.
constexpr const Transform& kAniFlag = kFlagPart<4>;
// These share byte 0 with Selector14 (1) and TailElimination (2) from kOptionFields, so every part
// of that byte must be a distinct bit for the summed byte to split back apart.
constexpr const Transform& kSquelchCancelLockFlag = kFlagPart<64>;
constexpr const Transform& kBandSwitchUnlockFlag = kFlagPart<128>;

}  // namespace

// Text is a pointer to an OptionData text member. The text value is written, then 0x00 up to the
// field's full byte size. It always returns true, so a text never stops an encode.
template <auto Text>
bool PutOptionText(CommData& image, std::size_t at, const OptionData& d) {
    const auto& field = d.*Text;
    PutZeroPadded(image, at, field.Value(), field.bytes.size());
    return true;
}

// The read is bounded by the byte count of the member's fixed array, for example 7 for
// PowerOnMessage.
template <auto Text>
void GetOptionText(const CommData& image, std::size_t at, OptionData& d) {
    auto& field = d.*Text;
    field = ReadStoppedText<std::tuple_size_v<decltype(field.bytes)>>(image, at, true);
}

// Explicit instantiations for the two texts whose codec kOptionFields names, so the templates
// defined here are available to it.
template bool PutOptionText<&OptionData::PowerOnMessage>(CommData&, std::size_t, const OptionData&);
template bool PutOptionText<&OptionData::PowerOnPassword>(CommData&, std::size_t,
                                                          const OptionData&);
template void GetOptionText<&OptionData::PowerOnMessage>(const CommData&, std::size_t, OptionData&);
template void GetOptionText<&OptionData::PowerOnPassword>(const CommData&, std::size_t,
                                                          OptionData&);

// The table is in dialog number order, not in OptionData's declaration order. For example n = 2
// gives ChannelSelector, n = 9 ToneBurst and n = 15 BusyLock.
int16_t* OptionSelector(OptionData& d, int n) {
    int16_t* const fields[kOptionSelectors] = {
        &d.Selector0,  &d.Selector1,  &d.ChannelSelector, &d.Selector3,  &d.Selector4,
        &d.Selector5,  &d.Selector6,  &d.Selector7,       &d.Selector8,  &d.ToneBurst,
        &d.Selector10, &d.Selector11, &d.Selector12,      &d.Selector13, &d.Selector14,
        &d.BusyLock,   &d.Selector16, &d.Selector17,      &d.Selector18};
    return n >= 0 && n < kOptionSelectors ? fields[n] : nullptr;
}

// The mutable overload is reused only to find the address, which is handed back as const.
const int16_t* OptionSelector(const OptionData& d, int n) {
    return OptionSelector(const_cast<OptionData&>(d), n);
}

bool OptionSelectorVisible(int n) {
    return n >= 0 && n < kOptionSelectors && n != 4 && n != 6 && n != 7 && n != 13 && n != 15;
}

// The position of an entry in the list is the value the selector stores. Selector 2 falls to the
// default and gets an empty list.
ValueList OptionSelectorList(int n) {
    switch (n) {
        case 0:
            return {{Other(text::other::kWorkModeChannel)},
                    {Other(text::other::kWorkModeFrequency)},
                    {Other(text::other::kWorkModeChannelAndFrequency)}};
        case 1:
            return {{Other(text::other::kDisabled)}, {Other(text::other::kEnabled)}};
        case 3:
            return NumberList(0, 20);
        case 4:
            return NumberList(0, 25);
        case 5:
            return {{Other(text::other::kPowerOnFullDisplay)},
                    {Other(text::other::kPowerOnShowsMessage)},
                    {Other(text::other::kPowerOnBatteryVoltage)}};
        case 6:
            return {{Other(text::other::kVoiceOff)},
                    {Other(text::other::kVoiceChinese)},
                    {Other(text::other::kVoiceEnglish)}};
        case 7:
            return {{Lit("0s")}, {Lit("1s")}, {Lit("2s")}, {Lit("3s")}, {Lit("Always")}};
        case 8:
            return NumberList(1, 32);
        case 9:
            return {{Lit("1750Hz")}, {Lit("2100Hz")}, {Lit("1000Hz")}, {Lit("1450Hz")}};
        // Entry 0 is Off and entry i is "i" plus the minutes word, so a stored 5 shows as 5
        // minutes, with 31 entries in all.
        case 10: {
            ValueList list{{Other(text::other::kOff)}};
            for (int i = 1; i <= 30; ++i)
                list.push_back({Lit(std::to_string(i)), Other(text::other::kMinutes)});
            return list;
        }
        case 11:
            return {{Other(text::other::kOff)},
                    {Other(text::other::kVoxLow)},
                    {Other(text::other::kVoxMiddle)},
                    {Other(text::other::kVoxHigh)}};
        case 12:
            return {{Other(text::other::kRadioEnglish)}, {Other(text::other::kRadioChinese)}};
        case 13:
            return {{Other(text::other::kOff)}, {Other(text::other::kOn)}};
        case 14:
            return {{Other(text::other::kKeypadLockManual)}, {Other(text::other::kKeypadLockAuto)}};
        case 15:
            return {{Other(text::other::kOff)}, {Lit("Repeater")}, {Lit("Busy")}};
        case 16:
            return {{Other(text::other::kOff)},
                    {Other(text::other::kPhase120)},
                    {Other(text::other::kPhase180)}};
        case 17:
            return {{Other(text::other::kSideKeyMonitor)}, {Other(text::other::kSideKeyScan)}};
        case 18:
            return {{Other(text::other::kVfoA)}, {Other(text::other::kVfoB)}};
        default:
            return {};
    }
}

// Any other value, including negatives and values above 201, prints as its plain decimal.
std::string ChannelSelectorText(int value) {
    if (value == kChannelSelectorPA) return "PA";
    if (value == kChannelSelectorPB) return "PB";
    return std::to_string(value);
}

// The context is unused; the signature is the one Field::Shows takes.
std::string ShowChannelSelector(const OptionData& d, const ShowContext&) {
    return ChannelSelectorText(d.ChannelSelector);
}

// The order of kOptionFields is the file layout, and Unpack must read with the same table.
void Pack(ByteWriter& w, const OptionData& d) {
    PackFields(w, d, kOptionFields);
}

void Unpack(ByteReader& r, OptionData& d) {
    UnpackFields(r, d, kOptionFields);
}

// Only tail bytes 1 and 2 are reset, and the other tail bytes keep their values. The DTMF ANI flag
// that the encode also writes is not touched here.
void SetOptionDefaults(RadioData& radio) {
    radio.Option = OptionData{};
    radio.OptionTail[kTailSquelchCancelLock] = 0;
    radio.OptionTail[kTailBandSwitchUnlock] = 0;
}

// The selector bytes, then the summed flags, then the texts: a failed build
// leaves the bytes it always left.
EncodeResult SetCommDataByOption(Workspace& ws) {
    CommData& image = ws.image;
    const RadioData& r = ws.working.radio;
    const OptionData& o = r.Option;
    // Only fields inside kOptions2 are written here. A selector that does not fit stops the encode
    // before any flag or text byte changes.
    if (auto stop = PutFields(image, 0, o, kOptionFields, memory_map::kOptions2)) return stop;
    for (std::size_t a : memory_map::kOptionZeroBytes) image[a] = 0x00;
    // Byte 0 is the sum of its parts. With Selector14 and ANI set and the rest clear it is 1 + 4 =
    // 5.
    const int flags0 = SumAt(o, kOptionFields, memory_map::kOptionFlags0) +
                       kAniFlag.toImage(r.Dtmf.Ani) +
                       kSquelchCancelLockFlag.toImage(r.OptionTail[kTailSquelchCancelLock]) +
                       kBandSwitchUnlockFlag.toImage(r.OptionTail[kTailBandSwitchUnlock]);
    // The first of these that does not fit its byte stops the encode with its name and value.
    // Bytes earlier in this list are already written by then.
    const struct {
        std::size_t at;
        int value;
        const char* what;
    } bytes[] = {
        {memory_map::kOptionFlags0, flags0, "flags of byte 0"},
        {memory_map::kDtmfSendTime, r.Dtmf.SendTime, "SendTime"},
        {memory_map::kOptionFlags3, SumAt(o, kOptionFields, memory_map::kOptionFlags3),
         "flags of byte 3"},
    };
    for (const auto& b : bytes)
        if (!PutByte(image, b.at, b.value))
            return EncodeStop{{}, b.what, std::to_string(b.value), "does not fit its byte"};
    // The text results are not checked, since PutOptionText always succeeds. PowerOnMessage lies
    // in kOptions3 and the password in kOptions1.
    PutFields(image, 0, o, kOptionFields, memory_map::kOptions3);
    PutFields(image, 0, o, kOptionFields, memory_map::kOptions1);
    // The section is marked only once every byte has been written.
    MarkSection(ws, ExportSection::Options);
    return std::nullopt;
}

// Every field with an image address is read, Selector18 through OptionVfoRead. Selectors 4, 6 and
// 13 are kNotInImage and keep their working values.
void SetOptionByCommData(Workspace& ws) {
    const CommData& image = ws.image;
    RadioData& r = ws.working.radio;
    GetFields(image, 0, r.Option, kOptionFields);
    const uint8_t flags0 = image[memory_map::kOptionFlags0];
    r.Dtmf.Ani = static_cast<int16_t>(kAniFlag.fromImage(flags0));
    r.OptionTail[kTailSquelchCancelLock] =
        static_cast<uint8_t>(kSquelchCancelLockFlag.fromImage(flags0));
    r.OptionTail[kTailBandSwitchUnlock] =
        static_cast<uint8_t>(kBandSwitchUnlockFlag.fromImage(flags0));
    // The send time is taken as the raw byte, 0-255.
    r.Dtmf.SendTime = image[memory_map::kDtmfSendTime];
}

}  // namespace tevra
