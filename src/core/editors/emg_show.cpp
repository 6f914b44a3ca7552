/*
 * Maps a band byte to its band list position, and a list position to its band string, for the
 * embedded-information dialog.
 */
#include "core/editors/emg_show.h"

#include "core/data/sections/band.h"

namespace tevra {

int EMGBandListIndex(int band) {
    const int index = (band / 16) * 8 + band % 16;
    return index >= 0 && index < kBandListSize ? index : 0;
}

std::string EMGBandListEntry(int index) {
    return std::string(BandStringOfCode(BandCodeOfListIndex(index)));
}

}  // namespace tevra
