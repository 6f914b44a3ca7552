#pragma once
// The program's own bilingual message table and the dialog-button captions.
#include <string>

#include "core/io/safe_write.h"

namespace tevra {

enum class Msg {
    TitleRead,
    TitleWrite,
    Completion,
    AskRead,
    AskWrite,
    ModelWrong,
    RadioKilled,
    RadioStunned,
    BandWrong,
    ClearAll,
    FileError,
    Overwrite,
    SaveModified,
    DataFile,
    ClearFrequencies,
    Warning,
};

// languageIndex 1 = English, 2 = Chinese; anything else reads as English.
std::string MessageText(Msg key, int languageIndex);

// MsgFileError, then on a line of its own the file and the system's reason.
std::string FileErrorText(const WriteFailure& failure, int languageIndex);

enum class CommonButton { Close, Help };
std::string CommonButtonCaption(CommonButton button, int languageIndex);

}  // namespace tevra
