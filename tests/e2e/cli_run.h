#pragma once
// Runs the built tevra-cli as a script would and keeps what it printed.
#include <QProcess>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tevra::testing {

struct CliResult {
    int exitCode = -1;  // -1: did not finish in time (and was stopped)
    std::string out;
    std::string err;
};

// The program folder the tests were built against.
inline std::string AppDir() {
    const char* dir = std::getenv("TEVRA_APP_DIR");
    return dir ? dir : ".";
}

// The outcome of a started tevra-cli. A hung command is stopped so that one
// test cannot hold up the suite.
inline CliResult Finished(QProcess& cli, int timeoutMs = 60000) {
    CliResult run;
    if (!cli.waitForStarted(5000) || !cli.waitForFinished(timeoutMs)) {
        cli.kill();
        cli.waitForFinished(5000);
        return run;
    }
    run.exitCode = cli.exitCode();
    run.out = cli.readAllStandardOutput().toStdString();
    run.err = cli.readAllStandardError().toStdString();
    return run;
}

inline CliResult Cli(const QStringList& args, int timeoutMs = 60000) {
    QProcess cli;
    cli.start(QString::fromStdString(AppDir() + "/tevra-cli"), args);
    return Finished(cli, timeoutMs);
}

inline QString Q(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

}  // namespace tevra::testing
