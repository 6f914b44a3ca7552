#include "core/data/sections/code_names.h"

#include <string>

namespace tevra {

void PutCodeName(CommData& image, std::size_t addr, const CodeName& name) {
    const std::string text = name.Value();
    for (std::size_t i = 0; i < 7; ++i) {
        char c = text.empty() ? '\0' : i < text.size() ? text[i] : ' ';
        image[addr + i] = static_cast<uint8_t>(c);
    }
}

CodeName ReadCodeName(const CommData& image, std::size_t addr, bool markEnd) {
    std::string text;
    for (std::size_t i = 0; i < 7; ++i) {
        uint8_t b = image[addr + i];
        if (b == 0x00 || b == 0xFF) {
            if (markEnd) text.push_back('\0');
            break;
        }
        text.push_back(static_cast<char>(b));
    }
    return CodeName(text);
}

}  // namespace tevra
