// A communication book file (.cb) of any content, imported and built into an image.
#include "core/data/files/book_file.h"
#include "core/data/passes.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tevra;
    auto file = fuzz::WriteScratch("book.cb", {data, size});
    Workspace ws = fuzz::StartWorkspace();
    fuzz::QuietPrompt prompt;
    if (!ImportBookFile(file, ws.working.radio.Book, prompt, 1)) return 0;
    SortBook(ws.working.radio.Book);
    FillCommData(ws.image);
    (void)BuildCommData(ws);
    return 0;
}
