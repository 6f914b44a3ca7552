// The windows for the accessibility walk: the main window, then every dialog
// in turn, each announced on stdout as "window<TAB>title" and kept open until
// the walker writes a line back. The event loop keeps running meanwhile, so
// the window answers the walker's questions over the accessibility bus.
// `atspi_host LANGUAGE` with 1 English, 2 Chinese.
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

#include "core/app/language.h"
#include "test_folders.h"
#include "ui/every_window.h"

namespace {

// False once the walker has gone away.
bool WaitForWalker() {
    QEventLoop loop;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    bool open = true;
    QObject::connect(&input, &QSocketNotifier::activated, &loop, [&] {
        char c = 0;
        ssize_t got = 0;
        while ((got = ::read(STDIN_FILENO, &c, 1)) == 1 && c != '\n') {
        }
        open = got == 1;
        loop.quit();
    });
    loop.exec();
    return open;
}

}  // namespace

int main(int argc, char** argv) {
    ExportTestFolders();
    QApplication app(argc, argv);
    const int language = argc > 1 ? std::atoi(argv[1]) : 1;
    tevra::testing::UiRig rig({.features = {1, 1, 1}, .factory = true});
    rig.ws.state.LanguageIndex = language;
    rig.ws.state.LanguageFile = tevra::LanguageFileFor(language);
    bool walker = true;
    const QStringList faults = tevra::testing::CheckEveryWindow(rig, [&walker](QWidget* window) {
        if (walker) {
            std::printf("window\t%s\n", window->windowTitle().toUtf8().constData());
            std::fflush(stdout);
            walker = WaitForWalker();
        }
        return QStringList();
    });
    for (const auto& fault : faults) std::fprintf(stderr, "%s\n", fault.toUtf8().constData());
    std::printf("done\n");
    return faults.isEmpty() && walker ? 0 : 1;
}
