/*
 * Drives the Save, Save As, Open, New, Initialise and Exit commands against a temporary folder.
 * The tests check which questions each command asks, in what order, and what stays saved or
 * modified after each answer. ScriptedPrompt takes its answers in turn from the answers list and
 * records each question. The fixture's dialog callbacks count the open dialogs shown and record
 * the name preset in the save dialog. They return openAnswer or saveAnswer, where an empty
 * optional means the dialog was cancelled. Tests that start from a saved file call SavedAndChanged
 * to get exactly one unsaved change.
 */
#include "core/data/files/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "case_names.h"
#include "core/app/messages.h"
#include "core/data/files/change_detection.h"
#include "core/data/files/initial_files.h"
#include "files_fixture.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveChanges = "Save the changes?";
constexpr const char* kSaveBeforeExit = "Save before exiting?";

class FileCommandsTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // A language file holding the texts that the New, Initialise and Exit questions are
        // compared against below.
        dir.Write("language/english.ini", std::string("[MSG]\r\n9001=") + kSaveChanges +
                                              "\r\n[OTHER]\r\n7101=" + kSaveBeforeExit + "\r\n");
        // Counts each open dialog shown and returns openAnswer; when that is empty, the dialog is
        // cancelled.
        dialogs.chooseOpen = [this] {
            ++opens;
            return openAnswer;
        };
        // Records the name preset in the save dialog, then returns saveAnswer.
        dialogs.chooseSave = [this](const std::string& preset) {
            presets.push_back(preset);
            return saveAnswer;
        };
    }
    // A saved configuration with one change since.
    void SavedAndChanged(const std::string& name) {
        ws.files.DataFileName = PathOf(name);
        ASSERT_TRUE(SaveConfiguration(ws, prompt));
        // Flipping one bit gives a change that IsModified detects.
        ws.working.radio.Option.Selector3 ^= 1;
        ASSERT_TRUE(IsModified(ws));
    }
    // The message text in language 1.
    std::string Text(Msg key) const { return MessageText(key, 1); }

    FileDialogs dialogs;
    std::optional<std::string> openAnswer;
    std::optional<std::string> saveAnswer;
    int opens = 0;
    std::vector<std::string> presets;
};

TEST_F(FileCommandsTest, FilterOfTheConfigurationDialog) {
    // Language 1 has a fixed English label; language 2 uses its DataFile message.
    EXPECT_EQ(ConfigurationFileFilter(1), "Data File (*.dat)|*.dat");
    EXPECT_EQ(ConfigurationFileFilter(2), MessageText(Msg::DataFile, 2) + " (*.dat)|*.dat");
}

TEST_F(FileCommandsTest, OverwriteQuestionShowsTheQuotedFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\radio\\a.dat", "\"a.dat\""},
        {"/home/u/radio/b.dat", "\"b.dat\""},
        {"c.dat", "\"c.dat\""},
        {"d:/mixed\\e.dat", "\"e.dat\""},
    };
    // Only the part after the last backslash or slash is quoted, whichever separator the path
    // uses, as the mixed "d:/mixed\e.dat" case shows.
    for (const auto& [path, quoted] : cases) {
        ws.files.DataFileName = path;
        EXPECT_EQ(OverwriteQuestion(ws), quoted + Text(Msg::Overwrite)) << path;
    }
}

TEST_F(FileCommandsTest, SaveAsksBeforeOverwriting) {
    SavedAndChanged("a.dat");
    prompt.asked.clear();
    // A saved file gets only the overwrite question. With no answer scripted the save still goes
    // ahead: the modified flag clears and no save dialog appears.
    EXPECT_TRUE(CommandSave(ws, prompt, dialogs));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "\"a.dat\"" + Text(Msg::Overwrite));
    EXPECT_EQ(prompt.asked[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(prompt.asked[0].icon, Icon::Question);
    EXPECT_FALSE(IsModified(ws));
    EXPECT_TRUE(presets.empty());
}

TEST_F(FileCommandsTest, SaveCancelledWritesNothing) {
    SavedAndChanged("a.dat");
    const auto before = dir.Read("a.dat");
    // Cancel at the overwrite question leaves both the file's bytes and the unsaved change as they
    // were.
    prompt.answers = {Answer::Cancel};
    EXPECT_FALSE(CommandSave(ws, prompt, dialogs));
    EXPECT_EQ(dir.Read("a.dat"), before);
    EXPECT_TRUE(IsModified(ws));
}

TEST_F(FileCommandsTest, SaveOfAnUntitledConfigurationAsksForAName) {
    saveAnswer = PathOf("named.dat");
    // An untitled configuration opens the save dialog with "new.dat" preset. Under the newly
    // chosen name, no overwrite question is asked.
    EXPECT_TRUE(CommandSave(ws, prompt, dialogs));
    EXPECT_EQ(presets, (std::vector<std::string>{"new.dat"}));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(ws.files.DataFileName, PathOf("named.dat"));
    EXPECT_FALSE(ws.files.Untitled);
    EXPECT_EQ(fs::file_size(dir / "named.dat"), 8596u);
}

TEST_F(FileCommandsTest, SaveAsCancelledDoesNothing) {
    ws.working.radio.Option.Selector3 ^= 1;
    // saveAnswer is empty, so the dialog is cancelled and the untitled name and the change both
    // stay.
    EXPECT_FALSE(CommandSaveAs(ws, prompt, dialogs));
    EXPECT_EQ(ws.files.DataFileName, "new.dat");
    EXPECT_TRUE(ws.files.Untitled);
    EXPECT_TRUE(IsModified(ws));
}

TEST_F(FileCommandsTest, SaveAsThatFailsKeepsTheFileName) {
    SavedAndChanged("a.dat");
    fs::create_directory(dir / "folder.dat");
    // A directory chosen as the new name makes the write fail. The dialog was preset to the
    // current full path, and that name is kept.
    saveAnswer = PathOf("folder.dat");
    prompt.asked.clear();
    EXPECT_FALSE(CommandSaveAs(ws, prompt, dialogs));
    EXPECT_EQ(presets, (std::vector<std::string>{PathOf("a.dat")}));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].text.starts_with(Text(Msg::FileError)));
    EXPECT_EQ(ws.files.DataFileName, PathOf("a.dat"));
    EXPECT_TRUE(IsModified(ws));
}

