// Where the settings sections sit in the section registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/files/configuration_commands.h"
#include "core/data/passes.h"
#include "core/data/sections/alert.h"
#include "core/data/sections/book.h"
#include "core/data/sections/dtmf.h"
#include "core/data/sections/emg.h"
#include "core/data/sections/option.h"
#include "core/data/sections/scan.h"
#include "core/temp_dir.h"

namespace tevra {
namespace {

// Returns a function's position in a step list, or -1 when it is absent. Encode steps are matched
// on their encode member, and other step kinds are compared directly.
template <class Step, class Fn>
std::ptrdiff_t IndexOf(std::span<const Step> steps, Fn fn) {
    auto it = std::find_if(steps.begin(), steps.end(), [&](const Step& s) {
        if constexpr (std::is_same_v<Step, EncodeStep>)
            return s.encode == fn;
        else
            return s == fn;
    });
    return it == steps.end() ? -1 : it - steps.begin();
}

TEST(SettingsPasses, BuildOrderAndFailureTexts) {
    const auto steps = BuildSteps();
    const std::ptrdiff_t order[] = {
        IndexOf(steps, SetCommDataByScan), IndexOf(steps, SetCommDataByAlert),
        IndexOf(steps, SetCommDataByOption), IndexOf(steps, SetCommDataByDTMF),
        IndexOf(steps, SetCommDataByDTMFCommuBook)};
    // A sorted list whose first element is non-negative and that has no equal neighbours proves
    // that every section is present, distinct and in this order, since a missing one would sort
    // its -1 first.
    EXPECT_GE(order[0], 0);
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    EXPECT_EQ(std::adjacent_find(std::begin(order), std::end(order)), std::end(order));
    // These texts are what BuildCommData puts before a step's error message, followed by a colon.
    EXPECT_STREQ(steps[static_cast<std::size_t>(order[2])].failureText, "SetCommDataByOptionError");
    EXPECT_STREQ(steps[static_cast<std::size_t>(order[3])].failureText, "SetCommDataByDTMFError");
    EXPECT_STREQ(steps[static_cast<std::size_t>(order[4])].failureText,
                 "SetCommDataByDTMFCommuBookError");
}

TEST(SettingsPasses, ParseOrder) {
    const auto steps = ParseSteps();
    const std::ptrdiff_t order[] = {
        IndexOf(steps, SetScanByCommData), IndexOf(steps, SetAlertByCommData),
        IndexOf(steps, SetEMGByCommData),  IndexOf(steps, SetOptionByCommData),
        IndexOf(steps, SetDTMFByCommData), IndexOf(steps, SetBookByCommData)};
    // Same proof as for the build order: every step is present and no two share an index.
    EXPECT_GE(order[0], 0);
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    EXPECT_EQ(std::adjacent_find(std::begin(order), std::end(order)), std::end(order));
}

TEST(SettingsPasses, DefaultsOrder) {
    const auto steps = DefaultsSteps();
    const std::ptrdiff_t order[] = {
        IndexOf(steps, SetDTMFDefaults), IndexOf(steps, SetOptionDefaults),
        IndexOf(steps, SetScanDefaults), IndexOf(steps, SetAlertDefaults),
        IndexOf(steps, SetBookDefaults)};
    // Defaults must run in this order too, with every step present.
    EXPECT_GE(order[0], 0);
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    EXPECT_EQ(std::adjacent_find(std::begin(order), std::end(order)), std::end(order));
}

// The whole build of a new configuration succeeds, leaves the areas no
// section owns (and the bytes the settings sections skip) as the fill left
// them, and parses back to the same settings.
TEST(SettingsPasses, NewConfigurationBuildsAndParsesBack) {
    // NewConfiguration runs with program paths inside a temporary folder that the test owns.
    testing::TempDir dir;
    auto ws = std::make_unique<Workspace>();
    ws->paths = ProgramPaths::At(dir.Path());
    NewConfiguration(*ws);
    // Filling after NewConfiguration puts a known byte everywhere, so any write outside a section
    // shows up against this copy.
    FillCommData(ws->image);
    const CommData filled = ws->image;
    ASSERT_EQ(BuildCommData(*ws), std::nullopt);

    struct Range {
        std::size_t from, to;
    };
    // Inclusive address ranges that no section writes; 0x3A7 is the byte the alert encoder skips.
    const Range untouched[] = {
        {0x013A, 0x01FF}, {0x0200, 0x020F}, {0x0224, 0x0224}, {0x0236, 0x0237}, {0x0239, 0x023F},
        {0x02A0, 0x02BF}, {0x02E6, 0x02E6}, {0x02EA, 0x02EC}, {0x03A7, 0x03A7}, {0x03AD, 0x03AF},
        {0x03BE, 0x03DF}, {0x03E7, 0x03FF}, {0x09E8, 0x0AFF}, {0x3900, 0x3FFF}};
    for (const auto& r : untouched)
        for (std::size_t a = r.from; a <= r.to; ++a)
            EXPECT_EQ(ws->image[a], filled[a]) << std::hex << a;
    // Byte 7 of each 8-byte book entry from 0x1C00 is also left as filled.
    for (std::size_t n = 0; n < kBookSize; ++n)
        EXPECT_EQ(ws->image[0x1C07 + 8 * n], filled[0x1C07 + 8 * n]) << n;

    const RadioData built = ws->working.radio;
    // Resetting to defaults before parsing means every compared value must come from the image,
    // not from what the build left behind.
    SetSectionDefaults(ws->working.radio);
    ParseCommData(*ws);
    const RadioData& parsed = ws->working.radio;
    // A parsed empty code ends with a NUL where the default holds spaces.
    for (std::size_t k = 0; k < kDtmfMemoryCodes; ++k)
        EXPECT_EQ(parsed.Dtmf.Memory[k].Code.Value(), built.Dtmf.Memory[k].Code.Value());
    // The memory codes, already compared by Value, and the four other fields are copied from the
    // built data, so the rest of DTMF must match exactly.
    DTMFData codesAside = parsed.Dtmf;
    codesAside.Memory = built.Dtmf.Memory;
    codesAside.PttIdBegin = built.Dtmf.PttIdBegin;
    codesAside.PttIdEnd = built.Dtmf.PttIdEnd;
    codesAside.RemoteKill = built.Dtmf.RemoteKill;
    codesAside.RemoteStun = built.Dtmf.RemoteStun;
    EXPECT_EQ(codesAside, built.Dtmf);
    EXPECT_EQ(parsed.Option, built.Option);
    EXPECT_EQ(parsed.OptionTail[1], built.OptionTail[1]);
    EXPECT_EQ(parsed.OptionTail[2], built.OptionTail[2]);
    EXPECT_EQ(parsed.Scan, built.Scan);
    EXPECT_EQ(parsed.Alert, built.Alert);
    EXPECT_EQ(parsed.Book, built.Book);

    // The second build starts from a fresh fill, so equal images mean the parsed settings alone
    // reproduce every written byte.
    const CommData first = ws->image;
    FillCommData(ws->image);
    ASSERT_EQ(BuildCommData(*ws), std::nullopt);
    EXPECT_TRUE(ws->image.bytes == first.bytes);  // the parsed data build the same image
}

}  // namespace
}  // namespace tevra
