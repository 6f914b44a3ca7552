#include "core/data/sections/option.h"

#include <string>

#include "core/app/text_numbers.h"
#include "core/data/export_marks.h"
#include "core/data/sections/codec_util.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

constexpr std::size_t kPassword = 0x210;  // 6 bytes
constexpr std::size_t kMessage = 0x3E0;   // 7 bytes
constexpr std::size_t kFlags0 = 0x230;
constexpr std::size_t kFlags3 = 0x233;
constexpr std::size_t kSendTime = 0x232;
constexpr std::size_t kZeroBytes[] = {0x229, 0x22A, 0x22D};

// Plain bytes: the field's stored value, read back unchanged.
struct PlainByte {
    std::size_t addr;
    int16_t OptionData::*field;
};
constexpr PlainByte kPlain[] = {
    {0x220, &OptionData::Selector0},       {0x221, &OptionData::Selector1},
    {0x222, &OptionData::ChannelSelector}, {0x223, &OptionData::Selector3},
    {0x225, &OptionData::Selector5},       {0x226, &OptionData::Selector18},
    {0x227, &OptionData::Selector7},       {0x228, &OptionData::Selector8},
    {0x22B, &OptionData::ToneBurst},       {0x22C, &OptionData::Selector10},
    {0x22E, &OptionData::Selector11},      {0x22F, &OptionData::Selector12},
    {0x231, &OptionData::BusyLock},        {0x234, &OptionData::Selector16},
    {0x235, &OptionData::Selector17},      {0x238, &OptionData::PowerOnPasswordFlag},
};

// Flags of byte 0x230: value x weight, summed without masking.
int Flags0(const RadioData& r) {
    const OptionData& o = r.Option;
    return o.Selector14 + 2 * o.TailElimination + 4 * r.Dtmf.Ani +
           64 * r.OptionTail[kTailSquelchCancelLock] + 128 * r.OptionTail[kTailBandSwitchUnlock];
}

int Flags3(const OptionData& o) {
    return o.FunctionOperation + 2 * o.InternalFunctionOperation + 8 * o.InitialisationKey;
}

int FlagBit(uint8_t byte, int weight) {
    return (byte & weight) / weight;
}

// Characters of the text value, then 0x00 up to `n` bytes.
void PutText(CommData& image, std::size_t addr, const std::string& text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        image[addr + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0x00;
}

// Bytes up to a 0x00 or 0xFF (which leaves a NUL mark) or the field's length.
std::string GetText(const CommData& image, std::size_t addr, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t b = image[addr + i];
        if (b == 0x00 || b == 0xFF) return s + '\0';
        s += static_cast<char>(b);
    }
    return s;
}

}  // namespace

int16_t* OptionSelector(OptionData& d, int n) {
    int16_t* const fields[kOptionSelectors] = {
        &d.Selector0,  &d.Selector1,  &d.ChannelSelector, &d.Selector3,  &d.Selector4,
        &d.Selector5,  &d.Selector6,  &d.Selector7,       &d.Selector8,  &d.ToneBurst,
        &d.Selector10, &d.Selector11, &d.Selector12,      &d.Selector13, &d.Selector14,
        &d.BusyLock,   &d.Selector16, &d.Selector17,      &d.Selector18};
    return n >= 0 && n < kOptionSelectors ? fields[n] : nullptr;
}

const int16_t* OptionSelector(const OptionData& d, int n) {
    return OptionSelector(const_cast<OptionData&>(d), n);
}

bool OptionSelectorVisible(int n) {
    return n >= 0 && n < kOptionSelectors && n != 4 && n != 6 && n != 7 && n != 13 && n != 15;
}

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

