// The man pages and the bash completion the build makes: every command and
// option of tevra-cli's table, every option and fault of the simulator, and
// the project's version.
#include "cli/cli_docs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "cli/cli_commands.h"
#include "e2e/cli_run.h"
#include "sim/radio_simulator.h"
#include "tevra_version.h"

namespace tevra::testing {
namespace {

// Reads a generated file from the packaging output folder whole, in binary mode. A file that
// cannot be opened yields an empty string and a non-fatal failure naming it, so the callers'
// emptiness checks fail too.
std::string Made(const std::string& name) {
    std::ifstream in(std::string(TEVRA_TEST_PACKAGING_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(in) << name;
    return text.str();
}

// Plain substring test; an empty part always counts as held.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CliDocs, EveryCommandAndOptionIsInTheManPageAndTheCompletion) {
    const auto page = Made("man/tevra-cli.1");
    const auto completion = Made("tevra-cli.bash-completion");
    ASSERT_FALSE(page.empty());
    ASSERT_FALSE(completion.empty());
    // No text beginning "@TEVRA" may remain anywhere in the generated page.
    EXPECT_FALSE(Holds(page, "@TEVRA"));
    // For each command of the CLI table, the man page needs a tagged paragraph with the
    // roff-escaped name in bold. The completion needs a case branch for it, indented eight spaces
    // and closed by ")" and a newline.
    for (const auto& command : CliCommands()) {
        SCOPED_TRACE(command.name);
        const std::string name = command.name;
        EXPECT_TRUE(Holds(page, ".TP\n\\fB" + RoffText(name) + "\\fR")) << page;
        const auto branch = completion.find("        " + name + ")\n");
        ASSERT_NE(branch, std::string::npos) << completion;
        // The branch text runs from its case label to the first ";;" after it, so options are
        // looked for only inside this command's branch. If no ";;" follows, find gives npos and
        // substr takes the rest of the script.
        const auto options = completion.substr(branch, completion.find(";;", branch) - branch);
        // Valued options and flags are checked alike. In the branch each must be followed by a
        // space or the closing quote, so "--password" is not satisfied by "--password-file" alone.
        for (const auto* set : {&command.valuedOptions, &command.flags}) {
            for (const auto& option : *set) {
                EXPECT_TRUE(Holds(page, RoffText("--" + option))) << option;
                EXPECT_TRUE(Holds(options, "--" + option + " ") ||
                            Holds(options, "--" + option + "\""))
                    << option << " in " << options;
            }
        }
    }
    // File arguments by their extension: import-csv offers configurations and CSV files.
    EXPECT_TRUE(Holds(completion,
                      "        import-csv)\n            options=\"--replace --strict\"\n"
                      "            files=\"dat|csv\" ;;\n"))
        << completion;
    // The top-level command list must exist and name both CSV commands between spaces.
    EXPECT_TRUE(Holds(completion, "local commands=\"") && Holds(completion, " export-csv ") &&
                Holds(completion, " import-csv "));
}

// The completion as bash runs it, with the two helpers of the
// bash-completion package stood in for: what it offers after `words`.
std::string Offered(const QStringList& words) {
    // The script path is passed to bash as $0 and sourced by the stub code.
    const auto script = QString::fromStdString(std::string(TEVRA_TEST_PACKAGING_DIR) +
                                               "/tevra-cli.bash-completion");
    // The stub _init_completion fills words, cword, cur and prev from COMP_WORDS and COMP_CWORD.
    // The stub _filedir reports "files:" plus its pattern instead of listing files, so file
    // completion becomes a comparable string. COMP_CWORD is $# - 1, so the last word given is the
    // one being completed.
    const QString stubs =
        "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD;"
        " cur=${words[cword]}; prev=${words[cword-1]}; }\n"
        "_filedir() { COMPREPLY=(\"files:$1\"); }\n"
        "source \"$0\" || exit 1\n"
        "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _tevra_cli\n"
        "echo \"${COMPREPLY[*]}\"";
    QProcess bash;
    // With bash -c, the argument after the command string becomes $0 and the words become $1
    // onward, which fill COMP_WORDS.
    bash.start("bash", QStringList{"-c", stubs, script} + words);
    // A bash that hangs gives a marker string, so the comparison fails instead of blocking the
    // suite.
    if (!bash.waitForFinished(10000)) return "(bash did not finish)";
    // Standard error is appended after the trimmed offer, so any bash error shows up in the
    // mismatch message.
    return bash.readAllStandardOutput().trimmed().toStdString() +
           bash.readAllStandardError().toStdString();
}

TEST(CliDocs, CompletionOffersCommandsOptionsValuesAndFiles) {
    struct Case {
        QStringList words;
        const char* offered;
    };
    // The last word of each case is the one completed. For example "imp" completes to the command,
    // a first argument of import-csv offers the pattern @(dat|csv), a value after --language lists
    // the two languages, and "ports" with an empty word offers nothing.
    const Case cases[] = {
        {{"tevra-cli", "imp"}, "import-csv"},
        {{"tevra-cli", "import-csv", "--"}, "--replace --strict --help"},
        {{"tevra-cli", "import-csv", "a"}, "files:@(dat|csv)"},
        {{"tevra-cli", "export-csv", "x.dat", ""}, "files:@(dat|csv)"},
        {{"tevra-cli", "write", "--"},
         "--band --password --password-file --port --force --preview --retry --verify --yes "
         "--help"},
        {{"tevra-cli", "print", "--language", ""}, "english chinese"},
        {{"tevra-cli", "read", "--image", ""}, "files:"},
        {{"tevra-cli", "fleet", "--values", ""}, "files:csv"},
        {{"tevra-cli", "fleet", "x.dat", "--report", ""}, "files:csv"},
        {{"tevra-cli", "help", "exp"}, "export-epm export-csv"},
        {{"tevra-cli", "ports", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Offered(c.words), c.offered) << c.words.join(' ').toStdString();
}

TEST(CliDocs, ManPagesCarryTheVersion) {
    for (const char* name : {"man/tevra.1", "man/tevra-cli.1", "man/tevra-radiosim.1"}) {
        const auto page = Made(name);
        // Each page must carry the quoted project name and version, taken from the version header
        // the build generates.
        EXPECT_TRUE(Holds(page, "\"tevra " + std::string(kTevraVersion) + "\"")) << name;
        EXPECT_FALSE(Holds(page, "@TEVRA")) << name;
        // Each page's .gz companion must be readable and must hold the two signature bytes checked
        // here.
        EXPECT_TRUE(Holds(Made(std::string(name) + ".gz"), "\x1f\x8b")) << name;
    }
}

// The simulator's page against its own usage text and fault names.
TEST(CliDocs, SimulatorManPageListsEveryOptionAndFault) {
    const auto page = Made("man/tevra-radiosim.1");
    QProcess sim;
    // The simulator is run from the program folder given by TEVRA_APP_DIR, or the current folder
    // when that is unset.
    sim.start(QString::fromStdString(AppDir() + "/tevra-radiosim"), {"--help"});
    ASSERT_TRUE(sim.waitForFinished(10000));
    const auto usage = sim.readAllStandardOutput().toStdString();
    ASSERT_TRUE(Holds(usage, "--link")) << usage;
    // Each token starting "--" in the usage text, up to a space, "]" or newline, must appear
    // roff-escaped in the page. The search resumes at the token's end. A token that ends the text
    // gives npos, and the loop stops there.
    for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at)) {
        const auto end = usage.find_first_of(" ]\n", at);
        const auto option = usage.substr(at, end - at);
        EXPECT_TRUE(Holds(page, RoffText(option))) << option;
        at = end;
    }
    using sim::FaultKind;
    // Walks every FaultKind from 0 through Swap, which relies on the values being contiguous with
    // Swap last. Each fault name must appear as a whole word, between word boundaries, in both the
    // page and the usage text.
    for (int k = 0; k <= static_cast<int>(FaultKind::Swap); ++k) {
        const std::string fault(sim::FaultName(static_cast<FaultKind>(k)));
        const std::regex word("\\b" + fault + "\\b");
        EXPECT_TRUE(std::regex_search(page, word)) << fault;
        EXPECT_TRUE(std::regex_search(usage, word)) << fault;
    }
}

}  // namespace
}  // namespace tevra::testing
