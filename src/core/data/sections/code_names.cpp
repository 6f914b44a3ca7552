/*
 * Encodes code names into the image, space-padded to seven bytes, and decodes them through
 * ReadStoppedText.
 */
#include "core/data/sections/code_names.h"

#include <string>

#include "core/data/sections/codec_util.h"

namespace tevra {

void PutCodeName(CommData& image, std::size_t addr, const CodeName& name) {
    const std::string text = name.Value();
    for (std::size_t i = 0; i < 7; ++i) {
        // For example, "AB" writes A, B and five spaces, while an empty name writes zeros so it
        // reads back empty.
        char c = text.empty() ? '\0' : i < text.size() ? text[i] : ' ';
        image[addr + i] = static_cast<uint8_t>(c);
    }
}

CodeName ReadCodeName(const CommData& image, std::size_t addr, bool markEnd) {
    return ReadStoppedText<7>(image, addr, markEnd);
}

}  // namespace tevra
