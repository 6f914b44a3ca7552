// Read and write started from the menus against the in-process radio
// simulator, every question answered through the real dialogs.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/app/language.h"
#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "core/link/receive_buffer.h"
#include "main_window_rig.h"
#include "platform/link_history.h"
#include "sim/radio_simulator.h"
#include "ui/dialogs/differences_window.h"
#include "ui/dialogs/history_window.h"
#include "ui/dialogs/transfer_progress_dialog.h"
#include "ui/main/channel_list.h"
#include "ui/main/main_link.h"
#include "ui/main/qt_prompt.h"

namespace tevra::testing {
namespace {

// A port whose far end is the simulator; answers arrive on the event loop.
class EventLoopSimPort : public Port {
public:
    EventLoopSimPort(sim::RadioSimulator& radio, Receiver deliver)
        : radio_(radio), deliver_(std::move(deliver)) {}
    bool Open(int) override { return open_ = true; }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void Discard() override { buffer_.Clear(); }
    bool Write(std::span<const uint8_t> bytes) override {
        if (!open_) return false;
        auto answer = radio_.Feed(bytes);
        ++generation_;
        QTimer::singleShot(0, [this, answer, g = generation_] {
            if (g != generation_ || !open_) return;
            buffer_.Append(answer);
            auto ready = buffer_.TakeIfReady();
            if (!ready.empty()) deliver_(ready);
        });
        return true;
    }
    void SetReceiveThreshold(std::size_t bytes) override { buffer_.SetThreshold(bytes); }

private:
    sim::RadioSimulator& radio_;
    Receiver deliver_;
    ReceiveBuffer buffer_;
    bool open_ = false;
    int generation_ = 0;
};

// Answers each message box the moment it is shown, before the answers of
// the radio queued after it: the write goes on under the Stop question, and
// a poll of the boxes may come only once the write has ended.
class ShownBoxes : public QObject {
public:
    ShownBoxes(std::vector<const char*> buttons, std::vector<std::string>& texts)
        : buttons_(std::move(buttons)), texts_(texts) {
        qApp->installEventFilter(this);
    }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() != QEvent::Show || !box || next_ == buttons_.size()) return false;
        texts_.push_back(box->text().toStdString());
        QMetaObject::invokeMethod(box->findChild<QPushButton*>(buttons_[next_++]), "click",
                                  Qt::QueuedConnection);
        return false;
    }

private:
    std::vector<const char*> buttons_;
    std::vector<std::string>& texts_;
    std::size_t next_ = 0;
};

class RadioMenuTest : public ::testing::Test {
protected:
    void Start(sim::SimOptions options) {
        radio = std::make_unique<sim::RadioSimulator>(std::move(options));
        main = std::make_unique<MainWindow>(rig.ws, prompt, rig.SettingsFile());
        prompt.SetParent(main.get());
        main->SetPortFactory([this](Receiver deliver) -> std::unique_ptr<Port> {
            return std::make_unique<EventLoopSimPort>(*radio, std::move(deliver));
        });
        main->show();
    }
    // Answers the message boxes in order; records their texts.
    void AnswerBoxes(std::vector<const char*> buttons) {
        if (buttons.empty()) return;
        WhenModal(
            [this, buttons](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box) return AnswerBoxes(buttons);  // the progress dialog: wait on
                texts.push_back(box->text().toStdString());
                box->findChild<QPushButton*>(buttons.front())->click();
                AnswerBoxes({buttons.begin() + 1, buttons.end()});
            },
            nullptr);
    }
    // Answers each message box with OK, recording its text, and hands every
    // other window to `other`, for as long as `more` says answers are due.
    void AnswerWindows(std::function<void(QWidget*)> other, std::function<bool()> more) {
        WhenModal([this, other, more](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                texts.push_back(box->text().toStdString());
                box->findChild<QPushButton*>("OK")->click();
            } else {
                other(w);
            }
            if (more()) AnswerWindows(other, more);
        });
    }
    bool Idle() { return main->Link().Session().CurrentOperation() == Operation::Idle; }
    // QTest::qWaitFor sleeps 10 ms after each round of events, and each
    // packet here is one round: this loop runs the events as they come.
    static bool RunUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done()) loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        poll.start(1);
        loop.exec();
        // Windows closed on the way are gone once the caller looks, as after qWaitFor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return done();
    }
    std::string Other(int key) { return LanguageText(rig.ws.paths, rig.ws.state, "OTHER", key); }

    UiRig rig;
    QtPrompt prompt{rig.ws.state};
    std::unique_ptr<sim::RadioSimulator> radio;
    std::unique_ptr<MainWindow> main;
    std::vector<std::string> texts;
};

