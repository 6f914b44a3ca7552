#include "core/data/sections/channel.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/data/export_marks.h"
#include "core/data/memory_map.h"
#include "core/data/sections/option.h"
#include "core/data/sections/values.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

int CountOf(const Configuration& conf) {
    return std::clamp<int>(conf.radio.ChannelCount, 0, static_cast<int>(kChannelSlots));
}

// The first entry with the channel number, or -1.
int IndexOf(const Configuration& conf, int channelNumber) {
    for (int i = 0; i < CountOf(conf); ++i)
        if (conf.channels[static_cast<std::size_t>(i)].ChNum == channelNumber) return i;
    return -1;
}

// ---- the channel block ----

// An integer field of the record and its bits in the channel block: `width`
// bits from bit `bit` of byte `byte`. Where the block holds a value in another
// form, toImage gives that form (negative when there is none) and fromImage
// the value back; both see the record, as the DCS codes are split over two
// places.
struct BlockField {
    const char* name;
    int16_t UFreData::*member;
    int byte = 0;
    int bit = 0;
    int width = 0;
    int (*toImage)(const UFreData&, int) = nullptr;
    int (*fromImage)(const UFreData&, int) = nullptr;
};

// The directions none, minus, plus are held as 0, 2, 3; 1 reads as none.
int OffsetDirToImage(const UFreData&, int dir) {
    return dir < 0 || dir > 2 ? -1 : dir == 0 ? 0 : dir + 1;
}
int OffsetDirFromImage(const UFreData&, int bits) {
    return std::max(bits - 1, 0);
}

// Power 3 reads as the highest, 2.
int TxPowerFromImage(const UFreData&, int bits) {
    return std::min(bits, 2);
}

// Bit 8 of a DCS code lies apart from its low byte. It is written from the
// code; decoded, it goes to the High member, and the code is joined from that,
// so the High row comes first.
template <int16_t UFreData::*Code>
int DcsHighToImage(const UFreData& c, int) {
    return c.*Code >> 8;
}
int DcsLowToImage(const UFreData&, int code) {
    return code & 0xFF;
}
template <int16_t UFreData::*High>
int DcsFromImage(const UFreData& c, int low) {
    return c.*High * 256 + low;
}

// clang-format off
// The integer fields the block holds; the DCS high bits come before the codes
// joined from them. The block also holds the receive frequency
// and offset (bytes 0-7) and the name (19-25), with code of their own; bit 7
// of byte 9 is 0 and byte 31 is never written.
constexpr BlockField kBlockBits[] = {
    // name, member                        byte bit width  toImage / fromImage
    {"StepIndex", &UFreData::StepIndex,      8,  0,  8},
    {"TxInhibit", &UFreData::TxInhibit,      9,  0,  1},
    {"BandWidth", &UFreData::BandWidth,      9,  2,  2},
    {"TxDcsInvert", &UFreData::TxDcsInvert,    9,  4,  1},
    {"TxDcsHigh", &UFreData::TxDcsHigh,      9,  5,  1, DcsHighToImage<&UFreData::TxDcs>},
    {"OffsetDir", &UFreData::OffsetDir,     10,  0,  2, OffsetDirToImage, OffsetDirFromImage},
    {"TxPower", &UFreData::TxPower,       10,  2,  2, nullptr, TxPowerFromImage},
    {"TalkAround", &UFreData::TalkAround,    10,  7,  1},
    {"RxDcsInvert", &UFreData::RxDcsInvert,   10,  4,  1},
    {"RxDcsHigh", &UFreData::RxDcsHigh,     10,  5,  1, DcsHighToImage<&UFreData::RxDcs>},
    {"Compander", &UFreData::Compander,     10,  6,  1},
    {"TxToneType", &UFreData::TxToneType,    11,  0,  2},
    {"RxToneType", &UFreData::RxToneType,    11,  2,  2},
    {"TxCtcss", &UFreData::TxCtcss,       12,  0,  8},
    {"RxCtcss", &UFreData::RxCtcss,       13,  0,  8},
    {"TxDcs", &UFreData::TxDcs,         14,  0,  8, DcsLowToImage, DcsFromImage<&UFreData::TxDcsHigh>},
    {"RxDcs", &UFreData::RxDcs,         15,  0,  8, DcsLowToImage, DcsFromImage<&UFreData::RxDcsHigh>},
    {"Signalling", &UFreData::Signalling,    16,  0,  8},
    {"Tone2Code", &UFreData::Tone2Code,     17,  0,  8},
    {"Tone5Code", &UFreData::Tone5Code,     18,  0,  8},
    {"Reverse", &UFreData::Reverse,        9,  1,  1},
    {"Scrambler", &UFreData::Scrambler,     30,  0,  8},
    {"DTMFPttId", &UFreData::DTMFPttId,     28,  0,  4},
    {"Tone5PttId", &UFreData::Tone5PttId,    28,  4,  4},
    {"SqlMode", &UFreData::SqlMode,       29,  0,  8},
    {"DTMFCode", &UFreData::DTMFCode,      11,  4,  4},
    {"BusyLock", &UFreData::BusyLock,      26,  0,  8},
    {"Byte27", &UFreData::Byte27,        27,  0,  8},
    {"PttIdDecode", &UFreData::PttIdDecode,    9,  6,  1},
};
// clang-format on

