/*
 * Tests the program's settings files, each built in a TempDir that ProgramPaths::At points at.
 * They cover the factory marker file and mysetup.ini keys: the marker setting, verify-after-write,
 * the port settings, the last folder and the backup count. They also cover the 8-byte feature-flag
 * file and RunStartup with its port check. The last groups check language text lookup with its
 * English fallbacks, picking the language from locale variables, and the built-in message texts.
 */
#include "core/app/settings_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/messages.h"
#include "core/app/profile_ini.h"
#include "core/app/text_numbers.h"
#include "core/data/startup.h"
#include "core/temp_dir.h"

namespace tevra {
namespace {

struct MarkerCase {
    const char* name;
    // Held as std::string so that the embedded NUL bytes of "MarkerThenNuls" survive.
    std::string contents;
    bool factory;
};

class FactoryMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(FactoryMarker, EnablesFactoryModeOnlyForTheMarker) {
    testing::TempDir dir;
    dir.Write("TestData.ini", GetParam().contents);
    // Factory mode needs the file to start with the marker, followed by nothing or by only spaces
    // or NULs (even 200 of them). A letter, a line break or a leading space rules it out.
    EXPECT_EQ(ReadFactoryMarker(dir / "TestData.ini", kDefaultFactoryMarker), GetParam().factory);
}

// Copied to std::string so that the cases below can build their contents with +.
const std::string kMarker = kDefaultFactoryMarker;
INSTANTIATE_TEST_SUITE_P(
    Cases, FactoryMarker,
    ::testing::Values(MarkerCase{"Marker", kMarker, true},
                      MarkerCase{"MarkerThenSpaces", kMarker + "    ", true},
                      MarkerCase{"MarkerThenNuls", kMarker + std::string(5, '\0'), true},
                      MarkerCase{"MarkerThen200Spaces", kMarker + std::string(200, ' '), true},
                      MarkerCase{"MarkerThenALetter", kMarker + "x", false},
                      MarkerCase{"MarkerThenALineBreak", kMarker + "\r\n", false},
                      MarkerCase{"SpaceThenMarker", " " + kMarker, false},
                      MarkerCase{"EmptyFile", "", false}),
    testing::CaseNames());

TEST(FactoryMarkerFile, MissingFileIsNotFactoryMode) {
    testing::TempDir dir;
    EXPECT_FALSE(ReadFactoryMarker(dir / "TestData.ini", kDefaultFactoryMarker));
}

TEST(FactoryMarkerFile, MarkerComesFromTheSetting) {
    testing::TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    // With no mysetup.ini the default marker is returned. Once [factory] FactoryMarker is set, its
    // value replaces the default.
    EXPECT_EQ(FactoryMarkerSetting(paths), kDefaultFactoryMarker);
    dir.Write("language/mysetup.ini", "[factory]\nFactoryMarker=other\n");
    EXPECT_EQ(FactoryMarkerSetting(paths), "other");
}

TEST(VerifyAfterWrite, OffUnlessSetAndKeepsTheOtherSettings) {
    testing::TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    EXPECT_FALSE(VerifyAfterWriteSetting(paths));
    dir.Write("language/mysetup.ini", "[language]\ncomPort=4\n[link]\nVerifyAfterWrite=yes\n");
    // "yes" does not count as on. The round trip below shows that saving the setting leaves
    // comPort in [language] as it was.
    EXPECT_FALSE(VerifyAfterWriteSetting(paths));
    ASSERT_TRUE(SaveVerifyAfterWrite(paths, true));
    EXPECT_TRUE(VerifyAfterWriteSetting(paths));
    ASSERT_TRUE(SaveVerifyAfterWrite(paths, false));
    EXPECT_FALSE(VerifyAfterWriteSetting(paths));
    EXPECT_EQ(ReadProfileString(paths.MySetup(), "language", "comPort"), "4");
}

TEST(FeatureFlagsFile, MissingOrShortReadsAsZeros) {
    testing::TempDir dir;
    EXPECT_EQ(ReadFeatureFlags(dir / "Setting.ini"), FeatureFlags{});
    dir.Write("Setting.ini", std::string("\x01\x00\x01", 3));
    // A file shorter than 8 bytes reads as all zeros, the same as a missing file.
    EXPECT_EQ(ReadFeatureFlags(dir / "Setting.ini"), FeatureFlags{});
}

TEST(FeatureFlagsFile, WritesEightLittleEndianBytesInPlace) {
    testing::TempDir dir;
    dir.Write("Setting.ini", std::string(12, 'z'));
    ASSERT_TRUE(WriteFeatureFlags(dir / "Setting.ini", {1, 0, 1, 0x0102}));
    // Shows the layout: four 16-bit little-endian fields, 1 → 01 00, 0 → 00 00, 1 → 01 00, 0x0102
    // → 02 01. The trailing "zzzz" stays, so the file is overwritten in place and not truncated.
    EXPECT_EQ(dir.Read("Setting.ini"), std::string("\x01\x00\x00\x00\x01\x00\x02\x01zzzz", 12));
    EXPECT_EQ(ReadFeatureFlags(dir / "Setting.ini"), (FeatureFlags{1, 0, 1, 0x0102}));
}

TEST(MySetup, ReadsTheFourKeys) {
    testing::TempDir dir;
    dir.Write("language/mysetup.ini",
              "[language]\r\ncomPort= 3 \r\nHandshaking=1\r\nStopBit=2\r\nFactoryFres=1\r\n");
    ProcessState st;
    std::ostringstream warn;
    LoadMySetup(ProgramPaths::At(dir.Path()), st, warn);
    // " 3 " is read as 3, so values are trimmed before they are parsed.
    EXPECT_EQ(st.ComPort, 3);
    EXPECT_EQ(st.Handshaking, 1);
    EXPECT_EQ(st.StopBit, 2);
    EXPECT_EQ(st.FactoryFres, 1);
    EXPECT_TRUE(warn.str().empty());
}

TEST(MySetup, MissingOrJunkKeysKeepDefaultsAndSaySo) {
    testing::TempDir dir;
    dir.Write("language/mysetup.ini", "[language]\ncomPort=abc\nStopBit=99999\nFactoryFres=1x\n");
    ProcessState st;
    std::ostringstream warn;
    LoadMySetup(ProgramPaths::At(dir.Path()), st, warn);
    // "abc" and "1x" are not whole numbers, so comPort and FactoryFres keep 0. The warnings must
    // name comPort (junk), Handshaking (missing) and StopBit (99999, rejected).
    EXPECT_EQ(st.ComPort, 0);
    EXPECT_EQ(st.FactoryFres, 0);
    EXPECT_NE(warn.str().find("comPort"), std::string::npos);
    EXPECT_NE(warn.str().find("Handshaking"), std::string::npos);
    EXPECT_NE(warn.str().find("StopBit"), std::string::npos);
}

TEST(MySetup, LastFolderIsKeptInItsOwnSectionBesideThePortSettings) {
    testing::TempDir dir;
    dir.Write("language/mysetup.ini", "[language]\r\ncomPort=3\r\n");
    const auto paths = ProgramPaths::At(dir.Path());
    EXPECT_EQ(LastFolder(paths), "");
    ASSERT_TRUE(SaveLastFolder(paths, "/home/dealer/radios"));
    ASSERT_TRUE(SaveLastFolder(paths, "/home/dealer/radio files"));
    EXPECT_EQ(LastFolder(paths), "/home/dealer/radio files");
    // The second save replaces the first. The folder, space included, goes into its own [folders]
    // section after [language], with CR LF line ends.
    EXPECT_EQ(dir.Read("language/mysetup.ini"),
              "[language]\r\ncomPort=3\r\n[folders]\r\nLastFolder=/home/dealer/radio files\r\n");
    // What a profile line cannot hold is not stored rather than stored cut.
    for (const std::string& bad : {std::string(), std::string(256, 'a'), std::string("/a\nb")})
        EXPECT_FALSE(SaveLastFolder(paths, bad));
    EXPECT_EQ(LastFolder(paths), "/home/dealer/radio files");
}

// A cable unplugged while the program was closed stays the chosen port.
TEST(Startup, PortCheckKeepsAChosenPortThatIsNotPluggedIn) {
    testing::TempDir dir;
    dir.Write("language/mysetup.ini",
              "[language]\r\ncomPort=7\r\nHandshaking=0\r\nStopBit=1\r\nFactoryFres=0\r\n");
    Workspace ws;
    ws.paths = ProgramPaths::At(dir.Path());
    std::ostringstream warn;
    // Ports 2 and 4 are present. The saved choice of 7 is not among them, but it is kept and
    // written back as it was.
    RunStartup(ws, {2, 4}, warn);
    EXPECT_EQ(ws.state.ComPort, 7);
    EXPECT_NE(dir.Read("language/mysetup.ini").find("comPort=7\r\n"), std::string::npos);
}

TEST(Startup, PortCheckTakesTheFirstPresentPortOnlyWithoutAChoice) {
    testing::TempDir dir;
    dir.Write("language/mysetup.ini", "[language]\r\ncomPort=0\r\n");
    Workspace ws;
    ws.paths = ProgramPaths::At(dir.Path());
    std::ostringstream warn;
    RunStartup(ws, {2, 4}, warn);
    EXPECT_EQ(ws.state.ComPort, 2);
    EXPECT_NE(dir.Read("language/mysetup.ini").find("comPort=2\r\n"), std::string::npos);
    // CheckedComPort returns a nonzero choice unchanged. A choice of 0 takes the first present
    // port, or stays 0 when no port is present.
    EXPECT_EQ(CheckedComPort(4, {2, 4}), 4);
    EXPECT_EQ(CheckedComPort(4, {}), 4);
    EXPECT_EQ(CheckedComPort(0, {3}), 3);
    EXPECT_EQ(CheckedComPort(0, {}), 0);
}

TEST(Startup, AlwaysStartsInEnglishAndSavesFlagsOnExit) {
    testing::TempDir dir;
    Workspace ws;
    ws.paths = ProgramPaths::At(dir.Path());
    // Starts at Chinese to show that RunStartup resets the language to English (index 1) whatever
    // the state held.
    ws.state.LanguageIndex = 2;
    std::ostringstream warn;
    RunStartup(ws, {}, warn);
    EXPECT_EQ(ws.state.LanguageIndex, 1);
    EXPECT_EQ(ws.state.LanguageFile, "english.ini");
    EXPECT_EQ(ws.state.BandCode, 4);
    EXPECT_FALSE(ws.state.FactoryMode);
    EXPECT_TRUE(ws.files.Untitled);
    ws.state.Features = {1, 1, 0, 0};
    ASSERT_TRUE(SaveStateOnExit(ws));
    // Setting.ini, absent before, now holds the 8-byte flag layout.
    EXPECT_EQ(dir.Read("Setting.ini").size(), 8u);
}

TEST(Language, LooksUpTheActiveFileAndIsEmptyWhenMissing) {
    testing::TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    ProcessState st;
    // A missing file gives "". So do an empty value (1402) and an unknown section. Text keys like
    // "900C" and numeric keys both work.
    EXPECT_EQ(LanguageText(paths, st, "OTHER", 1401), "");
    dir.Write("language/english.ini", "[OTHER]\n1401=Channel\n1402=\n[MSG]\n900C=ID?\n");
    dir.Write("language/chinese.ini", "[OTHER]\n1401=信道\n");
    EXPECT_EQ(LanguageText(paths, st, "OTHER", 1401), "Channel");
    EXPECT_EQ(LanguageText(paths, st, "OTHER", 1402), "");
    EXPECT_EQ(LanguageText(paths, st, "MSG", "900C"), "ID?");
    EXPECT_EQ(LanguageText(paths, st, "NONE", 1401), "");
    // The default state reads english.ini; switching the file to LanguageFileFor(2) reads
    // chinese.ini.
    st.LanguageFile = LanguageFileFor(2);
    EXPECT_EQ(LanguageText(paths, st, "OTHER", 1401), "信道");
}

struct LocaleCase {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    int languageIndex;
};

class SystemLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguage, IsChineseOnlyForAChineseLocale) {
    const auto& p = GetParam();
    // Stands in for the environment: each locale variable maps to its case value, and nullptr
    // means unset. The cases show LC_ALL first, then LC_MESSAGES, then LANG. An empty LC_ALL
    // counts as unset, and any value starting with "zh" gives Chinese (2).
    const auto environment = [&p](const char* name) -> const char* {
        const std::string_view n = name;
        return n == "LC_ALL"        ? p.lcAll
               : n == "LC_MESSAGES" ? p.lcMessages
               : n == "LANG"        ? p.lang
                                    : nullptr;
    };
    EXPECT_EQ(SystemLanguageIndex(environment), p.languageIndex);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguage,
    ::testing::Values(
        LocaleCase{"ChineseLang",              nullptr,       nullptr,       "zh_CN.UTF-8", 2},
        LocaleCase{"TaiwanLang",               nullptr,       nullptr,       "zh_TW.UTF-8", 2},
        LocaleCase{"BareZh",                   nullptr,       nullptr,       "zh",          2},
        LocaleCase{"EnglishLang",              nullptr,       nullptr,       "en_US.UTF-8", 1},
        LocaleCase{"GermanLang",               nullptr,       nullptr,       "de_DE.UTF-8", 1},
        LocaleCase{"CLocale",                  nullptr,       nullptr,       "C",           1},
        LocaleCase{"NothingSet",               nullptr,       nullptr,       nullptr,       1},
        LocaleCase{"MessagesBeforeLang",       nullptr,       "zh_CN.UTF-8", "en_US.UTF-8", 2},
        LocaleCase{"AllBeforeMessages",        "en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", 1},
        LocaleCase{"EmptyAllIsNotSet",         "",            nullptr,       "zh_CN.UTF-8", 2},
        LocaleCase{"ChineseAll",               "zh_HK.UTF-8", nullptr,       "en_US.UTF-8", 2}),
    testing::CaseNames());
// clang-format on

TEST(Language, OtherTextFallsBackToItsListedEnglishWords) {
    testing::TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    ProcessState st;
    // With no language file the listed English fallback is returned. kFontName has no fallback and
    // gives "". Once the file holds 2002, its text wins, while kPowerMiddle, which the file lacks,
    // still falls back to "Middle".
    EXPECT_EQ(OtherTextOrFallback(paths, st, text::other::kPortCannotOpen),
              "The serial port cannot be opened.");
    EXPECT_EQ(OtherTextOrFallback(paths, st, text::other::kFontName), "");  // has none
    dir.Write("language/english.ini", "[OTHER]\n2002=Port busy\n");
    EXPECT_EQ(OtherTextOrFallback(paths, st, text::other::kPortCannotOpen), "Port busy");
    EXPECT_EQ(OtherTextOrFallback(paths, st, text::other::kPowerMiddle), "Middle");
}

TEST(Language, ValueCutInsideAUtf8CharacterDropsTheBrokenTail) {
    testing::TempDir dir;
    // 254 'a' plus the 3-byte "信" is 257 bytes. The 255-byte cut leaves one lead byte of "信", and
    // the lookup drops that partial byte, leaving 254 'a'.
    std::string value = std::string(254, 'a') + "信";  // 257 bytes, cut at 255
    dir.Write("language/english.ini", "[OTHER]\n1=" + value + "\n");
    ProcessState st;
    EXPECT_EQ(LanguageText(ProgramPaths::At(dir.Path()), st, "OTHER", 1), std::string(254, 'a'));
}

TEST(Messages, BothLanguagesAsWritten) {
    // The second argument is the language index (1 English, 2 Chinese). Chinese captions carry the
    // mnemonic as a trailing "(&C)", English ones as a leading "&".
    EXPECT_EQ(MessageText(Msg::FileError, 1), "file error.");
    EXPECT_EQ(MessageText(Msg::FileError, 2), "文件错误。");
    EXPECT_EQ(MessageText(Msg::AskRead, 1), "Read data from radio.\r\nDo you wish continue?");
    EXPECT_EQ(MessageText(Msg::Warning, 2), "警告");
    EXPECT_EQ(CommonButtonCaption(CommonButton::Close, 2), "关闭(&C)");
    EXPECT_EQ(CommonButtonCaption(CommonButton::Help, 1), "&Help");
}

TEST(BackupKeep, ANumberFromOneOrTheDefault) {
    // Only a whole number of 1 or more is taken. Zero, a negative number, text or a missing key
    // gives the default of 100.
    const std::pair<const char*, int> cases[] = {
        {"[backup]\r\nBackupKeep=5\r\n", 5},      {"[backup]\r\nBackupKeep=1\r\n", 1},
        {"[backup]\r\nBackupKeep=0\r\n", 100},    {"[backup]\r\nBackupKeep=-3\r\n", 100},
        {"[backup]\r\nBackupKeep=many\r\n", 100}, {"[language]\r\ncomPort=1\r\n", 100},
    };
    for (const auto& [text, keep] : cases) {
        testing::TempDir dir;
        dir.Write("language/mysetup.ini", text);
        EXPECT_EQ(BackupKeepSetting(ProgramPaths::At(dir.Path())), keep) << text;
    }
}

}  // namespace
}  // namespace tevra
