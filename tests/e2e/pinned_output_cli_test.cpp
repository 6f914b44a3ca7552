// What tevra-cli prints and writes for configurations parsed from varied
// images, pinned as one digest: any change to a section's output shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

// FNV-1a, 64 bits, with each text's length.
void Add(uint64_t& h, const std::string& text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    for (int i = 0; i < 4; ++i) {
        h ^= static_cast<uint8_t>(text.size() >> (8 * i));
        h *= 0x100000001B3ull;
    }
}

// Messages name the files; the temporary folder is left out.
std::string WithoutFolder(std::string text, const std::string& folder) {
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "DIR");
    return text;
}

TEST(PinnedCliOutput, ParseShowAndBuildOfVariedImages) {
    TempDir dir;
    std::mt19937 rng(1907);
    uint64_t h = 0xCBF29CE484222325ull;
    for (int i = 0; i < 4; ++i) {
        std::string image(0x4000, i == 0 ? '\xFF' : '\0');
        if (i >= 2)
            for (auto& b : image) b = static_cast<char>(rng());
        dir.Write("in.img", image);
        auto parse = Cli({"parse", Q(dir / "in.img"), Q(dir / "c.dat")});
        ASSERT_EQ(parse.exitCode, 0) << parse.err;
        for (const QStringList& extra : {QStringList{}, {"--json"}, {"--json", "--raw"}}) {
            auto show = Cli(QStringList{"show", Q(dir / "c.dat")} + extra);
            EXPECT_EQ(show.exitCode, 0) << show.err;
            Add(h, show.out);
        }
        auto build = Cli({"build", Q(dir / "c.dat"), Q(dir / "out.img")});
        Add(h, WithoutFolder(std::to_string(build.exitCode) + build.out + build.err,
                             dir.Path().string()));
        Add(h, dir.Read("c.dat"));
        Add(h, dir.Read("c.fre"));
        if (build.exitCode == 0) Add(h, dir.Read("out.img"));
    }
    // Names with control characters or bytes that are not UTF-8 show as \xNN in
    // text and as \u00XX or \ufffd in JSON.
    EXPECT_EQ(h, 0x41A62A61D9FB07B9ull) << std::hex << h;
}

}  // namespace
}  // namespace tevra::testing
