#pragma once
// What the embedded-information dialog shows that needs no window.
#include <algorithm>
#include <string>

#include "core/io/fixed_text.h"

namespace tevra {

// The band list entry of a band byte: (band div 16) x 8 + band mod 16, the
// low nibble not corrected; above 31 the first entry.
int EMGBandListIndex(int band);
// The band string at band list index `index` (0-31).
std::string EMGBandListEntry(int index);

// An information text as shown: erased bytes (0xFF) read as blanks, then the
// text value of the fixed text.
template <std::size_t N>
std::string EMGShownText(FixedText<N> text) {
    std::replace(text.bytes.begin(), text.bytes.end(), '\xFF', ' ');
    return text.Value();
}

}  // namespace tevra
