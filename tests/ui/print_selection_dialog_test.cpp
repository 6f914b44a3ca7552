// The print selection dialog: its ten boxes and the PDF it saves.
#include "ui/dialogs/print_selection_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "core/report/full_workspace.h"
#include "core/scripted_prompt.h"
#include "core/temp_dir.h"
#include "print/pdf_text.h"

namespace tevra {
namespace {

using testing::FullWorkspace;
using testing::PdfText;
using testing::ScriptedPrompt;
using testing::TempDir;

// Every section box starts checked. Clearing all of them disables the PDF, Preview and Print
// buttons, and checking only box 7 enables them again, leaving Selection holding just the Book
// section.
TEST(PrintSelectionDialog, TenBoxesChooseTheSections) {
    auto ws = FullWorkspace();
    ScriptedPrompt prompt;
    PrintSelectionDialog dialog(*ws, prompt);
    std::vector<QCheckBox*> boxes;
    // Each box is found by the name "Check1_" plus its index below kPrintSections, and the index
    // is streamed into the failure message so that a missing box names itself.
    for (int i = 0; i < kPrintSections; ++i) {
        auto* box = dialog.findChild<QCheckBox*>(QString("Check1_%1").arg(i));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_TRUE(box->isChecked());
        boxes.push_back(box);
    }
    EXPECT_EQ(boxes[0]->text(), "Memory Channels");
    EXPECT_EQ(boxes[9]->text(), "Emergency Alarm");
    auto* pdfButton = dialog.findChild<QPushButton*>("CommandPdf");
    auto* preview = dialog.findChild<QPushButton*>("CommandPreview");
    auto* print = dialog.findChild<QPushButton*>("CommandPrint");
    ASSERT_TRUE(pdfButton && preview && print);
    for (auto* box : boxes) box->setChecked(false);
    EXPECT_FALSE(AnySelected(dialog.Selection()));
    EXPECT_FALSE(pdfButton->isEnabled());
    EXPECT_FALSE(preview->isEnabled());
    EXPECT_FALSE(print->isEnabled());
    boxes[7]->setChecked(true);
    EXPECT_TRUE(pdfButton->isEnabled());
    PrintSelection expected{};
    Selected(expected, PrintSection::Book) = true;
    EXPECT_EQ(dialog.Selection(), expected);

    TempDir dir;
    const QString pdf = QString::fromStdString((dir / "book.pdf").string());
    // The saved PDF holds the Book heading but not the unchecked Memory Channels section, and a
    // successful save puts no question to the prompt.
    ASSERT_TRUE(dialog.SaveAsPdfTo(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Communication Book"));
    EXPECT_FALSE(text.contains("Memory Channels"));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST(PrintSelectionDialog, AFileThatCannotBeWrittenIsReported) {
    auto ws = FullWorkspace();
    ScriptedPrompt prompt;
    PrintSelectionDialog dialog(*ws, prompt);
    // A path inside a folder that does not exist makes the save return false and asks the prompt
    // exactly once.
    EXPECT_FALSE(dialog.SaveAsPdfTo("/nonexistent-folder/report.pdf"));
    EXPECT_EQ(prompt.asked.size(), 1u);
}

}  // namespace
}  // namespace tevra
