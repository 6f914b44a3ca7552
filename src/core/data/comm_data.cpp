/*
 * Writes each kTransferFill value over its inclusive area of the image.
 */
#include "core/data/comm_data.h"

namespace tevra {

void FillCommData(CommData& image) {
    for (const auto& fill : memory_map::kTransferFill)
        image.Fill(fill.area.from, fill.area.to, fill.value);
}

}  // namespace tevra
