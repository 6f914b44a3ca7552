// Localisation of windows and the caption and drop-down helpers.
#include "ui/main/localize.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "case_names.h"
#include "core/app/language.h"
#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

// english.ini gives OTHER/20 the font family and OTHER/21 its size, numbered captions and an empty
// 1042; chinese.ini holds only 1041. ws.paths points the program's language folder at this
// temporary directory.
class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("language/english.ini",
                  "[OTHER]\n20=Arial\n21=9\n101=OK!\n102=Cancel!\n500=Main title\n"
                  "1041=Read\n1042=\n1300=Label text\n1301=Tip text\n1302=Button text\n");
        dir.Write("language/chinese.ini", "[OTHER]\n1041=读取\n");
        ws.paths = ProgramPaths::At(dir.Path());
    }
    TempDir dir;
    Workspace ws;
};

// Numbers stand in the tag property of windows and widgets, or as the text of menu entries and the
// tooltips of buttons and tool actions. Text that is not a number, and the tag "abc", stay as they
// are.
TEST_F(LocalizeTest, CaptionsFontsTooltipsAndMenuTags) {
    QMainWindow window;
    window.setProperty(kTagProperty, "500");
    auto* menu = window.menuBar()->addMenu("File");
    auto* read = menu->addAction("1041");
    auto* empty = menu->addAction("1042");
    auto* plain = menu->addAction("Keep me");
    auto* label = new QLabel("x", &window);
    label->setProperty(kTagProperty, "1300");
    auto* button = new QPushButton("y", &window);
    button->setProperty(kTagProperty, "1302");
    button->setToolTip("1301");
    auto* odd = new QPushButton("stays", &window);
    odd->setProperty(kTagProperty, "abc");
    auto* bar = window.addToolBar("t");
    auto* tool = bar->addAction("t");
    tool->setToolTip("1301");

    LocalizeWindow(&window, ws);
    EXPECT_EQ(window.windowTitle(), "Main title");
    EXPECT_EQ(window.font().family(), "Arial");
    EXPECT_EQ(label->font().family(), "Arial");
    EXPECT_EQ(button->font().pointSize(), 9);
    EXPECT_EQ(read->text(), "Read");
    // The number moves from the menu entry's text into its tag, which is what lets a later run
    // translate it again once the text has changed.
    EXPECT_EQ(read->property(kTagProperty).toString(), "1041");
    EXPECT_EQ(empty->text(), "");  // an empty value is an empty caption, not the number
    EXPECT_EQ(plain->text(), "Keep me");
    EXPECT_EQ(label->text(), "Label text");
    EXPECT_EQ(button->text(), "Button text");
    EXPECT_EQ(button->toolTip(), "Tip text");
    EXPECT_EQ(odd->text(), "stays");
    EXPECT_EQ(tool->toolTip(), "Tip text");

    // A second run (another language) finds the numbers in the tags.
    ws.state.LanguageIndex = 2;
    // chinese.ini has no OTHER/20, so the font set by the first run stays.
    ws.state.LanguageFile = LanguageFileFor(2);
    LocalizeWindow(&window, ws);
    EXPECT_EQ(read->text(), QString::fromUtf8("读取"));
    EXPECT_EQ(window.font().family(), "Arial");  // no font in that file: unchanged
}

// One OTHER/21 value and the size the controls should get; `points` of 0 means their size should
// stay as it was.
struct FontSizeCase {
    const char* value;  // OTHER/21
    double points;      // the size the controls get; 0 = left as it was
};

