#pragma once
// What the embedded-information dialog shows that needs no window.
#include <string>

namespace tevra {

// The band list entry of a band byte: (band div 16) x 8 + band mod 16, the
// low nibble not corrected; above 31 the first entry.
int EMGBandListIndex(int band);
// The band string at band list index `index` (0-31).
std::string EMGBandListEntry(int index);

}  // namespace tevra