// What keeps a channel out of the image, named as the user names the channel.
EncodeStop ChannelStop(const UFreData& c, std::string what, std::string value, std::string reason) {
    return {"channel " + ChannelRowLabel(c.ChNum), std::move(what), std::move(value),
            std::move(reason)};
}

EncodeResult EncodeBlock(const UFreData& c, std::array<uint8_t, kChannelBlockSize>& b) {
    b.fill(0);
    auto rx = FreDataToBcd(c.RxFre.Raw());
    if (!rx) return ChannelStop(c, "receive frequency", c.RxFre.Value(), "is not a number");
    auto offset = HexPairsToBytes(c.OffsetFre.Raw());
    if (!offset) return ChannelStop(c, "offset", c.OffsetFre.Value(), "is not a number");
    std::copy(rx->begin(), rx->end(), b.begin());
    std::copy(offset->begin(), offset->end(), b.begin() + 4);
    for (const auto& f : kBlockBits) {
        const int v = f.toImage ? f.toImage(c, c.*f.member) : c.*f.member;
        if (v < 0 || v >= (1 << f.width))
            return ChannelStop(c, f.name, std::to_string(c.*f.member),
                               "does not fit its place in the image");
        b[static_cast<std::size_t>(f.byte)] |= static_cast<uint8_t>(v << f.bit);
    }
    auto name = c.ChName.Value();
    for (std::size_t i = 0; i < 7; ++i)
        b[19 + i] = name.empty() ? 0 : static_cast<uint8_t>(i < name.size() ? name[i] : ' ');
    return std::nullopt;
}

void DecodeBlock(const CommData& image, std::size_t a, UFreData& c) {
    auto at = [&](std::size_t i) { return image[a + i]; };
    std::array<uint8_t, 4> offset{at(4), at(5), at(6), at(7)};
    auto offsetText = BcdToFreData(offset);
    c.OffsetFre.Set(offsetText == kUnsetFrequency ? "000000000" : offsetText);
    for (const auto& f : kBlockBits) {
        const int bits = (at(static_cast<std::size_t>(f.byte)) >> f.bit) & ((1 << f.width) - 1);
        c.*f.member = static_cast<int16_t>(f.fromImage ? f.fromImage(c, bits) : bits);
    }
    std::string name(7, ' ');
    for (std::size_t i = 0; i < 7; ++i) name[i] = static_cast<char>(at(19 + i));
    name = FixedText<7>(name).Value();
    c.ChName.Set(name.size() < 7 ? name + '\0' : name);
}

// ---- the PTT ID area of memory channels ----

std::optional<std::array<uint8_t, kPttIdSize>> EncodePttId(const UFreData& c) {
    auto text = c.PttIdCode.Value();
    text.resize(std::max(text.size(), kPttIdSize), '0');
    std::array<uint8_t, kPttIdSize> digits{};
    for (std::size_t i = 0; i < kPttIdSize; ++i) {
        int v = HexDigitValue(text[i]);
        if (v < 0) return std::nullopt;
        digits[i] = static_cast<uint8_t>(v);
    }
    return digits;
}