TEST_F(FileCommandsTest, OpenRightAfterStartUpAsksNothing) {
    // Nothing has changed, so no question is asked; the open dialog is shown once and cancelled.
    EXPECT_FALSE(CommandOpen(ws, prompt, dialogs));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(opens, 1);
}

TEST_F(FileCommandsTest, OpenAfterAnEditOfANewConfigurationAsksToSave) {
    ws.working.radio.Option.Selector3 ^= 1;
    // Cancel at the save question stops before the open dialog is shown.
    prompt.answers = {Answer::Cancel};
    EXPECT_FALSE(CommandOpen(ws, prompt, dialogs));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, Text(Msg::SaveModified));
    EXPECT_EQ(prompt.asked[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(prompt.asked[0].icon, Icon::Exclamation);
    EXPECT_EQ(opens, 0);
}

TEST_F(FileCommandsTest, OpenAnsweredNoOpensTheChosenFile) {
    SavedAndChanged("a.dat");
    // A second change is made. Answering No discards both changes, and the file reopened from disk
    // replaces WaitTime.
    ws.working.radio.Scan.WaitTime = 99;
    openAnswer = PathOf("a.dat");
    prompt.asked.clear();
    prompt.answers = {Answer::No};
    EXPECT_TRUE(CommandOpen(ws, prompt, dialogs));
    EXPECT_EQ(opens, 1);
    EXPECT_NE(ws.working.radio.Scan.WaitTime, 99);
    EXPECT_FALSE(IsModified(ws));
}

TEST_F(FileCommandsTest, OpenAnsweredYesSavesFirst) {
    SavedAndChanged("a.dat");
    openAnswer = PathOf("a.dat");
    prompt.asked.clear();
    // Yes leads to the overwrite question, which Ok accepts, before the file is opened.
    prompt.answers = {Answer::Yes, Answer::Ok};
    EXPECT_TRUE(CommandOpen(ws, prompt, dialogs));
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[1].text, "\"a.dat\"" + Text(Msg::Overwrite));
    EXPECT_FALSE(IsModified(ws));
}

// Opening over changes the user asked to save, when they were not saved,
// would lose them.
TEST_F(FileCommandsTest, OpenStopsWhenTheWantedSaveDidNotHappen) {
    ws.working.radio.Option.Selector3 ^= 1;
    prompt.answers = {Answer::Yes};  // untitled: save-as dialog cancelled
    openAnswer = PathOf("other.dat");
    EXPECT_FALSE(CommandOpen(ws, prompt, dialogs));
    // The save dialog was shown once and cancelled, so the open dialog never appears.
    EXPECT_EQ(presets.size(), 1u);
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(IsModified(ws));
}

TEST_F(FileCommandsTest, OpenUnchangedAsksNothingAndCancelledDialogDoesNothing) {
    // Copying working to snapshot leaves no unsaved change.
    CopyWorkingToSnapshot(ws);
    EXPECT_FALSE(CommandOpen(ws, prompt, dialogs));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(opens, 1);
}

