// Windows and columns sized from the texts they show, in both languages.
#include "ui/main/text_fit.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "case_names.h"
#include "core/app/language.h"
#include "main_window_rig.h"
#include "ui/dialogs/dtmf_dialog.h"
#include "ui/dialogs/dtmf_special_call_dialog.h"
#include "ui/dialogs/five_tone_dialog.h"
#include "ui/main/channel_list.h"
#include "ui/main/qt_prompt.h"
#include "ui/main/qt_texts.h"

namespace tevra::testing {
namespace {

// Each case runs in one language: the parameter, 1 or 2, picks both the language index and its
// file in the workspace state.
class TextFit : public ::testing::TestWithParam<int> {
protected:
    // SetUp runs before each test body, so the language is in place before rig.Main() or any
    // dialog reads its texts.
    void SetUp() override {
        rig.ws.state.LanguageIndex = static_cast<int16_t>(GetParam());
        rig.ws.state.LanguageFile = LanguageFileFor(GetParam());
        rig.ws.state.Features = {1, 1, 1, 0};
    }
    UiRig rig;
};

TEST_P(TextFit, FiveToneColumnsShowTheirWholeHeaders) {
    rig.Main();
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    auto* grid = dialog.findChild<QTableWidget*>("MSHFlexGrid1");
    ASSERT_NE(grid, nullptr);
    const QFontMetrics fm = grid->horizontalHeader()->fontMetrics();
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QString header = grid->horizontalHeaderItem(c)->text();
        // Strictly wider than the header's own text, so the header is not cut off.
        EXPECT_GT(grid->columnWidth(c), fm.horizontalAdvance(header)) << header.toStdString();
    }
}

TEST_P(TextFit, DtmfSpecialCallIsWideEnoughForItsTitle) {
    DtmfDialog dtmf(rig.ws, rig.prompt, &rig.Main());
    DtmfSpecialCallDialog special(dtmf, rig.ws);
    EXPECT_GE(special.minimumWidth(), TitleBarWidth(&special, special.windowTitle()));
    // The title bar needs more room than the bare title text, so the minimum-width check above is
    // stricter than a plain text fit.
    EXPECT_GT(TitleBarWidth(&special, special.windowTitle()),
              special.fontMetrics().horizontalAdvance(special.windowTitle()));
}

// The box of a short message ("VFO can't be null!") still shows its title.
TEST_P(TextFit, AShortMessageBoxShowsItsWholeTitle) {
    QtPrompt prompt(rig.ws.state);
    int width = 0;
    int needed = 0;
    // The callback has to be registered before Tell shows the box. It records the box's width and
    // the width its title needs, then clicks OK to close the box.
    WhenModal([&](QWidget* w) {
        width = w->width();
        needed = TitleBarWidth(w, w->windowTitle());
        w->findChild<QPushButton*>("OK")->click();
    });
    prompt.Tell("VFO can't be null!", Icon::None,
                FromQ(MessageQ(rig.ws, Msg::Warning)) + " Tevra 2M");
    EXPECT_GE(width, needed);
}

// The columns share the list's width.
TEST_P(TextFit, ChannelListColumnsShareTheWidth) {
    auto& main = rig.Main();
    main.showNormal();
    main.resize(1600, 700);
    // Waiting for the window to be exposed and then processing events lets the resize reach the
    // list before any column widths are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QApplication::processEvents();
    auto* list = main.channelList();
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) total += list->columnWidth(c);
    for (int c = 0; c < list->columnCount(); ++c) EXPECT_GT(list->columnWidth(c), 0) << c;
    EXPECT_GE(total, list->viewport()->width() - 1);
    // One pixel either way allows for rounding when the viewport width is split among the columns.
    EXPECT_LE(total, list->viewport()->width() + 1);
}

// At 200 % the window is narrow and the columns shrink to their least
// width, which still shows every line of every header.
TEST_P(TextFit, ChannelListHeadersStayWholeInANarrowWindow) {
    auto& main = rig.Main();
    main.showNormal();
    main.resize(600, 500);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QApplication::processEvents();
    auto* list = main.channelList();
    // This guard makes sure the window really is narrow, so the columns are forced down to their
    // least width.
    ASSERT_LT(list->viewport()->width(), 700);
    const QFontMetrics fm = list->horizontalHeader()->fontMetrics();
    for (int c = 0; c < list->columnCount(); ++c) {
        // Hidden columns take no width, so they are skipped.
        if (list->isColumnHidden(c)) continue;
        // Header texts break lines with "\r\n", and each line must fit on its own.
        for (const auto& line : list->horizontalHeaderItem(c)->text().split("\r\n"))
            EXPECT_GT(list->columnWidth(c), fm.horizontalAdvance(line)) << line.toStdString();
    }
}

// The cases are named by LanguageFileFor, so a failure shows which language broke.
INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFit, ::testing::Values(1, 2),
                         CaseNames(LanguageFileFor));

}  // namespace
}  // namespace tevra::testing
