/*
 * Test helper that gives each test its own folder under the system temporary folder and removes it
 * with everything in it when the TempDir object is destroyed. Write and Read take file names
 * relative to that folder, and Mode reads a path's permission bits.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace tevra::testing {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // The random number keeps the folders of tests that run at the same time apart.
        path_ = std::filesystem::temp_directory_path() / ("tevra-test-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted, so only one object ever removes the folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Write(const std::string& name, const std::string& bytes) const {
        // Missing parent folders in name are created first, so names such as "a/b.dat" work.
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
};

// The permission bits of a file or folder.
inline unsigned Mode(const std::filesystem::path& file) {
    // The zeroed struct makes a failed stat report mode 0.
    struct stat st {};
    ::stat(file.c_str(), &st);
    // Only the permission, setuid, setgid and sticky bits are kept, and the file-type bits are
    // dropped.
    return st.st_mode & 07777;
}

}  // namespace tevra::testing
