#include "data/sections/channel.h"

#include <algorithm>
#include <array>
#include <optional>

#include "data/export_marks.h"
#include "data/sections/values.h"
#include "data/workspace.h"

namespace tevra {
namespace {

// The integer fields from StepIndex to PttIdDecode, in packed order.
template <typename Record, typename Visit>
void ForEachInteger(Record& c, Visit visit) {
    for (auto* field :
         {&c.StepIndex,  &c.TxInhibit,   &c.BandWidth,    &c.TxDcsInvert, &c.TxDcsHigh,
          &c.AuxMode,    &c.Reserved13,  &c.Reserved14,   &c.OffsetDir,   &c.TxPower,
          &c.TalkAround, &c.RxDcsInvert, &c.RxDcsHigh,    &c.Compander,   &c.Reserved21,
          &c.TxToneType, &c.RxToneType,  &c.TxCtcss,      &c.RxCtcss,     &c.TxDcs,
          &c.RxDcs,      &c.Signalling,  &c.Reserved29,   &c.Tone2Code,   &c.Tone5Code,
          &c.Reserved32, &c.Reverse,     &c.Scrambler,    &c.DTMFPttId,   &c.Tone5PttId,
          &c.SqlMode,    &c.DTMFCode,    &c.ExtraDisplay, &c.BusyLock,    &c.Byte27,
          &c.PttIdDecode})
        visit(*field);
}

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

// Packs fields into bytes, remembering whether every value fitted its bits.
class BitPacker {
public:
    uint8_t Byte(std::initializer_list<std::pair<int, int>> fieldsAndWidths) {
        unsigned value = 0;
        unsigned shift = 0;
        for (auto [field, width] : fieldsAndWidths) {
            if (field < 0 || field >= (1 << width)) ok_ = false;
            value |= static_cast<unsigned>(field & ((1 << width) - 1)) << shift;
            shift += static_cast<unsigned>(width);
        }
        return static_cast<uint8_t>(value);
    }
    uint8_t Whole(int field) { return Byte({{field, 8}}); }
    bool Ok() const { return ok_; }

private:
    bool ok_ = true;
};

int Bits(uint8_t byte, int from, int width) {
    return (byte >> from) & ((1 << width) - 1);
}

constexpr int kOffsetDirToImage[] = {0, 2, 3};
constexpr int16_t kOffsetDirFromImage[] = {0, 0, 1, 2};

std::optional<std::array<uint8_t, kChannelBlockSize>> EncodeBlock(const UFreData& c) {
    std::array<uint8_t, kChannelBlockSize> b{};
    auto rx = FreDataToBcd(c.RxFre.Raw());
    auto offset = HexPairsToBytes(c.OffsetFre.Raw());
    if (!rx || !offset) return std::nullopt;
    std::copy(rx->begin(), rx->end(), b.begin());
    std::copy(offset->begin(), offset->end(), b.begin() + 4);
    bool dirOk = c.OffsetDir >= 0 && c.OffsetDir <= 2;
    BitPacker p;
    b[8] = p.Whole(c.StepIndex);
    b[9] = p.Byte({{c.TxInhibit, 1},
                   {c.Reverse, 1},
                   {c.BandWidth, 2},
                   {c.TxDcsInvert, 1},
                   {c.TxDcs >> 8, 1},
                   {c.PttIdDecode, 1},
                   {0, 1}});
    b[10] = p.Byte({{dirOk ? kOffsetDirToImage[c.OffsetDir] : -1, 2},
                    {c.TxPower, 2},
                    {c.RxDcsInvert, 1},
                    {c.RxDcs >> 8, 1},
                    {c.Compander, 1},
                    {c.TalkAround, 1}});
    b[11] = p.Byte({{c.TxToneType, 2}, {c.RxToneType, 2}, {c.DTMFCode, 4}});
    b[12] = p.Whole(c.TxCtcss);
    b[13] = p.Whole(c.RxCtcss);
    b[14] = static_cast<uint8_t>(c.TxDcs & 0xFF);
    b[15] = static_cast<uint8_t>(c.RxDcs & 0xFF);
    b[16] = p.Whole(c.Signalling);
    b[17] = p.Whole(c.Tone2Code);
    b[18] = p.Whole(c.Tone5Code);
    auto name = c.ChName.Value();
    for (std::size_t i = 0; i < 7; ++i)
        b[19 + i] = name.empty() ? 0 : static_cast<uint8_t>(i < name.size() ? name[i] : ' ');
    b[26] = p.Whole(c.BusyLock);
    b[27] = p.Whole(c.Byte27);
    b[28] = p.Byte({{c.DTMFPttId, 4}, {c.Tone5PttId, 4}});
    b[29] = p.Whole(c.SqlMode);
    b[30] = p.Whole(c.Scrambler);
    if (!p.Ok()) return std::nullopt;
    return b;
}

void DecodeBlock(const CommData& image, std::size_t a, UFreData& c) {
    auto at = [&](std::size_t i) { return image[a + i]; };
    std::array<uint8_t, 4> offset{at(4), at(5), at(6), at(7)};
    auto offsetText = BcdToFreData(offset);
    c.OffsetFre.Set(offsetText == kUnsetFrequency ? "000000000" : offsetText);
    c.StepIndex = at(8);
    c.TxInhibit = static_cast<int16_t>(Bits(at(9), 0, 1));
    c.Reverse = static_cast<int16_t>(Bits(at(9), 1, 1));
    c.BandWidth = static_cast<int16_t>(Bits(at(9), 2, 2));
    c.TxDcsInvert = static_cast<int16_t>(Bits(at(9), 4, 1));
    c.TxDcsHigh = static_cast<int16_t>(Bits(at(9), 5, 1));
    c.PttIdDecode = static_cast<int16_t>(Bits(at(9), 6, 1));
    c.OffsetDir = kOffsetDirFromImage[Bits(at(10), 0, 2)];
    c.TxPower = static_cast<int16_t>(std::min(Bits(at(10), 2, 2), 2));
    c.RxDcsInvert = static_cast<int16_t>(Bits(at(10), 4, 1));
    c.RxDcsHigh = static_cast<int16_t>(Bits(at(10), 5, 1));
    c.Compander = static_cast<int16_t>(Bits(at(10), 6, 1));
    c.TalkAround = static_cast<int16_t>(Bits(at(10), 7, 1));
    c.TxToneType = static_cast<int16_t>(Bits(at(11), 0, 2));
    c.RxToneType = static_cast<int16_t>(Bits(at(11), 2, 2));
    c.DTMFCode = static_cast<int16_t>(Bits(at(11), 4, 4));
    c.TxCtcss = at(12);
    c.RxCtcss = at(13);
    c.TxDcs = static_cast<int16_t>(c.TxDcsHigh * 256 + at(14));
    c.RxDcs = static_cast<int16_t>(c.RxDcsHigh * 256 + at(15));
    c.Signalling = at(16);
    c.Tone2Code = at(17);
    c.Tone5Code = at(18);
    std::string name(7, ' ');
    for (std::size_t i = 0; i < 7; ++i) name[i] = static_cast<char>(at(19 + i));
    name = FixedText<7>(name).Value();
    c.ChName.Set(name.size() < 7 ? name + '\0' : name);
    c.BusyLock = at(26);
    c.Byte27 = at(27);
    c.DTMFPttId = static_cast<int16_t>(Bits(at(28), 0, 4));
    c.Tone5PttId = static_cast<int16_t>(Bits(at(28), 4, 4));
    c.SqlMode = at(29);
    c.Scrambler = at(30);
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

bool EncodeChannel(Workspace& ws, const UFreData& c) {
    if (c.ChNum < 1 || c.ChNum > kChannelVFO) return false;
    auto j = static_cast<std::size_t>(c.ChNum - 1);
    auto block = EncodeBlock(c);
    bool memory = c.ChNum <= kMemoryChannels;
    auto pttId = memory ? EncodePttId(c) : std::nullopt;
    // The VFO has no bitmap bits, so its flags are not written.
    bool flagsOk = c.ChNum == kChannelVFO ||
                   (c.InUse >= 0 && c.InUse <= 1 && c.ScanSkip >= 0 && c.ScanSkip <= 1);
    if (!block || (memory && !pttId) || !flagsOk) return false;
    auto& image = ws.image;
    if (c.ChNum != kChannelVFO) {
        if (c.InUse == 1) image.SetBit(kEmptyChannelBitmap, j, false);
        if (c.ScanSkip == 0) image.SetBit(kScanSkipBitmap, j, false);
    }
    auto a = ChannelBlockAddress(c.ChNum);
    std::copy(block->begin(), block->end() - 1,
              image.bytes.begin() + static_cast<std::ptrdiff_t>(a));
    if (memory) {
        auto p = kPttIdArea + kPttIdSize * j;
        std::copy(pttId->begin(), pttId->end(),
                  image.bytes.begin() + static_cast<std::ptrdiff_t>(p));
        MarkBlocks(ws, ExportSection::Channels, static_cast<int>(a), kChannelBlockSize);
        AddChannelRow(ws, c);
    }
    return true;
}

}  // namespace

void Pack(ByteWriter& w, const UFreData& c) {
    w.I16(c.ChNum);
    w.I16(c.InUse);
    w.I16(c.ScanSkip);
    w.Text(c.RxFre.bytes);
    w.Text(c.OffsetFre.bytes);
    w.Text(c.ChName.bytes);
    ForEachInteger(c, [&](int16_t v) { w.I16(v); });
    w.Text(c.PttIdCode.bytes);
}

void Unpack(ByteReader& r, UFreData& c) {
    c.ChNum = r.I16();
    c.InUse = r.I16();
    c.ScanSkip = r.I16();
    r.Text(c.RxFre.bytes);
    r.Text(c.OffsetFre.bytes);
    r.Text(c.ChName.bytes);
    ForEachInteger(c, [&](int16_t& v) { v = r.I16(); });
    r.Text(c.PttIdCode.bytes);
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
            return kBlockPA;
        case kChannelPB:
            return kBlockPB;
        case kChannelVFO:
            return kBlockVFO;
        default:
            return kMemoryBlocks +
                   kChannelBlockSize * static_cast<std::size_t>(std::max(channelNumber, 1) - 1);
    }
}

namespace {

std::optional<std::string> ChannelFault(const UFreData& c) {
    if (c.ChNum < 1 || c.ChNum > kChannelVFO)
        return "channel number " + std::to_string(c.ChNum) + " is not 1-203";
    const std::string channel = "channel " + ChannelRowLabel(c.ChNum) + ": ";
    if (!FreDataToBcd(c.RxFre.Raw()))
        return channel + "receive frequency '" + c.RxFre.Value() + "' is not a number";
    if (!HexPairsToBytes(c.OffsetFre.Raw()))
        return channel + "offset '" + c.OffsetFre.Value() + "' is not a number";
    if (c.ChNum <= kMemoryChannels && !EncodePttId(c))
        return channel + "PTT ID code '" + c.PttIdCode.Value() + "' is not hexadecimal";
    if (c.ChNum != kChannelVFO && (c.InUse < 0 || c.InUse > 1))
        return channel + "in-use flag " + std::to_string(c.InUse) + " is not 0 or 1";
    if (c.ChNum != kChannelVFO && (c.ScanSkip < 0 || c.ScanSkip > 1))
        return channel + "scan-skip flag " + std::to_string(c.ScanSkip) + " is not 0 or 1";
    if (c.OffsetDir < 0 || c.OffsetDir > 2)
        return channel + "offset direction " + std::to_string(c.OffsetDir) + " is not 0-2";
    if (!EncodeBlock(c)) return channel + "a setting does not fit its place in the image";
    return std::nullopt;
}

}  // namespace

std::string ExplainFrequencyFailure(const Workspace& ws) {
    const auto& conf = ws.working;
    for (int i = 0; i < CountOf(conf); ++i)
        if (auto fault = ChannelFault(conf.channels[static_cast<std::size_t>(i)])) return *fault;
    return {};
}

bool SetCommDataByFrequency(Workspace& ws) {
    MarkBlocks(ws, ExportSection::Channels, static_cast<int>(kEmptyChannelBitmap), 0x40);
    const auto& conf = ws.working;
    for (int i = 0; i < CountOf(conf); ++i)
        if (!EncodeChannel(ws, conf.channels[static_cast<std::size_t>(i)])) return false;
    return true;
}

// Each decoded record starts from the entry that held its index before, so
// the fields the image does not carry keep their values.
void SetFrequencyByCommData(Workspace& ws) {
    auto& image = ws.image;
    auto& table = ws.working.channels;
    std::size_t count = 0;
    for (int n = 1; n <= kChannelVFO; ++n) {
        auto j = static_cast<std::size_t>(n - 1);
        if (n != kChannelVFO && image.Bit(kEmptyChannelBitmap, j)) continue;
        auto a = ChannelBlockAddress(n);
        std::array<uint8_t, 4> rx{image[a], image[a + 1], image[a + 2], image[a + 3]};
        auto rxText = BcdToFreData(rx);
        if (rxText == kUnsetFrequency) continue;
        UFreData c = table[count];
        c.ChNum = static_cast<int16_t>(n);
        c.InUse = 1;
        if (n != kChannelVFO) c.ScanSkip = image.Bit(kScanSkipBitmap, j) ? 1 : 0;
        c.RxFre.Set(rxText);
        DecodeBlock(image, a, c);
        if (n <= kMemoryChannels) c.PttIdCode.Set(DecodePttId(image, kPttIdArea + kPttIdSize * j));
        table[count++] = c;
    }
    ws.working.radio.ChannelCount = static_cast<int16_t>(count);
}

}  // namespace tevra
