// Starting inputs for the fuzz targets, made from real files by the program's
// own readers and writers: without them a target spends its time on inputs
// that never pass the first size check.
//   make_fuzz_seeds APP_DIR OUT_DIR
// APP_DIR is a built program folder (its Init/ and language/ files);
// OUT_DIR/<target>/ receives each target's seeds. The link target reads no
// file: its input is a script of line faults, and it grows its own corpus.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data/files/book_file.h"
#include "core/data/passes.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tevra;
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds APP_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path app = argv[1], out = argv[2];
    fuzz::QuietPrompt prompt;
    int made = 0;
    for (const auto& entry : fs::directory_iterator(app / "Init")) {
        if (entry.path().extension() != ".dat") continue;
        const auto stem = entry.path().stem().string();
        Bytes dat = Read(entry.path()),
              fre = Read(fs::path(entry.path()).replace_extension(".fre"));
        // The configuration target splits its input at 4 x the first two bytes.
        const auto split = dat.size() / 4;
        Write(out / "fuzz_config_open" / stem,
              Cat({{uint8_t(split >> 8), uint8_t(split & 0xFF)}, dat, fre}));

        Workspace ws = fuzz::StartWorkspace();
        if (!OpenConfiguration(ws, entry.path().string(), prompt)) continue;
        auto& book = ws.working.radio.Book;
        for (int i = 0; i < 5; ++i) {
            book[i].CallId.Set(std::to_string(100 + i * 17));
            book[i].Name.Set("UNIT " + std::to_string(i));
        }
        FillCommData(ws.image);
        if (auto failed = BuildCommData(ws)) {
            std::fprintf(stderr, "make_fuzz_seeds: %s: %s\n", stem.c_str(), failed->c_str());
            continue;
        }
        Write(out / "fuzz_image_parse" / stem, Bytes(ws.image.bytes.begin(), ws.image.bytes.end()));
        const auto cb = fuzz::Scratch() / (stem + ".cb");
        if (WriteBookFile(cb, book)) Write(out / "fuzz_book_file" / stem, Read(cb));
        Write(out / "fuzz_test_data_file" / stem,
              Bytes(ws.working.test.begin(), ws.working.test.end()));
        ++made;
    }
    for (const auto& entry : fs::directory_iterator(app / "language")) {
        const auto text = Read(entry.path());
        const auto name = entry.path().filename().string();
        Write(out / "fuzz_language_file" / name, text);
        // Section, key and value (up to a NUL each), then the INI text.
        Write(out / "fuzz_profile_ini" / name, Cat({Text(std::string("language\0comPort\0"
                                                                     "3\0",
                                                                     19)),
                                                    text}));
    }
    if (made == 0) {
        std::fprintf(stderr, "make_fuzz_seeds: no configuration in %s/Init\n", app.c_str());
        return 1;
    }
    return 0;
}
