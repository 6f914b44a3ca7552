// diff: two configurations as the change detection sees them, the first one
// as what was saved and the second as what is being edited.
#include <iostream>
#include <vector>

#include "cli_commands.h"
#include "core/data/files/change_detection.h"

namespace tevra {
namespace {

// As diff(1): 0 equal, 1 different, 2 trouble.
constexpr int kDifferent = 1;
constexpr int kTrouble = kExitUsage;

void PrintDifference(const Difference& d, std::ostream& out) {
    out << ChangeStepName(d.step) << ": " << d.field << ": " << d.snapshot << " -> " << d.working
        << "\n";
}

int RunDiff(const CliArgs& args) {
    if (args.positional.size() != 2) return UsageError(args, "diff needs A.dat B.dat");
    auto saved = StartupWorkspace();
    if (!LoadConfiguration(saved, args.positional[0])) return kTrouble;
    auto edited = StartupWorkspace();
    if (!LoadConfiguration(edited, args.positional[1])) return kTrouble;
    edited.snapshot = saved.snapshot;
    std::vector<Difference> found;
    if (args.Flag("all"))
        found = AllDifferences(edited);
    else if (auto first = FirstDifference(edited))
        found.push_back(*first);
    if (found.empty()) {
        std::cout << "no differences\n";
        return 0;
    }
    for (const auto& d : found) PrintDifference(d, std::cout);
    return kDifferent;
}

}  // namespace

void AddDiffCommands(std::vector<CliCommand>& commands) {
    commands.push_back({"diff",
                        "diff A.dat B.dat [--all]",
                        "Print the first difference of B from A (every one with --all); exit 0 "
                        "when they are equal, 1 when they differ.",
                        {},
                        {"all"},
                        RunDiff});
}

}  // namespace tevra
