#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "test_folders.h"

// Runs every test under a QApplication that uses the offscreen platform unless QT_QPA_PLATFORM is
// already set.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ExportTestFolders();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
