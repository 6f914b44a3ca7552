/*
 * While a VisibleOutput lives, two Filter stream buffers take the place of the buffers of
 * std::cout and std::cerr. They pass all text through VisibleText and then on to the buffers they
 * replaced, which are restored when the filters are destroyed. rawOut and rawErr remember those
 * replaced buffers so RawOut and RawErr can write unfiltered bytes. Outside a VisibleOutput's
 * lifetime both are null, and the raw streams fall back to the streams' current buffers.
 */
#include "visible_output.h"

#include <iostream>
#include <streambuf>
#include <string>

#include "core/io/visible_text.h"

namespace tevra {
namespace {

std::streambuf* rawOut = nullptr;
std::streambuf* rawErr = nullptr;

}  // namespace

// Passes each write on at once, so both streams keep their order; only the
// start of a character cut between two writes waits for the rest.
class VisibleOutput::Filter : public std::streambuf {
public:
    Filter(std::ostream& stream) : stream_(stream), target_(stream.rdbuf()) { stream_.rdbuf(this); }
    ~Filter() override {
        // Any bytes held back as an unfinished character are written whole before the original
        // buffer is put back.
        Emit(true);
        stream_.rdbuf(target_);
    }
    std::streambuf* Target() const { return target_; }

protected:
    int_type overflow(int_type c) override {
        // An eof argument carries no character, so nothing is stored and success is reported.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending_ += traits_type::to_char_type(c);
        return Emit(false) ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        return Emit(false) ? n : 0;
    }
    int sync() override { return Emit(true) && target_->pubsync() == 0 ? 0 : -1; }

private:
    bool Emit(bool whole) {
        std::string_view text = pending_;
        std::size_t keep = 0;
        if (!whole) {
            // At most the last three bytes can be a character still coming.
            for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back)
                if (Utf8Truncated(text.substr(text.size() - back))) keep = back;
        }
        auto shown = VisibleText(text.substr(0, text.size() - keep));
        pending_.erase(0, pending_.size() - keep);
        auto size = static_cast<std::streamsize>(shown.size());
        // Success requires the target to accept all of the converted text; on failure overflow
        // reports eof and xsputn reports that nothing was written.
        return target_->sputn(shown.data(), size) == size;
    }

    std::ostream& stream_;
    std::streambuf* target_;
    std::string pending_;
};

VisibleOutput::VisibleOutput()
    : out_(std::make_unique<Filter>(std::cout)), err_(std::make_unique<Filter>(std::cerr)) {
    rawOut = out_->Target();
    rawErr = err_->Target();
}

VisibleOutput::~VisibleOutput() {
    // The flushes run while both filters are still installed, because members are destroyed only
    // after this body, so buffered stream text still passes through VisibleText.
    std::cout.flush();
    std::cerr.flush();
    rawOut = rawErr = nullptr;
}

std::ostream& RawOut() {
    // Flushing std::cout first sends text already written through the filter before any raw bytes,
    // keeping their order; the one static stream is re-pointed on each call.
    std::cout.flush();
    static std::ostream out(nullptr);
    out.rdbuf(rawOut ? rawOut : std::cout.rdbuf());
    return out;
}

std::ostream& RawErr() {
    std::cerr.flush();
    static std::ostream err(nullptr);
    err.rdbuf(rawErr ? rawErr : std::cerr.rdbuf());
    return err;
}

}  // namespace tevra
