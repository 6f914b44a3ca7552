/*
 * Runs tevra-cli: RunCli answers help and version itself, otherwise finds the command named by the
 * first word in the table CliCommands builds once, parses the remaining words against that
 * command's declared options and calls its run function. The rest are helpers the commands share:
 * building the start-up workspace, loading a configuration or a 16384-byte image into a Workspace,
 * and writing output files. Errors are printed to standard error with a "tevra-cli: " prefix, and
 * the helpers return kExitUsage or kExitFailed so that a command can return their result directly
 * as its exit status.
 */
#include "cli_commands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli_prompt.h"
#include "core/app/settings_files.h"
#include "core/data/files/config_file.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/files/record_io.h"
#include "core/data/passes.h"
#include "core/data/sections/band.h"
#include "core/data/sections/emg.h"
#include "core/data/startup.h"
#include "core/io/safe_write.h"
#include "platform/program_folder.h"
#include "tevra_version.h"

namespace tevra {
namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: tevra-cli COMMAND [ARGUMENTS] [OPTIONS]\n"
           "       tevra-cli help COMMAND | --help | --version\n"
           "commands:\n";
    // Each command's usage comes from the table, so a command added there is listed here with no
    // other change.
    for (const auto& command : CliCommands()) out << "  tevra-cli " << command.usage << "\n";
    out << "Options take their value as --name VALUE or --name=VALUE. Exit status: 0 success,\n"
           "1 the operation failed, 2 a usage error or an unreadable input (diff: 1 means\n"
           "the files differ).\n";
}

int ReportUsageError(const std::string& usage, const std::string& reason) {
    std::cerr << "tevra-cli: " << reason << "\nusage: tevra-cli " << usage << "\n";
    return kExitUsage;
}

// The first command with a matching name wins; nullptr is turned into UnknownCommand by the
// callers.
const CliCommand* FindCommand(const std::string& name) {
    for (const auto& command : CliCommands())
        if (name == command.name) return &command;
    return nullptr;
}

int UnknownCommand(const std::string& word) {
    std::cerr << "tevra-cli: unknown command \"" << word << "\"\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}

// words[0] is the help word itself; "help" alone prints the full usage, "help NAME" prints NAME's
// usage, and anything more, or an unknown name, reports the last word: "help diff extra" says
// unknown command "extra".
int Help(const std::vector<std::string>& words) {
    if (words.size() == 1) {
        PrintUsage(std::cout);
        return 0;
    }
    const auto* command = FindCommand(words[1]);
    if (!command || words.size() > 2) return UnknownCommand(words.back());
    std::cout << "usage: tevra-cli " << command->usage << "\n";
    return 0;
}

}  // namespace

// Built on first use and kept for the process; the order of the Add calls is the order of the
// usage listing and of the search.
const std::vector<CliCommand>& CliCommands() {
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> all;
        AddConfigCommands(all);
        AddDiffCommands(all);
        AddLinkCommands(all);
        AddFleetCommands(all);
        AddPortCommands(all);
        AddFactoryCommands(all);
        AddPrintCommands(all);
        AddCsvCommands(all);
        return all;
    }();
    return commands;
}

