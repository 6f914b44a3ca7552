// What the password dialog shows of the password it holds.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstring>

#include "main_window_rig.h"
#include "ui/dialogs/frm_pass_word.h"

namespace tevra::testing {
namespace {

TEST(PassWordDialogStars, EveryCharacterShowsAsAStar) {
    UiRig rig;
    for (const char* password : {"abcd", "x", ""}) {
        rig.ws.state.Password = password;
        FrmPassWord dialog(rig.ws);
        auto* text = dialog.findChild<QLineEdit*>("Text1");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->displayText(), QString(static_cast<int>(std::strlen(password)), '*'));
    }
}

}  // namespace
}  // namespace tevra::testing
