#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "core/data/startup.h"
#include "platform/program_folder.h"
#include "tevra_version.h"
#include "ui/dialogs/serial_port_dialog.h"
#include "ui/dialogs/splash_window.h"
#include "ui/main/main_window.h"
#include "ui/main/qt_prompt.h"
#include "ui/main/qt_texts.h"
#include "ui/main/qt_translations.h"
#include "ui/main/toolbar_icons.h"
#include "ui/main/user_language.h"

namespace {

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption version{"version", "Show the version and exit."};

    // Without an application object Qt cannot name the program in the usage.
    std::string Help() const {
        return parser.helpText().replace("<executable_name>", "tevra").toStdString();
    }

    CommandLine() {
        parser.setApplicationDescription(
            "Programming software for the KZ-307 handheld radio (Tevra 2M).");
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument("FILE.dat", "The configuration to open (its .fre beside it).",
                                     "[FILE.dat]");
    }
    // The reason when the words do not fit.
    std::optional<QString> Parse(const QStringList& arguments) {
        if (!parser.parse(arguments)) return parser.errorText();
        if (parser.positionalArguments().size() > 1) return QString("only one file can be opened");
        return std::nullopt;
    }
};

// --help and --version are answered before a window system is needed, so
// they work without a display.
std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
    CommandLine line;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (line.Parse(arguments)) return std::nullopt;
    if (line.parser.isSet(line.help)) {
        std::cout << line.Help();
        return 0;
    }
    if (line.parser.isSet(line.version)) {
        std::cout << "tevra " << tevra::kTevraVersion << "\n";
        return 0;
    }
    return std::nullopt;
}

// Without a window system Qt ends the program from inside QApplication
// (exit 134, "could not connect to display"); a program started without a
// display, by mistake or from a script, says so and fails as a command does.
constexpr int kExitNoDisplay = 1;
constexpr const char* kNoDisplay =
    "tevra: no display found: start it in a desktop session (DISPLAY or WAYLAND_DISPLAY), or "
    "use tevra-cli\n";

bool PlatformNamed(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "-platform" || word == "--platform") return true;
    }
    return false;
}

bool DisplayNamed() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A display that is named but cannot be reached is found only by Qt itself;
// its fatal message becomes ours while the application object is made.
QtMessageHandler qtHandler = nullptr;
void NoDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::_Exit(kExitNoDisplay);
    }
    if (qtHandler)
        qtHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setOrganizationName("tevra");
    QCoreApplication::setApplicationName("tevra");
    QCoreApplication::setApplicationVersion(tevra::kTevraVersion);
    if (auto status = AnswerWithoutWindow(argc, argv)) return *status;
    if (!PlatformNamed(argc, argv) && !DisplayNamed()) {
        std::cerr << kNoDisplay;
        return kExitNoDisplay;
    }
    qtHandler = qInstallMessageHandler(NoDisplayHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    app.setWindowIcon(tevra::MakeProgramIcon());
    // Qt took the user's locale for the C library too; numbers the program
    // prints or parses use "." whatever the locale says.
    std::setlocale(LC_NUMERIC, "C");
    CommandLine line;
    if (auto reason = line.Parse(app.arguments())) {
        std::cerr << "tevra: " << reason->toStdString() << "\n" << line.Help();
        return 2;
    }
    const QStringList files = line.parser.positionalArguments();

    tevra::Workspace ws;
    ws.paths = tevra::LocateProgramPaths();
    tevra::RunStartup(ws, tevra::SystemPortLister(ws.paths)(), std::cerr);
    {
        QSettings user;
        tevra::UseUserLanguage(ws, user);
    }
    tevra::UseQtTranslations(ws.state.LanguageIndex);
    tevra::QtPrompt prompt(ws.state);

    std::unique_ptr<tevra::MainWindow> window;
    const char* picture = ws.state.LanguageIndex == 2 ? "StartC.jpg" : "StartE.jpg";
    auto* splash =
        new tevra::SplashWindow(tevra::ToQ(ws.paths.InProgramFolder(picture).string()), [&] {
            window = std::make_unique<tevra::MainWindow>(ws, prompt);
            prompt.SetParent(window.get());
            window->show();
            if (!files.isEmpty()) window->OpenFile(files.first().toStdString());
        });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();
    return app.exec();
}
