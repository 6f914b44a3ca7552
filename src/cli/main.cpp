#include <QGuiApplication>
#include <clocale>
#include <iostream>
#include <memory>

#include "cli_commands.h"

namespace {

// Printing lays out text, which needs a GUI application; it draws on no
// screen, so it runs on the offscreen platform unless one is set. Every
// other command runs without a display.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    if (argc >= 2 && argv[1] == std::string("print")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    auto app = MakeApplication(argc, argv);
    // Qt hands the user's locale to the C library; printed and parsed
    // numbers keep their "." whatever it says.
    std::setlocale(LC_NUMERIC, "C");
    const auto& commands = tevra::CliCommands();
    if (argc >= 2) {
        for (const auto& command : commands) {
            if (argv[1] != std::string(command.name)) continue;
            return command.run(tevra::CliArgs::Parse(argc, argv, 2, command.valuedOptions));
        }
    }
    std::cerr << "usage:\n";
    for (const auto& command : commands) std::cerr << "  tevra-cli " << command.usage << "\n";
    return 2;
}
