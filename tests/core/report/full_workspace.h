/*
 * Test helper that builds a workspace with every code table, channel slot and book entry filled.
 * Printed reports built from it then have their largest tables, and the language texts come from
 * the resources folder under TEVRA_SOURCE_DIR, or under the current folder when that is unset.
 * FullWorkspace first starts a new configuration and sets the language. It then fills the 2-tone
 * codes and recomputes their divisors, fills the 5-tone self id, info codes and codes, fills every
 * channel slot starting from the default VFO settings, and fills the book.
 */
#pragma once
// A workspace whose every printed table is as full as it gets, reading the
// shipped language files.
#include <cstdlib>
#include <memory>
#include <string>

#include "core/app/language.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/tone2.h"
#include "core/data/workspace.h"

namespace tevra::testing {

// Sets both the language index and the language file, so the two always agree.
inline void SetLanguage(Workspace& ws, int index) {
    ws.state.LanguageIndex = static_cast<int16_t>(index);
    ws.state.LanguageFile = LanguageFileFor(index);
}

inline std::unique_ptr<Workspace> FullWorkspace(int language = 1) {
    auto ws = std::make_unique<Workspace>();
    const char* source = std::getenv("TEVRA_SOURCE_DIR");
    ws->paths = ProgramPaths::At(std::string(source ? source : ".") + "/resources");
    // The language is set after NewConfiguration, so the new configuration cannot replace the
    // chosen language.
    NewConfiguration(*ws);
    SetLanguage(*ws, language);
    RadioData& radio = ws->working.radio;
    for (std::size_t n = 0; n < radio.Tone2.Codes.size(); ++n) {
        auto& c = radio.Tone2.Codes[n];
        c.Empty = 0;
        // Each code gets distinct tones, for example n = 0 gives 3000 and 30000, and n = 1 gives
        // 3800 and 29300.
        c.Tone1 = static_cast<uint16_t>(3000 + 800 * n);
        c.Tone2 = static_cast<uint16_t>(30000 - 700 * n);
        c.Name.Set("TWO" + std::to_string(n));
    }
    // This runs after the tones are set, so the divisors follow the new tones.
    Update2ToneDivisors(radio.Tone2);
    radio.Tone5.SelfId.Set("12345");
    radio.Tone5.SelfIdLength = 5;
    for (std::size_t i = 0; i < radio.Tone5.InfoCodes.size(); ++i) {
        auto& c = radio.Tone5.InfoCodes[i];
        c.Function = static_cast<uint8_t>(i % 7);
        c.Code.Set("123456789ABC");
        c.CodeLength = 12;
        c.Name.Set("INFO" + std::to_string(i));
    }
    for (std::size_t n = 0; n < radio.Tone5.Codes.size(); ++n) {
        auto& c = radio.Tone5.Codes[n];
        c.Code.Set("0123456789ABCDEF0123");
        c.CodeLength = 20;
        c.Empty = 0;
        c.TonePeriod = 7;
        c.Name.Set("FIVE" + std::to_string(n));
    }
    for (int i = 0; i < static_cast<int>(kChannelSlots); ++i) {
        UFreData& c = ws->working.channels[static_cast<std::size_t>(i)];
        // Starts each channel from the default VFO settings, then overwrites number, name and the
        // signalling choices.
        SetDefaultVFO(c, ws->state);
        c.ChNum = static_cast<int16_t>(i + 1);
        c.ChName.Set("CH" + std::to_string(i));
        c.Signalling = static_cast<int16_t>(i % 4);
        // The modulo keeps each code index inside its table, so channels cycle through the codes.
        c.Tone2Code = static_cast<int16_t>(i % 32);
        c.Tone5Code = static_cast<int16_t>(i % 100);
    }
    // This marks every slot as in use, so the channel table prints one row per slot.
    radio.ChannelCount = static_cast<int16_t>(kChannelSlots);
    for (std::size_t k = 0; k < radio.Book.size(); ++k) {
        radio.Book[k].CallId.Set(std::to_string(10000 + k));
        radio.Book[k].Name.Set("BOOK" + std::to_string(k));
    }
    return ws;
}

}  // namespace tevra::testing
