// Language and settings files of any content: the texts the program asks
// for and the start-up settings read from them.
#include <sstream>

#include "core/app/language.h"
#include "core/app/messages.h"
#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "fuzz_support.h"

// The same bytes serve as both the language file and the setup file, so a single input reaches the
// text lookups and the start-up settings reader alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tevra;
    std::span<const uint8_t> bytes(data, size);
    auto paths = ProgramPaths::At(fuzz::Scratch());
    fuzz::WriteScratch("language/english.ini", bytes);
    fuzz::WriteScratch("language/mysetup.ini", bytes);
    // A fresh state for each input, so nothing read from an earlier input carries over into these
    // lookups.
    ProcessState state;
    for (int key :
         {text::other::kFontName, text::other::kOk, text::other::kMenuRead,
          text::other::kPortCannotOpen, text::other::kWriteFailed, text::other::kDialoutGroupHint})
        (void)LanguageText(paths, state, "OTHER", key);
    (void)LanguageText(paths, state, "MSG", text::msg::kIdTooShort);
    (void)MessageText(Msg::AskRead, state.LanguageIndex);
    // Warnings are collected in memory and never looked at; only the reading itself is exercised.
    std::ostringstream warnings;
    LoadMySetup(paths, state, warnings);
    (void)VerifyAfterWriteSetting(paths);
    (void)FactoryMarkerSetting(paths);
    return 0;
}
