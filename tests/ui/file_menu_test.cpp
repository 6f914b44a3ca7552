// The file commands as the main window's menu items and toolbar keys run
// them: their questions, the file dialog, the files and the redrawn list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/channel.h"
#include "core/editors/cell_edit.h"
#include "main_window_rig.h"
#include "ui/main/channel_list.h"

namespace tevra::testing {
namespace {

// Records one call to the file chooser: whether it was for saving and the name it was preset with.
struct Choice {
    bool save;
    QString preset;
};

class FileMenuTest : public ::testing::Test {
protected:
    // Stands in for the file dialog. Every request is logged in choices and answered with chosen,
    // which stays empty unless a test sets it.
    void SetUp() override {
        rig.Main().SetFileChooser([this](bool save, const QString& preset) {
            choices.push_back({save, preset});
            return chosen;
        });
        // Channel 5 beside the start-up VFO.
        UFreData c = NewEmptyChannel(5);
        c.InUse = 1;
        c.RxFre.Set("014510000");
        // Channel 5 goes in slot 1 with the count raised to 2, and the list is redrawn so row 5
        // shows it.
        rig.ws.working.channels[1] = c;
        rig.ws.working.radio.ChannelCount = 2;
        rig.Main().ShowListByData();
    }
    void Run(const char* name) {
        auto* action = rig.Action(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Row 5, column 1 of the list shows channel 5's frequency, "014510000" being displayed as
    // "145.10000".
    QString Channel5() { return rig.Main().channelList()->TextMatrix(5, 1); }
    std::string Text(Msg key) { return MessageText(key, rig.ws.state.LanguageIndex); }
    // Comes from the MSG section of the language files, whereas Text uses the built-in message
    // table.
    std::string SaveChanges() {
        return LanguageText(rig.ws.paths, rig.ws.state, "MSG", text::msg::kSaveChanges);
    }
    QString InDir(const char* name) { return QString::fromStdString((rig.dir / name).string()); }
    // The size is asserted first so a missing prompt fails here rather than indexing past the end.
    void ExpectAsked(std::size_t i, const std::string& text, Buttons buttons, Icon icon) {
        ASSERT_GT(rig.prompt.asked.size(), i);
        EXPECT_EQ(rig.prompt.asked[i].text, text);
        EXPECT_EQ(rig.prompt.asked[i].buttons, buttons);
        EXPECT_EQ(rig.prompt.asked[i].icon, icon);
    }

    UiRig rig;
    std::vector<Choice> choices;
    QString chosen;
};

class NewCommand : public FileMenuTest, public ::testing::WithParamInterface<const char*> {};

// Answering No to the save question never opens the file chooser, and Ok then clears. After the
// redraw the count is 1, row 5 is empty and row 203 still shows "145.00000".
TEST_P(NewCommand, AsksToSaveThenToClearAndRedrawsTheList) {
    ASSERT_EQ(Channel5(), "145.10000");
    rig.prompt.answers = {Answer::No, Answer::Ok};
    Run(GetParam());
    ASSERT_EQ(rig.prompt.asked.size(), 2u);
    ExpectAsked(0, SaveChanges(), Buttons::YesNoCancel, Icon::Exclamation);
    ExpectAsked(1, Text(Msg::ClearAll), Buttons::OkCancel, Icon::Exclamation);
    EXPECT_TRUE(choices.empty());
    EXPECT_FALSE(rig.ws.state.SkipInitFile);
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 1);
    EXPECT_EQ(Channel5(), "");
    EXPECT_EQ(rig.Main().channelList()->TextMatrix(203, 1), "145.00000");
}

INSTANTIATE_TEST_SUITE_P(MenuAndToolbar, NewCommand, ::testing::Values("mnuFileNew", "TNewFile"),
                         CaseNames());

// Untouched, a new configuration has no "*": the one of start-up and the one
// File > New makes from the band's initial configuration. An edit marks it.
TEST(NewConfiguration, IsUnmarkedUntilEdited) {
    UiRig rig;
    // The test needs TEVRA_APP_DIR to point at the application's files, and copies their Init
    // folder in as the band's initial configuration.
    const char* app = std::getenv("TEVRA_APP_DIR");
    ASSERT_NE(app, nullptr);
    std::filesystem::copy(std::filesystem::path(app) / "Init", rig.dir / "Init");
    const auto caption = [&] { return rig.Main().windowTitle().toStdString(); };
    rig.Main().ShowCaption();
    EXPECT_TRUE(caption().ends_with(":new.dat]")) << caption();
    rig.prompt.answers = {Answer::Ok};
    rig.Action("mnuFileNew")->trigger();
    // Only the clear question is asked, because the unedited configuration raises no save
    // question.
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_TRUE(caption().ends_with(":new.dat]")) << caption();
    rig.Main().channelList()->CommitCellText(203, kCellName, "EDIT");
    EXPECT_TRUE(caption().ends_with(":new.dat*]")) << caption();
}

// Cancel at the clear question keeps both channels and the list as drawn.
TEST_F(FileMenuTest, NewCancelledAtTheClearQuestionKeepsTheChannels) {
    rig.prompt.answers = {Answer::No, Answer::Cancel};
    Run("mnuFileNew");
    EXPECT_EQ(rig.prompt.asked.size(), 2u);
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 2);
    EXPECT_EQ(Channel5(), "145.10000");
}

// Initialise asks only the save question, and after No it clears the list and leaves SilentNew
// false.
TEST_F(FileMenuTest, InitialiseAsksNoClearQuestion) {
    rig.prompt.answers = {Answer::No};
    Run("MnuSetInit");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    ExpectAsked(0, SaveChanges(), Buttons::YesNoCancel, Icon::Exclamation);
    EXPECT_FALSE(rig.ws.state.SilentNew);
    EXPECT_EQ(Channel5(), "");
}

// The first save of an untitled configuration asks for a name preset "new.dat" and raises no
// overwrite prompt. It writes 8596 bytes to radio.dat and 2 × 108 bytes to radio.fre.
TEST_F(FileMenuTest, SaveOfAnUntitledConfigurationAsksForANameThenForOverwriting) {
    chosen = InDir("radio.dat");
    Run("TSaveFile");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_TRUE(choices[0].save);
    EXPECT_EQ(choices[0].preset, "new.dat");
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_EQ(std::filesystem::file_size(rig.dir / "radio.dat"), 8596u);
    EXPECT_EQ(std::filesystem::file_size(rig.dir / "radio.fre"), 2u * 108u);
    EXPECT_FALSE(rig.ws.files.Untitled);

    // Once the configuration has a name, Save skips the chooser and asks before overwriting, and
    // Cancel stops it. Save As still asks, preset with the full path.
    rig.prompt.answers = {Answer::Cancel};
    Run("mnuFileSave");
    EXPECT_EQ(choices.size(), 1u);
    ExpectAsked(0, "\"radio.dat\"" + Text(Msg::Overwrite), Buttons::OkCancel, Icon::Question);

    Run("mnuFileSaveAs");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_TRUE(choices[1].save);
    EXPECT_EQ(choices[1].preset, InDir("radio.dat"));
}

// The caption names the file the data were saved to.
TEST_F(FileMenuTest, SavingUnderANewNameShowsItInTheCaption) {
    // Save As changes the caption to the new full path, and a later save of the titled file leaves
    // that name in place.
    chosen = InDir("radio.dat");
    Run("mnuFileSaveAs");
    EXPECT_TRUE(rig.Main().windowTitle().endsWith(":" + InDir("radio.dat") + "]"))
        << rig.Main().windowTitle().toStdString();
    chosen = InDir("other.dat");
    Run("TSaveFile");  // asks before overwriting radio.dat; the name stays
    EXPECT_TRUE(rig.Main().windowTitle().endsWith(":" + InDir("radio.dat") + "]"));
}

TEST_F(FileMenuTest, OpenAsksAboutChangesThenOpensAndRedraws) {
    // The saved file still holds two channels. Dropping the count to 1 in memory lets the open be
    // seen to restore channel 5.
    chosen = InDir("radio.dat");
    Run("mnuFileSaveAs");
    rig.ws.working.radio.ChannelCount = 1;
    rig.Main().ShowListByData();
    ASSERT_EQ(Channel5(), "");

    // Cancel at the modified-data question aborts the open before any chooser call. No skips
    // saving and opens the chosen file.
    rig.prompt.answers = {Answer::Cancel};
    Run("TOpenFile");
    ExpectAsked(0, Text(Msg::SaveModified), Buttons::YesNoCancel, Icon::Exclamation);
    EXPECT_EQ(choices.size(), 1u);  // the save as only

    rig.prompt.answers = {Answer::No};
    Run("mnuFileOpen");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_FALSE(choices[1].save);
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 2);
    EXPECT_EQ(Channel5(), "145.10000");
    EXPECT_FALSE(rig.ws.files.Untitled);
}

}  // namespace
}  // namespace tevra::testing
