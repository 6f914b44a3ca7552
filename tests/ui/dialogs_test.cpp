// The model, port, password and language dialogs, and the message boxes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTreeWidget>
#include <optional>
#include <vector>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/profile_ini.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/band.h"
#include "main_window_rig.h"
#include "tevra_version.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/communication_book_dialog.h"
#include "ui/dialogs/csv_import_report_dialog.h"
#include "ui/dialogs/language_dialog.h"
#include "ui/dialogs/model_band_dialog.h"
#include "ui/dialogs/programming_password_dialog.h"
#include "ui/dialogs/serial_port_dialog.h"
#include "ui/dialogs/transfer_progress_dialog.h"
#include "ui/main/channel_list.h"
#include "ui/main/qt_prompt.h"
#include "ui/main/user_language.h"

namespace tevra::testing {
namespace {

void Click(QWidget* dialog, const char* name) {
    // A failed ASSERT here returns only from Click. The calling test goes on and later
    // expectations show the effect.
    auto* b = dialog->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// ---- ModelBandDialog ----

class ModelDialog : public ::testing::Test {
protected:
    void SetUp() override {
        auto& main = rig.Main();
        // Channel 3 at 144.00000 MHz makes the clearing of frequency data visible in grid row 3.
        UFreData ch = NewEmptyChannel(3);
        ch.InUse = 1;
        ch.RxFre.Set("014400000");
        rig.ws.working.channels[1] = ch;
        rig.ws.working.radio.ChannelCount = 2;
        main.ShowListByData();
    }
    // Opens the dialog, picks band list index `index` and presses OK.
    void ChooseBand(int index) {
        // Built and driven directly, not run modally. It checks the 32 bands and that the start-up
        // selection matches the current band code before choosing.
        ModelBandDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
        auto* band = dialog.findChild<QComboBox*>("Combo2");
        EXPECT_EQ(band->count(), 32);
        EXPECT_EQ(band->currentIndex(), BandListIndexOfCode(rig.ws.state.BandCode));
        band->setCurrentIndex(index);
        Click(&dialog, "CommandOK");
    }
    UiRig rig;
};

TEST_F(ModelDialog, ShowsTheModelAndTheBands) {
    ModelBandDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    auto* model = dialog.findChild<QComboBox*>("Combo1");
    EXPECT_EQ(model->count(), 1);
    EXPECT_EQ(model->currentText(), "Tevra 2M");
    auto* band = dialog.findChild<QComboBox*>("Combo2");
    EXPECT_EQ(band->itemText(14), "Rx(216 - 279.9950 MHz) Tx(222 - 224.9950 MHz)");
    EXPECT_EQ(band->currentText(), "Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)");
    // The title comes from the language file, not from a fixed string.
    EXPECT_EQ(dialog.windowTitle().toStdString(),
              LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kModelBandTitle));
}

TEST_F(ModelDialog, ChangingTheBandWithOkResetsTheData) {
    // One OK answer is queued for the warning that a band change raises.
    rig.prompt.answers = {Answer::Ok};
    ChooseBand(14);
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, "Frequency data will be cleared.");
    EXPECT_EQ(rig.prompt.asked[0].title, "Warning");
    EXPECT_EQ(rig.prompt.asked[0].buttons, Buttons::OkCancel);
    // List index 14 selects band code 0x16. The limits must equal those SetBandCode gives a fresh
    // ProcessState.
    EXPECT_EQ(rig.ws.state.BandCode, 0x16);
    ProcessState band16;
    SetBandCode(band16, 0x16);
    EXPECT_EQ(rig.ws.state.TxLow, band16.TxLow);
    // The data is reset, so the count drops to 1 and channel 3 disappears.
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 1);
    EXPECT_EQ(rig.Main().channelList()->TextMatrix(3, 1), "");
    EXPECT_TRUE(rig.Main().windowTitle().contains("Rx(216 - 279.9950 MHz)"));
}

