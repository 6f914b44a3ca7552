// Save dialogs complete a typed name with the file type's extension.
#include "ui/main/save_file_name.h"

#include <gtest/gtest.h>

namespace tevra::testing {
namespace {

TEST(SaveFileName, TypedNamesWithoutAnExtensionGetTheFileTypes) {
    struct Case {
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {"", ""},  // cancelled
        {"/home/dealer/radio", "/home/dealer/radio.dat"},
        {"/home/dealer/radio.dat", "/home/dealer/radio.dat"},
        {"/home/dealer/radio.DAT", "/home/dealer/radio.DAT"},
        {"/home/dealer/config.data", "/home/dealer/config.data"},  // another extension stays
        {"/home/dealer/v1.2/radio", "/home/dealer/v1.2/radio.dat"},  // a dot in the folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultSuffix(c.chosen, "dat").toStdString(), c.saved) << c.chosen;
}

}  // namespace
}  // namespace tevra::testing