TEST_F(RadioMenuTest, ReadFromTheMenuFillsTheListAndShowsFeatures) {
    auto options = sim::SimOptions{};
    options.features = sim::kFeatureDtmf | sim::kFeatureFiveTone;
    options.band = 0x03;
    Start(options);
    // An edit since start-up: save changes? No. Read? OK. Success: OK.
    rig.ws.working.channels[0].ChName.Set("EDIT");
    AnswerBoxes({"No", "OK", "OK"});
    bool sawProgress = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (main->Link().Progress()) sawProgress = true;
    });
    poll.start(5);
    main->findChild<QAction*>("mnuProRead")->trigger();
    ASSERT_TRUE(RunUntil([&] { return Idle() && texts.size() == 3; }));
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(texts[2], Other(text::other::kReadSucceeded));
    EXPECT_EQ(rig.ws.state.BandCode, 3);
    EXPECT_EQ(rig.ws.state.Features.Dtmf, 1);
    EXPECT_TRUE(main->findChild<QAction*>("MnuViewDTMF")->isVisible());
    EXPECT_TRUE(main->windowTitle().contains("Rx(136 - 173.99750 MHz)"));
    EXPECT_EQ(main->Link().Progress(), nullptr);
}

TEST_F(RadioMenuTest, WriteFromTheToolbarSendsTheImage) {
    Start(sim::SimOptions{});
    AnswerBoxes({"OK", "OK"});  // Write? OK. Success: OK.
    main->findChild<QAction*>("TCommWrite")->trigger();
    ASSERT_TRUE(RunUntil([&] { return Idle() && texts.size() == 2; }));
    EXPECT_EQ(texts[1], Other(text::other::kWriteSucceeded));
    EXPECT_EQ(radio->Stats().blocksWritten, 1008);
}

TEST_F(RadioMenuTest, WriteToARadioOfAnotherBandIsRefused) {
    auto options = sim::SimOptions{};
    options.band = 0x02;
    Start(options);
    AnswerBoxes({"OK", "OK", "OK"});  // Write? OK. Band wrong: OK. Failure: OK.
    main->findChild<QAction*>("MnuProWrite")->trigger();
    ASSERT_TRUE(RunUntil([&] { return Idle() && texts.size() == 3; }));
    EXPECT_EQ(texts[1], "Frequencys is wrong!");
    EXPECT_EQ(texts[2], Other(text::other::kWriteFailed));
    EXPECT_EQ(radio->Stats().blocksWritten, 0);
}

// The dialog says the radio refused the stored password only when one was
// held; with none there was nothing to refuse.
TEST_F(RadioMenuTest, PasswordAskedThroughItsDialog) {
    for (const char* stored : {"99", ""}) {
        texts.clear();
        rig.ws.state.Password = stored;
        auto options = sim::SimOptions{};
        options.password = "12";
        Start(options);
        bool asked = false;
        AnswerWindows(
            [&](QWidget* w) {
                if (w->objectName() == "FrmPassWord") {
                    asked = true;
                    auto* hint = w->findChild<QLabel*>("Label2");
                    if (*stored)
                        EXPECT_TRUE(hint && hint->text().toStdString() ==
                                                Other(text::other::kStoredPasswordRefused));
                    else
                        EXPECT_EQ(hint, nullptr);
                    w->findChild<QLineEdit*>("Text1")->setText("12");
                    w->findChild<QPushButton*>("CommandOK")->click();
                }
            },
            [&] { return texts.size() < 2; });
        main->findChild<QAction*>("MnuProWrite")->trigger();
        ASSERT_TRUE(RunUntil([&] { return Idle() && texts.size() >= 2; }));
        EXPECT_TRUE(asked) << "stored \"" << stored << "\"";
        EXPECT_EQ(rig.ws.state.Password, "12");
        EXPECT_EQ(texts.back(), Other(text::other::kWriteSucceeded));
    }
}

