#pragma once
// One function per tevra-cli command. Each returns the exit status and
// writes a one-line reason to stderr when it fails.
#include <functional>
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
// Loads CONF.dat (and its .fre) into the working data; false with a reason
// on stderr.
bool LoadConfiguration(Workspace& ws, const std::string& path);
// The same, then the band of --band N when given in place of the file's;
// false with a reason on stderr.
bool LoadConfigurationForBand(Workspace& ws, const CliArgs& args);
// Saves the working data as `path` with its channel file.
bool SaveConfigurationAs(Workspace& ws, const std::string& path);
int Fail(const std::string& reason);

// Command groups, each in its own file.
void AddConfigCommands(std::vector<CliCommand>& commands);
void AddLinkCommands(std::vector<CliCommand>& commands);
void AddFactoryCommands(std::vector<CliCommand>& commands);
void AddPrintCommands(std::vector<CliCommand>& commands);
void AddDiffCommands(std::vector<CliCommand>& commands);
void AddCsvCommands(std::vector<CliCommand>& commands);

}  // namespace tevra