TEST_F(ModelDialog, CancellingTheWarningKeepsEverything) {
    // Cancelling the warning keeps band code 4 and both channels.
    rig.prompt.answers = {Answer::Cancel};
    ChooseBand(24);
    EXPECT_EQ(rig.ws.state.BandCode, 4);
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 2);
    EXPECT_EQ(rig.Main().channelList()->TextMatrix(3, 1), "144.00000");
}

TEST_F(ModelDialog, TheSameBandAsksNothing) {
    // Index 4 is the start-up band, so choosing it again raises no warning.
    ChooseBand(4);
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 2);
}

TEST_F(ModelDialog, CancelButtonChangesNothing) {
    ModelBandDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    dialog.findChild<QComboBox*>("Combo2")->setCurrentIndex(20);
    Click(&dialog, "CommandCancel");
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_EQ(rig.ws.state.BandCode, 4);
}

// ---- SerialPortDialog ----

class PortDialog : public ::testing::Test {
protected:
    // The raw bytes of the settings file, so "unchanged" is checked exactly.
    std::string SettingsText() { return rig.dir.Read("language/mysetup.ini"); }
    std::optional<std::string> ComPortSetting() {
        // Empty when the [language] section has no comPort key.
        return ReadProfileString(rig.ws.paths.MySetup(), "language", "comPort");
    }
    UiRig rig;
    std::vector<int> ports;
    // The lister reads `ports` on each call, so a test can change the ports between refreshes.
    PortLister Lister() {
        return [this] { return ports; };
    }
};

TEST_F(PortDialog, NoPortSelectsNothingAndOkSetsZeroWithoutWriting) {
    rig.ws.state.ComPort = 0;
    // With no ports the combo is empty and OK sets port 0 without writing the settings file.
    auto before = SettingsText();
    SerialPortDialog dialog(rig.ws, nullptr, Lister());
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(dialog.PortID(), 0);
    Click(&dialog, "CommandOK");
    EXPECT_EQ(rig.ws.state.ComPort, 0);
    EXPECT_EQ(SettingsText(), before);
}

TEST_F(PortDialog, ConfiguredPortIsSelectedAndOkWritesIt) {
    ports = {1, 4};
    rig.ws.state.ComPort = 4;
    SerialPortDialog dialog(rig.ws, nullptr, Lister());
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    EXPECT_EQ(combo->currentText(), "COM4");
    EXPECT_EQ(dialog.PortID(), 4);
    Click(&dialog, "CommandOK");
    EXPECT_EQ(rig.ws.state.ComPort, 4);
    EXPECT_EQ(ComPortSetting(), "4");
}

// The chosen port, unplugged, keeps its place in the list and in the
// settings; the user may still pick a port present.
TEST_F(PortDialog, AChosenPortNotPluggedInStaysChosen) {
    rig.dir.Write("language/mysetup.ini", "[language]\r\ncomPort=9\r\n");
    // Port 9 is missing in each set. It stays chosen as an extra entry, so the count is the
    // present ports plus one.
    for (std::vector<int> present : {std::vector<int>{2, 5}, std::vector<int>{}, {2, 12}}) {
        ports = present;
        rig.ws.state.ComPort = 9;
        SerialPortDialog dialog(rig.ws, nullptr, Lister());
        auto* combo = dialog.findChild<QComboBox*>("Combo1");
        EXPECT_EQ(combo->currentText(), "COM9 (not plugged in)");
        EXPECT_EQ(combo->count(), static_cast<int>(present.size()) + 1);
        EXPECT_EQ(dialog.PortID(), 9);
        Click(&dialog, "CommandOK");
        EXPECT_EQ(rig.ws.state.ComPort, 9);
        EXPECT_EQ(ComPortSetting(), "9");
    }
    {
        ports = {2, 12};
        SerialPortDialog dialog(rig.ws, nullptr, Lister());
        QStringList items;
        auto* combo = dialog.findChild<QComboBox*>("Combo1");
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        // Entries are sorted by number, so the absent 9 sits between 2 and 12.
        const QStringList inNumberOrder = {"COM2", "COM9 (not plugged in)", "COM12"};
        EXPECT_EQ(items, inNumberOrder);
    }
    ports = {2, 5};
    SerialPortDialog dialog(rig.ws, nullptr, Lister());
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    combo->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction, so
    // the signal is raised by hand. With ports 2 and 5 beside 9, index 1 is COM5.
    emit combo->activated(1);
    Click(&dialog, "CommandOK");
    EXPECT_EQ(rig.ws.state.ComPort, 5);
    EXPECT_EQ(ComPortSetting(), "5");
}

