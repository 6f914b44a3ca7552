// tevra-cli's command line: help and version on stdout, usage errors on
// stderr with exit 2, and both --name=value and --name value.
#include "cli/cli_args.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "case_names.h"
#include "core/data/files/config_file.h"
#include "core/temp_dir.h"
#include "e2e/cli_run.h"
#include "tevra_version.h"

namespace tevra::testing {
namespace {

// True when part occurs anywhere in text.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Case {
    // Each "OUT" is replaced by the path of out.dat in the test's folder before running.
    QStringList args;  // "OUT" stands for a file in the test folder
    int exitCode;
    const char* out;  // expected in stdout; stdout must be empty when null
    const char* err;  // expected in stderr; stderr must be empty when null
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.args.isEmpty() ? "no arguments" : c.args.join(' ').toStdString());
}

class CliArgsTable : public ::testing::TestWithParam<Case> {
protected:
    TempDir dir;
};

TEST_P(CliArgsTable, ExitCodeAndStreams) {
    QStringList args;
    for (const auto& arg : GetParam().args)
        args << (arg == "OUT" ? QString::fromStdString((dir / "out.dat").string()) : arg);
    const auto run = Cli(args);
    const auto& expected = GetParam();
    // The stderr text is printed on failure to explain an unexpected exit code.
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    if (expected.out)
        EXPECT_TRUE(Has(run.out, expected.out)) << run.out;
    else
        EXPECT_EQ(run.out, "");
    if (expected.err)
        EXPECT_TRUE(Has(run.err, expected.err)) << run.err;
    else
        EXPECT_EQ(run.err, "");
}

// Help in any form exits 0 and writes only to stdout, while each usage error exits 2 and writes
// only to stderr. One error case appears twice so that both the message and the usage line after
// it are checked.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliArgsTable,
    ::testing::Values(
        Case{{"--help"}, 0, "tevra-cli new OUT.dat [--init] [--band N]", nullptr},
        Case{{"-h"}, 0, "usage: tevra-cli COMMAND", nullptr},
        Case{{"help"}, 0, "tevra-cli print CONF.dat OUT.pdf", nullptr},
        Case{{"help", "new"}, 0, "usage: tevra-cli new OUT.dat [--init] [--band N]\n", nullptr},
        Case{{"new", "--help"}, 0, "usage: tevra-cli new OUT.dat", nullptr},
        Case{{"read", "-h"}, 0, "--password-file", nullptr},
        Case{{}, 2, nullptr, "usage: tevra-cli COMMAND"},
        Case{{"frobnicate"}, 2, nullptr, "unknown command \"frobnicate\""},
        Case{{"help", "frobnicate"}, 2, nullptr, "unknown command \"frobnicate\""},
        Case{{"new", "OUT", "--bogus"}, 2, nullptr, "Unknown option 'bogus'"},
        Case{{"new", "OUT", "--bogus"}, 2, nullptr, "\nusage: tevra-cli new OUT.dat"},
        Case{{"new", "OUT", "--band"}, 2, nullptr, "Missing value after '--band'"},
        Case{{"new", "OUT", "--init=1"}, 2, nullptr, "Unexpected value after '--init'"},
        Case{{"new", "OUT", "--band=9"}, 2, nullptr, "band code of the band list"},
        Case{{"new", "OUT", "--band", "x"}, 2, nullptr, "band code of the band list"},
        Case{{"new"}, 2, nullptr, "new needs OUT.dat"},
        Case{{"new", "OUT", "extra.dat"}, 2, nullptr, "new needs OUT.dat"},
        Case{{"ports", "extra"}, 2, nullptr, "usage: tevra-cli ports"},
        Case{{"show", "OUT"}, 2, nullptr, "not a configuration file: no such file"},
        Case{{"read", "OUT"}, 2, nullptr, "--port COMn or a device path is needed"},
        Case{{"read", "OUT", "--port", "/dev/null", "--password-file", "OUT"},
             2,
             nullptr,
             "cannot read the password file"}),
    CaseNames());

TEST(CliArgs, VersionIsTheProjectVersion) {
    const auto run = Cli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string("tevra-cli ") + kTevraVersion + "\n");
    EXPECT_EQ(run.err, "");
}

TEST(CliArgs, ValueAfterEqualsOrAsTheNextWordAndOptionsAnywhere) {
    TempDir dir;
    const QStringList forms[] = {{"new", "OUT", "--band=3"},
                                 {"new", "OUT", "--band", "3"},
                                 {"new", "--band=3", "OUT"},
                                 {"new", "--band", "3", "OUT"}};
    for (const auto& form : forms) {
        const auto out = dir / "out.dat";
        // Each form must create the file anew, so the file from the previous form is removed
        // first.
        std::filesystem::remove(out);
        QStringList args = form;
        args.replace(args.indexOf("OUT"), QString::fromStdString(out.string()));
        const auto run = Cli(args);
        ASSERT_EQ(run.exitCode, 0) << form.join(" ").toStdString() << ": " << run.err;
        RadioData radio;
        ASSERT_TRUE(ReadConfigurationFile(out, radio));
        // The band given on the command line is stored as the model code.
        EXPECT_EQ(radio.ModelCode, 3) << form.join(" ").toStdString();
    }
}

TEST(CliArgs, ARepeatedOptionKeepsEveryValueInOrder) {
    // A value after the option name, given as a separate word or after "=", is taken as the
    // option's value, and any other word is positional.
    const auto parsed =
        CliArgs::Parse({"--port", "A", "x", "--port=B", "--port", "C"}, {"port"}, {});
    ASSERT_TRUE(std::holds_alternative<CliArgs>(parsed));
    const auto& args = std::get<CliArgs>(parsed);
    EXPECT_EQ(args.Values("port"), (std::vector<std::string>{"A", "B", "C"}));
    // Value gives the last value given.
    EXPECT_EQ(args.Value("port"), "C");
    EXPECT_TRUE(args.Values("band").empty());
    EXPECT_EQ(args.positional, (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace tevra::testing
