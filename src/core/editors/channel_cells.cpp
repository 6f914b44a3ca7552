/*
 * Builds the texts of the channel list. ChannelListWordsFrom fetches the list's words once through
 * a caller-supplied lookup. ChannelListCells then turns one stored channel into its ten cell texts
 * from those words, the band state and the value tables. The transmit cell is not read from a
 * stored field: it is derived from the receive text and the stored offset. Any stored frequency
 * that fails to parse is noted in the caller's notices.
 */
#include "core/editors/channel_cells.h"

#include "core/app/text_numbers.h"
#include "core/data/sections/values.h"

namespace tevra {
namespace {

// The receive frequency moved by the offset in the direction of OffsetDir.
std::string TransmitCell(const UFreData& c, const std::string& rxText, FreNotices& notices) {
    // A direction other than 1 (minus) or 2 (plus) means simplex, so the transmit cell repeats the
    // receive text exactly.
    if (c.OffsetDir != 1 && c.OffsetDir != 2) return rxText;
    // An unparsable receive or offset text counts as 0. For example, receive 145.5 with offset 0.6
    // and direction 1 gives 144.9 before rounding and formatting in receive form.
    FreFine rx = ParseFine(rxText).value_or(0);
    FreFine offset = ParseFine(OffsetDataToText(c.OffsetFre.Raw(), notices)).value_or(0);
    return FormatReceive(RoundHalfAwayFromZero(c.OffsetDir == 1 ? rx - offset : rx + offset));
}

}  // namespace

ChannelListWords ChannelListWordsFrom(const std::function<std::string(int)>& otherText) {
    ChannelListWords w;
    const int headerKeys[] = {text::other::kRxFrequency, text::other::kTxFrequency,
                              text::other::kName,        text::other::kStep,
                              text::other::kBandwidth,   text::other::kAuxMode,
                              text::other::kTxPower};
    // Headers 0..6 follow the key list in order; index 5 is the hidden column 6.
    for (std::size_t i = 0; i < std::size(headerKeys); ++i) w.headers[i] = otherText(headerKeys[i]);
    // The two tone headers are two-line texts joined with CR LF, as the headers field expects.
    w.headers[7] = otherText(text::other::kCtcssDcs) + "\r\n" + otherText(text::other::kDecode);
    w.headers[8] = otherText(text::other::kCtcssDcs) + "\r\n" + otherText(text::other::kEncode);
    w.headers[9] = otherText(text::other::kSignalling);
    w.auxMode = {otherText(text::other::kAuxModeNormal), otherText(text::other::kAuxModeAuxiliary)};
    w.power = {otherText(text::other::kPowerHigh), otherText(text::other::kPowerMiddle),
               otherText(text::other::kPowerLow)};
    w.none = otherText(text::other::kToneOff);
    return w;
}

std::array<std::string, kChannelListColumns> ChannelListCells(const UFreData& c,
                                                              const ProcessState& state,
                                                              const ChannelListWords& words,
                                                              FreNotices& notices) {
    auto rxText = FreDataToText(c.RxFre.Raw(), state, notices);
    // A negative or too-large stored index falls back to the list's first word, so a bad record
    // still shows a cell. For example, TxPower 5 shows the high power word.
    auto pick = [](const auto& list, int i) {
        return list[i >= 0 && i < static_cast<int>(list.size()) ? static_cast<std::size_t>(i) : 0];
    };
    return {rxText,
            TransmitCell(c, rxText, notices),
            c.ChName.Value(),
            std::string(StepText(state.BandCode, c.StepIndex)),
            std::string(BandWidthListText(c.BandWidth)),
            pick(words.auxMode, c.AuxMode),
            pick(words.power, c.TxPower),
            ToneCellText(c.RxToneType, c.RxCtcss, c.RxDcs, c.RxDcsInvert, words.none),
            ToneCellText(c.TxToneType, c.TxCtcss, c.TxDcs, c.TxDcsInvert, words.none),
            SignallingCellText(c, words.none)};
}

}  // namespace tevra
