/*
 * Compares two radio configurations and returns the differences as decoded rows, each carrying a
 * section, place, item and before and after text. DecodedDifferences decodes each side through
 * Held, builds a Wording that looks up text in the chosen language, and walks the sections in a
 * fixed order: band, channels, options, scan, alert, DTMF, two-tone, five-tone and book. Each
 * section calls Collector::Section before adding rows, so every row takes the section that was set
 * last. Collector keeps one ShowContext per side, made from that side's band code, so values are
 * rendered as each side would show them. DifferenceLine turns one row into a line of text.
 */
#include "core/compare/decoded_differences.h"

#include <array>
#include <limits>

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/field_table.h"
#include "core/data/passes.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/option.h"

namespace tevra {
namespace {

// Carries paths and its own copy of the state through LookUp's void pointer, so the language can
// be changed without touching either side's state.
struct Language {
    const ProgramPaths& paths;
    ProcessState state;
};

// The context must point to a live Language; the Wording built in DecodedDifferences gets the
// address of a local that outlives it.
std::string LookUp(const void* context, std::string_view section, int key) {
    const auto& language = *static_cast<const Language*>(context);
    return LanguageText(language.paths, language.state, section, key);
}

class Collector {
public:
    // Each band code builds its own ShowContext, so the two sides can render the same stored value
    // differently.
    Collector(const Wording& words, int bandBefore, int bandAfter)
        : words_(words), before_{words, bandBefore}, after_{words, bandAfter} {}

    // Rows added later take this section and its name; until this is first called, the section is
    // Model with an empty name.
    void Section(DiffSection section, TextRef name) {
        section_ = section;
        sectionName_ = words_.Text(name);
    }

    // An empty before or after value is replaced by the empty-value wording, so a value present on
    // one side only never shows as blank.
    void Add(std::string place, std::string item, std::string before, std::string after) {
        found_.push_back({section_, sectionName_, std::move(place), std::move(item),
                          OrEmpty(std::move(before)), OrEmpty(std::move(after))});
    }

    // The rows of a record's table whose values differ: as the dialog shows
    // them where that tells them apart, else as stored, unless another row
    // that is shown already tells the change.
    template <class R, class Table>
    void Record(const std::string& place, const R& before, const R& after, const Table& table) {
        ForEachField(table, [&](const auto& f) {
            const bool same = Same(f, before, after);
            // An Own row is compared by its shown text even when the stored values match; any
            // other shown row is checked only when they differ, and an added row ends this field.
            if (f.meaning.shown != ShowAs::Hidden && (f.meaning.shown == ShowAs::Own || !same)) {
                auto a = Shown(f, before, before_);
                auto b = Shown(f, after, after_);
                if (a != b) return Add(place, Label(f.meaning), std::move(a), std::move(b));
            }
            // Reached when no shown row was added: nothing is reported if the stored values match
            // or another shown row already changes because of this field.
            if (same || ShownElsewhere(table, before, after, f)) return;
            if constexpr (kIsText<std::decay_t<decltype(before.*f.member)>>) {
                // A text shown blank on one side is no value there (an erased
                // ID): the field giving its length tells the change.
                if (f.meaning.shown != ShowAs::Hidden &&
                    (Shown(f, before, before_).empty() || Shown(f, after, after_).empty()))
                    return;
                Add(place, f.name, (before.*f.member).Value(), (after.*f.member).Value());
            } else {
                // Numbers are reported raw under the field's stored name, widened so that signed
                // and unsigned types print alike.
                Add(place, f.name, std::to_string(static_cast<long long>(before.*f.member)),
                    std::to_string(static_cast<long long>(after.*f.member)));
            }
        });
    }

    // A channel or code that is on one side only: one line.
    void Presence(const std::string& place, bool before, bool after, const std::string& shown) {
        // The missing side gets an empty string, which Add turns into the empty-value wording; the
        // item stays empty.
        if (before != after) Add(place, {}, before ? shown : "", after ? shown : "");
    }

