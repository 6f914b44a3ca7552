#pragma once
// The source tree and the program folder, handed to the tests through the
// environment (TEVRA_SOURCE_DIR, TEVRA_APP_DIR) unless the caller set them;
// and a home of the test process's own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The window and the CLI keep backups, history and settings per user: a test
// run must never add to a real user's (nor see them), so every test process,
// and every program it starts, gets an empty home of its own, removed at exit.
inline void IsolateUserFolders() {
    static const struct Home {
        std::string path;
        Home() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "tevra-home-XXXXXX").string();
            if (!mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        ~Home() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } home;
    setenv("HOME", home.path.c_str(), 1);
    for (const auto& [variable, folder] :
         {std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
          std::pair{"XDG_CACHE_HOME", "/.cache"}, std::pair{"XDG_STATE_HOME", "/.local/state"}})
        setenv(variable, (home.path + folder).c_str(), 1);
}

inline void ExportTestFolders() {
    setenv("TEVRA_SOURCE_DIR", TEVRA_TEST_SOURCE_DIR, 0);
    setenv("TEVRA_APP_DIR", TEVRA_TEST_APP_DIR, 0);
    IsolateUserFolders();
}
