#pragma once
// The start-up picture, shown until its timer runs out or it is clicked.
#include <QWidget>
#include <functional>

class QTimer;

namespace tevra {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 2000;
    // `picture` may be missing: the splash then draws its own panel.
    SplashWindow(const QString& picture, std::function<void()> showMain);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShowMainAfterSplash();

    QPixmap picture_;
    std::function<void()> showMain_;
    QTimer* timer_;
    bool done_ = false;
};

}  // namespace tevra
