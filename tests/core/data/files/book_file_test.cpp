/*
 * Checks the communication book file: export writes the book as one 1792-byte record, and import
 * reads it back byte for byte, embedded NULs and non-ASCII names included. Each failed call asks
 * the prompt once. Import problems show the localized file-error message with an Ok button and
 * leave the book untouched. Export problems put the path and the system error in the text and
 * leave any old file as it was.
 */
#include "core/data/files/book_file.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/app/messages.h"
#include "core/io/safe_write.h"
#include "core/scripted_prompt.h"
#include "core/temp_dir.h"

namespace tevra {
namespace {

using testing::ScriptedPrompt;
using testing::TempDir;

BookTable SampleBook() {
    BookTable book;
    for (std::size_t n = 0; n < book.size(); ++n) {
        book[n].Number = static_cast<int16_t>(127 - n);  // as stored, not as the index
        // Each call id and the even names carry a NUL, so the round trip must keep bytes past a
        // terminator.
        book[n].CallId.Set(std::to_string(n * 3) + std::string(1, '\0'));
        book[n].Name.Set(n % 2 ? "ODD" : std::string("E\0V", 3));
    }
    book[5].Name.Set("\xC4\xE3\xBA\xC3");  // a legacy code page name stays byte for byte
    return book;
}

TEST(BookFile, ExportThenImportRestoresEveryByte) {
    TempDir dir;
    ScriptedPrompt prompt;
    const BookTable book = SampleBook();
    ASSERT_TRUE(ExportBookFile(dir / "a.cb", book, prompt, 1));
    EXPECT_EQ(std::filesystem::file_size(dir / "a.cb"), 1792u);
    BookTable back;
    ASSERT_TRUE(ImportBookFile(dir / "a.cb", back, prompt, 1));
    // Equality of the tables and of their packed bytes both hold, so no field is lost or reshaped
    // on the way.
    EXPECT_EQ(back, book);
    EXPECT_EQ(PackBook(back), PackBook(book));
    // A successful export and import ask the user nothing.
    EXPECT_TRUE(prompt.asked.empty());
}

TEST(BookFile, ExportReplacesOnlyTheFirstRecord) {
    TempDir dir;
    // The existing file is longer than one record; the write replaces its first 1792 bytes and
    // keeps the 208-byte tail and the length.
    dir.Write("long.cb", std::string(2000, 'x'));
    ASSERT_TRUE(WriteBookFile(dir / "long.cb", SampleBook()));
    const std::string bytes = dir.Read("long.cb");
    ASSERT_EQ(bytes.size(), 2000u);
    EXPECT_EQ(bytes.substr(1792), std::string(208, 'x'));
}

// A file that cannot be imported: with create false it is left missing, otherwise it is written
// with the given content.
struct BadFile {
    const char* name;
    std::string content;
    bool create;
};

class BookFileImportFailure : public ::testing::TestWithParam<BadFile> {};

TEST_P(BookFileImportFailure, KeepsTheBookAndReportsTheFileError) {
    TempDir dir;
    if (GetParam().create) dir.Write("bad.cb", GetParam().content);
    BookTable book = SampleBook();
    const BookTable before = book;
    // Both languages are tried, each with a fresh prompt, and the book must be unchanged after
    // each attempt.
    for (int language : {1, 2}) {
        ScriptedPrompt prompt;
        EXPECT_FALSE(ImportBookFile(dir / "bad.cb", book, prompt, language));
        EXPECT_EQ(book, before);
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].text, MessageText(Msg::FileError, language));
        EXPECT_EQ(prompt.asked[0].buttons, Buttons::Ok);
    }
}

// A missing file, an empty one and one a byte short of the 1792-byte record.
INSTANTIATE_TEST_SUITE_P(Cases, BookFileImportFailure,
                         ::testing::Values(BadFile{"missing", "", false},
                                           BadFile{"empty", "", true},
                                           BadFile{"short", std::string(1791, '1'), true}),
                         testing::CaseNames());

TEST(BookFile, ImportOfAFolderOrExportIntoAMissingFolderFails) {
    TempDir dir;
    ScriptedPrompt prompt;
    BookTable book = SampleBook();
    EXPECT_FALSE(ImportBookFile(dir.Path(), book, prompt, 1));
    EXPECT_FALSE(ExportBookFile(dir / "no/such/folder.cb", book, prompt, 1));
    EXPECT_EQ(prompt.asked.size(), 2u);
    // The export failure text names the full path that could not be written.
    EXPECT_NE(prompt.asked[1].text.find((dir / "no/such/folder.cb").string()), std::string::npos);
    EXPECT_EQ(book, SampleBook());
}

TEST(BookFile, AFailedExportKeepsTheOldFile) {
    TempDir dir;
    ScriptedPrompt prompt;
    dir.Write("old.cb", std::string(3000, 'o'));
    // The predicate fails every write, which is reported as a full device.
    ScopedWriteFault fault([](const std::filesystem::path&) { return true; });
    EXPECT_FALSE(ExportBookFile(dir / "old.cb", SampleBook(), prompt, 1));
    EXPECT_EQ(dir.Read("old.cb"), std::string(3000, 'o'));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].text.find("old.cb: No space left on device"), std::string::npos);
}

}  // namespace
}  // namespace tevra
