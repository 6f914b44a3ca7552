/*
 * Moves channel records between the working configuration's channel table and the radio image, and
 * edits that table. The table holds entries 0..ChannelCount-1 in no fixed order and is searched
 * linearly by ChNum. Encoding writes each entry's 32-byte block through kChannelFields and writes
 * the frequencies and name by hand. It clears the empty-channel and scan-skip bitmap bits, and for
 * memory channels it also writes the PTT ID digits and records the export row. Decoding walks
 * channel numbers 1..203, skips slots marked empty or holding an unset receive frequency, and
 * rebuilds the table compactly in number order.
 */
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

// Clamping keeps every loop over the table inside the array, even when the stored count is
// corrupt.
int CountOf(const Configuration& conf) {
    return std::clamp<int>(conf.radio.ChannelCount, 0, static_cast<int>(kChannelSlots));
}

// The first entry with the channel number, or -1.
int IndexOf(const Configuration& conf, int channelNumber) {
    // Only the first match counts, so a later entry with the same number is never found.
    for (int i = 0; i < CountOf(conf); ++i)
        if (conf.channels[static_cast<std::size_t>(i)].ChNum == channelNumber) return i;
    return -1;
}

// ---- the channel block ----

// What keeps a channel out of the image, named as the user names the channel.
EncodeStop ChannelStop(const UFreData& c, std::string what, std::string value, std::string reason) {
    // ChNum 5 is named "channel 4", and ChNum 203 is named "channel VFO".
    return {"channel " + ChannelRowLabel(c.ChNum), std::move(what), std::move(value),
            std::move(reason)};
}

// A channel that does not fit leaves its block as it was.
EncodeResult EncodeBlock(CommData& image, std::size_t a, const UFreData& c) {
    // Both frequency conversions run before the block is touched, so a bad frequency leaves the
    // image unchanged.
    auto rx = FreDataToBcd(c.RxFre.Raw());
    if (!rx) return ChannelStop(c, "receive frequency", c.RxFre.Value(), "is not a number");
    auto offset = HexPairsToBytes(c.OffsetFre.Raw());
    if (!offset) return ChannelStop(c, "offset", c.OffsetFre.Value(), "is not a number");
    // Bit 8 of a DCS code lies apart from its low byte; it is written from the code.
    UFreData split = c;
    split.TxDcsHigh = static_cast<int16_t>(c.TxDcs >> 8);
    split.RxDcsHigh = static_cast<int16_t>(c.RxDcs >> 8);
    const auto block = image.bytes.begin() + static_cast<std::ptrdiff_t>(a);
    // Only bytes 0-30 are saved and zeroed, so byte 31 keeps whatever it held.
    std::array<uint8_t, kChannelBlockSize - 1> before;
    std::copy_n(block, before.size(), before.begin());
    // Zeroing first means any bit not covered by a field reads as 0.
    std::fill_n(block, before.size(), 0);
    // On a field that does not fit, the saved bytes are put back, so the block is restored whole.
    if (auto stop = PutFields(image, a, std::as_const(split), kChannelFields)) {
        std::copy(before.begin(), before.end(), block);
        return ChannelStop(c, stop->what, stop->value, stop->reason);
    }
    // The receive frequency takes bytes 0-3 and the offset bytes 4-7.
    std::copy(rx->begin(), rx->end(), block);
    std::copy(offset->begin(), offset->end(), block + 4);
    // An empty name becomes seven zero bytes; otherwise it is padded with spaces, so "ABC" becomes
    // "ABC" followed by four spaces.
    auto name = c.ChName.Value();
    for (std::size_t i = 0; i < 7; ++i)
        block[19 + static_cast<std::ptrdiff_t>(i)] =
            name.empty() ? 0 : static_cast<uint8_t>(i < name.size() ? name[i] : ' ');
    return std::nullopt;
}

// The caller has already set RxFre; this fills in the offset, the fields, the joined DCS codes and
// the name.
void DecodeBlock(const CommData& image, std::size_t a, UFreData& c) {
    auto at = [&](std::size_t i) { return image[a + i]; };
    std::array<uint8_t, 4> offset{at(4), at(5), at(6), at(7)};
    auto offsetText = BcdToFreData(offset);
    // An unset offset reads as all zeros.
    c.OffsetFre.Set(offsetText == kUnsetFrequency ? "000000000" : offsetText);
    GetFields(image, a, c, kChannelFields);
    // The high bit is joined back on: TxDcsHigh 1 with low byte 0xA3 gives 256 + 163 = 419.
    c.TxDcs = static_cast<int16_t>(c.TxDcsHigh * 256 + c.TxDcs);
    c.RxDcs = static_cast<int16_t>(c.RxDcsHigh * 256 + c.RxDcs);
    std::string name(7, ' ');
    for (std::size_t i = 0; i < 7; ++i) name[i] = static_cast<char>(at(19 + i));
    // The raw seven bytes pass through FixedText<7> to take their value, which gets a NUL when
    // shorter than seven.
    name = FixedText<7>(name).Value();
    c.ChName.Set(name.size() < 7 ? name + '\0' : name);
}