// A byte above 0x0F is cleared in the image and reads as "0".
std::string DecodePttId(CommData& image, std::size_t p) {
    std::string text;
    for (std::size_t i = 0; i < kPttIdSize; ++i) {
        if (image[p + i] > 0x0F) image[p + i] = 0;
        text += HexDigitOf(image[p + i]);
    }
    return text;
}

EncodeResult EncodeChannel(Workspace& ws, const UFreData& c) {
    if (c.ChNum < 1 || c.ChNum > kChannelVFO)
        return EncodeStop{{}, "channel number", std::to_string(c.ChNum), "is not 1-203"};
    auto j = static_cast<std::size_t>(c.ChNum - 1);
    std::array<uint8_t, kChannelBlockSize> block;
    if (auto stop = EncodeBlock(c, block)) return stop;
    bool memory = c.ChNum <= kMemoryChannels;
    auto pttId = memory ? EncodePttId(c) : std::nullopt;
    if (memory && !pttId)
        return ChannelStop(c, "PTT ID code", c.PttIdCode.Value(), "is not hexadecimal");
    // The VFO has no bitmap bits, so its flags are not written.
    for (auto [what, flag] : {std::pair{"in-use flag", c.InUse}, {"scan-skip flag", c.ScanSkip}})
        if (c.ChNum != kChannelVFO && (flag < 0 || flag > 1))
            return ChannelStop(c, what, std::to_string(flag), "is not 0 or 1");
    auto& image = ws.image;
    if (c.ChNum != kChannelVFO) {
        if (c.InUse == 1) image.SetBit(memory_map::kEmptyChannelBitmap.from, j, false);
        if (c.ScanSkip == 0) image.SetBit(memory_map::kScanSkipBitmap.from, j, false);
    }
    auto a = ChannelBlockAddress(c.ChNum);
    std::copy(block.begin(), block.end() - 1, image.bytes.begin() + static_cast<std::ptrdiff_t>(a));
    if (memory) {
        auto p = memory_map::kPttIds.from + kPttIdSize * j;
        std::copy(pttId->begin(), pttId->end(),
                  image.bytes.begin() + static_cast<std::ptrdiff_t>(p));
        MarkRecord(ws, ExportSection::Channels, j);
        AddChannelRow(ws, c);
    }
    return std::nullopt;
}

}  // namespace

void Pack(ByteWriter& w, const UFreData& c) {
    PackFields(w, c, kChannelFields);
}

void Unpack(ByteReader& r, UFreData& c) {
    UnpackFields(r, c, kChannelFields);
}

int EntryOrFirst(int index, int count) {
    return index >= 0 && index < count ? index : 0;
}

int TxPowerEntry(int txPower) {
    return txPower == 3 ? 2 : EntryOrFirst(txPower, static_cast<int>(kTxPowerTexts.size()));
}

int ExtraDisplayEntry(int extraDisplay) {
    if (extraDisplay >= 0 && extraDisplay <= 2) return extraDisplay;
    if (extraDisplay >= 4 && extraDisplay <= 10) return extraDisplay - 1;
    return 0;
}

std::string ToneCellText(int type, int ctcss, int dcs, int invert, const std::string& none) {
    if (type == 1) return std::string(CtcssText(ctcss > kCtcssCount || ctcss < 0 ? 0 : ctcss));
    if (type == 2) return "D" + DcsText(dcs) + (invert != 0 ? "I" : "N");
    return none;
}

std::string SignallingCellText(const UFreData& c, const std::string& none) {
    switch (c.Signalling) {
        case 1:
            return "DTMF M" + std::to_string(c.DTMFCode + 1);
        case 2:
            return "2tone " + std::to_string(c.Tone2Code);
        case 3:
            return "5tone " + std::to_string(c.Tone5Code);
        default:
            return none;
    }
}

std::string ShowReceiveFrequency(const UFreData& c, const ShowContext&) {
    auto f = StoredFrequencyUnits(c.RxFre.Raw());
    return f ? FormatReceive(*f) : std::string();
}

