#pragma once
// The language a user chose, kept in the per-user settings store beside the
// window geometry, so that the next start speaks it; until a user chooses,
// the program speaks the system's language.
class QSettings;

namespace tevra {

struct Workspace;

// Sets the language of `ws` to the one kept in `settings`, or to the
// system's when none (or no valid one) is kept.
void UseUserLanguage(Workspace& ws, QSettings& settings);
// Keeps the language of `ws` in `settings` as this user's choice.
void RememberUserLanguage(const Workspace& ws, QSettings& settings);

}  // namespace tevra
