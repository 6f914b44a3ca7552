#include <QGuiApplication>
#include <clocale>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "tevra_version.h"
#include "visible_output.h"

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
    QCoreApplication::setApplicationName("tevra-cli");
    QCoreApplication::setApplicationVersion(tevra::kTevraVersion);
    // Qt hands the user's locale to the C library; printed and parsed
    // numbers keep their "." whatever it says.
    std::setlocale(LC_NUMERIC, "C");
    tevra::VisibleOutput visible;
    try {
        return tevra::RunCli(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        // A fault no input check foresaw ends with its reason, never with an abort.
        std::cerr << "tevra-cli: " << e.what() << "\n";
        return 1;
    }
}
