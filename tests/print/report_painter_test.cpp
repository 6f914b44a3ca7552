// The printed report as PDF (its text read back with pdftotext), and
// `tevra-cli print`.
#include "print/report_painter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <cstdlib>

#include "core/data/files/configuration_commands.h"
#include "core/report/full_workspace.h"
#include "core/scripted_prompt.h"
#include "core/temp_dir.h"
#include "print/pdf_text.h"

namespace tevra {
namespace {

using testing::FullWorkspace;
using testing::PdfPages;
using testing::PdfText;
using testing::ScriptedPrompt;
using testing::TempDir;

// Collapses runs of white space and then drops all spaces, so a footer laid out as "- 3 -"
// compares equal to "-3-" however pdftotext spaces it.
QString Simplified(const QString& text) {
    return text.simplified().remove(' ');
}

// fill sets every entry, so each section is selected.
PrintSelection All() {
    PrintSelection s;
    s.fill(true);
    return s;
}

class PrintPdf : public ::testing::Test {
protected:
    QString Pdf(const std::string& name) const {
        return QString::fromStdString((dir / name).string());
    }
    TempDir dir;
};

TEST_F(PrintPdf, FullReportHasEverySectionAndAFooterOnEveryPage) {
    auto ws = FullWorkspace();
    // A fixed printed time lets each page's header line be matched exactly.
    const auto report = BuildPrintReport(*ws, All(), "2026-01-02 03:04");
    const QString pdf = Pdf("full.pdf");
    ASSERT_TRUE(WriteReportPdf(report, pdf));
    const int pages = PdfPages(pdf);
    // 200 channels, 100 5-Tone codes and 128 book entries do not fit on few pages.
    ASSERT_GE(pages, 12);
    ASSERT_LE(pages, 30);
    // pdftotext runs once per page, so a header or footer missing from a single page is caught.
    // The -N- page footer must end each page's text.
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfText(pdf, page);
        EXPECT_TRUE(text.contains("Tevra 2M Programming Report")) << page;
        EXPECT_TRUE(text.contains("Printed: 2026-01-02 03:04")) << page;
        EXPECT_TRUE(text.contains("Model: KZ-307")) << page;
        EXPECT_TRUE(text.contains("File: new.dat")) << page;
        EXPECT_TRUE(Simplified(text).endsWith(QString("-%1-").arg(page))) << page;
    }
    const QString all = PdfText(pdf);
    // Every section title the builder produced must appear somewhere in the PDF.
    for (const auto& section : report.sections)
        EXPECT_TRUE(all.contains(QString::fromStdString(section.title))) << section.title;
    // CH199, BOOK127 and FIVE99 are the last of 200 channels, 128 book entries and 100 codes, so
    // finding them shows the long tables were not cut short.
    for (const char* cell : {"CH199", "BOOK127", "FIVE99", "TWO31", "DTMF M1", "Welcome"})
        EXPECT_TRUE(all.contains(cell)) << cell;
}

TEST_F(PrintPdf, ALongTableRepeatsItsHeaderOnTheNextPage) {
    auto ws = FullWorkspace();
    // Value-initialised, the selection has no section chosen until Channels is set.
    PrintSelection s{};
    Selected(s, PrintSection::Channels) = true;
    const QString pdf = Pdf("channels.pdf");
    ASSERT_TRUE(WriteReportPdf(BuildPrintReport(*ws, s, "now"), pdf));
    const int pages = PdfPages(pdf);
    ASSERT_GE(pages, 3);
    // The column headers must appear on every page while the last channel appears only on the last
    // page, so the table really spans pages.
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfText(pdf, page);
        EXPECT_TRUE(text.contains("Signalling")) << page;
        EXPECT_TRUE(text.contains("Frequency")) << page;
    }
    EXPECT_TRUE(PdfText(pdf, pages).contains("CH199"));
    EXPECT_FALSE(PdfText(pdf, 1).contains("CH199"));
}

TEST_F(PrintPdf, EmptySelectionPrintsNothing) {
    auto ws = FullWorkspace();
    const QString pdf = Pdf("none.pdf");
    // With no section there is nothing to print: the call fails and creates no file.
    EXPECT_FALSE(WriteReportPdf(BuildPrintReport(*ws, PrintSelection{}, "now"), pdf));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintPdf, ChineseReportCarriesChineseTexts) {
    // Workspace language 2 is the Chinese one, as the expected section titles show.
    auto ws = FullWorkspace(2);
    PrintSelection s{};
    Selected(s, PrintSection::Vfo) = true;
    Selected(s, PrintSection::Book) = true;
    const QString pdf = Pdf("zh.pdf");
    ASSERT_TRUE(WriteReportPdf(BuildPrintReport(*ws, s, "now"), pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("VFO 信道")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("通讯簿")));
    EXPECT_TRUE(text.contains("BOOK0"));
}

