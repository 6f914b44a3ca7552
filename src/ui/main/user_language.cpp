/*
 * Reads and writes the user's language index in QSettings under one key. It applies that index to
 * the workspace's process state together with the matching language file.
 */
#include "ui/main/user_language.h"

#include <QSettings>
#include <cstdlib>

#include "core/app/language.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

constexpr const char* kLanguageKey = "Settings/Language";

}  // namespace

void UseUserLanguage(Workspace& ws, QSettings& settings) {
    bool valid = false;
    int index = settings.value(kLanguageKey).toInt(&valid);
    // Only 1 and 2 are accepted. A missing, non-numeric or other stored value falls back to the
    // index found from the environment.
    if (!valid || (index != 1 && index != 2))
        index = SystemLanguageIndex([](const char* name) { return std::getenv(name); });
    ws.state.LanguageIndex = static_cast<int16_t>(index);
    // The language file is derived from the same index, so the texts load from the file that
    // matches it.
    ws.state.LanguageFile = LanguageFileFor(index);
}

void RememberUserLanguage(const Workspace& ws, QSettings& settings) {
    settings.setValue(kLanguageKey, static_cast<int>(ws.state.LanguageIndex));
}

}  // namespace tevra
