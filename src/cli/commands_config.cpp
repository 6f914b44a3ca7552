// new, build, parse and show: the configuration and its image, offline.
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli_commands.h"
#include "cli_prompt.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/files/initial_files.h"
#include "core/data/passes.h"
#include "core/data/sections/band.h"
#include "show.h"
#include "show_decoded.h"

namespace tevra {
namespace {

// A code the model dialog's band list offers, or nothing.
std::optional<int> ListedBand(const CliArgs& args) {
    // A code passes only if the round trip through the band list's index gives the same code back,
    // so codes the list does not offer are refused; a missing or unreadable number also gives
    // nothing.
    auto band = args.Number("band");
    if (!band || BandCodeOfListIndex(BandListIndexOfCode(*band)) != *band) return std::nullopt;
    return band;
}

// The new command's defaults with the initial file of the current band, as
// the program's new command (which clears SkipInitFile) makes them. The
// reason when there is no initial file or it is refused.
std::optional<std::string> NewFromInitialFile(Workspace& ws) {
    // The error_code form keeps exists from throwing; an error while checking counts as the file
    // being absent.
    std::error_code ec;
    // Either the current band's initial file or the fallback initial file must exist before
    // NewConfiguration runs.
    if (!std::filesystem::exists(InitialConfigurationPath(ws), ec) &&
        !std::filesystem::exists(FallbackInitialPath(ws.paths), ec))
        return "no initial configuration in " + ws.paths.InitFolder().string();
    // Prompt text is captured rather than shown: any message NewConfiguration raises is taken as a
    // refusal, printed to stderr and reported against the fallback path.
    std::ostringstream messages;
    CliPrompt prompt(messages);
    ws.state.SkipInitFile = false;
    NewConfiguration(ws, prompt);
    if (messages.str().empty()) return std::nullopt;
    std::cerr << messages.str();
    return FallbackInitialPath(ws.paths).string() + ": not an initial file";
}

int RunNew(const CliArgs& args) {
    if (args.positional.size() != 1) return UsageError(args, "new needs OUT.dat");
    auto ws = StartupWorkspace();
    // Presence is tested with Value, so --band with a value outside the list is a usage error
    // rather than ignored.
    const bool band = args.Value("band").has_value();
    if (band) {
        auto code = ListedBand(args);
        if (!code)
            return UsageError(
                args, "--band needs a band code of the band list (0-7, 16-23, 32-39, 48-55)");
        SetBandCode(ws.state, *code);
    }
    // --init loads the initial file; --band alone rebuilds the defaults for the chosen band; with
    // neither, the start-up workspace is saved as it stands.
    if (args.Flag("init")) {
        if (auto reason = NewFromInitialFile(ws)) return Fail(*reason);
    } else if (band) {
        NewConfiguration(ws);
    }
    return SaveConfigurationAs(ws, args.positional[0]);
}

int RunBuild(const CliArgs& args) {
    if (args.positional.size() != 2) return UsageError(args, "build needs CONF.dat IMAGE.img");
    auto ws = StartupWorkspace();
    if (!LoadConfigurationForBand(ws, args)) return kExitUsage;
    // ws.image goes through FillCommData before BuildCommData; a failure text from BuildCommData
    // exits 1 with no output written.
    FillCommData(ws.image);
    if (auto failure = BuildCommData(ws)) return Fail(*failure);
    // The image bytes replace the output file; WriteOutput gives 0, or 1 with the reason.
    return WriteOutput(args.positional[1], ws.image.bytes);
}

int RunParse(const CliArgs& args) {
    if (args.positional.size() != 2) return UsageError(args, "parse needs IMAGE.img OUT.dat");
    auto ws = StartupWorkspace();
    // LoadImage refuses anything that is not a 16384-byte image, with its reason already on
    // stderr.
    if (!LoadImage(ws, args.positional[0])) return kExitUsage;
    return SaveConfigurationAs(ws, args.positional[1]);
}

int RunShow(const CliArgs& args) {
    if (args.positional.size() != 1) return UsageError(args, "show needs CONF.dat");
    auto ws = StartupWorkspace();
    if (!LoadConfiguration(ws, args.positional[0])) return kExitUsage;
    // --raw only has effect together with --json; given alone, it leaves the text form.
    if (args.Flag("json") && args.Flag("raw"))
        PrintConfigurationJson(ws, std::cout);
    else if (args.Flag("json"))
        PrintDecodedJson(ws, std::cout);
    else
        PrintConfiguration(ws, std::cout);
    return 0;
}

}  // namespace

// Each entry's two option sets are the only options the command accepts, and the same entries feed
// the completion script and the man page.
void AddConfigCommands(std::vector<CliCommand>& commands) {
    commands.push_back({"new",
                        "new OUT.dat [--init] [--band N]",
                        "Write the start-up defaults. --band takes a band code of the band list "
                        "(0-7, 16-23, 32-39, 48-55); --init loads the initial configuration of "
                        "that band.",
                        {"band"},
                        {"init"},
                        RunNew});
    commands.push_back({"build",
                        "build CONF.dat IMAGE.img [--band N]",
                        "Make the 16384-byte radio image of a configuration.",
                        {"band"},
                        {},
                        RunBuild});
    commands.push_back({"parse",
                        "parse IMAGE.img OUT.dat",
                        "Make a configuration from a radio image.",
                        {},
                        {},
                        RunParse});
    commands.push_back({"show",
                        "show CONF.dat [--json [--raw]]",
                        "Print a configuration; --json as decoded values, --json --raw as the "
                        "record fields are stored.",
                        {},
                        {"json", "raw"},
                        RunShow});
}

}  // namespace tevra