// ---- the PTT ID area of memory channels ----

std::optional<std::array<uint8_t, kPttIdSize>> EncodePttId(const UFreData& c) {
    // Padded with '0' to five characters and cut to the first five, so "12" becomes "12000"; each
    // character is stored as its digit value, one per byte.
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
    // Example: bytes 1, 2, 0x20, 3, 4 give "12034", and the 0x20 byte is zeroed in the image.
    std::string text;
    for (std::size_t i = 0; i < kPttIdSize; ++i) {
        if (image[p + i] > 0x0F) image[p + i] = 0;
        text += HexDigitOf(image[p + i]);
    }
    return text;
}

// All checks run before anything is written, so a rejected record changes nothing. Index j = ChNum
// - 1 selects the bitmap bit and the PTT ID slot.
EncodeResult EncodeChannel(Workspace& ws, const UFreData& c) {
    if (c.ChNum < 1 || c.ChNum > kChannelVFO)
        return EncodeStop{{}, "channel number", std::to_string(c.ChNum), "is not 1-203"};
    auto j = static_cast<std::size_t>(c.ChNum - 1);
    bool memory = c.ChNum <= kMemoryChannels;
    // PA, PB and the VFO have no PTT ID area, so they skip this check.
    auto pttId = memory ? EncodePttId(c) : std::nullopt;
    if (memory && !pttId)
        return ChannelStop(c, "PTT ID code", c.PttIdCode.Value(), "is not hexadecimal");
    // The VFO has no bitmap bits, so its flags are not written.
    for (auto [what, flag] : {std::pair{"in-use flag", c.InUse}, {"scan-skip flag", c.ScanSkip}})
        if (c.ChNum != kChannelVFO && (flag < 0 || flag > 1))
            return ChannelStop(c, what, std::to_string(flag), "is not 0 or 1");
    auto& image = ws.image;
    if (auto stop = EncodeBlock(image, ChannelBlockAddress(c.ChNum), c)) return stop;
    // Bits are only ever cleared here; a channel with InUse 0 or ScanSkip 1 leaves its bit as it
    // already is.
    if (c.ChNum != kChannelVFO) {
        if (c.InUse == 1) image.SetBit(memory_map::kEmptyChannelBitmap.from, j, false);
        if (c.ScanSkip == 0) image.SetBit(memory_map::kScanSkipBitmap.from, j, false);
    }
    if (memory) {
        auto p = memory_map::kPttIds.from + kPttIdSize * j;
        std::copy(pttId->begin(), pttId->end(),
                  image.bytes.begin() + static_cast<std::ptrdiff_t>(p));
        // Only memory channels are marked for export and added as list rows.
        MarkRecord(ws, ExportSection::Channels, j);
        AddChannelRow(ws, c);
    }
    return std::nullopt;
}

}  // namespace

// Writes the fields in the order of kChannelFields.
void Pack(ByteWriter& w, const UFreData& c) {
    PackFields(w, c, kChannelFields);
}

void Unpack(ByteReader& r, UFreData& c) {
    UnpackFields(r, c, kChannelFields);
}

// Example: index 5 with a count of 3 gives 0.
int EntryOrFirst(int index, int count) {
    return index >= 0 && index < count ? index : 0;
}

// Power 3 gives entry 2, and power 5 gives entry 0 because it is outside the three entries.
int TxPowerEntry(int txPower) {
    return txPower == 3 ? 2 : EntryOrFirst(txPower, static_cast<int>(kTxPowerTexts.size()));
}

// Example: 4 gives 3, 10 gives 9, and 3 gives 0.
int ExtraDisplayEntry(int extraDisplay) {
    if (extraDisplay >= 0 && extraDisplay <= 2) return extraDisplay;
    if (extraDisplay >= 4 && extraDisplay <= 10) return extraDisplay - 1;
    return 0;
}

std::string ToneCellText(int type, int ctcss, int dcs, int invert, const std::string& none) {
    // A CTCSS index that is negative or above kCtcssCount is shown as index 0.
    if (type == 1) return std::string(CtcssText(ctcss > kCtcssCount || ctcss < 0 ? 0 : ctcss));
    if (type == 2) return "D" + DcsText(dcs) + (invert != 0 ? "I" : "N");
    return none;
}