    template <class R>
    std::string Label(const Meaning<R>& m) const {
        std::string label = words_.Text(m.label);
        std::string second = words_.Text(m.label2);
        if (label.empty()) return second;
        if (second.empty()) return label;
        // Joins the two label parts with exactly one space: "Squelch " with "Level" and "Squelch"
        // with "Level" both give "Squelch Level".
        return label.back() == ' ' ? label + second : label + " " + second;
    }

    const ShowContext& BeforeContext() const { return before_; }
    const ShowContext& AfterContext() const { return after_; }
    const Wording& Words() const { return words_; }
    // Moves the rows out, so it belongs at the very end of a comparison.
    std::vector<DecodedDifference> Take() { return std::move(found_); }

private:
    template <class F, class R>
    static bool Same(const F& f, const R& a, const R& b) {
        if constexpr (kIsText<std::decay_t<decltype(a.*f.member)>>)
            return (a.*f.member).Value() == (b.*f.member).Value();
        else
            return a.*f.member == b.*f.member;
    }

    // A two-byte number with every bit set is what an erased radio holds: blank.
    template <class F, class R>
    static std::string Shown(const F& f, const R& r, const ShowContext& ctx) {
        if constexpr (!kIsText<std::decay_t<decltype(r.*f.member)>>) {
            const bool twoBytes =
                f.image.layout == Stored::LowHigh || f.image.layout == Stored::HighLow;
            // For example, 65535 in a LowHigh or HighLow number field shows as blank, and Add
            // later shows it as the empty-value wording.
            if (f.meaning.shown == ShowAs::Number && twoBytes &&
                static_cast<long long>(r.*f.member) == std::numeric_limits<uint16_t>::max())
                return {};
        }
        return ShownField(f, r, ctx);
    }

    // Whether taking f's change alone, on either side, changes a shown row.
    template <class R, class Table, class F>
    bool ShownElsewhere(const Table& table, const R& before, const R& after, const F& f) const {
        // Builds two hybrids: before with only f taken from after, and after with only f taken
        // from before; each is shown with its own side's context.
        R moved = before;
        moved.*f.member = after.*f.member;
        R kept = after;
        kept.*f.member = before.*f.member;
        bool shown = false;
        ForEachField(table, [&](const auto& g) {
            // Stops at the first shown field whose text differs from its side's original.
            if (shown || g.meaning.shown == ShowAs::Hidden) return;
            shown = Shown(g, before, before_) != Shown(g, moved, before_) ||
                    Shown(g, kept, after_) != Shown(g, after, after_);
        });
        return shown;
    }

    std::string OrEmpty(std::string value) const {
        return value.empty() ? words_.Text(text::other::kDiffEmpty) : value;
    }