TEST_F(PortDialog, CancelAfterChangingKeepsPortAndFile) {
    ports = {1, 4};
    rig.ws.state.ComPort = 1;
    auto before = SettingsText();
    SerialPortDialog dialog(rig.ws, nullptr, Lister());
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    // The choice changes PortID at once, but Cancel must undo it in both the state and the file.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(dialog.PortID(), 4);
    Click(&dialog, "CommandCancel");
    EXPECT_EQ(rig.ws.state.ComPort, 1);
    EXPECT_EQ(SettingsText(), before);
}

TEST_F(PortDialog, RefreshFollowsPortsPluggedInAndRemoved) {
    ports = {1, 4};
    rig.ws.state.ComPort = 4;
    SerialPortDialog dialog(rig.ws, nullptr, Lister());
    ports = {1, 4, 7};
    // No Refresh call here: the dialog's own timer must pick up COM7 within three seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialog.findChild<QComboBox*>("Combo1")->count() == 3; }, 3000));
    EXPECT_EQ(dialog.findChild<QComboBox*>("Combo1")->currentText(), "COM4");
    // The chosen port unplugged stays chosen; a new one is offered beside it.
    ports = {7};
    dialog.Refresh();
    // COM4 unplugged stays chosen, marked as absent.
    EXPECT_EQ(dialog.findChild<QComboBox*>("Combo1")->currentText(), "COM4 (not plugged in)");
    EXPECT_EQ(dialog.PortID(), 4);
    ports = {4};
    dialog.Refresh();
    EXPECT_EQ(dialog.findChild<QComboBox*>("Combo1")->currentText(), "COM4");
    // A port picked here and then removed gives way to the first entry.
    ports = {1, 7};
    dialog.Refresh();
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    combo->setCurrentIndex(combo->findText("COM7"));
    emit combo->activated(combo->currentIndex());
    ports = {1};
    dialog.Refresh();
    EXPECT_EQ(combo->currentText(), "COM1");
    EXPECT_EQ(dialog.PortID(), 1);
}

TEST_F(PortDialog, CaptionsComeFromTheLanguageFile) {
    SerialPortDialog dialog(rig.ws, nullptr, Lister());
    auto other = [&](int key) {
        return QString::fromStdString(LanguageText(rig.ws.paths, rig.ws.state, "OTHER", key));
    };
    EXPECT_EQ(dialog.windowTitle(), other(text::other::kSerialPortTitle));
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), other(text::other::kPort));
    EXPECT_EQ(dialog.findChild<QPushButton*>("CommandOK")->text(), other(text::other::kOk));
    EXPECT_EQ(dialog.findChild<QPushButton*>("CommandCancel")->text(), other(text::other::kCancel));
}

// The refresh runs every second; while the ports stay the same it leaves the
// list alone, so a user scrolling the open list keeps their place.
TEST_F(PortDialog, RefreshLeavesAnOpenListAloneWhileThePortsStayTheSame) {
    ports = {1, 4, 6};
    rig.ws.state.ComPort = 1;
    SerialPortDialog dialog(rig.ws, nullptr, Lister());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    // The popup is opened with row 2 highlighted. A Refresh with the same ports must neither close
    // it nor move the highlight or the selection.
    combo->showPopup();
    auto* view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
    view->setCurrentIndex(combo->model()->index(2, 0));
    dialog.Refresh();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_EQ(combo->currentText(), "COM1");
    EXPECT_EQ(dialog.PortID(), 1);
    combo->hidePopup();
}

