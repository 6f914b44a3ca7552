/*
 * Holds the channel editor's rules that need no window. EditValuesOf maps a stored record to
 * control values: it clamps out-of-range indexes, derives the transmit text from the stored offset
 * and forces the squelch choice into the allowed subset. SaveChannelEdit is the OK path. It pads
 * the PTT ID code and chooses between delete, warning and save. It runs the band checks through
 * SaveFrequencies, and writes the record only when nothing was corrected. ModifyUFreData and
 * AddNewUFreData both fill the record through ApplyChannelEdit.
 */
#include "core/editors/channel_edit.h"

#include <algorithm>

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/radio_data.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// Positions whose Empty flag is 0, in ascending order; these positions are the code numbers the
// 2-Tone and 5-Tone lists offer.
template <typename Codes>
std::vector<int> CodesInUse(const Codes& codes) {
    std::vector<int> inUse;
    for (std::size_t n = 0; n < codes.size(); ++n)
        if (codes[n].Empty == 0) inUse.push_back(static_cast<int>(n));
    return inUse;
}

int16_t Flag(bool on) {
    return on ? 1 : 0;
}
// Clamps a list's "nothing selected" value of -1 to entry 0 before it is stored.
int16_t Index(int i) {
    return static_cast<int16_t>(std::max(i, 0));
}

constexpr std::string_view kNoFindData = "No Find Data!";

}  // namespace

// Entries 0..2 store as themselves and later entries skip stored value 3, so entry 3 stores 4. A
// negative entry stores 0.
int ExtraDisplayOfEntry(int entry) {
    return entry >= 3 ? entry + 1 : std::max(entry, 0);
}

// Code numbers are zero-based: code 0 reads "M1" and code 15 reads "M16".
std::string DtmfCodeText(int code) {
    return "M" + std::to_string(code + 1);
}

std::vector<int> Tone2CodesInUse(const RadioData& radio) {
    return CodesInUse(radio.Tone2.Codes);
}
std::vector<int> Tone5CodesInUse(const RadioData& radio) {
    return CodesInUse(radio.Tone5.Codes);
}

int DecodingToneType(int rxToneType, int txToneType, bool reverse) {
    return reverse ? txToneType : rxToneType;
}

// Master entries are 0..4. Without a CTCSS (1) or DCS (2) decode tone, only 0 remains, plus 2 when
// signalling is set. For example, tone type 1 with signalling offers all five.
std::vector<int> SquelchSubset(int decodingToneType, bool signalling) {
    bool tone = decodingToneType == 1 || decodingToneType == 2;
    if (!tone) return signalling ? std::vector<int>{0, 2} : std::vector<int>{0};
    return signalling ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 1};
}

// An empty subset yields 0. Otherwise a value the subset lacks drops to its first entry; for
// example, wanted 3 in {0, 2} gives 0.
int SquelchChoice(const std::vector<int>& subset, int wanted) {
    if (subset.empty()) return 0;
    return std::find(subset.begin(), subset.end(), wanted) != subset.end() ? wanted
                                                                           : subset.front();
}

std::string TransmitTextOf(std::string_view rxText, int offsetDir, std::string_view offsetText) {
    auto rx = ParseFine(rxText);
    // A non-numeric receive text gives an empty transmit text. An unparsable offset counts as 0,
    // which makes transmit equal receive.
    if (!rx) return {};
    auto offset = ParseFine(offsetText).value_or(0);
    FreFine tx = offsetDir == 1 ? *rx - offset : offsetDir == 2 ? *rx + offset : *rx;
    return FormatReceive(RoundHalfAwayFromZero(tx));
}

DerivedOffset DeriveOffset(std::string_view rx, std::string_view tx) {
    auto s = ParseFine(rx);
    auto t = ParseFine(tx);
    if (!s || !t) return {};
    DerivedOffset d;
    // Direction is 1 when transmit is below receive, 2 when above and 0 when equal. The size is
    // always the positive difference; for example, rx 145.5 and tx 144.9 give direction 1 and 0.6.
    d.direction = *s > *t ? 1 : *s < *t ? 2 : 0;
    d.offsetText = FormatOffset(RoundHalfAwayFromZero(*s > *t ? *s - *t : *t - *s));
    return d;
}

