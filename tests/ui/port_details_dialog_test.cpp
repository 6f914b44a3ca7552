// The port dialog shows what the system tells about the chosen port; its
// list and numbering stay as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <mutex>

#include "core/app/language.h"
#include "core/app/profile_ini.h"
#include "core/app/text_numbers.h"
#include "main_window_rig.h"
#include "ui/dialogs/connection_check_dialog.h"
#include "ui/dialogs/find_cable_dialog.h"
#include "ui/dialogs/serial_port_dialog.h"

namespace tevra::testing {
namespace {

// Builds a port seen as a USB cable with the given number; it names one holding process, is marked
// as not openable by this user, and leaves the serial number unset, which the dialog shows as
// unknown.
PortDetails Cable(int number) {
    PortDetails port;
    port.number = number;
    port.device = "/dev/ttyUSB0";
    port.stableName = "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0";
    port.usb = UsbId{0x1A86, 0x7523};
    port.manufacturer = "QinHeng Electronics";
    port.mayOpen = Known::No;
    port.holders = {{812, "ModemManager"}};
    return port;
}

// In each language the details label must list seven lines in this order for the chosen port; the
// port list offers 1 and 4, and only 4 has details.
TEST(PortDialogDetails, FollowTheChosenPortInEitherLanguage) {
    struct Case {
        int language;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1,
         {"Device: /dev/ttyUSB0", "Stable name: /dev/serial/by-id/usb-1a86_USB_Serial-if00-port0",
          "USB: 1a86:7523 WCH CH340/CH341", "Manufacturer: QinHeng Electronics", "Serial: unknown",
          "This user may open it: no", "Held by: 812 (ModemManager)"}},
        {2,
         {"设备： /dev/ttyUSB0", "固定名称： /dev/serial/by-id/usb-1a86_USB_Serial-if00-port0",
          "USB： 1a86:7523 WCH CH340/CH341", "制造商： QinHeng Electronics", "序列号： 未知",
          "当前用户可打开： 否", "占用进程： 812 (ModemManager)"}},
    };
    for (const auto& c : cases) {
        UiRig rig;
        rig.ws.state.LanguageIndex = static_cast<int16_t>(c.language);
        rig.ws.state.LanguageFile = LanguageFileFor(c.language);
        // Port 4 is the stored choice, so it is described first.
        rig.ws.state.ComPort = 4;
        std::vector<int> described;
        // The dialog takes the workspace, no parent, a lister of port numbers and a describer; the
        // describer records every number it is asked about.
        SerialPortDialog dialog(
            rig.ws, nullptr,
            [] {
                return std::vector<int>{1, 4};
            },
            [&](int n) -> std::optional<PortDetails> {
                described.push_back(n);
                // Port 1 has no details, so the label must be emptied rather than keep the cable's
                // lines.
                if (n != 4) return std::nullopt;
                return Cable(n);
            });
        auto* details = dialog.findChild<QLabel*>("PortDetails");
        ASSERT_TRUE(details);
        // The count is asserted first, so each index below stays within the split list.
        auto lines = details->text().split('\n');
        ASSERT_EQ(static_cast<std::size_t>(lines.size()), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[static_cast<int>(i)].toStdString(), c.lines[i]);
        // Another entry: its details, here none, and the numbering is untouched.
        auto* combo = dialog.findChild<QComboBox*>("Combo1");
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it by hand.
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        // The first entry stands for port 1, so the id follows the port number, not the index.
        EXPECT_EQ(dialog.PortID(), 1);
        EXPECT_EQ(details->text(), "");
        EXPECT_EQ(described.back(), 1);
    }
}

// Unplugged, then plugged in: the port that appeared is offered and, taken,
// stored by its stable name as the port.
TEST(FindCableDialog, OffersAndStoresThePortThatAppeared) {
    // The three surveys stand for unplugged, plugged in but unchanged, and with a new COM2; each
    // call takes the next one.
    UiRig rig;
    rig.ws.state.ComPort = 1;
    PortDetails serial;
    serial.number = 1;
    serial.device = "/dev/ttyS0";
    std::vector<std::vector<PortDetails>> surveys = {{serial}, {serial}, {serial, Cable(2)}};
    std::size_t next = 0;
    FindCableDialog dialog(rig.ws, nullptr,
                           [&] { return surveys[std::min(next++, surveys.size() - 1)]; });
    auto* instruction = dialog.findChild<QLabel*>("Instruction");
    auto* nextButton = dialog.findChild<QPushButton*>("cmdNext");
    auto* use = dialog.findChild<QPushButton*>("cmdUse");
    auto text = [&](int key) { return LinkText(rig.ws, key); };
    EXPECT_EQ(instruction->text().toStdString(), text(text::other::kFindCableUnplug));
    nextButton->click();
    EXPECT_EQ(instruction->text().toStdString(), text(text::other::kFindCablePlugIn));
    nextButton->click();
    // The dialog is never shown, so cmdUse is watched with isHidden; the wait allows for surveys
    // that end later through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !use->isHidden(); }, 5000));
    EXPECT_EQ(instruction->text().toStdString(),
              "The cable appeared as COM2 (/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0, "
              "WCH CH340/CH341). Use it as the port?");
    // Taking the port accepts the dialog, sets ComPort to 2, and writes two entries to
    // mysetup.ini: COM2 under [ports] with the stable name, and comPort under [language] as "2".
    use->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rig.ws.state.ComPort, 2);
    EXPECT_EQ(ReadProfileString(rig.ws.paths.MySetup(), "ports", "COM2"),
              "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0");
    EXPECT_EQ(ReadProfileString(rig.ws.paths.MySetup(), "language", "comPort"), "2");
}

