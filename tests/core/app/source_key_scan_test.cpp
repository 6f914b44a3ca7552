/*
 * Checks KeysAskedFor against one small source per recognised form, plus text that must yield
 * nothing. Each parameterised case gives its files and the exact set of SECTION/KEY strings
 * expected. Keys drops the file names, so only the keys are compared, and a separate test checks
 * the names of two files that ask for the same key.
 */
#include "core/app/source_key_scan.h"

#include <gtest/gtest.h>

namespace tevra::testing {
namespace {

struct ScanCase {
    const char* label;
    std::vector<SourceFile> files;
    std::set<std::string> keys;
};

// Found by gtest through argument-dependent lookup, so a failing case is printed as its label
// rather than its raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.label;
}

// Keeps only the keys and discards the file names.
std::set<std::string> Keys(const std::vector<SourceFile>& files) {
    std::set<std::string> out;
    for (const auto& [key, where] : KeysAskedFor(files)) out.insert(key);
    return out;
}

class SourceKeyScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SourceKeyScan, FindsTheKeysTheCodeAsksFor) {
    EXPECT_EQ(Keys(GetParam().files), GetParam().keys) << GetParam().label;
}

// LangText is only declared, so it gives no definition. OtherText's body passes its parameter key
// after "OTHER", which teaches the scan OtherText with its key at index 1, alongside its
// named-helper forms.
const char* const kOtherTextHeader =
    "QString LangText(const Workspace& ws, const char* section, int key);\n"
    "inline QString OtherText(const Workspace& ws, int key) { return LangText(ws, \"OTHER\", key); "
    "}\n";

// Each label becomes a test name once the generator below has sanitised it, so labels must stay
// distinct after that.
INSTANTIATE_TEST_SUITE_P(
    Forms, SourceKeyScan,
    ::testing::Values(
        ScanCase{"section literal",
                 {{"a.cpp", R"(LanguageText(paths, state, "OTHER", 1401);)"}},
                 {"OTHER/1401"}},
        ScanCase{
            "quoted key over lines", {{"a.cpp", "Text(\"MSG\",\n    \"900c\")"}}, {"MSG/900C"}},
        ScanCase{"computed key",
                 {{"a.cpp", R"(T("OTHER", 1702 + n); T("OPTION" ,60302))"}},
                 {"OTHER/1702", "OPTION/60302"}},
        ScanCase{"brace list",
                 {{"a.cpp", R"(const Entry e[] = {{"OTHER", 2004}, {"MSG", 9001}};)"}},
                 {"OTHER/2004", "MSG/9001"}},
        ScanCase{"section constant",
                 {{"a.h", "constexpr std::string_view kOther = \"OTHER\";"},
                  {"b.cpp", R"(T(kOther, 2004); T(kOther, "2005");)"}},
                 {"OTHER/2004", "OTHER/2005"}},
        ScanCase{"section macro",
                 {{"a.cpp", "#define SEC_OPT \"OPTION\"\nT(SEC_OPT, 60024)"}},
                 {"OPTION/60024"}},
        ScanCase{"whole key literal",
                 {{"a.cpp", R"(const char* k = "OTHER/3001"; auto m = "MSG/9001";)"}},
                 {"OTHER/3001", "MSG/9001"}},
        ScanCase{
            "wrapper function in another file",
            {{"texts.h", kOtherTextHeader},
             {"dlg.cpp", "setWindowTitle(OtherText(ws, 2300));\nauto t = OtherText(ws_, n.text);"}},
            {"OTHER/2300"}},
        ScanCase{"wrapper of a wrapper",
                 {{"texts.h", kOtherTextHeader},
                  {"list.cpp",
                   "QString ChannelList::Other(int key) const { return OtherText(ws_, key); }\n"
                   "auto h = Other(1101) + Other(1202 + aux);"}},
                 {"OTHER/1101", "OTHER/1202"}},
        ScanCase{
            "lambda stays in its file",
            {{"a.cpp",
              "auto text = [&](int key) { return Trimmed(LanguageText(p, s, \"OPTION\", key)); };\n"
              "return {text(60085), text(60086)};"},
             {"b.cpp", "auto n = text(7);"}},
            {"OPTION/60085", "OPTION/60086"}},
        ScanCase{
            "wrapper with a fixed key is no wrapper",
            {{"texts.h", kOtherTextHeader},
             {"a.cpp",
              "void Fill(QComboBox* c, int n) { c->addItem(OtherText(ws, 1755)); }\nFill(c, 3);"}},
            {"OTHER/1755"}},
        ScanCase{"named helpers",
                 {{"a.cpp",
                   "return {{Other(1750)}, {Other(1751)}}; OptionText(ws, 60024); MsgText(9001);"}},
                 {"OTHER/1750", "OTHER/1751", "OPTION/60024", "MSG/9001"}},
        ScanCase{"conditional key",
                 {{"a.cpp",
                   "m = OtherText(op == Operation::Read ? 2006 : op == Operation::Write ? 2007 : "
                   "2008);"}},
                 {"OTHER/2006", "OTHER/2007", "OTHER/2008"}},
        ScanCase{
            "not keys",
            {{"a.cpp", R"(T("OTHER", 0x579); T("OTHER", key); T("OTHER", 1.5); T("SETTINGS", 1); )"
                       R"(return "OTHER/" + std::to_string(key); if (x) { y(3); })"}},
            {}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) {
        std::string name = info.param.label;
        // Every non-alphanumeric character becomes '_', so "wrapper of a wrapper" is named
        // wrapper_of_a_wrapper, as gtest test names allow only such characters.
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(SourceKeyScan, NamesTheFilesThatAskForAKey) {
    // The same key in two files must list both, and the different call names T and U show that the
    // caller's name does not matter.
    auto keys = KeysAskedFor({{"a.cpp", R"(T("OTHER", 101);)"}, {"b.cpp", R"(U("OTHER", 101);)"}});
    EXPECT_EQ(keys["OTHER/101"], (std::set<std::string>{"a.cpp", "b.cpp"}));
}

}  // namespace
}  // namespace tevra::testing
