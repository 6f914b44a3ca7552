/*
 * Repairs the 2-Tone and 5-Tone code references of channels and the alert after the code tables
 * change. A channel with Signalling 2 is checked against the 2-Tone codes and one with Signalling
 * 3 against the 5-Tone codes; the alert is checked only when IdCodeType is 2.
 */
#include "core/editors/channel_tone_refs.h"

#include "core/data/sections/channel.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// The code itself when its entry is in use, else the lowest code in use, else 0.
template <typename Codes>
int UsableCode(const Codes& codes, int code) {
    auto inUse = [&](int c) {
        // A negative code or one past the table counts as not in use; an entry is in use when its
        // Empty is 0.
        return c >= 0 && static_cast<std::size_t>(c) < codes.size() &&
               codes[static_cast<std::size_t>(c)].Empty == 0;
    };
    if (inUse(code)) return code;
    for (std::size_t c = 0; c < codes.size(); ++c)
        if (codes[c].Empty == 0) return static_cast<int>(c);
    // 0 is returned even when entry 0 is itself unused.
    return 0;
}

}  // namespace

void FixToneRefs(Configuration& conf) {
    const auto& tone2 = conf.radio.Tone2.Codes;
    const auto& tone5 = conf.radio.Tone5.Codes;
    for (int i = 0; i < ChannelCountOf(conf); ++i) {
        auto& c = conf.channels[static_cast<std::size_t>(i)];
        // Channels with any other signalling keep their codes.
        if (c.Signalling == 2)
            c.Tone2Code = static_cast<int16_t>(UsableCode(tone2, c.Tone2Code));
        else if (c.Signalling == 3)
            c.Tone5Code = static_cast<int16_t>(UsableCode(tone5, c.Tone5Code));
    }
}

void FixAlertToneRef(Configuration& conf) {
    auto& alert = conf.radio.Alert;
    if (alert.IdCodeType == 2)
        alert.IdCode = static_cast<uint8_t>(UsableCode(conf.radio.Tone5.Codes, alert.IdCode));
}

}  // namespace tevra
