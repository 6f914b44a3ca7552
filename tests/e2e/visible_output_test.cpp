// What tevra-cli prints: JSON strings keep UTF-8 and escape the rest; every
// text line shows control characters and stray bytes as \xNN.
#include "cli/visible_output.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "case_names.h"
#include "cli/json_writer.h"

namespace tevra::testing {
namespace {

// One Quote case: name names the test instance, text is the input, and quoted is the whole
// expected output including its surrounding quotes.
struct QuoteCase {
    const char* name;
    std::string text;
    std::string quoted;
};

class JsonQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(JsonQuote, PassesUtf8AndEscapesTheRest) {
    EXPECT_EQ(JsonWriter::Quote(GetParam().text), GetParam().quoted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, JsonQuote, ::testing::Values(
    QuoteCase{"Ascii",          "TX Power",            "\"TX Power\""},
    QuoteCase{"Chinese",        "信道: 发射功率",      "\"信道: 发射功率\""},
    QuoteCase{"AccentedPath",   "/home/Andr\xC3\xA9",  "\"/home/Andr\xC3\xA9\""},
    QuoteCase{"FourByteChar",   "\xF0\x9F\x93\xBB",    "\"\xF0\x9F\x93\xBB\""},
    QuoteCase{"QuoteBackslash", "a\"b\\c",             "\"a\\\"b\\\\c\""},
    QuoteCase{"LineFeed",       "a\nb",                "\"a\\u000ab\""},
    QuoteCase{"Escape",         "\x1B[2J",             "\"\\u001b[2J\""},
    QuoteCase{"Delete",         "\x7F",                "\"\\u007f\""},
    QuoteCase{"C1Csi",          "\xC2\x9B",            "\"\\u009b\""},
    QuoteCase{"Latin1Byte",     "Caf\xE9",             "\"Caf\\ufffd\""},
    QuoteCase{"CutChinese",     "\xE4\xBF" "A",        "\"\\ufffd\\ufffdA\""},
    QuoteCase{"Surrogate",      "\xED\xA0\x80",        "\"\\ufffd\\ufffd\\ufffd\""}),
    CaseNames());
// clang-format on

// Standard output and error through VisibleOutput, caught in strings.
class VisibleStreams : public ::testing::Test {
protected:
    // Points cout and cerr at the strings before the test builds its VisibleOutput, so whatever
    // that passes on lands in out_ and err_.
    void SetUp() override {
        oldOut_ = std::cout.rdbuf(out_.rdbuf());
        oldErr_ = std::cerr.rdbuf(err_.rdbuf());
    }
    // Without restoring, output after the test would go to buffers destroyed along with the
    // fixture.
    void TearDown() override {
        std::cout.rdbuf(oldOut_);
        std::cerr.rdbuf(oldErr_);
    }
    std::ostringstream out_, err_;
    std::streambuf* oldOut_ = nullptr;
    std::streambuf* oldErr_ = nullptr;
};

TEST_F(VisibleStreams, EveryLineShowsControlsAsHex) {
    {
        // Scoped so that VisibleOutput has ended, and written out anything it held, before the
        // checks; the UTF-8 é passes while the lone Latin-1 byte E9 becomes \xE9.
        VisibleOutput visible;
        std::cout << "held by: 42 (\x1B]0;x\x07sl)\n";
        std::cerr << "serial number SN\x1B[31m1\n" << std::flush;
        std::cout << "信道 Andr\xC3\xA9 Caf\xE9\n";
    }
    EXPECT_EQ(out_.str(), "held by: 42 (\\x1B]0;x\\x07sl)\n信道 Andr\xC3\xA9 Caf\\xE9\n");
    EXPECT_EQ(err_.str(), "serial number SN\\x1B[31m1\n");
}

TEST_F(VisibleStreams, ACharacterSplitBetweenWritesStaysWhole) {
    {
        VisibleOutput visible;
        // E4 BF waits for its third byte, which the next write brings as A1. E9 then starts a
        // sequence that E4 cannot continue, so E9 is shown as hex, and the final E4 comes out as
        // \xE4 when VisibleOutput ends.
        std::cout << "\xE4\xBF";
        std::cout << "\xA1\xE9";
        std::cout << '\xE4';
    }
    // The last byte never got its rest.
    EXPECT_EQ(out_.str(), "\xE4\xBF\xA1\\xE9\\xE4");
}

TEST_F(VisibleStreams, RawStreamsKeepTheBytesInOrder) {
    {
        VisibleOutput visible;
        // Escaped and raw writes appear in the order they were made; raw output keeps E9 and \r
        // untouched.
        std::cout << "a\x1B\n";
        RawOut() << "1,\xE9\r\n";
        std::cout << "b\n";
        RawErr() << "\rbar";
    }
    EXPECT_EQ(out_.str(), "a\\x1B\n1,\xE9\r\nb\n");
    EXPECT_EQ(err_.str(), "\rbar");
}

}  // namespace
}  // namespace tevra::testing
