/*
 * Makes a bare main window that carries the program's title and nothing else.
 */
#include "ui/main/placeholder_window.h"

namespace tevra {

PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Tevra 2M");
}

}  // namespace tevra