TEST_F(PortDialog, OpensFromTheMenuModally) {
    // Opened from the menu, the dialog runs modally, so it is answered through WhenModal.
    WhenModal([](QWidget* w) {
        EXPECT_EQ(w->objectName(), "FrmComSet");
        Click(w, "CommandCancel");
    });
    rig.Action("MnuSetCom")->trigger();
}

// ---- ProgrammingPasswordDialog ----

TEST(PassWordDialog, ShowsStarsTakesFourCharactersAndOkStoresTheText) {
    UiRig rig;
    rig.ws.state.Password = "abc";
    ProgrammingPasswordDialog dialog(rig.ws);
    EXPECT_TRUE(dialog.Done());
    auto* text = dialog.findChild<QLineEdit*>("Text1");
    EXPECT_EQ(text->echoMode(), QLineEdit::Password);
    // The field caps input at four characters and hides it. OK trims trailing spaces, so "x1  " is
    // stored as "x1".
    EXPECT_EQ(text->maxLength(), 4);
    EXPECT_EQ(text->text(), "abc");
    text->setText("x1  ");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(rig.ws.state.Password, "x1");
}

TEST(PassWordDialog, CancelKeepsThePassword) {
    UiRig rig;
    rig.ws.state.Password = "abc";
    ProgrammingPasswordDialog dialog(rig.ws);
    // Text typed before Cancel must not reach the state.
    dialog.findChild<QLineEdit*>("Text1")->setText("zz");
    Click(&dialog, "CommandCancel");
    EXPECT_EQ(rig.ws.state.Password, "abc");
}

// ---- LanguageDialog ----

TEST(LanguageDialog, TheSecondEntryReachesChinese) {
    UiRig rig;
    auto& main = rig.Main();
    WhenModal([](QWidget* w) {
        // The combo entries are numbered from 0 while LanguageIndex counts from 1, so entry 1
        // gives index 2 and chinese.ini.
        auto* combo = w->findChild<QComboBox*>("Combo1");
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentIndex(), 0);
        combo->setCurrentIndex(1);
        Click(w, "CommandOK");
    });
    rig.Action("MnuSetLanguage")->trigger();
    EXPECT_EQ(rig.ws.state.LanguageIndex, 2);
    EXPECT_EQ(rig.ws.state.LanguageFile, "chinese.ini");
    // The menus and the window title reload in the new language at once.
    EXPECT_EQ(rig.Action("mnuFile")->text().toStdString(),
              LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kMenuFile));
    EXPECT_TRUE(main.windowTitle().contains(QString::fromStdString(
        LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kCaptionFile))));
}

// Qt's own words (standard buttons, file and print dialogs) follow the
// language chosen, both ways.
TEST(LanguageDialog, QtsOwnDialogsFollowTheChoice) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Skipped when Qt's own Chinese translations are not installed, since nothing could be
    // checked.
    if (!QFileInfo::exists(folder + "/qtbase_zh_CN.qm"))
        GTEST_SKIP() << "Qt's Chinese translations (qt6-translations-l10n) are not installed";
    UiRig rig;
    rig.Main();
    auto choose = [&](int entry) {
        WhenModal([entry](QWidget* w) {
            w->findChild<QComboBox*>("Combo1")->setCurrentIndex(entry);
            Click(w, "CommandOK");
        });
        rig.Action("MnuSetLanguage")->trigger();
    };
    // A fresh button box reads Qt's current translation of Cancel. Switching back to English must
    // undo it.
    auto cancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    choose(1);
    EXPECT_EQ(rig.ws.state.LanguageIndex, 2);
    EXPECT_EQ(cancel(), QString::fromUtf8("取消"));
    choose(0);
    EXPECT_EQ(rig.ws.state.LanguageIndex, 1);
    EXPECT_EQ(cancel(), "Cancel");
}