// Each step in the user's language with its result; a failed one with its fix.
TEST(CheckConnectionDialog, ShowsEachStepAndTheFix) {
    // The runner calls done at once, so the rows exist as soon as the click returns.
    UiRig rig;
    int runs = 0;
    rig.ws.state.ComPort = 3;
    ConnectionCheckDialog dialog(
        rig.ws, nullptr,
        [&](const std::string&, auto done) {
            ++runs;
            ConnectionCheck check;
            // Each step holds a key, whether it passed, a detail and a fix; only the failed third
            // step has a fix.
            check.steps = {{"present", true, "COM3 /dev/ttyUSB0", ""},
                           {"permission", true, "this user may open it", ""},
                           {"free", false, "held by 812 (ModemManager)", "the rule"}};
            done(check);
        },
        [] { return std::vector<int>{3}; });
    auto* steps = dialog.findChild<QTreeWidget*>("Steps");
    ASSERT_TRUE(steps);
    // No row exists before the first check.
    EXPECT_EQ(steps->topLevelItemCount(), 0);
    dialog.findChild<QPushButton*>("cmdCheck")->click();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(steps->topLevelItemCount(), 3);
    auto row = [&](int i, int column) {
        return steps->topLevelItem(i)->text(column).toStdString();
    };
    // Step keys are shown translated: "present" becomes "Port present" and "free" becomes "Free".
    EXPECT_EQ(row(0, 0), "Port present");
    EXPECT_EQ(row(0, 1), "ok");
    EXPECT_EQ(row(0, 2), "COM3 /dev/ttyUSB0");
    EXPECT_EQ(row(2, 0), "Free");
    EXPECT_EQ(row(2, 1), "failed");
    // A failed step shows its fix after the detail on a new line, and the Fix label below repeats
    // it.
    EXPECT_EQ(row(2, 2), "held by 812 (ModemManager)\nFix: the rule");
    EXPECT_EQ(dialog.findChild<QLabel*>("Fix")->text().toStdString(), "Fix: the rule");
    // Checking again replaces the rows.
    dialog.Check();
    EXPECT_EQ(steps->topLevelItemCount(), 3);
}

// The window answers while a check is under way: the steps come when it
// ends, and Check meanwhile starts no second one.
TEST(CheckConnectionDialog, ShowsTheStepsWhenTheCheckEnds) {
    // The runner keeps each done callback without calling it, so the check stays under way until
    // the test calls it.
    UiRig rig;
    std::vector<std::function<void(ConnectionCheck)>> pending;
    ConnectionCheckDialog dialog(
        rig.ws, nullptr, [&](const std::string&, auto done) { pending.push_back(done); },
        [] { return std::vector<int>{}; });
    auto* steps = dialog.findChild<QTreeWidget*>("Steps");
    dialog.Check();
    dialog.findChild<QPushButton*>("cmdCheck")->click();
    // Check and the button click together start only one run while the first is pending.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(steps->topLevelItemCount(), 0);
    ConnectionCheck check;
    check.steps = {{"present", false, "COM9", "choose another port"}};
    pending.front()(check);
    ASSERT_EQ(steps->topLevelItemCount(), 1);
    EXPECT_EQ(steps->topLevelItem(0)->text(1).toStdString(), "failed");
    // Once the first run has ended, Check starts another.
    dialog.Check();
    EXPECT_EQ(pending.size(), 2u);
}

