// A factory test-data file (.ted) of any content, read beside a configuration
// and by the test-data dialog's own load.
#include "core/data/files/test_data_file.h"
#include "core/factory/test_record_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tevra;
    auto file = fuzz::WriteScratch("conf.ted", {data, size});
    Workspace ws = fuzz::StartWorkspace();
    (void)ReadTestDataFile(ws, (fuzz::Scratch() / "conf.dat").string());
    TestRecord record{};
    (void)LoadTestRecord(file.string(), record);
    for (uint8_t b : record) (void)HexByteValue(HexByteText(b));
    return 0;
}
