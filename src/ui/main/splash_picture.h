#pragma once
// The start-up picture, drawn. The build writes it as StartE.jpg and
// StartC.jpg beside the program; the splash draws it itself when they are
// missing.
#include <QImage>

namespace tevra {

QImage DrawSplashPicture(bool chinese);

}  // namespace tevra
