#include "cli_commands.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/settings_files.h"
#include "app/startup.h"
#include "cli_prompt.h"
#include "data/files/config_file.h"
#include "data/files/configuration_commands.h"
#include "data/files/safe_write.h"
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

std::optional<std::string> InputRefusal(const std::string& path, std::uintmax_t size) {
    std::error_code ec;
    // Looked at before opening: opening a FIFO would wait for a writer.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return "no such file";
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    const auto actual = std::filesystem::file_size(path, ec);
    if (ec) return ec.message();
    if (actual != size) return std::to_string(actual) + " bytes, not " + std::to_string(size);
    return std::nullopt;
}

bool LoadConfiguration(Workspace& ws, const std::string& path) {
    if (auto refusal = InputRefusal(path, kRadioDataPackedSize)) {
        std::cerr << "tevra-cli: " << path << ": not a configuration file: " << *refusal << "\n";
        return false;
    }
    std::ostringstream messages;
    CliPrompt prompt(messages);
    if (!OpenConfiguration(ws, path, prompt)) {
        std::cerr << "tevra-cli: " << path << ": cannot read the configuration file\n";
        return false;
    }
    if (auto expected = ws.files.ChannelsExpected)
        std::cerr << "tevra-cli: warning: " << ChannelFileName(path)
                  << ": the configuration expects " << *expected
                  << " channels, the channel file holds " << ws.working.radio.ChannelCount << "\n";
    return true;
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

int WriteOutput(const std::string& path, std::span<const uint8_t> bytes) {
    auto failure = WriteFile(Replacement(path, bytes));
    return failure ? Fail("cannot write " + failure->file.string() + ": " + failure->reason) : 0;
}

}  // namespace tevra