SavedFrequencies SaveFrequencies(std::string_view rxText, std::string_view txText,
                                 const ProcessState& state) {
    SavedFrequencies f;
    // The receive text is band-checked first. Its corrected form, not the typed one, feeds the
    // stored data, the simplex default and the derived offset.
    f.rxText = ShowRxFre(rxText, state, f.corrected);
    f.rxData = FreTextToData(f.rxText);
    // No transmit frequency typed: the channel transmits where it receives.
    f.txText = ShowTxFre(txText.empty() ? std::string_view(f.rxText) : txText, state, f.corrected);
    // The offset comes from the corrected pair, so a clamped transmit frequency is reflected in
    // the stored direction and size.
    auto offset = DeriveOffset(f.rxText, f.txText);
    f.offsetDir = offset.direction;
    f.offsetData =
        FreTextToData(GetOffsetFre(offset.offsetText, f.rxText, f.offsetDir, state, f.corrected));
    return f;
}

std::string NameBoxText(const FixedText<7>& name, std::size_t i) {
    auto value = name.Value();
    return i < value.size() ? value.substr(i, 1) : std::string();
}

bool NameBoxAccepts(char c) {
    return c >= ' ' && c < 127 && c != '\\' && c != '~';
}

std::string NameOfBoxes(const std::array<std::string, kNameBoxes>& boxes) {
    std::string name;
    // Each box adds exactly one character, so the name is always seven characters long; any
    // further characters in a box are dropped.
    for (const auto& box : boxes) name += box.empty() ? ' ' : box.front();
    return name;
}

std::string PaddedPttIdCode(std::string_view code) {
    std::string padded(code);
    // A code longer than five characters is kept whole, not cut.
    if (padded.size() < kPttIdCodeLength) padded.resize(kPttIdCodeLength, '0');
    return padded;
}

SavedFrequencies ApplyChannelEdit(const ChannelEditValues& v, UFreData& c,
                                  const ProcessState& state) {
    // Fields that ChannelEditValues has no value for, such as ChNum, keep what c already held.
    c.InUse = 1;
    c.StepIndex = Index(v.stepIndex);
    // The record stores the receive frequency, direction and offset. The typed transmit text
    // reaches the record only through the offset derived from it, so v.offsetDir and v.offsetText
    // are ignored.
    auto f = SaveFrequencies(v.rxText, v.txText, state);
    c.RxFre.Set(f.rxData);
    c.ChName.Set(NameOfBoxes(v.nameBoxes));
    c.OffsetDir = f.offsetDir;
    c.OffsetFre.Set(f.offsetData);
    c.BandWidth = Index(v.bandWidth);
    c.TxPower = Index(v.txPower);
    c.RxToneType = Index(v.rxToneType);
    c.TxToneType = Index(v.txToneType);
    c.Scrambler = Index(v.scrambler);
    c.DTMFPttId = Index(v.dtmfPttId);
    c.Tone5PttId = Index(v.tone5PttId);
    c.BusyLock = Index(v.busyLock);
    c.SqlMode = Index(v.sqlMode);
    c.ExtraDisplay = static_cast<int16_t>(ExtraDisplayOfEntry(v.extraDisplayEntry));
    c.Signalling = static_cast<int16_t>(EntryOrFirst(v.signalling, 4));
    c.RxCtcss = Index(v.rxCtcss);
    c.TxCtcss = Index(v.txCtcss);
    c.RxDcs = Index(v.rxDcs);
    c.TxDcs = Index(v.txDcs);
    c.RxDcsInvert = Flag(v.rxDcsInvert);
    c.TxDcsInvert = Flag(v.txDcsInvert);
    c.DTMFCode = Index(v.dtmfCode);
    c.Tone2Code = Index(v.tone2Code);
    c.Tone5Code = Index(v.tone5Code);
    c.TxInhibit = Flag(v.txInhibit);
    c.Reverse = Flag(v.reverse);
    c.TalkAround = Flag(v.talkAround);
    c.Compander = Flag(v.compander);
    c.ScanSkip = Flag(v.scanSkip);
    c.PttIdDecode = Flag(v.pttIdDecode);
    c.PttIdCode.Set(v.pttIdCode);
    return f;
}

