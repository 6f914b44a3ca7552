#include <QApplication>
#include <iostream>

#include "app/startup.h"
#include "platform/program_folder.h"
#include "ui/main/placeholder_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("tevra");
    QCoreApplication::setApplicationName("tevra");
    tevra::Workspace ws;
    ws.paths = tevra::LocateProgramPaths();
    tevra::RunStartup(ws, {}, std::cerr);
    tevra::PlaceholderWindow window;
    window.show();
    int rc = app.exec();
    tevra::SaveStateOnExit(ws);
    return rc;
}