// Stop on the progress window asks first; Yes ends the write saying that the
// radio holds a partial configuration, No lets it run to its end.
TEST_F(RadioMenuTest, StopOnTheProgressWindowAsksBeforeEndingTheWrite) {
    for (bool stop : {true, false}) {
        texts.clear();
        Start(sim::SimOptions{});
        AnswerBoxes({"OK"});  // Write? OK.
        main->findChild<QAction*>("MnuProWrite")->trigger();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return main->Link().Progress() && radio->Stats().blocksWritten > 10; }, 10000));
        ShownBoxes answers({stop ? "Yes" : "No", "OK"}, texts);  // Stop? Then the outcome.
        main->Link().Progress()->findChild<QPushButton*>("cmdStop")->click();
        ASSERT_TRUE(RunUntil([&] { return Idle() && texts.size() == 3; }));
        EXPECT_EQ(texts[1], Other(text::other::kStopTransfer));
        if (stop) {
            EXPECT_EQ(texts[2], Other(text::other::kWriteFailed) + "\r\n" +
                                    Other(text::other::kWriteStopped));
            EXPECT_LT(radio->Stats().blocksWritten, 1008);
        } else {
            EXPECT_EQ(texts[2], Other(text::other::kWriteSucceeded));
            EXPECT_EQ(radio->Stats().blocksWritten, 1008);
        }
        EXPECT_EQ(main->Link().Progress(), nullptr);
    }
}

// A write reads the embedded information first, in its own conversation,
// so that its history entry names the radio by its serial number.
TEST_F(RadioMenuTest, WriteIsRecordedWithTheRadiosSerialNumber) {
    TempDir data;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.Path().string()));
    auto options = sim::SimOptions{};
    options.serial = "SN-0042";
    Start(options);
    main->Link().KeepBackups();
    AnswerBoxes({"OK", "OK"});  // Write? OK. Success: OK.
    main->findChild<QAction*>("MnuProWrite")->trigger();
    const bool done = RunUntil([&] { return Idle() && texts.size() == 2; });
    const auto history = ReadHistory(DefaultHistoryFile());
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(done);
    EXPECT_EQ(texts[1], Other(text::other::kWriteSucceeded));
    EXPECT_EQ(radio->Stats().handshakes, 1);
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].operation, "write");
    EXPECT_EQ(history.entries[0].serial, "SN-0042");
    EXPECT_EQ(history.entries[0].result, "done");
}

// With Preview before Write on, the radio is read into a workspace of its
// own and the write runs only when the differences window is accepted. The
// window's Write is the consent: no question before or after it, and it
// says what Write and Close do.
TEST_F(RadioMenuTest, PreviewBeforeWriteWritesOnlyWhenAccepted) {
    for (bool accept : {false, true}) {
        texts.clear();
        Start(sim::SimOptions{});
        auto* item = main->findChild<QAction*>("MnuProPreview");
        if (!item->isChecked()) item->trigger();
        EXPECT_TRUE(PreviewBeforeWriteSetting(rig.ws.paths));
        const auto count = rig.ws.working.radio.ChannelCount;
        const std::size_t expected = accept ? 1 : 0;  // [Written.]
        bool previewed = false;
        QString said;
        AnswerWindows(
            [&](QWidget* w) {
                if (!qobject_cast<DifferencesWindow*>(w)) return;
                previewed = true;
                said = w->findChild<QLabel*>("lblAccept")->text();
                w->findChild<QPushButton*>(accept ? "cmdAccept" : "cmdClose")->click();
            },
            [&] { return texts.size() < expected || !previewed; });
        main->findChild<QAction*>("MnuProWrite")->trigger();
        ASSERT_TRUE(RunUntil([&] { return Idle() && previewed && texts.size() == expected; }));
        QTest::qWait(100);
        EXPECT_EQ(texts.size(), expected);
        EXPECT_EQ(said.toStdString(), Other(text::other::kPreviewWriteOrClose));
        EXPECT_EQ(rig.ws.working.radio.ChannelCount, count);
        EXPECT_EQ(radio->Stats().blocksWritten, accept ? 1008 : 0);
        if (accept) {
            EXPECT_EQ(texts[0], Other(text::other::kWriteSucceeded));
        }
    }
}

