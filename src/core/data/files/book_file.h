#pragma once
// The communication book file (".cb"): one record of the 128 packed entries.
#include <filesystem>

#include "core/app/prompt.h"
#include "core/data/sections/book.h"

namespace tevra {

// False, `book` untouched, when the file cannot be opened or is shorter than
// one record.
bool ReadBookFile(const std::filesystem::path& file, BookTable& book);
// Replaces the file's first record; the rest of a longer file stays.
bool WriteBookFile(const std::filesystem::path& file, const BookTable& book);

// The same, reporting a failure with the file-error message.
bool ImportBookFile(const std::filesystem::path& file, BookTable& book, Prompt& prompt,
                    int languageIndex);
bool ExportBookFile(const std::filesystem::path& file, const BookTable& book, Prompt& prompt,
                    int languageIndex);

}  // namespace tevra