// The words once left in English: the channel list's tree item, the book's
// call ID column and the column named in the paste and import reports.
TEST(LanguageDialog, NoEnglishIsLeftInTheChineseInterface) {
    UiRig rig;
    // The language is set before Main() builds the window, so the tree and the book are built in
    // Chinese.
    rig.ws.state.LanguageIndex = 2;
    rig.ws.state.LanguageFile = LanguageFileFor(2);
    auto* tree = rig.Main().findChild<QTreeWidget*>("tvTreeView");
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QString::fromUtf8("信道"));
    CommunicationBookDialog book(rig.ws, rig.prompt, &rig.Main());
    EXPECT_EQ(book.findChild<QTableWidget*>("Grid1")->horizontalHeaderItem(1)->text(),
              QString::fromUtf8("呼叫号码"));
    // CsvNoteQ formats an import note in the current language, column name included.
    EXPECT_EQ(CsvNoteQ(rig.ws, {CsvNote::NotANumber, "Frequency", "abc"}),
              QString::fromUtf8("频率“abc”不是数字"));
    EXPECT_EQ(CsvNoteQ(rig.ws, {CsvNote::CommaDecimal, "Offset", "0,6"}),
              QString::fromUtf8("频差“0,6”使用逗号作小数点，请改用句点"));
}

