/*
 * Reads and writes the communication book file through the packed book form. A read takes the
 * first kBookPackedSize bytes and unpacks them, and a write lays the packed book over the file
 * from offset 0. The Import and Export variants tell the prompt when the step fails.
 */
#include "core/data/files/book_file.h"

#include "core/app/messages.h"
#include "core/data/files/record_io.h"
#include "core/io/safe_write.h"

namespace tevra {
namespace {

// Passes ok through unchanged and shows the generic file-error message only when it is false.
bool Reported(bool ok, Prompt& prompt, int languageIndex) {
    if (!ok) prompt.Tell(MessageText(Msg::FileError, languageIndex));
    return ok;
}

FileWrite BookFileWrite(const std::filesystem::path& file, const BookTable& book) {
    return Overlay(file, 0, PackBook(book));
}

}  // namespace

bool ReadBookFile(const std::filesystem::path& file, BookTable& book) {
    const auto bytes = ReadBytesAt(file, 0, kBookPackedSize);
    return bytes && UnpackBook(*bytes, book);
}

bool WriteBookFile(const std::filesystem::path& file, const BookTable& book) {
    return !WriteFile(BookFileWrite(file, book));
}

bool ImportBookFile(const std::filesystem::path& file, BookTable& book, Prompt& prompt,
                    int languageIndex) {
    return Reported(ReadBookFile(file, book), prompt, languageIndex);
}

bool ExportBookFile(const std::filesystem::path& file, const BookTable& book, Prompt& prompt,
                    int languageIndex) {
    // The failure WriteFile gives is turned into its own text instead of the generic file-error
    // message.
    auto failure = WriteFile(BookFileWrite(file, book));
    if (failure) prompt.Tell(FileErrorText(*failure, languageIndex));
    return !failure;
}

}  // namespace tevra
