// export-csv and import-csv: the channel table in the community CSV layout.
#include <iostream>

#include "cli_commands.h"
#include "core/interchange/channel_csv_reader.h"
#include "core/interchange/channel_csv_writer.h"
#include "visible_output.h"

namespace tevra {
namespace {

int RunExportCsv(const CliArgs& args) {
    if (args.positional.size() != 2) return UsageError(args, "export-csv needs CONF.dat OUT.csv");
    auto ws = StartupWorkspace();
    if (!LoadConfiguration(ws, args.positional[0])) return kExitUsage;
    const auto& out = args.positional[1];
    // "-" sends the CSV to standard output through RawOut, byte for byte; a failed flush is the
    // only write error reported there.
    if (out == "-") {
        // The file's own bytes: line ends and names as the radio keeps them.
        auto& out = RawOut();
        out << WriteChannelCsv(ws.working, ws.state);
        return out.flush() ? 0 : Fail("cannot write to standard output");
    }
    // A failed file write gives "cannot write FILE: REASON" and exit 1.
    auto failure = WriteChannelCsvFile(out, ws.working, ws.state);
    return failure ? WriteFailed(*failure) : 0;
}

int RunImportCsv(const CliArgs& args) {
    if (args.positional.size() != 3)
        return UsageError(args, "import-csv needs CONF.dat IN.csv OUT.dat");
    auto ws = StartupWorkspace();
    if (!LoadConfiguration(ws, args.positional[0])) return kExitUsage;
    const auto& in = args.positional[1];
    // --replace is passed to the reader, so the rows it returns already reflect the cleared
    // channels.
    auto import = ReadChannelCsvFile(in, ws.working, ws.state, args.Flag("replace"));
    // A CSV that cannot be read is an input error: Fail prints the note, but its exit 1 is
    // replaced by kExitUsage.
    if (import.error) {
        Fail(in + ": " + CsvNoteEnglishText(*import.error));
        return kExitUsage;
    }
    ApplyChannelCsv(import, ws.working);
    // The reports follow only a successful save; when OUT cannot be written, the status returns
    // first and they are not printed.
    if (int status = SaveConfigurationAs(ws, args.positional[2]); status != 0) return status;
    for (const auto& report : import.reports) std::cerr << CsvReportLine(report) << "\n";
    std::cerr << CsvImportSummary(import) << "\n";
    // Any report (an adjusted, refused or replaced row) makes the import unclean; --strict then
    // exits 1 even though OUT was written.
    bool clean = import.reports.empty();
    return args.Flag("strict") && !clean ? kExitFailed : 0;
}

}  // namespace

void AddCsvCommands(std::vector<CliCommand>& commands) {
    commands.push_back({"export-csv",
                        "export-csv CONF.dat OUT.csv   (OUT \"-\": standard output)",
                        "Write the memory channels in the CSV layout radio users share.",
                        {},
                        {},
                        RunExportCsv});
    commands.push_back({"import-csv",
                        "import-csv CONF.dat IN.csv OUT.dat [--replace] [--strict]",
                        "Put the rows of a CSV channel list into CONF and write OUT, reporting "
                        "each adjusted, refused or replaced row. --replace clears the memory "
                        "channels first; --strict exits 1 when a row was adjusted or refused.",
                        {},
                        {"replace", "strict"},
                        RunImportCsv});
}

}  // namespace tevra
