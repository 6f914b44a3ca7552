// A radio image of any content: the parse pass, then comparing, building an
// image again from what was parsed and decoding the embedded information.
#include <algorithm>

#include "core/data/files/change_detection.h"
#include "core/data/passes.h"
#include "core/data/sections/emg.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tevra;
    Workspace ws = fuzz::StartWorkspace();
    ws.image.bytes.fill(0xFF);
    std::copy_n(data, std::min(size, ws.image.bytes.size()), ws.image.bytes.begin());
    ParseCommData(ws);
    SetEMGByCommData(ws);
    (void)AllDifferences(ws);
    FillCommData(ws.image);
    (void)BuildCommData(ws);  // may refuse the data, never overrun
    return 0;
}
