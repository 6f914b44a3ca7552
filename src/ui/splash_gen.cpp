// Build tool: writes the start-up pictures StartE.jpg and StartC.jpg.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "ui/main/splash_picture.h"

// Draws the English and the Chinese start-up picture and writes each as a JPEG to the path given
// for it. It exits 0 on success, 1 when a file cannot be written and 2 on wrong arguments.
int main(int argc, char** argv) {
    // Without a platform chosen, the offscreen one is used, so the tool runs with no display; a
    // platform set in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // The check comes after the application is made, which removes Qt's own options from argc and
    // argv first.
    if (argc != 3) {
        std::fprintf(stderr, "usage: tevra-splashgen StartE.jpg StartC.jpg\n");
        return 2;
    }
    // The first path gets the English picture and the second the Chinese, both at JPEG quality 92.
    // The && skips the second when the first fails.
    bool ok = tevra::DrawSplashPicture(false).save(QString::fromLocal8Bit(argv[1]), "JPG", 92) &&
              tevra::DrawSplashPicture(true).save(QString::fromLocal8Bit(argv[2]), "JPG", 92);
    if (!ok) std::fprintf(stderr, "tevra-splashgen: cannot write the pictures\n");
    return ok ? 0 : 1;
}