std::string ShowOffsetFrequency(const UFreData& c, const ShowContext&) {
    return FormatOffset(StoredFrequencyUnits(c.OffsetFre.Raw()).value_or(0));
}

std::string ShowStep(const UFreData& c, const ShowContext& ctx) {
    return std::string(StepText(ctx.bandCode, c.StepIndex));
}

std::string ShowBandwidth(const UFreData& c, const ShowContext&) {
    return std::string(BandWidthListText(c.BandWidth));
}

std::string ShowTxTone(const UFreData& c, const ShowContext& ctx) {
    return ToneCellText(c.TxToneType, c.TxCtcss, c.TxDcs, c.TxDcsInvert, ctx.words.Text(kNoneText));
}

std::string ShowRxTone(const UFreData& c, const ShowContext& ctx) {
    return ToneCellText(c.RxToneType, c.RxCtcss, c.RxDcs, c.RxDcsInvert, ctx.words.Text(kNoneText));
}

std::string ShowSignalling(const UFreData& c, const ShowContext& ctx) {
    return SignallingCellText(c, ctx.words.Text(kNoneText));
}

ValueList OffsetDirections() {
    return {{Other(kOffsetNoneText)}, {Lit("-")}, {Lit("+")}};
}

ValueList BusyLockWords() {
    return OptionSelectorList(15);
}

UFreData NewEmptyChannel(int channelNumber) {
    UFreData c;
    c.ChNum = static_cast<int16_t>(channelNumber);
    return c;
}

// The middle of the receive band to 100 Hz, halves away from zero: (RxLow +
// RxHigh rounded to whole MHz, halves to even) / 2.
void SetDefaultVFO(UFreData& channel, const ProcessState& state) {
    FreUnits whole = state.RxHigh / kUnitsPerMHz;
    FreUnits rest = state.RxHigh % kUnitsPerMHz;
    if (rest * 2 > kUnitsPerMHz || (rest * 2 == kUnitsPerMHz && whole % 2 == 1)) ++whole;
    FreUnits sum = state.RxLow + whole * kUnitsPerMHz;
    FreUnits middle = (sum + 10) / 20 * 10;
    channel = NewEmptyChannel(kChannelVFO);
    channel.InUse = 1;
    channel.ScanSkip = 1;
    channel.RxFre.Set(FreTextToData(FormatReceive(middle)));
    channel.ChName.Set(std::string(1, '\0'));
    channel.TxCtcss = 20;
    channel.RxCtcss = 20;
}

int ChannelCountOf(const Configuration& conf) {
    return CountOf(conf);
}

const UFreData* FindChannel(const Configuration& conf, int channelNumber) {
    int i = IndexOf(conf, channelNumber);
    return i < 0 ? nullptr : &conf.channels[static_cast<std::size_t>(i)];
}

UFreData* FindChannel(Configuration& conf, int channelNumber) {
    int i = IndexOf(conf, channelNumber);
    return i < 0 ? nullptr : &conf.channels[static_cast<std::size_t>(i)];
}

bool ChannelExists(const Configuration& conf, int channelNumber) {
    return IndexOf(conf, channelNumber) >= 0;
}

bool IsChannelUsed(const Configuration& conf, int channelNumber) {
    auto c = FindChannel(conf, channelNumber);
    return c != nullptr && c->InUse == 1;
}

void DeleteChannel(Configuration& conf, int channelNumber) {
    int i = IndexOf(conf, channelNumber);
    if (i < 0) return;
    auto first = conf.channels.begin() + i;
    std::move(first + 1, conf.channels.begin() + CountOf(conf), first);
    conf.radio.ChannelCount = static_cast<int16_t>(CountOf(conf) - 1);
}

void CopyChannel(const Configuration& conf, ChannelClipboard& clip, int grid, int channelNumber) {
    if (grid != 0) return;
    auto c = FindChannel(conf, channelNumber);
    if (c != nullptr && c->InUse == 1)
        clip.record = *c;
    else
        clip.record.InUse = 0;
}

