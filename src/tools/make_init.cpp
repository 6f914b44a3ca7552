// tevra-make-init TABLE PROGRAM_FOLDER: writes the initial configurations of
// every band into PROGRAM_FOLDER/Init from the factory channel table.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/factory/initial_channel_table.h"

namespace {

int Fail(const std::string& reason) {
    std::cerr << "tevra-make-init: " << reason << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: tevra-make-init TABLE PROGRAM_FOLDER");
    const std::string tablePath = argv[1];
    std::ifstream in(tablePath, std::ios::binary);
    if (!in) return Fail(tablePath + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto table = tevra::ParseInitialChannelTable(text.str(), error);
    if (!table) return Fail(tablePath + ": " + error);
    if (!tevra::WriteInitialFiles(argv[2], *table, error)) return Fail(tablePath + ": " + error);
    return 0;
}
