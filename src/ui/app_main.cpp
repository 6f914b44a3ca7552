#include <QApplication>
#include <QFileInfo>
#include <clocale>
#include <iostream>
#include <memory>

#include "app/startup.h"
#include "platform/program_folder.h"
#include "ui/dialogs/frm_com_set.h"
#include "ui/dialogs/frm_splash.h"
#include "ui/main/frm_main.h"
#include "ui/main/qt_prompt.h"
#include "ui/main/qt_texts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt took the user's locale for the C library too; numbers the program
    // prints or parses use "." whatever the locale says.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName("tevra");
    QCoreApplication::setApplicationName("tevra");
    QCoreApplication::setApplicationVersion(TEVRA_VERSION);

    tevra::Workspace ws;
    ws.paths = tevra::LocateProgramPaths();
    tevra::RunStartup(ws, tevra::SystemPortLister(ws.paths)(), std::cerr);
    tevra::QtPrompt prompt(ws.state);

    std::unique_ptr<tevra::frmMain> window;
    const char* picture = ws.state.LanguageIndex == 2 ? "StartC.jpg" : "StartE.jpg";
    auto* splash = new tevra::FrmSplash(tevra::ToQ(ws.paths.InProgramFolder(picture).string()), [&] {
        window = std::make_unique<tevra::frmMain>(ws, prompt);
        prompt.SetParent(window.get());
        window->show();
    });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();
    return app.exec();
}
