// tevra-make-cli-docs MAN_TEMPLATE MAN_PAGE COMPLETION: writes tevra-cli's man
// page and its bash completion from the command table.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/cli_docs.h"
#include "core/io/safe_write.h"

namespace {

// Prints the reason and returns 1, so main can return its result directly as the exit status.
int Fail(const std::string& reason) {
    std::cerr << "tevra-make-cli-docs: " << reason << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: tevra-make-cli-docs MAN_TEMPLATE MAN_PAGE COMPLETION");
    const std::string templatePath = argv[1];
    std::ifstream in(templatePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Checked after the copy; a template that could not be opened leaves in failed.
    if (!in) return Fail(templatePath + ": cannot read");
    const auto page = tevra::ManPage(text.str());
    const auto completion = tevra::BashCompletion();
    // Both outputs go to one WriteFiles call, whose failure names the file involved and its
    // reason.
    const tevra::FileWrite files[] = {tevra::Replacement(argv[2], page),
                                      tevra::Replacement(argv[3], completion)};
    if (auto failure = tevra::WriteFiles(files))
        return Fail(failure->file.string() + ": " + failure->reason);
    return 0;
}
