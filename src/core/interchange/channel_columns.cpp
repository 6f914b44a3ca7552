/*
 * Helpers shared by the channel table reader and writer: which columns carry each direction's
 * tone, ASCII upper-casing and trimming, the mapping from Location to channel number, and the
 * header with a chosen separator.
 */
#include "core/interchange/channel_columns.h"

#include <algorithm>

#include "core/data/sections/channel.h"

namespace tevra::channel_columns {

// TSQL with CTCSS both ways reads both directions from cToneFreq, while Cross Tone->Tone sends on
// rToneFreq and receives on cToneFreq.
ToneColumns ToneColumnsOf(std::string_view upperMode, int tx, int rx) {
    const bool shared = upperMode == "TSQL" || upperMode == "DTCS";
    ToneColumns at;
    if (tx == 1) at.tx = shared ? kCToneFreq : kRToneFreq;
    if (tx == 2) at.tx = kDtcsCode;
    if (rx == 1) at.rx = kCToneFreq;
    if (rx == 2) at.rx = shared ? kDtcsCode : kRxDtcsCode;
    return at;
}

std::string Upper(std::string_view text) {
    std::string s(text);
    for (auto& c : s) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return s;
}

std::string Trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

int LocationChannel(std::string_view text) {
    bool digits =
        !text.empty() && text.size() <= 3 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Location is zero-based and the channel one-based, so "0" gives channel 1. A non-digit, more
    // than three digits, or a location at or past kMemoryChannels gives 0.
    int location = digits ? std::stoi(std::string(text)) : -1;
    return location >= 0 && location < kMemoryChannels ? location + 1 : 0;
}

std::string Header(char separator) {
    std::string header(kChannelCsvHeader);
    std::replace(header.begin(), header.end(), ',', separator);
    return header;
}

}  // namespace tevra::channel_columns
