#pragma once
// The help viewer: the program's manual, an HTML file beside the program.
#include <QDialog>

class QTextBrowser;

namespace tevra {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the file at its first topic and raises the window.
    void ShowFile(const QString& path);
    QString Html() const;

private:
    QTextBrowser* browser_;
};

}  // namespace tevra
