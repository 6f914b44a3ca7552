// The key rules the name boxes share: the channel editor's name boxes, the
// power-on message boxes and the channel list's name cell, each in its real
// window and typed with QTest key events.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QToolTip>
#include <functional>
#include <memory>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/channel.h"
#include "core/editors/cell_edit.h"
#include "main_window_rig.h"
#include "ui/dialogs/channel_editor_dialog.h"
#include "ui/dialogs/function_options_dialog.h"
#include "ui/main/channel_list.h"

namespace tevra::testing {
namespace {

void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Opens the window that holds the box, shows it active and gives the box
// the focus with `text` in it.
struct BoxCase {
    const char* name;
    std::function<QLineEdit*(UiRig&, std::unique_ptr<QWidget>&)> open;
};

QLineEdit* Focused(QWidget* window, QLineEdit* box, const QString& text) {
    ShowActive(window);
    box->setText(text);
    box->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    box->setCursorPosition(0);
    return box;
}

void AddChannel5(UiRig& rig, const char* name) {
    UFreData c = NewEmptyChannel(5);
    c.InUse = 1;
    c.RxFre.Set("014500000");
    c.ChName.Set(name);
    auto& conf = rig.ws.working;
    conf.channels[static_cast<std::size_t>(conf.radio.ChannelCount++)] = c;
}

QLineEdit* EditorNameBox(UiRig& rig, std::unique_ptr<QWidget>& window) {
    AddChannel5(rig, "RPT1");
    auto* dialog = new ChannelEditorDialog(rig.ws, rig.prompt, &rig.Main(), 5, rig.ShowRow());
    window.reset(dialog);
    return Focused(dialog, dialog->findChild<QLineEdit*>("Text2_0"), "R");
}

QLineEdit* MessageBox(UiRig& rig, std::unique_ptr<QWidget>& window) {
    auto* dialog = new FunctionOptionsDialog(rig.ws, &rig.Main(), rig.ShowTree());
    window.reset(dialog);
    return Focused(dialog, dialog->findChild<QLineEdit*>("Text1_0"), "R");
}

// The cell editor of channel 5's name, opened as F2 opens it.
QLineEdit* NameCell(UiRig& rig, std::unique_ptr<QWidget>&) {
    AddChannel5(rig, "RPT1");
    auto& main = rig.Main();
    main.ShowListByData();
    ShowActive(&main);
    auto& list = *main.channelList();
    const auto index = list.model()->index(5 - 1, kCellName - 1);
    list.setCurrentIndex(index);
    list.edit(index);
    QLineEdit* box = nullptr;
    for (auto* w : list.findChildren<QLineEdit*>("CellText"))
        if (w->isVisible()) box = w;
    EXPECT_NE(box, nullptr);
    if (!box) return nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    box->setCursorPosition(0);
    return box;
}

const BoxCase kBoxes[] = {{"channel editor name box", EditorNameBox},
                          {"power-on message box", MessageBox},
                          {"channel list name cell", NameCell}};

class NameBoxKeys : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override {
        box = GetParam().open(rig, window);
        ASSERT_NE(box, nullptr);
        before = box->text();
    }
    void TearDown() override {
        QToolTip::hideText();
        if (rig.main) rig.main->hide();
    }

    UiRig rig;
    std::unique_ptr<QWidget> window;
    QLineEdit* box = nullptr;
    QString before;
};

// Alt+O once made "RPT1" "oPT1"; Ctrl+U and Ctrl+K would cut the line.
TEST_P(NameBoxKeys, KeysHeldWithCtrlAltOrMetaNeverChangeTheText) {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_O, Qt::AltModifier},         {Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_F, Qt::MetaModifier},        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_U, Qt::ControlModifier},     {Qt::Key_K, Qt::ControlModifier},
        {Qt::Key_Backspace, Qt::AltModifier}, {Qt::Key_Delete, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : keys) {
        box->setCursorPosition(0);
        QTest::keyClick(box, key, modifiers);
        EXPECT_EQ(box->text(), before) << GetParam().name << ", key " << key;
        EXPECT_TRUE(box->hasFocus()) << GetParam().name << ", key " << key;
    }
}

TEST_P(NameBoxKeys, SuchKeysReachTheWindowsShortcuts) {
    QAction action(box->window());
    action.setShortcut(QKeySequence(Qt::ALT | Qt::Key_J));
    box->window()->addAction(&action);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
    QTest::keyClick(box, Qt::Key_J, Qt::AltModifier);
    EXPECT_EQ(triggered, 1) << GetParam().name;
    EXPECT_EQ(box->text(), before) << GetParam().name;
    box->window()->removeAction(&action);
}

// Moving the cursor and selecting leave the text as it is, so they stay.
TEST_P(NameBoxKeys, CursorAndSelectionKeysStayWithTheBox) {
    box->setCursorPosition(box->text().size());
    QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(box->cursorPosition(), 0) << GetParam().name;
    box->deselect();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), before) << GetParam().name;
}

// A character the radio cannot hold is refused with a word beside the box.
TEST_P(NameBoxKeys, RefusedCharactersAreNamedBesideTheBox) {
    box->selectAll();
    QTest::keyClicks(box, "~");
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QString(QChar(0xE9)));
    QApplication::sendEvent(box, &accented);
    const QString hint = QString::fromStdString(
        LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kCharactersRefused));
    ASSERT_TRUE(hint.contains("%1"));
    EXPECT_TRUE(QToolTip::isVisible()) << GetParam().name;
    EXPECT_EQ(QToolTip::text(), hint.arg(QString("~") + QChar(0xE9))) << GetParam().name;
    EXPECT_FALSE(box->text().contains('~')) << GetParam().name;
    EXPECT_FALSE(box->text().contains(QChar(0xE9))) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Boxes, NameBoxKeys, ::testing::ValuesIn(kBoxes), CaseNames());

// The list's name cell keeps what the radio holds of a typed name, and the
// refusal names the characters left out.
TEST(NameCell, TypedNameKeepsWhatTheRadioHoldsAndNamesTheRest) {
    UiRig rig;
    std::unique_ptr<QWidget> none;
    QLineEdit* box = NameCell(rig, none);
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, "Ab~x");
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QString(QChar(0xE9)));
    QApplication::sendEvent(box, &accented);
    QTest::keyClicks(box, "12345");
    EXPECT_EQ(box->text(), "Abx1234");
    EXPECT_EQ(QToolTip::text(),
              QString::fromStdString(LanguageText(rig.ws.paths, rig.ws.state, "OTHER",
                                                  text::other::kCharactersRefused))
                  .arg(QString("~") + QChar(0xE9)));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return FindChannel(rig.ws.working, 5)->ChName.Value() == "Abx1234"; }, 2000));
    QToolTip::hideText();
    rig.main->hide();
}

}  // namespace
}  // namespace tevra::testing