// The locale variables of this process as a start sees them, put back after.
class Locale {
public:
    // Sets the three locale variables, where null means unset, and saves each old value first.
    Locale(const char* lcAll, const char* lcMessages, const char* lang) {
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    ~Locale() {
        // Restores in the order saved: an old value comes back and a missing one is unset again.
        for (const auto& [name, value] : saved_) Put(name, value ? value->constData() : nullptr);
    }

private:
    void Set(const char* name, const char* value) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
        Put(name, value);
    }
    static void Put(const char* name, const char* value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Names and old values, with nullopt standing for a variable that was not set.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// A start after the one that made `rig`, by the same user: start-up, then
// the language from the user's settings, then the main window.
struct NextStart {
    // A fresh Workspace with the same paths and settings file. It runs start-up, then the user's
    // language from the settings, then builds the window, like a real start.
    explicit NextStart(UiRig& rig) : settings(rig.SettingsFile(), QSettings::IniFormat) {
        ws.paths = rig.ws.paths;
        std::ostringstream warn;
        RunStartup(ws, {1}, warn);
        UseUserLanguage(ws, settings);
        window = std::make_unique<MainWindow>(ws, prompt, rig.SettingsFile());
    }
    std::string MenuFile() const {
        return window->findChild<QAction*>("mnuFile")->text().toStdString();
    }

    QSettings settings;
    Workspace ws;
    ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> window;
};

void ChooseLanguage(UiRig& rig, int entry) {
    WhenModal([entry](QWidget* w) {
        w->findChild<QComboBox*>("Combo1")->setCurrentIndex(entry);
        Click(w, "CommandOK");
    });
    rig.Action("MnuSetLanguage")->trigger();
}

// The choice is this user's: the next start speaks it, whatever the system's
// language is.
TEST(LanguageDialog, TheChoiceIsTheLanguageOfTheNextStart) {
    // Under an English system the stored Chinese choice wins, and under a Chinese system the
    // stored English choice wins.
    const Locale english(nullptr, nullptr, "en_US.UTF-8");
    UiRig rig;
    rig.Main();
    ChooseLanguage(rig, 1);
    {
        // The block ends this start before the next one is made.
        NextStart next(rig);
        EXPECT_EQ(next.ws.state.LanguageIndex, 2);
        EXPECT_EQ(next.ws.state.LanguageFile, "chinese.ini");
        EXPECT_EQ(next.MenuFile(), "文件(&F)");
    }
    // This Locale is destroyed before `english`, so the variables unwind back to what they were
    // before the test.
    const Locale chinese(nullptr, nullptr, "zh_CN.UTF-8");
    ChooseLanguage(rig, 0);
    NextStart next(rig);
    EXPECT_EQ(next.ws.state.LanguageIndex, 1);
    EXPECT_EQ(next.MenuFile(), "&File");
}

// One system locale: `name` names the case, `lcAll` and `lang` set LC_ALL and LANG (null leaves
// them unset), and `languageIndex` is the language expected.
struct FirstStartCase {
    const char* name;
    const char* lcAll;
    const char* lang;
    int languageIndex;
};

class FirstStart : public ::testing::TestWithParam<FirstStartCase> {};

// Before a user chooses, a start speaks the system's language.
TEST_P(FirstStart, FollowsTheSystemLanguage) {
    const auto& p = GetParam();
    // LC_MESSAGES is always unset here, so only LC_ALL and LANG decide.
    const Locale system(p.lcAll, nullptr, p.lang);
    UiRig rig;
    NextStart first(rig);
    EXPECT_EQ(first.ws.state.LanguageIndex, p.languageIndex);
    EXPECT_EQ(first.ws.state.LanguageFile, LanguageFileFor(p.languageIndex));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Locales, FirstStart,
    ::testing::Values(
        FirstStartCase{"Chinese",           nullptr,       "zh_CN.UTF-8", 2},
        FirstStartCase{"ChineseTaiwan",     nullptr,       "zh_TW.UTF-8", 2},
        FirstStartCase{"English",           nullptr,       "en_US.UTF-8", 1},
        FirstStartCase{"German",            nullptr,       "de_DE.UTF-8", 1},
        FirstStartCase{"NoLocale",          nullptr,       nullptr,       1},
        FirstStartCase{"LcAllOverLang",     "zh_CN.UTF-8", "en_US.UTF-8", 2}),
    CaseNames());
// clang-format on

TEST(LanguageDialog, CaptionsAndCancelKeepsTheLanguage) {
    UiRig rig;
    auto other = [&](int key) {
        return QString::fromStdString(LanguageText(rig.ws.paths, rig.ws.state, "OTHER", key));
    };
    const QString menuText = rig.Action("mnuFile")->text();
    // Checks every caption in the dialog, then picks the Chinese entry and cancels.
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "FrmLanguage");
        EXPECT_EQ(w->windowTitle(), other(text::other::kLanguage));
        EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), other(text::other::kLanguage));
        EXPECT_EQ(w->findChild<QPushButton*>("CommandOK")->text(), other(text::other::kOk));
        EXPECT_EQ(w->findChild<QPushButton*>("CommandCancel")->text(), other(text::other::kCancel));
        auto* combo = w->findChild<QComboBox*>("Combo1");
        EXPECT_EQ(combo->itemText(0), other(text::other::kEnglish));
        combo->setCurrentIndex(1);
        Click(w, "CommandCancel");
    });
    rig.Action("MnuSetLanguage")->trigger();
    // Cancel keeps index 1, english.ini and the menu text read before.
    EXPECT_EQ(rig.ws.state.LanguageIndex, 1);
    EXPECT_EQ(rig.ws.state.LanguageFile, "english.ini");
    EXPECT_EQ(rig.Action("mnuFile")->text(), menuText);
}

// ---- AboutDialog ----