    const Wording& words_;
    ShowContext before_;
    ShowContext after_;
    DiffSection section_ = DiffSection::Model;
    std::string sectionName_;
    std::vector<DecodedDifference> found_;
};

// The row a channel number has in the table, by number.
std::array<const UFreData*, kChannelVFO + 1> ByNumber(const Configuration& conf) {
    std::array<const UFreData*, kChannelVFO + 1> rows{};
    for (int i = ChannelCountOf(conf) - 1; i >= 0; --i) {
        const auto& c = conf.channels[static_cast<std::size_t>(i)];
        if (c.ChNum >= 1 && c.ChNum <= kChannelVFO) rows[static_cast<std::size_t>(c.ChNum)] = &c;
    }
    return rows;
}

// A channel on one side only, as its frequency and name.
std::string ChannelSummary(const UFreData& c, const ShowContext& ctx) {
    // A channel without a name shows as its receive frequency alone.
    auto name = c.ChName.Value();
    auto rx = ShowReceiveFrequency(c, ctx);
    return name.empty() ? rx : rx + " " + name;
}

// Pairs channels by number rather than by position, so moving a row in the table is not reported
// as a change.
void Channels(const Configuration& before, const Configuration& after, Collector& out) {
    out.Section(DiffSection::Channels, text::other::kTreeChannels);
    const auto a = ByNumber(before);
    const auto b = ByNumber(after);
    for (int n = 1; n <= kChannelVFO; ++n) {
        const UFreData* x = a[static_cast<std::size_t>(n)];
        const UFreData* y = b[static_cast<std::size_t>(n)];
        const std::string place = ChannelRowLabel(n);
        if (x != nullptr && y != nullptr)
            out.Record(place, *x, *y, kChannelFields);
        else if (x != nullptr)
            out.Presence(place, true, false, ChannelSummary(*x, out.BeforeContext()));
        else if (y != nullptr)
            out.Presence(place, false, true, ChannelSummary(*y, out.AfterContext()));
    }
}

void Dtmf(const DTMFData& a, const DTMFData& b, Collector& out) {
    out.Section(DiffSection::Dtmf, text::other::kTreeDtmf);
    // The loop uses the before side's memory count for both sides; places are numbered from M1.
    for (std::size_t k = 0; k < a.Memory.size(); ++k)
        out.Record("M" + std::to_string(k + 1), a.Memory[k], b.Memory[k], kDtmfCodeFields<24>);
    // Expands every entry of kDtmfCodes, recording each code member under its own label with its
    // own field table.
    std::apply(
        [&](const auto&... code) {
            (out.Record(out.Words().Text(code.label), a.*code.member, b.*code.member, code.kFields),
             ...);
        },
        kDtmfCodes);
    // The remaining DTMF settings have no place, so their line shows only the item.
    out.Record({}, a, b, kDtmfFields);
}

// Code lists: a code in use on one side only is one line. An unused code
// still goes to the radio as it is, so its values count too.
template <class Code, class Table, std::size_t N>
void Codes(const std::array<Code, N>& a, const std::array<Code, N>& b, const Table& table,
           Collector& out) {
    for (std::size_t n = 0; n < N; ++n) {
        const std::string place = std::to_string(n);
        // Empty equal to 0 marks a code in use; when both sides agree on that, the values are
        // compared, otherwise one line names the code on the side that uses it.
        if ((a[n].Empty == 0) == (b[n].Empty == 0))
            out.Record(place, a[n], b[n], table);
        else
            out.Presence(place, a[n].Empty == 0, b[n].Empty == 0,
                         a[n].Empty == 0 ? a[n].Name.Value() : b[n].Name.Value());
    }
}

void Tone2(const Tone2Data& a, const Tone2Data& b, Collector& out) {
    out.Section(DiffSection::Tone2, text::other::kTreeTwoTone);
    out.Record({}, a, b, kTone2Fields);
    Codes(a.Codes, b.Codes, kTone2CodeFields, out);
}

void Tone5(const RadioData& x, const RadioData& y, Collector& out) {
    const Tone5Data& a = x.Tone5;
    const Tone5Data& b = y.Tone5;
    out.Section(DiffSection::Tone5, text::other::kTreeFiveTone);
    out.Record({}, a, b, kTone5Fields);
    // The last byte of the 5-Tone settings, in 10 ms.
    if (x.OptionTail[0] != y.OptionTail[0])
        out.Add({}, out.Words().Text(OptionText(text::option::kDecodeTime)),
                std::to_string(x.OptionTail[0] * 10), std::to_string(y.OptionTail[0] * 10));
    const std::string info = out.Words().Text(OptionText(text::option::kInformationCode));
    // Information codes are numbered from 1 in their place, unlike the zero-based code lists.
    for (std::size_t i = 0; i < a.InfoCodes.size(); ++i)
        out.Record(info + " " + std::to_string(i + 1), a.InfoCodes[i], b.InfoCodes[i],
                   kTone5InfoCodeFields);
    out.Record(out.Words().Text(OptionText(text::option::kPttIdBeginCode)), a.PttIdBegin,
               b.PttIdBegin, kTone5CodeFieldsAs<Tone5Form::PttId>);
    out.Record(out.Words().Text(OptionText(text::option::kPttIdEndCode)), a.PttIdEnd, b.PttIdEnd,
               kTone5CodeFieldsAs<Tone5Form::PttId>);
    Codes(a.Codes, b.Codes, kTone5CodeFields, out);
}

// The book has no table of its own: an entry is its call ID and name.
void Book(const RadioData& a, const RadioData& b, Collector& out) {
    out.Section(DiffSection::Book, text::other::kTreeCommuBook);
    const std::string callId = out.Words().Text(text::other::kBookCallId);
    const std::string name = out.Words().Text(text::other::kBookName);
    // Entries are compared by position, and call ID and name each give their own line, so one
    // entry can give two lines.
    for (std::size_t i = 0; i < a.Book.size(); ++i) {
        const auto& x = a.Book[i];
        const auto& y = b.Book[i];
        const std::string place = std::to_string(i);
        if (x.CallId.Value() != y.CallId.Value())
            out.Add(place, callId, x.CallId.Value(), y.CallId.Value());
        if (x.Name.Value() != y.Name.Value()) out.Add(place, name, x.Name.Value(), y.Name.Value());
    }
}

// What the radio holds of a side: its image decoded from empty records, in
// the side's band.
Workspace Held(const DiffSide& side) {
    // Starts from copies of the side's paths, state and image, so the side itself is left
    // unchanged.
    Workspace held;
    held.paths = side.ws.paths;
    held.state = side.ws.state;
    held.image = side.ws.image;
    // Without an image, the image is rebuilt from a copy of the workspace with its export marks
    // cleared; if BuildCommData returns true, the side's workspace comes back as it is and is not
    // parsed.
    if (!side.image) {
        Workspace built = side.ws;
        built.exportMarks = nullptr;
        FillCommData(built.image);
        if (BuildCommData(built)) return side.ws;
        held.image = built.image;
    }
    // Decoding the held image here is what makes both sides compare as the radio would read them.
    ParseCommData(held);
    return held;
}

}  // namespace

std::vector<DecodedDifference> DecodedDifferences(DiffSide beforeSide, DiffSide afterSide,
                                                  int languageIndex) {
    const Workspace before = Held(beforeSide);
    const Workspace after = Held(afterSide);
    // The wording uses the before side's paths and state, with only the language index and file
    // replaced.
    Language language{before.paths, before.state};
    language.state.LanguageIndex = static_cast<int16_t>(languageIndex);
    language.state.LanguageFile = LanguageFileFor(languageIndex);
    const Wording words(LookUp, &language);
    Collector out(words, before.state.BandCode, after.state.BandCode);
    // A band change is reported first, under the Model section, using each side's band text.
    if (before.state.BandCode != after.state.BandCode) {
        out.Section(DiffSection::Model, text::other::kModelBandTitle);
        out.Add({}, words.Text(text::other::kFrequencyBand), before.state.BandText,
                after.state.BandText);
    }
    const Configuration& a = before.working;
    const Configuration& b = after.working;
    Channels(a, b, out);
    out.Section(DiffSection::Options, text::other::kTreeFunctionOptions);
    out.Record({}, a.radio.Option, b.radio.Option, kOptionFields);
    // The two flags the options keep beside their record.
    for (std::size_t i : {kTailSquelchCancelLock, kTailBandSwitchUnlock})
        if (a.radio.OptionTail[i] != b.radio.OptionTail[i])
            out.Add({}, "OptionTail" + std::to_string(i), std::to_string(a.radio.OptionTail[i]),
                    std::to_string(b.radio.OptionTail[i]));
    out.Section(DiffSection::Scan, text::other::kScanTitle);
    out.Record({}, a.radio.Scan, b.radio.Scan, kScanFields);
    out.Section(DiffSection::Alert, text::other::kAlarmTitle);
    out.Record({}, a.radio.Alert, b.radio.Alert, kAlertFields);
    Dtmf(a.radio.Dtmf, b.radio.Dtmf, out);
    Tone2(a.radio.Tone2, b.radio.Tone2, out);
    Tone5(a.radio, b.radio, out);
    Book(a.radio, b.radio, out);
    return out.Take();
}

// Empty places and items are skipped: section "Channels", place "5", item "Name", before "A" and
// after "B" give "Channels: 5: Name: A -> B".
std::string DifferenceLine(const DecodedDifference& d) {
    std::string line = d.sectionName;
    for (const std::string* part : {&d.place, &d.item})
        if (!part->empty()) line += ": " + *part;
    return line + ": " + d.before + " -> " + d.after;
}

}  // namespace tevra
