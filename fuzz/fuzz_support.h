#pragma once
// What the fuzz targets share: a scratch folder of their own, files written
// from fuzz bytes, and message boxes answered without being shown.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "core/app/prompt.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/workspace.h"

namespace tevra::fuzz {

// One folder per process, removed when the process ends; the readers that
// take paths read the fuzz bytes from files in it.
// (Never destroyed, so that the removal at exit can still name it.)
inline const std::filesystem::path& Scratch() {
    static const auto* folder = [] {
        auto* made = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("tevra-fuzz-" + std::to_string(getpid())));
        std::filesystem::create_directories(*made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return made;
    }();
    return *folder;
}

inline std::filesystem::path WriteScratch(const std::string& name, std::span<const uint8_t> bytes) {
    auto file = Scratch() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
}

// Every question gets its first button.
class QuietPrompt : public Prompt {
public:
    Answer Ask(const std::string&, Buttons buttons, Icon, const std::string&) override {
        switch (buttons) {
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return Answer::Yes;
            case Buttons::RetryCancel:
                return Answer::Retry;
            default:
                return Answer::Ok;
        }
    }
};

// A new configuration as the program starts with, made once.
inline const Workspace& StartWorkspace() {
    static const Workspace ws = [] {
        Workspace made;
        made.paths = ProgramPaths::At(Scratch());
        NewConfiguration(made);
        return made;
    }();
    return ws;
}

}  // namespace tevra::fuzz