std::optional<SavedFrequencies> ModifyUFreData(Configuration& conf, int channelNumber,
                                               const ChannelEditValues& v,
                                               const FreCheckContext& ctx) {
    auto* entry = FindChannel(conf, channelNumber);
    if (!entry) {
        ctx.prompt.Tell(std::string(kNoFindData));
        return std::nullopt;
    }
    // The edit works on a copy, and the finished record replaces the table entry in one
    // assignment.
    UFreData c = *entry;
    auto f = ApplyChannelEdit(v, c, ctx.state);
    *entry = c;
    return f;
}

std::optional<SavedFrequencies> AddNewUFreData(Configuration& conf, int channelNumber,
                                               const ChannelEditValues& v,
                                               const ProcessState& state) {
    int count = ChannelCountOf(conf);
    // Each number occurs once, so a full table already holds every channel.
    if (count >= static_cast<int>(kChannelSlots)) return std::nullopt;
    UFreData c;
    c.ChNum = static_cast<int16_t>(channelNumber);
    auto f = ApplyChannelEdit(v, c, state);
    // The new record takes slot `count`, the first slot past the used ones, and the stored count
    // then grows by one.
    conf.channels[static_cast<std::size_t>(count)] = c;
    conf.radio.ChannelCount = static_cast<int16_t>(count + 1);
    return f;
}

std::array<bool, 3> SignallingOffered(const ProcessState& state) {
    // A kind counts as offered only when its feature flag is exactly 1.
    return {state.Features.Dtmf == 1, state.Features.TwoTone == 1, state.Features.FiveTone == 1};
}

// The code a kind's list would show for `code`: itself when offered, else the
// first entry when the kind is chosen, else nothing.
int CodeShown(const std::vector<int>& inUse, int code, bool chosen) {
    // For example, with codes in use {2, 5}, code 4 shows 2 when its kind is chosen and -1 when it
    // is not.
    if (std::find(inUse.begin(), inUse.end(), code) != inUse.end()) return code;
    return chosen && !inUse.empty() ? inUse.front() : -1;
}

void FollowSquelch(ChannelEditValues& v) {
    // With reverse on, the transmit tone type decodes, so toggling reverse can change the squelch
    // subset.
    auto subset =
        SquelchSubset(DecodingToneType(v.rxToneType, v.txToneType, v.reverse), v.signalling > 0);
    v.sqlMode = SquelchChoice(subset, v.sqlMode);
}