int RunCli(const std::vector<std::string>& words) {
    if (words.empty()) {
        std::cerr << "tevra-cli: no command given\n";
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    const auto& verb = words[0];
    // These words are answered before the table is searched, so no command can take them over.
    if (verb == "--help" || verb == "-h" || verb == "help") return Help(words);
    if (verb == "--version") {
        std::cout << "tevra-cli " << kTevraVersion << "\n";
        return 0;
    }
    const auto* command = FindCommand(verb);
    if (!command) return UnknownCommand(verb);
    auto parsed =
        CliArgs::Parse({words.begin() + 1, words.end()}, command->valuedOptions, command->flags);
    if (const auto* reason = std::get_if<std::string>(&parsed))
        return ReportUsageError(command->usage, *reason);
    auto& args = std::get<CliArgs>(parsed);
    // Kept in the arguments so that a command's later UsageError calls can print this verb's
    // usage.
    args.usage = command->usage;
    // --help or -h after a verb prints its usage and succeeds without running it, whatever else
    // was given.
    if (args.Flag("help")) {
        std::cout << "usage: tevra-cli " << command->usage << "\n";
        return 0;
    }
    return command->run(args);
}

Workspace StartupWorkspace() {
    Workspace ws;
    ws.paths = LocateProgramPaths();
    std::ostringstream quiet;
    LoadMySetup(ws.paths, ws.state, quiet);
    // Set after the setup is loaded, so the factory marker decides the mode.
    ws.state.FactoryMode =
        ReadFactoryMarker(ws.paths.FactoryMarker(), FactoryMarkerSetting(ws.paths));
    NewConfiguration(ws);
    SetEMGDefaults(ws.emg);
    return ws;
}

// The file is checked against kImageSize before it is opened, and then exactly that many bytes are
// read straight into ws.image.bytes.
bool LoadImageBytes(Workspace& ws, const std::string& path) {
    if (auto refusal = InputRefusal(path, {kImageSize, true})) {
        Fail(path + ": not a 16384-byte image: " + *refusal);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(ws.image.bytes.data()), kImageSize);
    // A file that is shorter when read than when it was checked still fails here.
    if (in.gcount() == static_cast<std::streamsize>(kImageSize)) return true;
    Fail(path + ": not a 16384-byte image");
    return false;
}

bool LoadConfiguration(Workspace& ws, const std::string& path) {
    // First, so that a pair whose first rename was cut short is there to be read.
    if (auto said = FinishInterruptedSave(ws, path); !said.empty())
        std::cerr << "tevra-cli: warning: " << said << "\n";
    // The size check comes after the interrupted save is finished, so it applies to the file as
    // completed.
    if (auto refusal = InputRefusal(path, {kRadioDataPackedSize, true})) {
        std::cerr << "tevra-cli: " << path << ": not a configuration file: " << *refusal << "\n";
        return false;
    }
    // OpenConfiguration's questions are answered by CliPrompt, which is given a stream that is
    // never printed here.
    std::ostringstream messages;
    CliPrompt prompt(messages);
    if (!OpenConfiguration(ws, path, prompt)) {
        std::cerr << "tevra-cli: " << path << ": cannot read the configuration file\n";
        return false;
    }
    // A count mismatch is only a warning; the load still succeeds.
    if (auto expected = ws.files.ChannelsExpected)
        std::cerr << "tevra-cli: warning: " << ChannelFileName(path)
                  << ": the configuration expects " << *expected
                  << " channels, the channel file holds " << ws.working.radio.ChannelCount << "\n";
    return true;
}

bool LoadImage(Workspace& ws, const std::string& path) {
    if (!LoadImageBytes(ws, path)) return false;
    ParseCommData(ws);
    return true;
}

// Needs at least one positional word. With --band=7x the configuration is already loaded into ws
// when the usage error is printed and false returned.
bool LoadConfigurationForBand(Workspace& ws, const CliArgs& args) {
    if (!LoadConfiguration(ws, args.positional[0])) return false;
    if (!args.Value("band")) return true;
    auto band = args.Number("band");
    if (!band) {
        UsageError(args, "--band needs a band code number");
        return false;
    }
    SetBandCode(ws.state, *band);
    return true;
}

int SaveConfigurationAs(Workspace& ws, const std::string& path) {
    // Set before writing so WriteConfiguration writes to path; ws keeps the new name even if the
    // write fails.
    ws.files.DataFileName = path;
    auto failure = WriteConfiguration(ws);
    return failure ? WriteFailed(*failure) : 0;
}

int Fail(const std::string& reason) {
    std::cerr << "tevra-cli: " << reason << "\n";
    return kExitFailed;
}

int UsageError(const CliArgs& args, const std::string& reason) {
    return ReportUsageError(args.usage, reason);
}

int WriteFailed(const WriteFailure& failure) {
    return Fail("cannot write " + failure.file.string() + ": " + failure.reason);
}

// newMode is applied to the replacement before it is written; the result is 0, or kExitFailed
// after the failure has been printed.
int WriteOutput(const std::string& path, std::span<const uint8_t> bytes, unsigned newMode) {
    auto file = Replacement(path, bytes);
    file.newMode = newMode;
    auto failure = WriteFile(file);
    return failure ? WriteFailed(*failure) : 0;
}

}  // namespace tevra