// Another radio put on the cable while the preview stood is refused: the
// consent was given for the radio previewed.
TEST_F(RadioMenuTest, PreviewBeforeWriteRefusesASwappedRadio) {
    auto options = sim::SimOptions{};
    options.serial = "SN-A";
    Start(options);
    auto* item = main->findChild<QAction*>("MnuProPreview");
    if (!item->isChecked()) item->trigger();
    bool previewed = false;
    AnswerWindows(
        [&](QWidget* w) {
            if (!qobject_cast<DifferencesWindow*>(w)) return;
            previewed = true;
            auto swapped = radio->Memory();
            swapped[0x20] = 'T';  // "TN-A"
            radio->SetMemory(swapped);
            w->findChild<QPushButton*>("cmdAccept")->click();
        },
        [&] { return texts.empty(); });
    main->findChild<QAction*>("MnuProWrite")->trigger();
    ASSERT_TRUE(RunUntil([&] { return Idle() && previewed && texts.size() == 1; }));
    EXPECT_EQ(texts[0], QString::fromStdString(Other(text::other::kPreviewRadioSwapped))
                            .arg("TN-A", "SN-A")
                            .toStdString());
    EXPECT_EQ(radio->Stats().blocksWritten, 0);
}

// Cancel on "Save them now?" before a read leaves everything as it was.
TEST_F(RadioMenuTest, CancelOnTheOfferToSaveReadsNothing) {
    Start(sim::SimOptions{});
    rig.ws.working.radio.Scan.LookBackA = 10;
    const auto working = rig.ws.working;
    AnswerBoxes({"Cancel"});
    main->findChild<QAction*>("mnuProRead")->trigger();
    ASSERT_TRUE(RunUntil([&] { return texts.size() == 1; }));
    QTest::qWait(100);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(radio->Stats().handshakes, 0);
    EXPECT_TRUE(rig.ws.working == working);
    EXPECT_TRUE(Idle());
}

// Restore from the History window: the backup's bytes go back as they are
// and are read back, while the main window's configuration stays as it is.
TEST_F(RadioMenuTest, RestorePutsTheBackupBackAndLeavesTheConfiguration) {
    auto options = sim::SimOptions{};
    options.serial = "SN-1";
    Start(options);
    CommData backup;
    std::copy(radio->Memory().begin(), radio->Memory().end(), backup.bytes.begin());
    for (std::size_t a = 0x1F00; a < 0x1F10; ++a) backup[a] = static_cast<uint8_t>(a);
    const auto image = rig.ws.image;
    const auto count = rig.ws.working.radio.ChannelCount;
    AnswerBoxes({"OK", "OK"});  // Restore? OK. Success: OK.
    bool ended = false;
    main->Link().RestoreAside({backup, rig.ws.state.BandCode, "2026-12-14 09:00:00 UTC", "SN-1"},
                              [&] { ended = true; });
    ASSERT_TRUE(RunUntil([&] { return !main->Link().Busy() && texts.size() == 2 && ended; }));
    EXPECT_EQ(texts[0], QString::fromStdString(Other(text::other::kRestoreToRadio))
                            .arg("2026-12-14 09:00:00 UTC", "SN-1", "SN-1")
                            .toStdString());
    EXPECT_EQ(texts[1],
              Other(text::other::kWriteSucceeded) + "\r\n" + Other(text::other::kReadBackMatched));
    EXPECT_TRUE(std::equal(backup.bytes.begin() + 0x100, backup.bytes.end(),
                           radio->Memory().begin() + 0x100));
    EXPECT_EQ(rig.ws.image.bytes, image.bytes);
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, count);
}

