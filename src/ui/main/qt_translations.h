#pragma once
// Qt's own words (standard buttons, file and print dialogs) in the chosen
// language, from the translations Qt ships beside itself.

namespace tevra {

// Installs Qt's translations for the language index (2 Chinese; any other
// needs none) in place of those of an earlier choice. False when the
// language's files are not installed: Qt's dialogs then stay English.
bool UseQtTranslations(int languageIndex);

}  // namespace tevra
