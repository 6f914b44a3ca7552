#pragma once
// Finds the language-text keys that program sources ask for, so a test can
// check that the language files hold them. A plain text scan, not a parser:
// it recognises these forms (anything else is not seen):
//   1. a section literal followed by a key argument:
//        LanguageText(paths, state, "OTHER", 1401)   "MSG", "900C"   "OTHER", 1702 + n
//   2. the same with the section in a constant defined from a literal:
//        constexpr std::string_view kOther = "OTHER";  ...  kOther, 1401
//        #define SECTION_OPTION "OPTION"              ...  SECTION_OPTION, 60302
//   3. a whole key in one string literal: "OTHER/1401", "MSG/900C";
//   4. calls of wrappers: a function or lambda that passes one of its own
//      parameters as the key of form 1 or 2, or on to another wrapper, makes
//      a literal in that argument position a key:
//        QString OtherText(const Workspace& ws, int key) { return Lang(ws, "OTHER", key); }
//        ...  OtherText(ws, 2200)   OtherText(ws, 1202 + aux)
//        auto text = [&](int key) { return LanguageText(p, s, "OPTION", key); };  text(60085)
//      Functions are wrappers in every file; lambdas only in their own file.
//   5. calls of helpers named for their section, Other, OtherText, OptionText
//      and MsgText: a literal in any of their first four arguments is a key.
// Keys are decimal literals, also as the branches of "c ? 2006 : 2007" (a
// hexadecimal literal such as 0x579 is not one), or quoted keys. Keys held in
// variables or tables (kPowerText[i]) are not seen.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tevra::testing {

struct SourceFile {
    std::string name;
    std::string text;
};

// "SECTION/KEY" (upper case) -> the names of the files that ask for it.
std::map<std::string, std::set<std::string>> KeysAskedFor(const std::vector<SourceFile>& files);

}  // namespace tevra::testing
