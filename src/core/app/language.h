#pragma once
// Language texts: OTHER, MSG and OPTION sections of the active language file.
#include <functional>
#include <string>
#include <string_view>

#include "core/app/process_state.h"
#include "core/app/program_paths.h"

namespace tevra {

// Empty when the file, the section or the key is missing. Keys are texts:
// most are numbers but some hold letters (MSG/900C).
std::string LanguageText(const ProgramPaths& paths, const ProcessState& state,
                         std::string_view section, std::string_view key);
std::string LanguageText(const ProgramPaths& paths, const ProcessState& state,
                         std::string_view section, int key);
// An OTHER text, or its fallback from text::other::kFallbacks when the
// language file lacks it; empty when neither has it.
std::string OtherTextOrFallback(const ProgramPaths& paths, const ProcessState& state, int key);

// `text` with its first `mark` ("%1") replaced by `value`.
std::string Substituted(std::string text, std::string_view mark, const std::string& value);

// The language file name for a language index (1 English, 2 Chinese).
std::string LanguageFileFor(int languageIndex);

// The language index of the system's messages, for a user who has not chosen
// one: 2 when the locale that names them (LC_ALL, else LC_MESSAGES, else
// LANG, the first that is set and not empty) is Chinese ("zh..."), else 1.
// `environment` gives a variable's value, or null when it is not set.
int SystemLanguageIndex(const std::function<const char*(const char*)>& environment);

}  // namespace tevra
