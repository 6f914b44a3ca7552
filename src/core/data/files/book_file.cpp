#include "data/files/book_file.h"

#include "app/messages.h"
#include "data/files/record_io.h"

namespace tevra {
namespace {

bool Reported(bool ok, Prompt& prompt, int languageIndex) {
    if (!ok) prompt.Tell(MessageText(Msg::FileError, languageIndex));
    return ok;
}

}  // namespace

bool ReadBookFile(const std::filesystem::path& file, BookTable& book) {
    const auto bytes = ReadBytesAt(file, 0, kBookPackedSize);
    return bytes && UnpackBook(*bytes, book);
}

bool WriteBookFile(const std::filesystem::path& file, const BookTable& book) {
    return WriteBytesAt(file, 0, PackBook(book));
}

bool ImportBookFile(const std::filesystem::path& file, BookTable& book, Prompt& prompt,
                    int languageIndex) {
    return Reported(ReadBookFile(file, book), prompt, languageIndex);
}

bool ExportBookFile(const std::filesystem::path& file, const BookTable& book, Prompt& prompt,
                    int languageIndex) {
    return Reported(WriteBookFile(file, book), prompt, languageIndex);
}

}  // namespace tevra
