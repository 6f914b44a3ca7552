#include "editors/channel_cells.h"

#include "data/sections/values.h"

namespace tevra {
namespace {

// The receive frequency moved by the offset in the direction of OffsetDir.
std::string TransmitCell(const UFreData& c, const std::string& rxText, Prompt& prompt) {
    if (c.OffsetDir != 1 && c.OffsetDir != 2) return rxText;
    FreFine rx = ParseFine(rxText).value_or(0);
    FreFine offset = ParseFine(OffsetDataToText(c.OffsetFre.Raw(), prompt)).value_or(0);
    return FormatListTransmit(RoundHalfAwayFromZero(c.OffsetDir == 1 ? rx - offset : rx + offset));
}

std::string SignallingCell(const UFreData& c, const std::string& none) {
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

}  // namespace

ChannelListWords ChannelListWordsFrom(const std::function<std::string(int)>& otherText) {
    ChannelListWords w;
    const int headerKeys[] = {1101, 1140, 1103, 1104, 1106, 1108, 1109};
    for (std::size_t i = 0; i < std::size(headerKeys); ++i) w.headers[i] = otherText(headerKeys[i]);
    w.headers[7] = otherText(1107) + "\r\n" + otherText(1112);
    w.headers[8] = otherText(1107) + "\r\n" + otherText(1113);
    w.headers[9] = otherText(1110);
    w.auxMode = {otherText(1202), otherText(1203)};
    w.power = {otherText(1204), otherText(1221), otherText(1205)};
    w.none = otherText(1206);
    return w;
}

std::string ToneCellText(int type, int ctcss, int dcs, int invert, const std::string& none) {
    if (type == 1) return std::string(CtcssText(ctcss > kCtcssCount || ctcss < 0 ? 0 : ctcss));
    if (type == 2) return "D" + DcsText(dcs) + (invert != 0 ? "I" : "N");
    return none;
}

std::array<std::string, kChannelListColumns> ChannelListCells(const UFreData& c,
                                                              const ProcessState& state,
                                                              const ChannelListWords& words,
                                                              Prompt& prompt) {
    auto rxText = FreDataToText(c.RxFre.Raw(), state, prompt);
    auto pick = [](const auto& list, int i) {
        return list[i >= 0 && i < static_cast<int>(list.size()) ? static_cast<std::size_t>(i) : 0];
    };
    return {rxText,
            TransmitCell(c, rxText, prompt),
            c.ChName.Value(),
            std::string(StepText(state.BandCode, c.StepIndex)),
            std::string(BandWidthListText(c.BandWidth)),
            pick(words.auxMode, c.AuxMode),
            pick(words.power, c.TxPower),
            ToneCellText(c.RxToneType, c.RxCtcss, c.RxDcs, c.RxDcsInvert, words.none),
            ToneCellText(c.TxToneType, c.TxCtcss, c.TxDcs, c.TxDcsInvert, words.none),
            SignallingCell(c, words.none)};
}

}  // namespace tevra
