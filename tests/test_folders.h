#pragma once
// The source tree and the program folder, handed to the tests through the
// environment (TEVRA_SOURCE_DIR, TEVRA_APP_DIR) unless the caller set them.
#include <cstdlib>

inline void ExportTestFolders() {
    setenv("TEVRA_SOURCE_DIR", TEVRA_TEST_SOURCE_DIR, 0);
    setenv("TEVRA_APP_DIR", TEVRA_TEST_APP_DIR, 0);
}
