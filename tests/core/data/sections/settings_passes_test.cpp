// Where the settings sections sit in the section registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/passes.h"
#include "data/sections/alert.h"
#include "data/sections/book.h"
#include "data/sections/dtmf.h"
#include "data/sections/emg.h"
#include "data/sections/option.h"
#include "data/sections/scan.h"

namespace tevra {
namespace {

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
    EXPECT_GE(order[0], 0);
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    EXPECT_EQ(std::adjacent_find(std::begin(order), std::end(order)), std::end(order));
    EXPECT_STREQ(steps[static_cast<std::size_t>(order[2])].failureText, "SetCommDataByOptionError");
    EXPECT_STREQ(steps[static_cast<std::size_t>(order[3])].failureText, "SetCommDataByDTMFError");
    EXPECT_STREQ(steps[static_cast<std::size_t>(order[4])].failureText,
                 "SetCommDataByDTMFCommuBookError");
}

TEST(SettingsPasses, ParseOrder) {
    const auto steps = ParseSteps();
    const std::ptrdiff_t order[] = {
        IndexOf(steps, ScanByCommData), IndexOf(steps, AlertByCommData),
        IndexOf(steps, EMGByCommData),  IndexOf(steps, OptionByCommData),
        IndexOf(steps, DTMFByCommData), IndexOf(steps, BookByCommData)};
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
    EXPECT_GE(order[0], 0);
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    EXPECT_EQ(std::adjacent_find(std::begin(order), std::end(order)), std::end(order));
}

}  // namespace
}  // namespace tevra
