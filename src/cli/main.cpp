#include <QCoreApplication>
#include <iostream>

#include "cli_commands.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
