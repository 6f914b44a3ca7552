// export-epm: the factory production export, as the export dialog writes it.
#include <iostream>
#include <sstream>

#include "cli_commands.h"
#include "cli_prompt.h"
#include "core/factory/export_epm.h"

namespace tevra {
namespace {

// Channels are always exported, as in the dialog, where their box stays ticked.
int RunExportEpm(const CliArgs& args) {
    if (args.positional.size() != 2) return UsageError(args, "export-epm needs CONF.dat OUT.EPM");
    std::string unknown;
    // Without --sections only channels are chosen; an unknown name is written into `unknown` and
    // named in the usage error.
    auto sections = ParseExportSections(args.Value("sections").value_or("channels"), unknown);
    if (!sections) return UsageError(args, "unknown section \"" + unknown + "\"");
    auto ws = StartupWorkspace();
    if (!LoadConfiguration(ws, args.positional[0])) return kExitUsage;
    // Prompt text goes into `shown`, not to stderr, and each question gets CliPrompt's defaults:
    // OK or Yes, and Cancel for retry.
    std::ostringstream shown;
    CliPrompt prompt(shown);
    ExportMarking marking(ws, prompt);
    // The channels bit is ORed in whatever --sections says.
    auto outcome = ExportEpm(marking, *sections | ExportMarks::Bit(ExportSection::Channels),
                             args.positional[1]);
    // Only a failed write exits 1; a build failure is a warning with exit 0 because the file was
    // written.
    if (!outcome.written) return Fail("cannot write " + outcome.writeFailure);
    if (outcome.buildFailure) std::cerr << "tevra-cli: warning: " << *outcome.buildFailure << "\n";
    return 0;
}

}  // namespace

void AddFactoryCommands(std::vector<CliCommand>& commands) {
    commands.push_back({"export-epm",
                        "export-epm CONF.dat OUT.EPM [--sections "
                        "channels,options,dtmf,2tone,5tone,alert,book,scan]",
                        "Write the factory production file of the chosen sections.",
                        {"sections"},
                        {},
                        RunExportEpm});
}

}  // namespace tevra