void Pack(ByteWriter& w, const OptionData& d) {
    for (int16_t v : {d.Selector0,
                      d.Selector1,
                      d.ChannelSelector,
                      d.Selector3,
                      d.Selector5,
                      d.Selector18,
                      d.Selector7,
                      d.Selector8,
                      d.ToneBurst,
                      d.Selector10,
                      d.Selector11,
                      d.Selector12,
                      d.Selector14,
                      d.TailElimination,
                      d.BusyLock,
                      d.FunctionOperation,
                      d.InternalFunctionOperation,
                      d.InitialisationKey,
                      d.Selector16,
                      d.Selector17,
                      d.Selector4,
                      d.Selector6,
                      d.Selector13})
        w.I16(v);
    w.Text(d.PowerOnMessage.bytes);
    w.I16(d.PowerOnPasswordFlag);
    w.Text(d.PowerOnPassword.bytes);
}

void Unpack(ByteReader& r, OptionData& d) {
    for (int16_t* v : {&d.Selector0,
                       &d.Selector1,
                       &d.ChannelSelector,
                       &d.Selector3,
                       &d.Selector5,
                       &d.Selector18,
                       &d.Selector7,
                       &d.Selector8,
                       &d.ToneBurst,
                       &d.Selector10,
                       &d.Selector11,
                       &d.Selector12,
                       &d.Selector14,
                       &d.TailElimination,
                       &d.BusyLock,
                       &d.FunctionOperation,
                       &d.InternalFunctionOperation,
                       &d.InitialisationKey,
                       &d.Selector16,
                       &d.Selector17,
                       &d.Selector4,
                       &d.Selector6,
                       &d.Selector13})
        *v = r.I16();
    r.Text(d.PowerOnMessage.bytes);
    d.PowerOnPasswordFlag = r.I16();
    r.Text(d.PowerOnPassword.bytes);
}

void SetOptionDefaults(RadioData& radio) {
    radio.Option = OptionData{};
    radio.OptionTail[kTailSquelchCancelLock] = 0;
    radio.OptionTail[kTailBandSwitchUnlock] = 0;
}

bool SetCommDataByOption(Workspace& ws) {
    CommData& image = ws.image;
    const RadioData& r = ws.working.radio;
    for (const auto& p : kPlain)
        if (!PutByte(image, p.addr, r.Option.*p.field)) return false;
    for (std::size_t a : kZeroBytes) image[a] = 0x00;
    if (!PutByte(image, kFlags0, Flags0(r)) || !PutByte(image, kSendTime, r.Dtmf.SendTime) ||
        !PutByte(image, kFlags3, Flags3(r.Option)))
        return false;
    PutText(image, kMessage, r.Option.PowerOnMessage.Value(), 7);
    PutText(image, kPassword, r.Option.PowerOnPassword.Value(), 6);
    MarkBlocks(ws, ExportSection::Options, 0x210, 0x30);
    MarkBlocks(ws, ExportSection::Options, 0x3E0, 0x10);
    return true;
}

void OptionByCommData(Workspace& ws) {
    const CommData& image = ws.image;
    RadioData& r = ws.working.radio;
    OptionData& o = r.Option;
    for (const auto& p : kPlain) o.*p.field = image[p.addr];
    if (o.Selector18 > 1) o.Selector18 = 0;
    const uint8_t f0 = image[kFlags0];
    o.Selector14 = static_cast<int16_t>(FlagBit(f0, 1));
    o.TailElimination = static_cast<int16_t>(FlagBit(f0, 2));
    r.Dtmf.Ani = static_cast<int16_t>(FlagBit(f0, 4));
    r.OptionTail[kTailSquelchCancelLock] = static_cast<uint8_t>(FlagBit(f0, 64));
    r.OptionTail[kTailBandSwitchUnlock] = static_cast<uint8_t>(FlagBit(f0, 128));
    const uint8_t f3 = image[kFlags3];
    o.FunctionOperation = static_cast<int16_t>(FlagBit(f3, 1));
    o.InternalFunctionOperation = static_cast<int16_t>(FlagBit(f3, 2));
    o.InitialisationKey = static_cast<int16_t>(FlagBit(f3, 8));
    r.Dtmf.SendTime = image[kSendTime];
    o.PowerOnMessage.Set(GetText(image, kMessage, 7));
    o.PowerOnPassword.Set(GetText(image, kPassword, 6));
}

}  // namespace tevra
