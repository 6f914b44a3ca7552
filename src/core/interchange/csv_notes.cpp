/*
 * Turns the channel reader's notes into report text. CsvNoteText fills a note's %1 and %2 with its
 * values, each passed through CsvShownField, which cuts a field to 40 characters and writes
 * control characters, the backslash and bytes that are not well-formed UTF-8 as \xHH.
 * CsvNoteEnglishText picks the English words by the note's enum value. CsvReportLine puts a row's
 * notes after its line, location and name. Utf8Length and Escaped are the helpers that
 * CsvShownField walks the field with.
 */
#include "core/interchange/csv_notes.h"

#include <algorithm>

namespace tevra {
namespace {

// The length of the well-formed UTF-8 sequence `text` starts with; 0 when
// it starts with none (overlong forms and surrogates included).
std::size_t Utf8Length(std::string_view text) {
    // Reads text[0] unguarded, so the caller must pass a non-empty view; CsvShownField only calls
    // it while i < size.
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto lead = at(0);
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms, and 0xF5
    // and above would lead past U+10FFFF. Example: C3 A9 gives 2.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || length > text.size()) return 0;
    // The second byte's range narrows for four leads: after E0 it must be A0..BF (no overlong
    // three-byte form), after ED 80..9F (no surrogates), after F0 90..BF, after F4 80..8F.
    // Example: ED A0 80 returns 0.
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (length > 1 && (at(1) < low || at(1) > high)) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return length;
}

// Each byte becomes four characters, lowercase hex; example: byte 0x1B gives "\x1b".
std::string Escaped(std::string_view bytes) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string text;
    for (char byte : bytes) {
        auto b = static_cast<unsigned char>(byte);
        text += std::string("\\x") + kHex[b >> 4] + kHex[b & 0xF];
    }
    return text;
}

}  // namespace

// Indexed by the CsvNote value cast to size_t, so the entries must stay in the enum's order; a
// line moved here would put the wrong words on a note.
const std::array<std::string_view, kCsvNoteKinds> kCsvNoteEnglish = {
    "location \"%1\" is not a number from 0 to 199",
    "%1 \"%2\" is not a number",
    "%1 \"%2\" has a comma as decimal separator; use a point",
    "receive frequency %1 MHz is outside the band (%2)",
    "transmit frequency %1 MHz is outside the transmit band (%2)",
    "Duplex \"%1\" is unknown",
    "tone mode \"%1\" is not supported by the radio",
    "CrossMode \"%1\" is unknown",
    "CTCSS tone %1 Hz is not one of the radio's 51 tones",
    "DCS code \"%1\" is not a code of three octal digits",
    "DtcsPolarity \"%1\" is not two of N and R",
    "mode \"%1\" is not supported (FM or NFM only)",
    "power \"%1\" is neither watts nor High, Middle or Low",
    "Skip \"%1\" is unknown",
    "name cut to 7 characters (\"%1\")",
    "characters the radio cannot show replaced by \"?\" (\"%1\")",
    "frequency aligned to the channel raster: %1 MHz",
    "transmit frequency aligned to the channel raster: %1 MHz",
    "step %1 kHz is not offered by this band; step kept at %2",
    "priority scan (P) is not supported; scan skip cleared",
    "replaced by line %1 of the same location",
    "the file cannot be read: %1",
    "not a text file",
    "the file is empty",
    "no %1 column in the first line: not a channel list",
    "unbalanced quote opened on line %1",
};

std::string CsvShownField(std::string_view field) {
    constexpr std::size_t kShownCharacters = 40;
    std::string shown;
    std::size_t characters = 0;
    // characters counts shown characters, not bytes; a lone bad byte counts as one.
    for (std::size_t i = 0; i < field.size(); ++characters) {
        // Reached only while bytes remain, so a field of exactly 40 characters gets no "..."; one
        // of 41 shows the first 40 and "...".
        if (characters == kShownCharacters) return shown + "...";
        const std::size_t length = Utf8Length(field.substr(i));
        // A byte that starts no valid sequence (length 0) is taken alone, so the loop always
        // advances.
        const auto character = field.substr(i, std::max<std::size_t>(length, 1));
        i += character.size();
        const auto first = static_cast<unsigned char>(character[0]);
        // C0 and C1 controls and DEL steer a terminal; an unescaped backslash
        // would make the escapes ambiguous.
        const bool control =
            first < 0x20 || first == 0x7F || first == '\\' ||
            (length == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0);
        shown += control || length == 0 ? Escaped(character) : std::string(character);
    }
    return shown;
}

// One pass over the words, so that a value holding "%2" stays as it is.
std::string CsvNoteText(const CsvNoteAt& note, std::string_view words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char next = i + 1 < words.size() ? words[i + 1] : '\0';
        // A '%' not followed by 1 or 2, or at the very end, is copied as it is.
        if (words[i] == '%' && (next == '1' || next == '2')) {
            // The filled value is appended and never scanned again; example: value1 "X%2" in "Skip
            // \"%1\" is unknown" gives Skip "X%2" is unknown.
            text += CsvShownField(next == '1' ? note.value1 : note.value2);
            ++i;
        } else {
            text += words[i];
        }
    }
    return text;
}

std::string CsvNoteEnglishText(const CsvNoteAt& note) {
    return CsvNoteText(note, kCsvNoteEnglish[static_cast<std::size_t>(note.note)]);
}

std::string CsvReportLine(const CsvRowReport& report) {
    std::string line = "line " + std::to_string(report.line) + ", location " +
                       CsvShownField(report.location) + " (" + CsvShownField(report.name) + "): ";
    for (std::size_t i = 0; i < report.notes.size(); ++i) {
        line += (i ? "; " : "") + CsvNoteEnglishText(report.notes[i]);
    }
    return line;
}

}  // namespace tevra
