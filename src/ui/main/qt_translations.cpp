/*
 * Swaps Qt's own translation catalogues when the language changes. Each call first removes and
 * deletes the translators installed by the previous call, which are kept in a static list. For
 * Chinese it then loads and installs each catalogue from Qt's translations folder.
 */
#include "ui/main/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <vector>

namespace tevra {
namespace {

// The catalogues whose words the program shows: dialogs and buttons, and
// the serial port's error texts.
constexpr const char* kCatalogues[] = {"qtbase", "qtserialport"};

// The list is a function-local static, built on first use. Its QPointer entries turn null if a
// translator is destroyed elsewhere, and such entries are skipped.
std::vector<QPointer<QTranslator>>& Installed() {
    static std::vector<QPointer<QTranslator>> installed;
    return installed;
}

}  // namespace

bool UseQtTranslations(int languageIndex) {
    for (auto& translator : Installed()) {
        if (!translator) continue;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    Installed().clear();
    // Any index but 2 leaves no translators installed and reports success.
    if (languageIndex != 2) return true;
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool all = true;
    for (const char* catalogue : kCatalogues) {
        // The translator is parented to the application object.
        auto* translator = new QTranslator(QCoreApplication::instance());
        // The file sought joins the catalogue name, "_" and the locale, such as qtbase_zh_CN. A
        // catalogue that fails to load is deleted and makes the result false, while the others
        // still install.
        if (!translator->load(chinese, catalogue, "_", folder)) {
            delete translator;
            all = false;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        Installed().push_back(translator);
    }
    return all;
}

}  // namespace tevra
