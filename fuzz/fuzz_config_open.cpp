// A configuration (.dat) and its channel file (.fre) of any content, opened
// as the program opens them, then compared and built into an image. The
// first two bytes split the input between the two files.
#include "core/data/files/change_detection.h"
#include "core/data/passes.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tevra;
    if (size < 2) return 0;
    std::span<const uint8_t> input(data, size);
    std::size_t split = std::min<std::size_t>((data[0] << 8 | data[1]) * 4, size - 2);
    auto dat = fuzz::WriteScratch("conf.dat", input.subspan(2, split));
    fuzz::WriteScratch("conf.fre", input.subspan(2 + split));
    Workspace ws = fuzz::StartWorkspace();
    fuzz::QuietPrompt prompt;
    if (!OpenConfiguration(ws, dat.string(), prompt)) return 0;
    (void)AllDifferences(ws);
    FillCommData(ws.image);
    (void)BuildCommData(ws);
    return 0;
}
