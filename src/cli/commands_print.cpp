// print: the printed report as a PDF file, without a window.
#include <QString>

#include "cli_commands.h"
#include "core/app/language.h"
#include "core/report/print_report.h"
#include "print/report_painter.h"

namespace tevra {
namespace {

// The option names are shared by parsing and registration, so the two cannot drift apart.
constexpr const char* kSectionsOption = "sections";
constexpr const char* kLanguageOption = "language";
// Used when --sections is absent, so every section is printed; it also names the valid choices in
// the error message.
constexpr const char* kAllSections = "channels,pa-pb,vfo,options,dtmf,2tone,5tone,book,emg,alert";

bool SetLanguage(ProcessState& state, const std::string& name) {
    // "english" maps to 1 and "chinese" to 2; any other name maps to 0 and is refused with the
    // state left untouched.
    const int index = name == "english" ? 1 : name == "chinese" ? 2 : 0;
    if (index == 0) return false;
    state.LanguageIndex = static_cast<int16_t>(index);
    // The index and its language file are set together, so the two never disagree.
    state.LanguageFile = LanguageFileFor(index);
    return true;
}

int RunPrint(const CliArgs& args) {
    if (args.positional.size() != 2) return UsageError(args, "print needs CONF.dat OUT.pdf");
    const auto selection = ParsePrintSections(args.Value(kSectionsOption).value_or(kAllSections));
    if (!selection)
        return UsageError(args, std::string("--sections takes a list of ") + kAllSections);
    // A list that parses but selects nothing is refused separately from one that does not parse.
    if (!AnySelected(*selection)) return UsageError(args, "nothing is chosen to print");
    auto ws = StartupWorkspace();
    if (auto language = args.Value(kLanguageOption); language && !SetLanguage(ws.state, *language))
        return UsageError(args, "--language takes english or chinese");
    if (!LoadConfiguration(ws, args.positional[0])) return kExitUsage;
    const auto report = BuildPrintReport(ws, *selection, PrintedAtNow());
    // The failure is seeded with the output file and a default reason before its address is handed
    // to WriteReportPdf, and it is reported if the write returns false.
    WriteFailure failure{args.positional[1], "nothing to print"};
    if (!WriteReportPdf(report, QString::fromStdString(args.positional[1]), &failure))
        return Fail("cannot write " + failure.file.string() + ": " + failure.reason);
    return 0;
}

}  // namespace

void AddPrintCommands(std::vector<CliCommand>& commands) {
    commands.push_back({"print",
                        "print CONF.dat OUT.pdf [--sections channels,pa-pb,vfo,options,dtmf,2tone,"
                        "5tone,book,emg,alert] [--language english|chinese]",
                        "Write the printed report as PDF.",
                        {kSectionsOption, kLanguageOption},
                        {},
                        RunPrint});
}

}  // namespace tevra
