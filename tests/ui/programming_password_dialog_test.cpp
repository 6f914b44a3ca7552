// What the password dialog shows of the password it holds, and the menu
// item that opens it before a read or write.
#include "ui/dialogs/programming_password_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "main_window_rig.h"

namespace tevra::testing {
namespace {

TEST(PassWordDialogStars, EveryCharacterShowsAsAStar) {
    UiRig rig;
    for (const char* password : {"abcd", "x", ""}) {
        rig.ws.state.Password = password;
        ProgrammingPasswordDialog dialog(rig.ws);
        auto* text = dialog.findChild<QLineEdit*>("Text1");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->displayText(), QString(static_cast<int>(std::strlen(password)), '*'));
        // Opened ahead of a transfer, nothing has been refused yet.
        EXPECT_EQ(dialog.findChild<QLabel*>("Label2"), nullptr);
    }
}

TEST(PassWordDialogStars, TheMenuItemOpensItAheadOfAnyTransfer) {
    UiRig rig;
    rig.ws.state.Password = "old";
    for (bool ok : {false, true}) {
        QString seen;
        WhenModal([&seen, ok](QWidget* w) {
            seen = w->objectName();
            auto* text = w->findChild<QLineEdit*>("Text1");
            if (text) text->setText("ab12");
            auto* button = w->findChild<QPushButton*>(ok ? "CommandOK" : "CommandCancel");
            if (button) button->click();
        });
        rig.Action("MnuProPassWord")->trigger();
        EXPECT_EQ(seen, "FrmPassWord");
        EXPECT_EQ(rig.ws.state.Password, ok ? "ab12" : "old");
    }
}

}  // namespace
}  // namespace tevra::testing
