// The start-up picture: it opens the main window once, after its time or on
// a click, whichever comes first.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "ui/dialogs/splash_window.h"

namespace tevra::testing {
namespace {

TEST(Splash, OpensTheMainWindowOnceAfterItsTime) {
    int shown = 0;
    auto* splash = new SplashWindow("/no/such/StartE.jpg", [&] { ++shown; });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    EXPECT_FALSE(splash->size().isEmpty());  // no picture: a panel of its own
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 5 * SplashWindow::kShowMs));
    QTest::qWait(100);
    EXPECT_EQ(shown, 1);
}

TEST(Splash, AClickOpensTheMainWindowAtOnceAndTheTimerNoMore) {
    int shown = 0;
    SplashWindow splash("/no/such/StartE.jpg", [&] { ++shown; });
    splash.show();
    QTest::mouseClick(&splash, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(splash.isVisible());
    QTest::qWait(SplashWindow::kShowMs + 300);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace tevra::testing
