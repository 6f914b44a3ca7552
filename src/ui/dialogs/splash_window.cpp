/*
 * Shows the start-up picture in a frameless window centred on the primary screen and hands over to
 * the main window once. The single-shot timer and a mouse click both lead to ShowMainAfterSplash,
 * which closes the splash and then runs showMain_.
 */
#include "ui/dialogs/splash_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "ui/main/splash_picture.h"

namespace tevra {

SplashWindow::SplashWindow(const QString& picture, std::function<void()> showMain)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      picture_(picture),
      showMain_(std::move(showMain)) {
    setObjectName("frmSplash");
    if (picture_.isNull()) picture_ = QPixmap::fromImage(DrawSplashPicture(false));
    setFixedSize(picture_.size());
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &SplashWindow::ShowMainAfterSplash);
    timer_->start(kShowMs);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    ShowMainAfterSplash();
}

void SplashWindow::ShowMainAfterSplash() {
    // The timer and a click can both arrive; done_ lets only the first run showMain_, and stopping
    // the timer drops a pending timeout.
    if (done_) return;
    done_ = true;
    timer_->stop();
    close();
    if (showMain_) showMain_();
}

}  // namespace tevra
