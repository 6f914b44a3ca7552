/*
 * Test runner that exports the test folders after gtest has parsed its flags, then runs every
 * test.
 */
#include <gtest/gtest.h>

#include "test_folders.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ExportTestFolders();
    return RUN_ALL_TESTS();
}