void CutChannel(Configuration& conf, ChannelClipboard& clip, int grid, int channelNumber) {
    if (grid != 0) return;
    CopyChannel(conf, clip, grid, channelNumber);
    if (clip.record.InUse == 1) DeleteChannel(conf, channelNumber);
}

void PasteChannel(Configuration& conf, const ChannelClipboard& clip, int grid, int channelNumber) {
    if (grid != 0 || channelNumber < 1 || channelNumber > kChannelVFO) return;
    if (clip.record.InUse != 1) return DeleteChannel(conf, channelNumber);
    auto c = FindChannel(conf, channelNumber);
    if (c == nullptr) {
        int count = CountOf(conf);
        if (count >= static_cast<int>(kChannelSlots)) return;  // only with a corrupt table
        c = &conf.channels[static_cast<std::size_t>(count)];
        conf.radio.ChannelCount = static_cast<int16_t>(count + 1);
    }
    *c = clip.record;
    c->ChNum = static_cast<int16_t>(channelNumber);
}

int FixChannelRef(const Configuration& conf, int channelNumber) {
    int last = 0;
    for (int i = 0; i < CountOf(conf); ++i) {
        int n = conf.channels[static_cast<std::size_t>(i)].ChNum;
        if (n > kMemoryChannels) continue;
        if (n == channelNumber) return n;
        last = n;
    }
    return last;
}

// A reference of 0 means none and stays 0.
void FixChannelRefs(Configuration& conf) {
    for (uint8_t* ref : {&conf.radio.Scan.PriorityChannel1, &conf.radio.Scan.PriorityChannel2,
                         &conf.radio.Alert.EmergencyChannel})
        if (*ref != 0) *ref = static_cast<uint8_t>(FixChannelRef(conf, *ref));
}

std::string ChannelRowLabel(int channelNumber) {
    switch (channelNumber) {
        case kChannelPA:
            return "PA";
        case kChannelPB:
            return "PB";
        case kChannelVFO:
            return "VFO";
        default:
            return std::to_string(channelNumber - 1);
    }
}

std::size_t ChannelBlockAddress(int channelNumber) {
    switch (channelNumber) {
        case kChannelPA:
            return memory_map::kChannelPA.from;
        case kChannelPB:
            return memory_map::kChannelPB.from;
        case kChannelVFO:
            return memory_map::kChannelVFO.from;
        default:
            return memory_map::kMemoryChannels.from +
                   kChannelBlockSize * static_cast<std::size_t>(std::max(channelNumber, 1) - 1);
    }
}

EncodeResult SetCommDataByFrequency(Workspace& ws) {
    MarkSection(ws, ExportSection::Channels);
    const auto& conf = ws.working;
    for (int i = 0; i < CountOf(conf); ++i)
        if (auto stop = EncodeChannel(ws, conf.channels[static_cast<std::size_t>(i)])) return stop;
    return std::nullopt;
}

// Each decoded record starts from the entry that held its index before, so
// the fields the image does not carry keep their values.
void SetFrequencyByCommData(Workspace& ws) {
    auto& image = ws.image;
    auto& table = ws.working.channels;
    std::size_t count = 0;
    for (int n = 1; n <= kChannelVFO; ++n) {
        auto j = static_cast<std::size_t>(n - 1);
        if (n != kChannelVFO && image.Bit(memory_map::kEmptyChannelBitmap.from, j)) continue;
        auto a = ChannelBlockAddress(n);
        std::array<uint8_t, 4> rx{image[a], image[a + 1], image[a + 2], image[a + 3]};
        auto rxText = BcdToFreData(rx);
        if (rxText == kUnsetFrequency) continue;
        UFreData c = table[count];
        c.ChNum = static_cast<int16_t>(n);
        c.InUse = 1;
        if (n != kChannelVFO) c.ScanSkip = image.Bit(memory_map::kScanSkipBitmap.from, j) ? 1 : 0;
        c.RxFre.Set(rxText);
        DecodeBlock(image, a, c);
        if (n <= kMemoryChannels)
            c.PttIdCode.Set(DecodePttId(image, memory_map::kPttIds.from + kPttIdSize * j));
        table[count++] = c;
    }
    ws.working.radio.ChannelCount = static_cast<int16_t>(count);
}

}  // namespace tevra