ChannelEditValues EditValuesOf(const UFreData& c, const RadioData& radio, const ProcessState& state,
                               FreNotices& notices) {
    ChannelEditValues v;
    v.rxText = FreDataToText(c.RxFre.Raw(), state, notices);
    v.offsetDir = EntryOrFirst(c.OffsetDir, 3);
    v.offsetText = OffsetDataToText(c.OffsetFre.Raw(), notices);
    // The raw stored OffsetDir is used here, so a direction outside 1..2 shows a simplex transmit
    // text.
    v.txText = TransmitTextOf(v.rxText, c.OffsetDir, v.offsetText);
    for (std::size_t i = 0; i < kNameBoxes; ++i) v.nameBoxes[i] = NameBoxText(c.ChName, i);
    v.stepIndex = EntryOrFirst(c.StepIndex, static_cast<int>(StepList(state.BandCode).size()));
    v.bandWidth = EntryOrFirst(c.BandWidth, static_cast<int>(kBandWidthEditorTexts.size()));
    v.txPower = TxPowerEntry(c.TxPower);
    v.dtmfPttId = EntryOrFirst(c.DTMFPttId, static_cast<int>(kPttIdTexts.size()));
    v.tone5PttId = EntryOrFirst(c.Tone5PttId, static_cast<int>(kPttIdTexts.size()));
    v.scrambler = EntryOrFirst(c.Scrambler, static_cast<int>(kScramblerTexts.size()));
    v.busyLock = EntryOrFirst(c.BusyLock, 3);
    v.extraDisplayEntry = ExtraDisplayEntry(c.ExtraDisplay);
    // A stored kind outside 1..3, or one this radio does not offer, loads as 0 (none). The 2-Tone
    // and 5-Tone lists then show a code only if it is in use.
    const int kind = c.Signalling >= 1 && c.Signalling <= 3 &&
                             SignallingOffered(state)[static_cast<std::size_t>(c.Signalling - 1)]
                         ? c.Signalling
                         : 0;
    v.signalling = kind;
    v.dtmfCode = EntryOrFirst(c.DTMFCode, kDtmfCodeCount);
    v.tone2Code = CodeShown(Tone2CodesInUse(radio), c.Tone2Code, kind == 2);
    v.tone5Code = CodeShown(Tone5CodesInUse(radio), c.Tone5Code, kind == 3);
    v.rxToneType = EntryOrFirst(c.RxToneType, 3);
    v.txToneType = EntryOrFirst(c.TxToneType, 3);
    v.rxCtcss = EntryOrFirst(c.RxCtcss, kCtcssCount);
    v.txCtcss = EntryOrFirst(c.TxCtcss, kCtcssCount);
    v.rxDcs = EntryOrFirst(c.RxDcs, kDcsCount);
    v.txDcs = EntryOrFirst(c.TxDcs, kDcsCount);
    v.rxDcsInvert = c.RxDcsInvert != 0;
    v.txDcsInvert = c.TxDcsInvert != 0;
    v.txInhibit = c.TxInhibit != 0;
    v.reverse = c.Reverse != 0;
    v.talkAround = c.TalkAround != 0;
    v.compander = c.Compander != 0;
    v.scanSkip = c.ScanSkip != 0;
    v.pttIdDecode = c.PttIdDecode != 0;
    v.pttIdCode = c.PttIdCode.Value();
    // The stored squelch mode is loaded raw and then forced into the subset that the loaded tones
    // and signalling allow.
    v.sqlMode = c.SqlMode;
    FollowSquelch(v);
    return v;
}

ChannelEditResult SaveChannelEdit(Configuration& conf, int channelNumber, ChannelEditValues& v,
                                  const FreCheckContext& ctx) {
    // The code is padded before any check, so a refused OK still leaves v.pttIdCode padded for the
    // caller.
    v.pttIdCode = PaddedPttIdCode(v.pttIdCode);
    bool empty = v.rxText.empty();
    if (empty || !IsNumber(v.rxText)) {
        // An empty receive text on the VFO channel is refused instead of deleting it.
        if (channelNumber == kChannelVFO && empty) {
            ctx.prompt.Tell(std::string(kVfoCannotBeNull));
            return {ChannelEditOutcome::VfoEmpty, {}};
        }
        // A typing slip must not delete the channel: only an empty text does.
        if (!empty) {
            ctx.prompt.Tell(
                LanguageText(ctx.paths, ctx.state, "OTHER", text::other::kFrequencyOutOfBand),
                Icon::Exclamation);
            return {ChannelEditOutcome::NotANumber, {}};
        }
        DeleteChannel(conf, channelNumber);
        return {ChannelEditOutcome::Deleted, {}};
    }
    // A frequency corrected with a warning is shown before it is saved.
    auto checked = SaveFrequencies(v.rxText, v.txText, ctx.state);
    if (!checked.corrected.empty()) {
        TellFreNotices(ctx, checked.corrected);
        return {ChannelEditOutcome::Corrected, checked};
    }
    // ChannelExists decides between changing the record in place and appending a new one.
    auto f = ChannelExists(conf, channelNumber) ? ModifyUFreData(conf, channelNumber, v, ctx)
                                                : AddNewUFreData(conf, channelNumber, v, ctx.state);
    // When the add finds the table full or the modify finds no channel, the outcome is still
    // Saved, with default-constructed frequencies.
    return {ChannelEditOutcome::Saved, f.value_or(SavedFrequencies{})};
}

}  // namespace tevra
