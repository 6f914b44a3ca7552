/*
 * Shows the frequency notices through the context's prompt, one message each and in order, in the
 * context's language.
 */
#include "core/editors/frequency_notices.h"

#include "core/app/language.h"
#include "core/app/text_numbers.h"

namespace tevra {

void TellFreNotices(const FreCheckContext& ctx, const FreNotices& notices) {
    auto text = [&ctx](int key) { return LanguageText(ctx.paths, ctx.state, "OTHER", key); };
    for (const auto& n : notices) {
        if (n.kind == FreNotice::Kind::NotNumeric) {
            // A non-numeric notice gets a fixed text and no frequency.
            ctx.prompt.Tell("Not IsNumeric");
            continue;
        }
        ctx.prompt.Tell(text(text::other::kFrequencyOutOfBand) + "\r\n" +
                            text(text::other::kFrequencySetTo) + " " + FormatReceive(n.setTo) +
                            " MHz",
                        Icon::Exclamation);
    }
}

}  // namespace tevra
