#pragma once
// A workspace holding a new configuration and a freshly filled image.
#include <memory>
#include <random>
#include <vector>

#include "core/data/comm_data.h"
#include "core/data/passes.h"
#include "core/data/workspace.h"

namespace tevra::testing {

inline std::unique_ptr<Workspace> FreshWorkspace() {
    auto ws = std::make_unique<Workspace>();
    SetSectionDefaults(ws->working.radio);
    FillCommData(ws->image);
    return ws;
}

inline std::vector<uint8_t> ImageBytes(const CommData& image, std::size_t addr, std::size_t n) {
    return {image.bytes.begin() + static_cast<long>(addr),
            image.bytes.begin() + static_cast<long>(addr + n)};
}

// Images a decoder must survive: erased, all zeros and random bytes.
inline std::vector<CommData> HostileImages() {
    std::vector<CommData> images(5);
    images[0].bytes.fill(0xFF);
    std::mt19937 rng(307);
    for (std::size_t i = 2; i < images.size(); ++i)
        for (auto& b : images[i].bytes) b = static_cast<uint8_t>(rng());
    return images;
}

}  // namespace tevra::testing
