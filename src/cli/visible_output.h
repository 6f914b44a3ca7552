#pragma once
// Every text line tevra-cli prints passes here: while a VisibleOutput lives,
// standard output and standard error show control characters and bytes that
// are not UTF-8 as \xNN (VisibleText), so a process or radio that names
// itself with escape sequences cannot steer the terminal.
#include <iosfwd>
#include <memory>

namespace tevra {

class VisibleOutput {
public:
    VisibleOutput();
    ~VisibleOutput();
    VisibleOutput(const VisibleOutput&) = delete;
    VisibleOutput& operator=(const VisibleOutput&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> out_, err_;
};

// Standard output and error as they are: for data written whole (a CSV on
// standard output) and for the progress bar's own carriage return.
std::ostream& RawOut();
std::ostream& RawErr();

}  // namespace tevra