TEST_F(FileCommandsTest, NewAsksToSaveThenToClear) {
    SavedAndChanged("a.dat");
    prompt.asked.clear();
    // No at the save question, then Ok at the clear question.
    prompt.answers = {Answer::No, Answer::Ok};
    EXPECT_TRUE(CommandNew(ws, prompt, dialogs));
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[0].text, kSaveChanges);
    EXPECT_EQ(prompt.asked[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(prompt.asked[0].icon, Icon::Exclamation);
    EXPECT_EQ(prompt.asked[1].text, Text(Msg::ClearAll));
    EXPECT_EQ(prompt.asked[1].buttons, Buttons::OkCancel);
    EXPECT_EQ(prompt.asked[1].icon, Icon::Exclamation);
    // After New the untitled name "new.dat" is back and SkipInitFile is false.
    EXPECT_FALSE(ws.state.SkipInitFile);
    EXPECT_TRUE(ws.files.Untitled);
    EXPECT_EQ(ws.files.DataFileName, "new.dat");
}

TEST_F(FileCommandsTest, NewCancelGoesOnToTheClearQuestion) {
    SavedAndChanged("a.dat");
    prompt.asked.clear();
    // Cancel at the save question does not stop New. The second Cancel, at the clear question,
    // does, and the name and the change stay as they were.
    prompt.answers = {Answer::Cancel, Answer::Cancel};
    EXPECT_FALSE(CommandNew(ws, prompt, dialogs));
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_FALSE(ws.files.Untitled);
    EXPECT_TRUE(IsModified(ws));
}

TEST_F(FileCommandsTest, NewYesSavesBeforeClearing) {
    SavedAndChanged("a.dat");
    const auto changed = ws.working.radio.Option.Selector3;
    prompt.asked.clear();
    // Yes, then Ok to overwrite, then Ok to clear. Reopening the file shows the change was saved
    // before the clear.
    prompt.answers = {Answer::Yes, Answer::Ok, Answer::Ok};
    EXPECT_TRUE(CommandNew(ws, prompt, dialogs));
    ASSERT_EQ(prompt.asked.size(), 3u);
    EXPECT_EQ(prompt.asked[1].text, "\"a.dat\"" + Text(Msg::Overwrite));
    Workspace reread;
    ASSERT_TRUE(OpenConfiguration(reread, PathOf("a.dat"), prompt));
    EXPECT_EQ(reread.working.radio.Option.Selector3, changed);
}

TEST_F(FileCommandsTest, InitialiseAsksNoClearQuestionAndKeepsAllChannels) {
    fs::create_directories(dir / "Init");
    SetWorkingChannels({1, 2, 203});
    CopyWorkingToSnapshot(ws);
    // An initial pair for band 4, the fresh workspace's band, holding three channels.
    ASSERT_TRUE(WriteConfigurationFile(dir / "Init" / "KZ-307_4.dat", ws.working.radio));
    ASSERT_TRUE(WriteChannelFile(dir / "Init" / "KZ-307_4.fre", ws.working.channels, 3));
    ws.working.radio.ChannelCount = 1;  // an unsaved change

    prompt.answers = {Answer::No};
    // Only the save question is asked. Initialise then loads all three channels and leaves
    // SilentNew false.
    EXPECT_TRUE(CommandInitialise(ws, prompt, dialogs));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, kSaveChanges);
    EXPECT_EQ(ws.working.radio.ChannelCount, 3);
    EXPECT_FALSE(ws.state.SilentNew);
}

// Without a clear question after it, Cancel must not go on to wipe the data.
TEST_F(FileCommandsTest, InitialiseCancelStops) {
    // Cancel at the save question leaves the working data untouched.
    prompt.answers = {Answer::Cancel};
    ws.working.radio.Scan.WaitTime = 99;
    EXPECT_FALSE(CommandInitialise(ws, prompt, dialogs));
    EXPECT_EQ(ws.working.radio.Scan.WaitTime, 99);
    EXPECT_FALSE(ws.state.SilentNew);
}

// Exit with unsaved changes: Yes saves (and a save that fails or is
// cancelled keeps the program open), No discards, Cancel keeps it open.
TEST_F(FileCommandsTest, ExitAsksToSaveUnsavedChanges) {
    // Each case gives the answers in order, whether the channel file can be written, whether Exit
    // closes, and whether the change ends up saved.
    struct Case {
        std::vector<Answer> answers;
        bool fileWritable;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {{Answer::Yes, Answer::Ok}, true, true, true},
        {{Answer::Yes, Answer::Cancel}, true, false, false},  // overwrite question cancelled
        {{Answer::Yes, Answer::Ok}, false, false, false},     // the save fails
        {{Answer::No}, true, true, false},
        {{Answer::Cancel}, true, false, false},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so every save starts from its own files.
        TempDir other;
        ws.files.DataFileName = (other / "e.dat").string();
        ASSERT_TRUE(SaveConfiguration(ws, prompt));
        ws.working.radio.Option.Selector3 ^= 1;
        if (!c.fileWritable) {
            // Replacing e.fre with a directory makes the save fail.
            fs::remove(other / "e.fre");
            fs::create_directory(other / "e.fre");
        }
        prompt.asked.clear();
        prompt.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(CommandExit(ws, prompt, dialogs), c.closes) << c.answers.size();
        ASSERT_FALSE(prompt.asked.empty());
        EXPECT_EQ(prompt.asked[0].text, kSaveBeforeExit);
        EXPECT_EQ(prompt.asked[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(IsModified(ws), !c.saved);
        // Clears the modified state before the next case.
        ws.snapshot = ws.working;
    }
    prompt.asked.clear();
    EXPECT_TRUE(CommandExit(ws, prompt, dialogs));  // nothing unsaved: no question
    EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
}  // namespace tevra::testing