// A backup of another radio: the question warns, naming both; Cancel
// writes nothing.
TEST_F(RadioMenuTest, RestoreToAnotherRadioWarnsNamingBoth) {
    auto options = sim::SimOptions{};
    options.serial = "SN-2";
    Start(options);
    CommData backup;
    std::copy(radio->Memory().begin(), radio->Memory().end(), backup.bytes.begin());
    AnswerBoxes({"Cancel"});
    bool ended = false;
    main->Link().RestoreAside({backup, rig.ws.state.BandCode, "2026-12-14 09:00:00 UTC", "SN-1"},
                              [&] { ended = true; });
    ASSERT_TRUE(RunUntil([&] { return !main->Link().Busy() && texts.size() == 1 && ended; }));
    EXPECT_EQ(texts[0], QString::fromStdString(Other(text::other::kRestoreToOtherRadio))
                            .arg("2026-12-14 09:00:00 UTC", "SN-1", "SN-2")
                            .toStdString());
    EXPECT_EQ(radio->Stats().blocksWritten, 0);
}

// The history's buttons take a backup only when it is the image its entry
// recorded, and Open with unsaved edits leaves them on Cancel.
TEST_F(RadioMenuTest, HistoryButtonsCheckTheBackupAndOpenKeepsEditsOnCancel) {
    Start(sim::SimOptions{});
    std::vector<uint8_t> bytes(radio->Memory().begin(), radio->Memory().end());
    rig.dir.Write("kept.img", std::string(bytes.begin(), bytes.end()));
    HistoryEntry entry;
    entry.time = "2026-12-14T09:00:00.000Z";
    entry.operation = "read";
    entry.band = 4;
    entry.backup = (rig.dir / "kept.img").string();
    entry.sha256 = Sha256Hex(bytes);
    rig.ws.working.radio.Scan.LookBackA = 10;
    const auto working = rig.ws.working;
    const auto file = rig.ws.files.DataFileName;
    auto actions = main->HistoryCommands();
    AnswerBoxes({"Cancel"});  // Save them now? Cancel.
    actions.open(entry);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(rig.ws.working == working);
    EXPECT_EQ(rig.ws.files.DataFileName, file);

    entry.sha256 = Sha256Hex(std::vector<uint8_t>(16384, 0x5A));  // another image's
    const auto refused = QString::fromStdString(Other(text::other::kBackupNotRecorded))
                             .arg(QString::fromStdString(entry.backup))
                             .toStdString();
    for (const auto& run : std::vector<std::function<void()>>{
             [&] { actions.open(entry); }, [&] { actions.compare(entry); },
             [&] { actions.restore(entry, {}); }}) {
        texts.clear();
        AnswerBoxes({"OK"});
        run();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], refused);
    }
    EXPECT_TRUE(rig.ws.working == working);
    EXPECT_EQ(main->findChild<DifferencesWindow*>(), nullptr);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(radio->Stats().handshakes, 0);
}

TEST_F(RadioMenuTest, VerifyAfterWriteIsAProgramMenuToggleThatIsRemembered) {
    Start(sim::SimOptions{});
    auto* item = main->findChild<QAction*>("MnuProVerify");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), Other(text::other::kMenuVerifyAfterWrite));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(VerifyAfterWriteSetting(rig.ws.paths));
    EXPECT_TRUE(main->Link().Session().VerifyAfterWrite());
    AnswerBoxes({"OK", "OK"});  // Write? OK. Success: OK.
    main->findChild<QAction*>("MnuProWrite")->trigger();
    ASSERT_TRUE(RunUntil([&] { return Idle() && texts.size() == 2; }));
    EXPECT_EQ(texts[1],
              Other(text::other::kWriteSucceeded) + "\r\n" + Other(text::other::kReadBackMatched));
    // The password block and the 15 information blocks come before the write.
    EXPECT_EQ(radio->Stats().blocksRead, 1 + 15 + 1008);
    MainWindow again(rig.ws, prompt, rig.SettingsFile());
    EXPECT_TRUE(again.findChild<QAction*>("MnuProVerify")->isChecked());
    EXPECT_TRUE(again.Link().Session().VerifyAfterWrite());
    again.findChild<QAction*>("MnuProVerify")->trigger();
    EXPECT_FALSE(VerifyAfterWriteSetting(rig.ws.paths));
}

}  // namespace
}  // namespace tevra::testing
