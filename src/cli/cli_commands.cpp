#include "cli_commands.h"

#include <iostream>
#include <sstream>

#include "app/settings_files.h"
#include "app/startup.h"
#include "cli_prompt.h"
#include "data/files/configuration_commands.h"
#include "data/sections/band.h"
#include "data/sections/emg.h"
#include "platform/program_folder.h"

namespace tevra {

const std::vector<CliCommand>& CliCommands() {
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> all;
        AddConfigCommands(all);
        AddDiffCommands(all);
        AddLinkCommands(all);
        AddFactoryCommands(all);
        AddPrintCommands(all);
        AddCsvCommands(all);
        return all;
    }();
    return commands;
}

Workspace StartupWorkspace() {
    Workspace ws;
    ws.paths = LocateProgramPaths();
    std::ostringstream quiet;
    LoadMySetup(ws.paths, ws.state, quiet);
    ws.state.FactoryMode =
        ReadFactoryMarker(ws.paths.FactoryMarker(), FactoryMarkerSetting(ws.paths));
    NewConfiguration(ws);
    SetEMGDefaults(ws.emg);
    return ws;
}

bool LoadConfiguration(Workspace& ws, const std::string& path) {
    std::ostringstream messages;
    CliPrompt prompt(messages);
    if (OpenConfiguration(ws, path, prompt)) return true;
    std::cerr << "tevra-cli: " << path << ": cannot read the configuration file\n";
    return false;
}

bool LoadConfigurationForBand(Workspace& ws, const CliArgs& args) {
    if (!LoadConfiguration(ws, args.positional[0])) return false;
    if (!args.Value("band")) return true;
    auto band = args.Number("band");
    if (!band) {
        Fail("--band needs a band code number");
        return false;
    }
    SetBandCode(ws.state, *band);
    return true;
}

bool SaveConfigurationAs(Workspace& ws, const std::string& path) {
    ws.files.DataFileName = path;
    std::ostringstream messages;
    CliPrompt prompt(messages);
    return SaveConfiguration(ws, prompt);
}

int Fail(const std::string& reason) {
    std::cerr << "tevra-cli: " << reason << "\n";
    return 1;
}

}  // namespace tevra