// The real check hands its steps back through the event loop, never from
// inside Start; a port that is not there stops it at the first step.
TEST(ConnectionCheckRun, HandsTheStepsBackThroughTheEventLoop) {
    // The real run is started on "COM200"; right after Start no result exists yet and Running is
    // true, since the steps come back through the event loop.
    UiRig rig;
    ConnectionCheckRun run(rig.ws);
    std::optional<ConnectionCheck> result;
    run.Start("COM200", [&](ConnectionCheck check) { result = std::move(check); });
    EXPECT_FALSE(result);
    EXPECT_TRUE(run.Running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_FALSE(run.Running());
    // Only the first step is reported, and radio stays false.
    ASSERT_EQ(result->steps.size(), 1u);
    EXPECT_EQ(result->steps[0].step, "present");
    EXPECT_FALSE(result->steps[0].ok);
    EXPECT_FALSE(result->radio);
}

// The cable finder looks at the system's ports away from the window's
// thread, so the window keeps answering while it looks.
TEST(FindCableDialog, LooksAtThePortsAwayFromTheWindowThread) {
    // The surveyor runs on another thread, so it records its thread under a mutex, and the test
    // reads the list under the same mutex.
    UiRig rig;
    std::mutex mutex;
    std::vector<QThread*> threads;
    FindCableDialog dialog(rig.ws, nullptr, [&] {
        std::lock_guard lock(mutex);
        threads.push_back(QThread::currentThread());
        return std::vector<PortDetails>{};
    });
    auto* nextButton = dialog.findChild<QPushButton*>("cmdNext");
    nextButton->click();
    nextButton->click();
    auto seen = [&] {
        std::lock_guard lock(mutex);
        return threads;
    };
    // Two clicks give at least two surveys; each must have run on a thread other than the
    // dialog's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen().size() >= 2; }, 5000));
    for (auto* thread : seen()) EXPECT_NE(thread, dialog.thread());
}

// A name or serial number holding escape sequences shows them as \xNN.
TEST(CheckConnectionDialog, ShowsControlCharactersAsHex) {
    UiRig rig;
    ConnectionCheckDialog dialog(
        rig.ws, nullptr,
        [&](const std::string&, auto done) {
            ConnectionCheck check;
            // The ESC byte must show as \x1B in both detail and fix, while printable characters
            // stay as they are.
            check.steps = {{"free", false, "held by 9 (\x1B[2Jx)", "close \x1B[2Jx (pid 9)"}};
            done(check);
        },
        [] { return std::vector<int>{1}; });
    dialog.Check();
    auto* steps = dialog.findChild<QTreeWidget*>("Steps");
    ASSERT_EQ(steps->topLevelItemCount(), 1);
    EXPECT_EQ(steps->topLevelItem(0)->text(2).toStdString(),
              "held by 9 (\\x1B[2Jx)\nFix: close \\x1B[2Jx (pid 9)");
}

// A fix of several lines shows whole below the steps: the window grows.
TEST(CheckConnectionDialog, ALongFixIsWholeBelowTheSteps) {
    // The fix holds three lines, two of them the text pointing to the cable finder.
    UiRig rig;
    ConnectionCheckDialog dialog(
        rig.ws, nullptr,
        [&](const std::string&, auto done) {
            ConnectionCheck check;
            check.steps = {{"present", false, "COM12 is not there",
                            "choose one of the ports present: COM1 /dev/ttyS0\n" +
                                LinkText(rig.ws, text::other::kCheckFindCable) + "\n" +
                                LinkText(rig.ws, text::other::kCheckFindCable)}};
            done(check);
        },
        [] { return std::vector<int>{1}; });
    // Shown and exposed so the layout gives real geometry, then processEvents lets it settle after
    // Check.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.Check();
    QApplication::processEvents();
    auto* steps = dialog.findChild<QTreeWidget*>("Steps");
    auto* fix = dialog.findChild<QLabel*>("Fix");
    // The fix label must start below the list of steps and be at least as tall as its text needs
    // at its width.
    EXPECT_GE(fix->geometry().top(), steps->geometry().bottom());
    EXPECT_GE(fix->height(), fix->heightForWidth(fix->width()));
}

// The window checks the port chosen in it, the port in use to begin with
// (shown as not plugged in when it is not), and stores nothing.
TEST(CheckConnectionDialog, ChecksThePortChosenInIt) {
    // Port 4 is stored but absent, so the list offers it marked as not plugged in, in number order
    // between 1 and 7, and starts on it.
    UiRig rig;
    rig.ws.state.ComPort = 4;
    std::vector<std::string> asked;
    std::vector<int> present = {1, 7};
    ConnectionCheckDialog dialog(
        rig.ws, nullptr,
        [&](const std::string& port, auto done) {
            asked.push_back(port);
            done(ConnectionCheck{});
        },
        [&] { return present; });
    auto* port = dialog.findChild<QComboBox*>("cmbPort");
    ASSERT_TRUE(port);
    QStringList items;
    for (int i = 0; i < port->count(); ++i) items << port->itemText(i);
    EXPECT_EQ(items, QStringList({"COM1", "COM4 (not plugged in)", "COM7"}));
    EXPECT_EQ(port->currentText(), "COM4 (not plugged in)");
    // The first check asks for COM4; then COM7 is chosen and port 4 comes back.
    dialog.Check();
    port->setCurrentIndex(2);
    present = {1, 4, 7};
    dialog.Check();
    // Each check asks for the port chosen at that moment.
    EXPECT_EQ(asked, (std::vector<std::string>{"COM4", "COM7"}));
    // The list follows the ports at each check and keeps the choice.
    EXPECT_EQ(port->count(), 3);
    // After the second check the list holds three ports, with 4 no longer marked, and the choice
    // stays on COM7; ComPort is never written.
    EXPECT_EQ(port->currentText(), "COM7");
    EXPECT_EQ(rig.ws.state.ComPort, 4);
}

// A port that is not there is named with the device it stands for, and the
// fix points to the cable finder.
TEST(ConnectionCheckRun, APortNotThereNamesItsDevice) {
    // mysetup.ini is rewritten with CRLF lines mapping COM11 to a by-id path that is not there.
    UiRig rig;
    rig.dir.Write("language/mysetup.ini",
                  "[language]\r\ncomPort=11\r\n[ports]\r\nCOM11=/dev/serial/by-id/usb-gone\r\n");
    ConnectionCheckRun run(rig.ws);
    std::optional<ConnectionCheck> result;
    run.Start("COM11", [&](ConnectionCheck check) { result = std::move(check); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    ASSERT_EQ(result->steps.size(), 1u);
    // The detail names the port and the device it is mapped to.
    EXPECT_EQ(result->steps[0].detail, "COM11 (/dev/serial/by-id/usb-gone) is not there");
    EXPECT_NE(result->steps[0].fix.find("Find the Cable"), std::string::npos)
        << result->steps[0].fix;
}

// One serial port, COM1 on /dev/ttyS0, present in every survey.
std::vector<PortDetails> Serial() {
    PortDetails serial;
    serial.number = 1;
    serial.device = "/dev/ttyS0";
    return {serial};
}

// Enter goes on with the steps until a port is found; then it takes it.
TEST(FindCableDialog, UseThisPortIsTheDefaultOnlyOnceAPortIsFound) {
    // Next is the default while the steps go on and Use stays hidden; once a single port is found
    // Use becomes the default, Cancel is not, and the port choice stays hidden.
    UiRig rig;
    std::vector<std::vector<PortDetails>> surveys = {Serial(), Serial(), Serial()};
    surveys.back().push_back(Cable(2));
    std::size_t next = 0;
    FindCableDialog dialog(rig.ws, nullptr,
                           [&] { return surveys[std::min(next++, surveys.size() - 1)]; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* nextButton = dialog.findChild<QPushButton*>("cmdNext");
    auto* use = dialog.findChild<QPushButton*>("cmdUse");
    auto* cancel = dialog.findChild<QPushButton*>("CommandCancel");
    for (int step = 0; step < 2; ++step) {
        EXPECT_TRUE(nextButton->isDefault()) << step;
        EXPECT_FALSE(use->isDefault()) << step;
        EXPECT_FALSE(use->isVisible()) << step;
        nextButton->click();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return use->isVisible(); }, 5000));
    EXPECT_TRUE(use->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_FALSE(dialog.findChild<QComboBox*>("cmbPorts")->isVisible());
    // Return on a QDialog presses its default button, here Use.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rig.ws.state.ComPort, 2);
}

// Two ports at once: the user says which one is the cable.
TEST(FindCableDialog, TwoPortsAtOnceAskWhichOne) {
    // The second port has no stable name and an unknown USB id, so it is listed with its device
    // and "unknown".
    UiRig rig;
    auto second = Cable(3);
    second.device = "/dev/ttyUSB1";
    second.stableName.clear();
    second.usb = UsbId{0x1234, 0x5678};
    std::vector<std::vector<PortDetails>> surveys = {Serial(), Serial(), Serial()};
    surveys.back().push_back(Cable(2));
    surveys.back().push_back(second);
    std::size_t next = 0;
    FindCableDialog dialog(rig.ws, nullptr,
                           [&] { return surveys[std::min(next++, surveys.size() - 1)]; });
    dialog.show();
    auto* nextButton = dialog.findChild<QPushButton*>("cmdNext");
    auto* use = dialog.findChild<QPushButton*>("cmdUse");
    nextButton->click();
    nextButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return use->isVisible(); }, 5000));
    auto* choice = dialog.findChild<QComboBox*>("cmbPorts");
    // With two new ports the choice box is shown and the instruction asks which one is the cable.
    ASSERT_TRUE(choice->isVisible());
    ASSERT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->itemText(1).toStdString(), "COM3 (/dev/ttyUSB1, unknown)");
    EXPECT_EQ(dialog.findChild<QLabel*>("Instruction")->text().toStdString(),
              LinkText(rig.ws, text::other::kFindCableSeveral));
    choice->setCurrentIndex(1);
    use->click();
    EXPECT_EQ(rig.ws.state.ComPort, 3);
    // With no stable name, the device path is what is stored for COM3.
    EXPECT_EQ(ReadProfileString(rig.ws.paths.MySetup(), "ports", "COM3"), "/dev/ttyUSB1");
}

