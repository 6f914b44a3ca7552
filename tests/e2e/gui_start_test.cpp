// The window program started where there is no display: it says so and
// fails as a command does, instead of aborting inside Qt.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "case_names.h"
#include "cli_run.h"

namespace tevra::testing {
namespace {

struct StartCase {
    const char* what;
    QStringList args;
    std::vector<std::pair<QString, QString>> environment;  // besides an empty one
    int status;
    const char* says;  // on stdout for 0, else on stderr
};

class GuiStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(GuiStart, WithoutADisplay) {
    const auto& c = GetParam();
    QProcessEnvironment environment;
    for (const auto& [name, value] : c.environment) environment.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString(AppDir() + "/tevra"), c.args);
    ASSERT_TRUE(program.waitForStarted(5000)) << c.what;
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(5000);
        FAIL() << c.what << ": still running";
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.what;
    EXPECT_EQ(program.exitCode(), c.status) << c.what;
    const QString out =
        c.status == 0 ? program.readAllStandardOutput() : program.readAllStandardError();
    EXPECT_TRUE(out.contains(c.says)) << c.what << ": " << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiStart,
    ::testing::Values(
        StartCase{"no arguments", {}, {}, 1, "no display found"},
        StartCase{"an unknown option", {"--bogus"}, {}, 1, "no display found"},
        StartCase{"a file to open", {"radio.dat"}, {}, 1, "no display found"},
        // A display named but not there is found only by Qt itself.
        StartCase{"an unreachable display", {}, {{"DISPLAY", ":987"}}, 1, "no display found"},
        StartCase{"--help", {"--help"}, {}, 0, "Usage:"},
        StartCase{"--version", {"--version"}, {}, 0, "tevra "}),
    CaseNames());

}  // namespace
}  // namespace tevra::testing