std::string SignallingCellText(const UFreData& c, const std::string& none) {
    switch (c.Signalling) {
        case 1:
            // DTMFCode is zero-based, so a DTMFCode of 2 shows "DTMF M3".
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

std::string ShowTransmitFrequency(const UFreData& c, const ShowContext&) {
    auto rx = StoredFrequencyUnits(c.RxFre.Raw());
    if (!rx) return {};
    const FreUnits offset = StoredFrequencyUnits(c.OffsetFre.Raw()).value_or(0);
    // Direction 1 subtracts the offset and 2 adds it; any other value shows the receive frequency,
    // and an unreadable offset counts as 0.
    return FormatReceive(c.OffsetDir == 1 ? *rx - offset : c.OffsetDir == 2 ? *rx + offset : *rx);
}

std::string ShowStep(const UFreData& c, const ShowContext& ctx) {
    // The step text depends on the current band code, which comes from the context.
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
    // Example: an RxHigh of 173.9975 MHz has a remainder above half a MHz, so it rounds up to 174;
    // 136 + 174 = 310 MHz, and halving gives 155 MHz.
    FreUnits whole = state.RxHigh / kUnitsPerMHz;
    FreUnits rest = state.RxHigh % kUnitsPerMHz;
    // An exact half goes up only when the whole part is odd, which rounds half to even.
    if (rest * 2 > kUnitsPerMHz || (rest * 2 == kUnitsPerMHz && whole % 2 == 1)) ++whole;
    FreUnits sum = state.RxLow + whole * kUnitsPerMHz;
    // Adding 10 units before the integer division by 20 halves the sum and rounds it to a multiple
    // of 10 units.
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
    // The later entries move down one place and keep their order; the old last slot, now past the
    // count, is not cleared.
    auto first = conf.channels.begin() + i;
    std::move(first + 1, conf.channels.begin() + CountOf(conf), first);
    conf.radio.ChannelCount = static_cast<int16_t>(CountOf(conf) - 1);
}

// For a missing or unused channel only the clipboard's InUse is set to 0; its other fields keep
// the previous record.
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
    // The channel is deleted only when the copy captured a used channel.
    if (clip.record.InUse == 1) DeleteChannel(conf, channelNumber);
}

void PasteChannel(Configuration& conf, const ChannelClipboard& clip, int grid, int channelNumber) {
    if (grid != 0 || channelNumber < 1 || channelNumber > kChannelVFO) return;
    // An empty clipboard deletes the target channel instead.
    if (clip.record.InUse != 1) return DeleteChannel(conf, channelNumber);
    auto c = FindChannel(conf, channelNumber);
    // A number not yet in the table is appended as a new entry at the end.
    if (c == nullptr) {
        int count = CountOf(conf);
        if (count >= static_cast<int>(kChannelSlots)) return;  // only with a corrupt table
        c = &conf.channels[static_cast<std::size_t>(count)];
        conf.radio.ChannelCount = static_cast<int16_t>(count + 1);
    }
    *c = clip.record;
    // The pasted record takes the target's number and drops its source number.
    c->ChNum = static_cast<int16_t>(channelNumber);
}

// Example: with table order 5, 202, 9, 3, a reference of 9 stays 9 and a reference of 7 gives 3,
// the last memory channel in table order rather than the highest.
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
    // Every result is at most 200, so it fits the uint8_t references.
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
            // Memory channels are shown zero-based, so 1 is shown as "0".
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
            // The max keeps a number of 0 or below on the first block instead of wrapping the
            // size_t; channel 3 gives the start address plus 64.
            return memory_map::kMemoryChannels.from +
                   kChannelBlockSize * static_cast<std::size_t>(std::max(channelNumber, 1) - 1);
    }
}

// The section is marked before any channel is encoded; the first failure stops the loop, and the
// channels already written stay written.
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
        // A set bit means the slot is empty; the VFO has no bit, so it is kept unless its receive
        // frequency is unset.
        if (n != kChannelVFO && image.Bit(memory_map::kEmptyChannelBitmap.from, j)) continue;
        auto a = ChannelBlockAddress(n);
        std::array<uint8_t, 4> rx{image[a], image[a + 1], image[a + 2], image[a + 3]};
        auto rxText = BcdToFreData(rx);
        if (rxText == kUnsetFrequency) continue;
        UFreData c = table[count];
        c.ChNum = static_cast<int16_t>(n);
        c.InUse = 1;
        // The VFO has no scan-skip bit, so it keeps the ScanSkip value of the entry it reuses.
        if (n != kChannelVFO) c.ScanSkip = image.Bit(memory_map::kScanSkipBitmap.from, j) ? 1 : 0;
        c.RxFre.Set(rxText);
        DecodeBlock(image, a, c);
        if (n <= kMemoryChannels)
            c.PttIdCode.Set(DecodePttId(image, memory_map::kPttIds.from + kPttIdSize * j));
        table[count++] = c;
    }
    // Entries past the new count keep their old contents.
    ws.working.radio.ChannelCount = static_cast<int16_t>(count);
}

}  // namespace tevra
