/*
 * Builds the scan and alert dialogs' lists from the configuration and the radio data, and maps
 * between an alert ID code and its list entry. AlertIdCodeText makes the texts that
 * AlertIdCodeEntries lists, that AlertIdCodeEntry searches for and that AlertIdCodeOfEntry parses
 * back, so all three depend on its format. NormaliseScanForDialog changes the scan record in place
 * rather than a copy.
 */
#include "core/editors/scan_alert_edit.h"

#include <algorithm>

#include "core/data/workspace.h"

namespace tevra {
namespace {

enum IdCodeType { kNone = 0, kDtmf = 1, kFiveTone = 2 };

std::string AlertIdCodeText(int idCodeType, int idCode) {
    // DTMF memory slot k shows as "M" and k+1, so slot 0 is "M1"; a 5-Tone code shows as its plain
    // number, so 12 is "12".
    return idCodeType == kDtmf ? "M" + std::to_string(idCode + 1) : std::to_string(idCode);
}

}  // namespace

std::vector<int> MemoryChannelDisplayNumbers(const Configuration& conf) {
    std::vector<int> numbers;
    for (int i = 0; i < ChannelCountOf(conf); ++i) {
        const int n = conf.channels[i].ChNum;
        // Only ChNum values from 1 to kMemoryChannels are kept, each one lower, so ChNum 1 is
        // stored as 0.
        if (n >= 1 && n <= kMemoryChannels) numbers.push_back(n - 1);
    }
    std::sort(numbers.begin(), numbers.end());
    // std::unique only merges adjacent equal values, so the sort must come first for each number
    // to appear once.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void NormaliseScanForDialog(ScanData& d) {
    if (d.ScanTone > 1) d.ScanTone = 0;
    d.RevertChoice = static_cast<uint8_t>(ScanRevertChoiceFor(d.PriorityMode, d.RevertChoice));
}

std::vector<std::string> AlertIdCodeEntries(const RadioData& radio, int idCodeType) {
    std::vector<std::string> entries;
    // A DTMF memory is listed only when its Length is non-zero, in slot order, so a radio with no
    // stored memories gives an empty list.
    if (idCodeType == kDtmf) {
        for (std::size_t k = 0; k < radio.Dtmf.Memory.size(); ++k)
            if (radio.Dtmf.Memory[k].Length > 0)
                entries.push_back(AlertIdCodeText(kDtmf, static_cast<int>(k)));
    } else if (idCodeType == kFiveTone) {
        for (std::size_t n = 0; n < radio.Tone5.Codes.size(); ++n)
            if (radio.Tone5.Codes[n].Empty == 0)
                entries.push_back(AlertIdCodeText(kFiveTone, static_cast<int>(n)));
        // Only the 5-Tone list gets a "0" entry when no code is in use; a DTMF list or type none
        // can come back empty.
        if (entries.empty()) entries.emplace_back("0");
    }
    return entries;
}

int AlertIdCodeEntry(const std::vector<std::string>& entries, int idCodeType, int idCode) {
    // An empty list selects nothing (-1); a code whose text is not in the list selects entry 0.
    if (entries.empty()) return -1;
    auto it = std::find(entries.begin(), entries.end(), AlertIdCodeText(idCodeType, idCode));
    return it == entries.end() ? 0 : static_cast<int>(it - entries.begin());
}

int AlertIdCodeOfEntry(int idCodeType, const std::string& entry) {
    if (entry.empty() || (idCodeType != kDtmf && idCodeType != kFiveTone)) return 0;
    // For DTMF the leading "M" is dropped, so "M16" leaves "16".
    const std::string digits = idCodeType == kDtmf ? entry.substr(1) : entry;
    // Between one and three digits are required, so std::stoi cannot throw or overflow; anything
    // else, "M" alone included, stores 0.
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // "M16" stores 15 and "M1" stores 0, the inverse of AlertIdCodeText; a 5-Tone "7" stores 7.
    return std::stoi(digits) - (idCodeType == kDtmf ? 1 : 0);
}

}  // namespace tevra
