#pragma once
// The production export: the image built from the working data, the blocks the
// chosen sections occupy and one row per memory channel, as an .EPM text file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/prompt.h"
#include "core/data/export_marks.h"
#include "core/data/sections/values.h"
#include "core/data/workspace.h"
#include "core/io/safe_write.h"

namespace tevra {

// The export's marking and channel rows, for exactly as long as it lives (the
// export dialog's life). While none is alive the encoders mark nothing.
class ExportMarking {
public:
    // `prompt` hears what the export shows: a failing encoder's text, a
    // frequency that is not a number, a file that cannot be written.
    ExportMarking(Workspace& ws, Prompt& prompt);
    ~ExportMarking();
    ExportMarking(const ExportMarking&) = delete;
    ExportMarking& operator=(const ExportMarking&) = delete;

    Workspace& ws() { return ws_; }
    Prompt& prompt() { return prompt_; }
    ExportMarks& Marks() { return marks_; }

private:
    Workspace& ws_;
    Prompt& prompt_;
    ExportMarks marks_;
};

inline constexpr const char* kEpmFileError = "错误！文件无法操作！";

// The nine cells of a memory channel's row; a stored frequency that is no
// number is noted.
ChannelRow ChannelRowOf(const UFreData& c, const ProcessState& state, FreNotices& notices);

struct ExportOutcome {
    std::optional<std::string> buildFailure;  // the file is written all the same
    bool written = false;
    std::string writeFailure;  // the file and the system's reason when not written
};

// Fills the image with cleared marks, builds it with the chosen sections
// (ExportMarks::Bit flags) marking, and writes the EPM file at `path`. A
// failing encoder's text and a write error are shown through the prompt.
ExportOutcome ExportEpm(ExportMarking& marking, uint32_t sections, const std::string& path);

// The file's bytes: row count and 9, the cells, the block marks, the image;
// CR LF line ends, texts quoted in the system code page. nullopt when a text
// has no form in that code page.
std::optional<std::string> EpmText(const ExportMarks& marks, const CommData& image);

// "channels,options,dtmf,2tone,5tone,alert,book,scan" (any of them, any
// order) -> section bits; nullopt with `unknown` set for a word not in it.
std::optional<uint32_t> ParseExportSections(std::string_view list, std::string& unknown);

}  // namespace tevra
