/*
 * Checks where the program finds its read-only data and where it keeps each user's settings and
 * backups. FindDataFolder prefers language files beside the executable, then a share/tevra folder
 * next to the bin folder. The user folders follow absolute XDG variables or fall back under the
 * home folder. ProgramPathsFor keeps settings beside the program only for a portable copy in a
 * writable folder. PerUserPaths seeds writable per-user copies of shipped settings without
 * overwriting existing ones.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/temp_dir.h"
#include "platform/image_backup.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test, restoring it afterwards.
class ScopedVariable {
public:
    // The old value is read before any change so the destructor can restore it; a null value
    // unsets the variable instead of setting it.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramFolder, DataBesideTheExecutableFirstThenShareTevra) {
    struct Case {
        bool beside;
        bool shared;
        const char* expected;
    } cases[] = {{true, true, "bin"},
                 {true, false, "bin"},
                 {false, true, "share/tevra"},
                 {false, false, "bin"}};
    // Each case gets a fresh folder so one case's files cannot affect the next. The last case
    // shows that with no language file anywhere, the bin folder is still returned.
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directories(dir / "bin");
        if (c.beside) dir.Write("bin/language/english.ini", "");
        if (c.shared) dir.Write("share/tevra/language/english.ini", "");
        EXPECT_EQ(FindDataFolder(dir / "bin"), dir.Path() / c.expected) << c.beside << c.shared;
    }
}

TEST(ProgramFolder, UserFoldersFollowXdgVariablesAndIgnoreRelativeOnes) {
    TempDir dir;
    const auto config = (dir / "config").string();
    const auto data = (dir / "data").string();
    {
        ScopedVariable c("XDG_CONFIG_HOME", config.c_str());
        ScopedVariable d("XDG_DATA_HOME", data.c_str());
        EXPECT_EQ(UserConfigFolder(), dir / "config" / "tevra");
        EXPECT_EQ(UserDataFolder(), dir / "data" / "tevra");
        EXPECT_EQ(DefaultBackupFolder(), dir / "data" / "tevra" / "backups");
    }
    const fs::path home = QDir::homePath().toStdString();
    // The cast gives the braced list a const char* element type, which a bare nullptr beside
    // string literals would not. Unset, empty and relative values must all lead to the same
    // home-based folders.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        // Both variables are reset at the end of each pass, so each value is tried from the same
        // starting state.
        ScopedVariable c("XDG_CONFIG_HOME", value);
        ScopedVariable d("XDG_DATA_HOME", value);
        EXPECT_EQ(UserConfigFolder(), home / ".config" / "tevra");
        EXPECT_EQ(UserDataFolder(), home / ".local/share" / "tevra");
    }
}

// Root writes anywhere, so writability alone cannot tell an installed
// program from a portable one: the place of the data does.
TEST(ProgramFolder, SettingsBesideThePortableProgramOnlyInstalledOnesPerUser) {
    // A settings value of bin means beside the program, user means the per-user folder passed in.
    // Only data beside the executable in a writable folder keeps settings there.
    struct Case {
        const char* data;  // where the language files are
        bool writable;
        const char* settings;
    } cases[] = {{"bin", true, "bin"},
                 {"bin", false, "user"},
                 {"share/tevra", true, "user"},
                 {"share/tevra", false, "user"}};
    for (const auto& c : cases) {
        // Root may write a read-only folder: that case needs another user.
        if (!c.writable && geteuid() == 0) continue;
        TempDir dir;
        fs::create_directories(dir / "bin");
        dir.Write(std::string(c.data) + "/language/mysetup.ini", "[language]\n");
        // Write permission is taken only from folders that exist, since share/tevra is absent in
        // the bin cases and bin holds no data in the share cases.
        if (!c.writable)
            for (const char* folder : {"bin", "share/tevra"})
                if (fs::exists(dir / folder))
                    fs::permissions(dir / folder, fs::perms::owner_write, fs::perm_options::remove);

        const auto paths = ProgramPathsFor(dir / "bin", dir / "user");

        // Write permission is given back before any expectation, so the temporary folder can be
        // deleted afterwards.
        for (const char* folder : {"bin", "share/tevra"})
            if (fs::exists(dir / folder))
                fs::permissions(dir / folder, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(paths.programFolder, dir / c.data) << c.data << c.writable;
        EXPECT_EQ(paths.settingsFolder, dir / c.settings) << c.data << c.writable;
    }
}

// The program names itself "tevra" (organisation "tevra"), the command line
// "tevra-cli"; a port or a setting made by one is seen by the other.
TEST(ProgramFolder, ProgramAndCommandLineShareTheSettingsAndBackups) {
    TempDir dir;
    const auto config = (dir / "config").string();
    const auto data = (dir / "data").string();
    ScopedVariable c("XDG_CONFIG_HOME", config.c_str());
    ScopedVariable d("XDG_DATA_HOME", data.c_str());
    // The current names are saved and put back once both runs are done, because the lambda changes
    // them process-wide.
    const auto name = QCoreApplication::applicationName();
    const auto organisation = QCoreApplication::organizationName();
    struct Seen {
        fs::path settings;
        fs::path ports;
        fs::path backups;
    };
    auto seen = [&](const char* app, const char* org) {
        QCoreApplication::setApplicationName(app);
        QCoreApplication::setOrganizationName(org);
        // Both runs read the same XDG variables set above, so the settings file, the ports file
        // and the backup folder must come out identical whatever the application names.
        auto paths = PerUserPaths(dir / "share", UserConfigFolder());
        return Seen{paths.MySetup(), paths.settingsFolder / "ports.ini", DefaultBackupFolder()};
    };
    const auto program = seen("tevra", "tevra");
    const auto cli = seen("tevra-cli", "");
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organisation);
    EXPECT_EQ(program.settings, dir / "config/tevra/language/mysetup.ini");
    EXPECT_EQ(cli.settings, program.settings);
    EXPECT_EQ(cli.ports, program.ports);
    EXPECT_EQ(cli.backups, program.backups);
}

TEST(ProgramFolder, SeededCopiesAreWritableAndExistingOnesKept) {
    TempDir dir;
    // Both shipped files are made read-only, so the seeded copy of mysetup.ini must get owner
    // write permission of its own.
    dir.Write("share/language/mysetup.ini", "[language]\ncomPort=3\n");
    dir.Write("share/Setting.ini", std::string(8, '\0'));
    for (const char* file : {"share/language/mysetup.ini", "share/Setting.ini"})
        fs::permissions(dir / file, fs::perms::owner_read | fs::perms::group_read);
    dir.Write("user/Setting.ini", "kept");

    const auto paths = PerUserPaths(dir / "share", dir / "user");

    EXPECT_EQ(paths.programFolder, dir / "share");
    EXPECT_EQ(paths.settingsFolder, dir / "user");
    EXPECT_EQ(paths.LanguageFile("english.ini"), dir / "share/language/english.ini");
    ASSERT_TRUE(fs::exists(paths.MySetup()));
    EXPECT_NE(fs::status(paths.MySetup()).permissions() & fs::perms::owner_write, fs::perms::none);
    // The feature file resolves to user/Setting.ini, and its content shows it was not replaced by
    // the eight zero bytes from share.
    std::ifstream kept(paths.FeatureFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

}  // namespace
}  // namespace tevra::testing
