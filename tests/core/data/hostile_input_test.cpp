// Whatever a radio or a file holds, the program reads it, shows it, compares
// it and builds an image from it without running off any table.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/data/comm_data.h"
#include "core/data/files/change_detection.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/passes.h"
#include "core/data/sections/emg.h"
#include "core/data/sections/section_test_util.h"
#include "core/report/full_workspace.h"
#include "core/report/print_report.h"
#include "core/scripted_prompt.h"
#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

PrintSelection Everything() {
    PrintSelection s;
    s.fill(true);
    return s;
}

// Everything the program does with data it has just taken in.
void UseEverywhere(Workspace& ws) {
    (void)AllDifferences(ws);
    for (int language : {1, 2}) {
        SetLanguage(ws, language);
        (void)BuildPrintReport(ws, Everything(), "2026-12-13 00:00");
    }
    FillCommData(ws.image);
    (void)BuildCommData(ws);  // may refuse the data, never overrun
}

TEST(HostileInput, AnyImageReadFromARadioCanBeShownComparedAndWrittenBack) {
    for (const CommData& image : HostileImages()) {
        auto ws = FullWorkspace();
        CopyWorkingToSnapshot(*ws);
        ws->image = image;
        ParseCommData(*ws);
        SetEMGByCommData(*ws);
        UseEverywhere(*ws);
    }
}

TEST(HostileInput, AnyConfigurationFileCanBeOpenedShownAndWritten) {
    TempDir dir;
    std::mt19937 rng(2026);
    for (int round = 0; round < 8; ++round) {
        std::string dat(8596, '\0');
        std::string fre(108 * 203, '\0');
        for (auto& c : dat) c = static_cast<char>(rng());
        for (auto& c : fre) c = static_cast<char>(rng());
        dir.Write("any.dat", dat);
        dir.Write("any.fre", fre);
        auto ws = FullWorkspace();
        ScriptedPrompt prompt;
        ASSERT_TRUE(OpenConfiguration(*ws, (dir / "any.dat").string(), prompt));
        EXPECT_GE(ws->working.radio.ChannelCount, 0);
        EXPECT_LE(ws->working.radio.ChannelCount, 203);
        UseEverywhere(*ws);
    }
}

}  // namespace
}  // namespace tevra::testing
