#pragma once
// One function per tevra-cli command. Each returns the exit status and
// writes a one-line reason to stderr when it fails.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "cli_args.h"
#include "core/data/files/record_io.h"
#include "core/data/workspace.h"
#include "core/io/safe_write.h"

namespace tevra {

// Exit statuses: 0 success, 1 the operation failed (radio, file content),
// 2 a usage error or an input that cannot be read.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Every option a command accepts is declared here; any other is an error.
struct CliCommand {
    const char* name;
    const char* usage;
    const char* description;              // one sentence or two, for the man page
    std::set<std::string> valuedOptions;  // --name VALUE or --name=VALUE
    std::set<std::string> flags;          // --name
    std::function<int(const CliArgs&)> run;
};

const std::vector<CliCommand>& CliCommands();

// The whole command line after the program name: the verb and its words,
// "help [VERB]", --help, -h or --version.
int RunCli(const std::vector<std::string>& words);

// A workspace as after start-up, without touching the settings files.
Workspace StartupWorkspace();
// Loads CONF.dat (and its .fre) into the working data; false with a reason
// on stderr (exit kExitUsage: an unreadable input). A channel file short of
// the channel count is warned about on stderr; ChannelsExpected then says so.
bool LoadConfiguration(Workspace& ws, const std::string& path);
// The 16384-byte image in `path` into ws.image as it is; false, said why on
// stderr, when it is not one (exit kExitUsage).
bool LoadImageBytes(Workspace& ws, const std::string& path);
// The same, then decoded into the working data.
bool LoadImage(Workspace& ws, const std::string& path);
// The same, then the band of --band N when given in place of the file's;
// false with a reason on stderr (exit kExitUsage).
bool LoadConfigurationForBand(Workspace& ws, const CliArgs& args);
// Saves the working data as `path` with its channel file: 0, or 1 with the
// file that failed and the reason.
int SaveConfigurationAs(Workspace& ws, const std::string& path);
// The reason on stderr; returns kExitFailed.
int Fail(const std::string& reason);
// The reason and the command's usage on stderr; returns kExitUsage.
int UsageError(const CliArgs& args, const std::string& reason);
// "cannot write FILE: REASON" on stderr; returns kExitFailed.
int WriteFailed(const WriteFailure& failure);
// Replaces the file at `path` by `bytes` (a new file gets `newMode` less the
// umask): 0, or 1 with the file and the reason.
int WriteOutput(const std::string& path, std::span<const uint8_t> bytes, unsigned newMode = 0666);

// --password, else --password-file, else $TEVRA_PASSWORD, else unchanged.
// Only the argument is visible to other users (in ps).
struct TakenPassword {
    std::string source;                  // named when the radio refuses it
    std::optional<std::string> refusal;  // why the password file is refused
};
TakenPassword TakePassword(const CliArgs& args, std::string& password);

// Command groups, each in its own file.
void AddConfigCommands(std::vector<CliCommand>& commands);
void AddLinkCommands(std::vector<CliCommand>& commands);
void AddPortCommands(std::vector<CliCommand>& commands);
void AddFactoryCommands(std::vector<CliCommand>& commands);
void AddPrintCommands(std::vector<CliCommand>& commands);
void AddDiffCommands(std::vector<CliCommand>& commands);
void AddCsvCommands(std::vector<CliCommand>& commands);
void AddFleetCommands(std::vector<CliCommand>& commands);

}  // namespace tevra