// Text tools would read a ligature as one character: "Off" must be found as
// "Off", in both languages.
TEST_F(PrintPdf, LettersAreNotJoinedIntoLigatures) {
    // A hand-built report puts ff, fi, ffi and ffl letter runs in the title, the headers, the
    // cells and the section title, with one cell mixing Chinese and Latin text.
    PrintReport report;
    report.title = "Office";
    ReportTable table;
    table.headers = {"Offset", "Affix"};
    table.rows = {{{"Off"}, {"fifty"}}, {{QString::fromUtf8("关 Off").toStdString()}, {"ffl"}}};
    report.sections.push_back({PrintSection::Options, "Staff", {table}});
    const QString pdf = Pdf("ligatures.pdf");
    ASSERT_TRUE(WriteReportPdf(report, pdf));
    const QString text = PdfText(pdf);
    for (const char* word : {"Office", "Offset", "Affix", "Off", "fifty", "ffl", "Staff"})
        EXPECT_TRUE(text.contains(word)) << word;
    EXPECT_TRUE(text.contains(QString::fromUtf8("关 Off")));
    // U+FB00 to U+FB06 are the Unicode Latin ligature forms; none may appear in the extracted
    // text.
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature)
        EXPECT_FALSE(text.contains(QChar(ligature))) << int(ligature);
    // Both full reports are also checked for ligatures, but "Off" is only sought in the English
    // one.
    for (int language : {1, 2}) {
        auto ws = FullWorkspace(language);
        const QString full = Pdf("full" + std::to_string(language) + ".pdf");
        ASSERT_TRUE(WriteReportPdf(BuildPrintReport(*ws, All(), "now"), full));
        const QString fullText = PdfText(full);
        for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature)
            EXPECT_FALSE(fullText.contains(QChar(ligature))) << language;
        if (language == 1) {
            EXPECT_TRUE(fullText.contains("Off"));
        }
    }
}

std::string AppDir() {
    // TEVRA_APP_DIR says where tevra-cli lives; without it the current directory is used.
    const char* dir = std::getenv("TEVRA_APP_DIR");
    return dir ? dir : ".";
}

int RunCli(const QStringList& args) {
    QProcess cli;
    auto env = QProcessEnvironment::systemEnvironment();
    // Removing the platform and display variables makes tevra-cli run as it would on a machine
    // without a desktop.
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    cli.setProcessEnvironment(env);
    cli.start(QString::fromStdString(AppDir() + "/tevra-cli"), args);
    cli.waitForFinished(60000);
    // An abnormal end returns -1, so a crash never counts as a success.
    return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
}

TEST_F(PrintPdf, CliPrintsTheChosenSectionsWithoutADisplay) {
    auto ws = FullWorkspace();
    ScriptedPrompt prompt;
    ws->files.DataFileName = (dir / "full.dat").string();
    ASSERT_TRUE(SaveConfiguration(*ws, prompt));
    const QString conf = Pdf("full.dat");
    const QString pdf = Pdf("cli.pdf");
    // Section keys are separated by commas; pa-pb and 2tone select the PA / PB channel table and
    // the 2tone section only.
    ASSERT_EQ(RunCli({"print", conf, pdf, "--sections", "pa-pb,2tone"}), 0);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("PA / PB Channels"));
    EXPECT_TRUE(text.contains("TWO31"));
    EXPECT_FALSE(text.contains("Memory Channels"));
    EXPECT_TRUE(text.contains("File: full.dat") || text.contains("full.dat"));

    const QString zh = Pdf("zh.pdf");
    ASSERT_EQ(RunCli({"print", conf, zh, "--sections", "book", "--language", "chinese"}), 0);
    EXPECT_TRUE(PdfText(zh).contains(QString::fromUtf8("通讯簿")));

    const QString none = Pdf("none.pdf");
    // An empty list and the key scan are both refused with a nonzero status, and neither leaves a
    // PDF behind.
    EXPECT_NE(RunCli({"print", conf, none, "--sections", ""}), 0);
    EXPECT_NE(RunCli({"print", conf, none, "--sections", "scan"}), 0);
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(PrintPdf, AFailedWriteKeepsTheOldFile) {
    auto ws = FullWorkspace();
    PrintSelection s{};
    Selected(s, PrintSection::Vfo) = true;
    dir.Write("old.pdf", "an older report");
    // The hook fails every write. The expectations then show the old file left as it was and the
    // failure naming that file with its system reason.
    ScopedWriteFault fault([](const std::filesystem::path&) { return true; });
    WriteFailure failure;
    EXPECT_FALSE(WriteReportPdf(BuildPrintReport(*ws, s, "now"), Pdf("old.pdf"), &failure));
    EXPECT_EQ(dir.Read("old.pdf"), "an older report");
    EXPECT_EQ(failure.file, dir / "old.pdf");
    EXPECT_EQ(failure.reason, "No space left on device");
}

}  // namespace
}  // namespace tevra
