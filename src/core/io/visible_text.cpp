/*
 * Decodes UTF-8 using the well-formed-sequence ranges and rewrites text so that controls and
 * invalid bytes appear as hex. LeadOf gives a lead byte's length and allowed second-byte range.
 * FollowingBytes checks the bytes after the lead. Utf8At and Utf8Truncated build on both.
 * VisibleText walks the text one character, or one invalid byte, at a time.
 */
#include "core/io/visible_text.h"

#include <cstdio>

namespace tevra {
namespace {

struct Lead {
    std::size_t length;
    unsigned char low, high;  // the second byte's range
};

// The ranges of the Unicode table of well-formed byte sequences.
Lead LeadOf(unsigned char b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many bytes of `text` after the lead follow the rules, up to the
// character's length.
std::size_t FollowingBytes(std::string_view text, const Lead& lead) {
    std::size_t i = 1;
    for (; i < lead.length && i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        // Only the second byte has a narrowed range. That is what rules out overlong forms,
        // surrogates and code points above U+10FFFF. For example, E0 80 is refused because E0
        // needs A0..BF.
        unsigned char low = i == 1 ? lead.low : 0x80;
        unsigned char high = i == 1 ? lead.high : 0xBF;
        if (b < low || b > high) break;
    }
    // At least 1 even when only the lead is present. Callers compare the result with the length or
    // the text size.
    return i;
}

}  // namespace

Utf8Char Utf8At(std::string_view text) {
    if (text.empty()) return {};
    auto first = static_cast<unsigned char>(text[0]);
    auto lead = LeadOf(first);
    if (lead.length == 0 || FollowingBytes(text, lead) != lead.length) return {};
    if (lead.length == 1) return {1, first};
    // The mask keeps the lead's payload bits. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t code = first & (0x7F >> lead.length);
    for (std::size_t i = 1; i < lead.length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return {lead.length, code};
}

bool Utf8Truncated(std::string_view text) {
    if (text.empty()) return false;
    auto lead = LeadOf(static_cast<unsigned char>(text[0]));
    // Cut off when the lead needs more bytes than remain and every byte present fits. E2 82 gives
    // 2 == size.
    return lead.length > text.size() && FollowingBytes(text, lead) == text.size();
}

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::string VisibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    auto escape = [&shown](std::string_view bytes) {
        for (unsigned char b : bytes) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            shown += hex;
        }
    };
    while (!text.empty()) {
        auto c = Utf8At(text);
        // Only one byte is escaped, so the next byte is tried as a lead. E2 41 shows as \xE2 then
        // A.
        if (c.length == 0) {
            escape(text.substr(0, 1));
            text.remove_prefix(1);
            continue;
        }
        auto bytes = text.substr(0, c.length);
        if (IsControl(c.code) && c.code != '\n' && c.code != '\t')
            escape(bytes);
        else
            shown += bytes;
        text.remove_prefix(c.length);
    }
    return shown;
}

}  // namespace tevra