TEST(AboutDialog, OpensFromMenuAndToolbarWithTitleVersionAndTexts) {
    UiRig rig;
    auto other = [&](int key) {
        return QString::fromStdString(LanguageText(rig.ws.paths, rig.ws.state, "OTHER", key));
    };
    // The menu item and the toolbar button must open the same dialog. `seen` shows that each
    // trigger really opened it.
    for (const char* name : {"MnuHelpAbout", "TAbout"}) {
        bool seen = false;
        WhenModal([&](QWidget* w) {
            seen = true;
            EXPECT_EQ(w->objectName(), "frmAbout");
            EXPECT_EQ(w->findChild<QLabel*>("lblTitle")->text(), "Tevra 2M");
            EXPECT_EQ(w->findChild<QLabel*>("lblVersion")->text(),
                      other(text::other::kVersion) + " " + kTevraVersion);
            EXPECT_EQ(w->findChild<QLabel*>("lblDescription")->text(),
                      other(text::other::kAboutLine1));
            EXPECT_EQ(w->findChild<QLabel*>("lblDisclaimer")->text(),
                      other(text::other::kAboutLine2));
            Click(w, "cmdOK");
        });
        rig.Action(name)->trigger();
        EXPECT_TRUE(seen) << name;
    }
}

TEST(AboutDialog, ButtonsSpeakTheLanguage) {
    UiRig rig;
    // The captions are checked once per language. The last check pins the Chinese text, since the
    // state is left at language 2.
    for (int language : {1, 2}) {
        rig.ws.state.LanguageIndex = static_cast<int16_t>(language);
        rig.ws.state.LanguageFile = LanguageFileFor(language);
        AboutDialog dialog(rig.ws, rig.prompt);
        auto text = [&](int key) {
            return QString::fromStdString(LanguageText(rig.ws.paths, rig.ws.state, "OTHER", key));
        };
        EXPECT_EQ(dialog.findChild<QPushButton*>("cmdOK")->text(), text(text::other::kOk));
        EXPECT_EQ(dialog.findChild<QPushButton*>("cmdSysInfo")->text(),
                  text(text::other::kSystemInfoButton));
    }
    EXPECT_EQ(QString::fromStdString(LanguageText(rig.ws.paths, rig.ws.state, "OTHER",
                                                  text::other::kSystemInfoButton)),
              QString::fromUtf8("系统信息(&S)..."));
}

// In the chosen language, naming the tools looked for.
TEST(AboutDialog, MissingSystemInformationToolIsReported) {
    struct Case {
        int language;
        const char* start;
    };
    for (const Case& c :
         {Case{1, "System information is not available"}, Case{2, "此时系统信息不可用"}}) {
        UiRig rig;
        rig.ws.state.LanguageIndex = static_cast<int16_t>(c.language);
        rig.ws.state.LanguageFile = LanguageFileFor(c.language);
        const QByteArray savedPath = qgetenv("PATH");
        // PATH points to the rig's own folder, so none of the listed tools can be found.
        qputenv("PATH", QByteArray::fromStdString(rig.dir.Path().string()));
        AboutDialog dialog(rig.ws, rig.prompt);
        Click(&dialog, "cmdSysInfo");
        // PATH is restored before the assertions, so a failed ASSERT cannot leave it changed for
        // later tests.
        qputenv("PATH", savedPath);
        ASSERT_EQ(rig.prompt.asked.size(), 1u);
        const auto& text = rig.prompt.asked[0].text;
        // rfind at position 0 tests that the text starts with the expected words.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_NE(text.find("hardinfo2, hardinfo, gnome-system-monitor, ksysguard, "
                            "xfce4-taskmanager"),
                  std::string::npos)
            << text;
    }
}

// ---- TransferProgressDialog ----

TEST(ProgressDialog, CaptionsValuesAndStaysOpenUntilTheLinkFinishes) {
    UiRig rig;
    // `true` gives the write title. reject() must not hide the dialog; only Finish() does.
    TransferProgressDialog dialog(rig.ws, true);
    EXPECT_EQ(dialog.windowTitle(), "Write data to radio");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), "Completion percentage:");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label2")->text(), "0%");
    dialog.SetProgressValue(57);
    EXPECT_EQ(dialog.Value(), 57);
    EXPECT_EQ(dialog.findChild<QLabel*>("Label2")->text(), "57%");
    dialog.show();
    static_cast<QDialog&>(dialog).reject();
    EXPECT_TRUE(dialog.isVisible());
    dialog.Finish();
    EXPECT_FALSE(dialog.isVisible());
}

