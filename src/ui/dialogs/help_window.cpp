/*
 * Shows an HTML file in a resizable dialog whose text browser opens links outside the program.
 * ShowFile loads the file if it exists, or otherwise a short notice naming the path, and then
 * brings the window to the front. The window title follows the loaded document's title each time
 * the source changes.
 */
#include "ui/dialogs/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tevra {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("HelpWindow");
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("txtHelp");
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(760, 600);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });
}

void HelpWindow::ShowFile(const QString& path) {
    if (QFileInfo::exists(path)) {
        browser_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
        setWindowTitle(browser_->documentTitle());
    } else {
        // The path is HTML-escaped so that characters such as < in it show as text instead of
        // being read as markup.
        browser_->setHtml(QString("<p>Help file not found: %1</p>").arg(path.toHtmlEscaped()));
        setWindowTitle(QFileInfo(path).fileName());
    }
    show();
    raise();
    activateWindow();
}

QString HelpWindow::Html() const {
    return browser_->toHtml();
}

}  // namespace tevra
