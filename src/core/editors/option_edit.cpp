/*
 * Supplies the option dialog's rules that need no window: building and parsing channel selector
 * entries, the fixed effects of selector 0, splitting the power-on message into one-character
 * boxes and joining it back, and the form in which a typed password is stored.
 */
#include "core/editors/option_edit.h"

#include "core/data/sections/channel.h"
#include "core/data/workspace.h"
#include "core/editors/channel_edit.h"

namespace tevra {

std::vector<std::string> OptionChannelEntries(const Configuration& conf) {
    std::vector<std::string> entries;
    // Only channels 1..kChannelPB that are in use get entries; channel t is shown with selector
    // text t-1.
    for (int t = 1; t <= kChannelPB; ++t)
        if (IsChannelUsed(conf, t)) entries.push_back(ChannelSelectorText(t - 1));
    // With no channel in use the list still has one entry, "0".
    if (entries.empty()) entries.emplace_back("0");
    return entries;
}

std::optional<int> ChannelSelectorValue(const std::string& entry) {
    if (entry == "PA") return kChannelSelectorPA;
    if (entry == "PB") return kChannelSelectorPB;
    // Otherwise the entry must be one to three digits, which keeps std::stoi in range.
    if (entry.empty() || entry.size() > 3) return std::nullopt;
    for (char c : entry)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(entry);
}

Selector0Effect Selector0Change(int selector0) {
    switch (selector0) {
        case 1:
            return {1, false, std::nullopt, true};
        case 2:
            return {1, true, 0, false};
        default:
            return {0, true, 0, false};
    }
}

Selector0Effect Selector0Shown(int selector0) {
    const bool one = selector0 == 1;
    return {std::nullopt, !one, std::nullopt, one};
}

std::array<std::string, kPowerOnMessageBoxes> PowerOnMessageBoxes(const OptionData& d) {
    std::string text = d.PowerOnMessage.Value();
    // The message is padded with spaces or cut to the box count; a space leaves its box empty.
    text.resize(kPowerOnMessageBoxes, ' ');
    std::array<std::string, kPowerOnMessageBoxes> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = text[i] == ' ' ? std::string() : std::string(1, text[i]);
    return boxes;
}

std::string PowerOnMessageOfBoxes(const std::array<std::string, kPowerOnMessageBoxes>& boxes) {
    std::string text;
    // An empty box becomes a space, and only the first character of a box is kept.
    for (const auto& box : boxes) text += box.empty() ? std::string(" ") : box.substr(0, 1);
    return text;
}

std::optional<std::string> PowerOnMessageOfText(const std::string& text) {
    if (text.size() > kPowerOnMessageBoxes) return std::nullopt;
    std::array<std::string, kPowerOnMessageBoxes> boxes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Text longer than the boxes, or any character NameBoxAccepts refuses, rejects the whole
        // text.
        if (!NameBoxAccepts(text[i])) return std::nullopt;
        boxes[i] = text.substr(i, 1);
    }
    return PowerOnMessageOfBoxes(boxes);
}

std::string PowerOnPasswordToStore(const std::string& typed) {
    // Longer input is cut to kPowerOnPasswordLength; shorter input gets one NUL appended.
    return typed.size() >= kPowerOnPasswordLength ? typed.substr(0, kPowerOnPasswordLength)
                                                  : typed + '\0';
}

}  // namespace tevra