// Stop, the close box and Escape only ask for a stop; the link decides.
TEST(ProgressDialog, StopCloseAndEscapeAskForAStopAndKeepItOpen) {
    UiRig rig;
    // Each of the three ways to stop sends one StopRequested and leaves the dialog open. close()
    // even returns false. Finish() hides it and sends no fourth request.
    TransferProgressDialog dialog(rig.ws, false);
    int asked = 0;
    QObject::connect(&dialog, &TransferProgressDialog::StopRequested, [&] { ++asked; });
    dialog.show();
    auto* stop = dialog.findChild<QPushButton*>("cmdStop");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), "&Stop");
    stop->click();
    EXPECT_FALSE(dialog.close());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(dialog.isVisible());
    dialog.Finish();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(asked, 3);
}

// ---- QtPrompt ----

struct PromptCase {
    // The buttons shown, the object name of the button to press, and the answer expected.
    Buttons buttons;
    const char* press;
    Answer answer;
};

// Names the parameter by the button pressed.
void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.press;
}

class QtPromptAnswers : public ::testing::TestWithParam<PromptCase> {};

TEST_P(QtPromptAnswers, RealMessageBoxes) {
    ProcessState state;
    QtPrompt qtPrompt(state);
    Prompt& prompt = qtPrompt;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        // Click finds the button by an object name that equals its English text, so QtPrompt must
        // name its buttons that way.
        Click(box, GetParam().press);
    });
    // With no title argument the box takes the program name. Icon::Exclamation becomes the Warning
    // icon.
    EXPECT_EQ(prompt.Ask("text", GetParam().buttons, Icon::Exclamation), GetParam().answer);
    EXPECT_EQ(title, "Tevra 2M");
    EXPECT_EQ(icon, QMessageBox::Warning);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QtPromptAnswers,
                         ::testing::Values(PromptCase{Buttons::Ok, "OK", Answer::Ok},
                                           PromptCase{Buttons::OkCancel, "Cancel", Answer::Cancel},
                                           PromptCase{Buttons::YesNoCancel, "No", Answer::No},
                                           PromptCase{Buttons::YesNo, "Yes", Answer::Yes},
                                           PromptCase{Buttons::RetryCancel, "Retry",
                                                      Answer::Retry}),
                         CaseNames());

TEST(QtPromptTest, ChineseButtonWordsAndOwnTitle) {
    ProcessState state;
    state.LanguageIndex = 2;
    QtPrompt qtPrompt(state);
    Prompt& prompt = qtPrompt;
    QString okText;
    QString title;
    WhenModal([&](QWidget* w) {
        okText = w->findChild<QPushButton*>("OK")->text();
        title = w->windowTitle();
        Click(w, "OK");
    });
    // A title argument replaces the default, while the Chinese state translates the button words.
    prompt.Ask("text", Buttons::OkCancel, Icon::Question, "Warning");
    EXPECT_EQ(okText, QString::fromUtf8("确定"));
    EXPECT_EQ(title, "Warning");
}

// An answer that stops short (a failed ASSERT inside it) leaves its window
// open: the wait fails the test and closes it within seconds.
TEST(WhenModalWait, AWindowTheAnswerLeavesOpenFailsAndIsClosed) {
    // An answer that does nothing leaves the dialog open. WhenModal's wait must report it as a
    // non-fatal failure naming the dialog and close it, so exec() returns.
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog left;
            left.setObjectName("LeftOpen");
            WhenModal([](QWidget*) {});
            left.exec();
        },
        "the answer left this modal window open: QDialog \"LeftOpen\"");
}

}  // namespace
}  // namespace tevra::testing