// In Chinese the question is whole on screen and "unknown" is translated.
TEST(FindCableDialog, TheQuestionIsWholeInChinese) {
    // The dialog runs in the second language, with a cable whose USB id is unknown.
    UiRig rig;
    rig.ws.state.LanguageIndex = 2;
    rig.ws.state.LanguageFile = LanguageFileFor(2);
    auto cable = Cable(12);
    cable.usb = UsbId{0x1234, 0x5678};
    std::vector<std::vector<PortDetails>> surveys = {Serial(), Serial(), Serial()};
    surveys.back().push_back(cable);
    std::size_t next = 0;
    FindCableDialog dialog(rig.ws, nullptr,
                           [&] { return surveys[std::min(next++, surveys.size() - 1)]; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* use = dialog.findChild<QPushButton*>("cmdUse");
    dialog.findChild<QPushButton*>("cmdNext")->click();
    dialog.findChild<QPushButton*>("cmdNext")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return use->isVisible(); }, 5000));
    // Lets the layout settle after the instruction changes.
    QApplication::processEvents();
    auto* instruction = dialog.findChild<QLabel*>("Instruction");
    // "Unknown" must appear translated, and the English word must not.
    EXPECT_NE(instruction->text().indexOf(QString::fromUtf8("未知")), -1)
        << instruction->text().toStdString();
    EXPECT_EQ(instruction->text().indexOf("unknown"), -1);
    // The label must be tall enough for its wrapped text and as wide as its minimum size hint.
    EXPECT_GE(instruction->height(), instruction->heightForWidth(instruction->width()));
    EXPECT_GE(instruction->width(), instruction->minimumSizeHint().width());
}

}  // namespace
}  // namespace tevra::testing