void PrintTo(const FontSizeCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

class FontSize : public ::testing::TestWithParam<FontSizeCase> {};

TEST_P(FontSize, TakesTheNumberInTheText) {
    TempDir dir;
    dir.Write("language/english.ini",
              std::string("[OTHER]\n20=Arial\n21=") + GetParam().value + "\n");
    Workspace ws;
    ws.paths = ProgramPaths::At(dir.Path());
    QWidget window;
    auto* label = new QLabel("x", &window);
    const double before = label->font().pointSizeF();
    LocalizeWindow(&window, ws);
    // For the rejected values (empty, "big", "0", "-3", "inf") the expected size falls back to the
    // label's size before localising; " 12 " is read as 12 and "10.5" keeps its fraction.
    const double expected = GetParam().points > 0 ? GetParam().points : before;
    EXPECT_DOUBLE_EQ(window.font().pointSizeF(), expected);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontSize,
                         ::testing::Values(FontSizeCase{"9", 9}, FontSizeCase{"10.5", 10.5},
                                           FontSizeCase{" 12 ", 12}, FontSizeCase{"", 0},
                                           FontSizeCase{"big", 0}, FontSizeCase{"0", 0},
                                           FontSizeCase{"-3", 0}, FontSizeCase{"inf", 0}),
                         CaseNames());

TEST_F(LocalizeTest, OkCancelAndCloseHelpCaptions) {
    QWidget w;
    auto* ok = new QPushButton(&w);
    ok->setObjectName("CommandOK");
    auto* cancel = new QPushButton(&w);
    cancel->setObjectName("CommandCancel");
    auto* close = new QPushButton(&w);
    close->setObjectName("CommandClose");
    auto* help = new QPushButton(&w);
    help->setObjectName("CommandHelp");
    // OK and Cancel take 101 and 102 from the language file. Close and Help, absent from it, get
    // built-in captions.
    SetOkCancelCaptions(&w, ws);
    SetCloseHelpCaptions(&w, ws);
    EXPECT_EQ(ok->text(), "OK!");
    EXPECT_EQ(cancel->text(), "Cancel!");
    EXPECT_EQ(close->text(), "&Close");
    EXPECT_EQ(help->text(), "&Help");
    // Only LanguageIndex changes here, not LanguageFile, yet Close and Help switch to the second
    // language's built-in captions.
    ws.state.LanguageIndex = 2;
    SetCloseHelpCaptions(&w, ws);
    EXPECT_EQ(close->text(), QString::fromUtf8("关闭(&C)"));
    EXPECT_EQ(help->text(), QString::fromUtf8("帮助(&H)"));
}

// Items to fill the list with, a text and an index to look up, and the item each lookup should
// return.
struct ComboCase {
    QStringList items;
    QString text;
    int index;
    QString byText;
    QString byIndex;
};

void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << "text \"" << c.text.toStdString() << "\" index " << c.index;
}

class ComboItems : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboItems, ByTextAndByIndex) {
    const auto& c = GetParam();
    QComboBox list;
    list.addItems(c.items);
    EXPECT_EQ(ComboItemByText(&list, c.text), c.byText);
    EXPECT_EQ(ComboItemByIndex(&list, c.index), c.byIndex);
}

// An exact text returns that item. "20k" differs by case, so the text lookup falls back to the
// first item, as it does for an empty text. Indexes 3 and -1 are out of range and also give the
// first item. An empty list gives an empty string either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboItems,
    ::testing::Values(ComboCase{{"25K", "20K", "12.5K"}, "20K", 2, "20K", "12.5K"},
                      ComboCase{{"25K", "20K", "12.5K"}, "20k", 3, "25K", "25K"},
                      ComboCase{{"25K", "20K", "12.5K"}, "", -1, "25K", "25K"},
                      ComboCase{{}, "20K", 0, "", ""}),
    CaseNames());

// Removes a "&" before a letter, a bracketed "(&X)" and a trailing "...", turns "&&" into "&", and
// keeps a "&" that ends the text.
TEST(WithoutAccelerator, DropsTheMarkersOfBothLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"&New", "New"},
        {"Cu&t", "Cut"},
        {"Save &As...", "Save As"},
        {"新建(&N)", "新建"},
        {"打开(&O)...", "打开"},
        {"两音信令(&2)...", "两音信令"},
        {"A && B", "A & B"},
        {"Plain", "Plain"},
        {"", ""},
        {"Trailing&", "Trailing&"},
    };
    for (const auto& [menu, tip] : cases)
        EXPECT_EQ(WithoutAccelerator(QString::fromUtf8(menu)), QString::fromUtf8(tip)) << menu;
}

}  // namespace
}  // namespace tevra::testing
