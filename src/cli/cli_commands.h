#pragma once
// One function per tevra-cli command. Each returns the exit status and
// writes a one-line reason to stderr when it fails.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "cli_args.h"
#include "data/workspace.h"

namespace tevra {

struct CliCommand {
    const char* name;
    const char* usage;
    std::set<std::string> valuedOptions;
    std::function<int(const CliArgs&)> run;
};

const std::vector<CliCommand>& CliCommands();

// A workspace as after start-up, without touching the settings files.
Workspace StartupWorkspace();
// Why the input at `path` is refused (missing, not a regular file, not
// `size` bytes); looked at without opening it.
std::optional<std::string> InputRefusal(const std::string& path, std::uintmax_t size);
// Loads CONF.dat (and its .fre) into the working data; false with a reason
// on stderr. A channel file short of the channel count is warned about on
// stderr; ChannelsExpected then says so.
bool LoadConfiguration(Workspace& ws, const std::string& path);
// The same, then the band of --band N when given in place of the file's;
// false with a reason on stderr.
bool LoadConfigurationForBand(Workspace& ws, const CliArgs& args);
// Saves the working data as `path` with its channel file.
bool SaveConfigurationAs(Workspace& ws, const std::string& path);
int Fail(const std::string& reason);
// Replaces the file at `path` by `bytes`: 0, or 1 with the file and the reason.
int WriteOutput(const std::string& path, std::span<const uint8_t> bytes);

// Command groups, each in its own file.
void AddConfigCommands(std::vector<CliCommand>& commands);
void AddLinkCommands(std::vector<CliCommand>& commands);
void AddFactoryCommands(std::vector<CliCommand>& commands);
void AddPrintCommands(std::vector<CliCommand>& commands);
void AddDiffCommands(std::vector<CliCommand>& commands);
void AddCsvCommands(std::vector<CliCommand>& commands);

}  // namespace tevra
