/*
 * Compares the workspace's working configuration with its snapshot in a fixed sequence of steps,
 * from the band code to the test record. Each difference is reported with its step, a field path
 * such as "channel 5: name", and both values as text. Differences collects them. In first-only
 * mode Done turns true at the first note, and Field, Bytes and the step loops check it, so
 * IsModified and FirstDifference stop early while AllDifferences runs every step. Most fields
 * count by the Change mark in their record's field table. The DTMF codes, scan and alert data,
 * book entries and test record follow rules of their own.
 */
#include "core/data/files/change_detection.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#include "core/data/field_table.h"
#include "core/io/byte_io.h"
#include "core/io/conversions.h"
#include "core/io/fixed_text.h"

namespace tevra {
namespace {

// Control characters are written as \xNN, so that texts differing only in
// NULs and spaces read differently.
std::string Quoted(std::string_view text) {
    // Bytes from 0x80 up pass unchanged because c is unsigned. Only bytes below 0x20 and 0x7F are
    // escaped, high nibble first, so a NUL reads \x00.
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        out += {'\\', 'x', HexDigitOf(c >> 4), HexDigitOf(c)};
    }
    return out + "\"";
}

template <class T>
std::string Show(const T& v) {
    if constexpr (std::is_integral_v<T>)
        return std::to_string(static_cast<long long>(v));
    else
        return Quoted(v);
}

// Collects differences: only the first one unless every one is wanted.
class Differences {
public:
    explicit Differences(bool all) : all_(all) {}

    // Clearing the prefix here keeps a record name from one step out of the next step's notes.
    void Begin(ChangeStep step) {
        step_ = step;
        prefix_.clear();
    }
    // Names the record the next fields belong to ("channel 5").
    void Within(std::string prefix) { prefix_ = std::move(prefix); }
    // With all_ set this is always false, so nothing stops early and every step runs to its end.
    bool Done() const { return !all_ && !found_.empty(); }

    template <class T>
    void Field(const char* name, const T& working, const T& snapshot) {
        // Equal values are skipped, and in first-only mode so is everything after the first
        // difference.
        if (Done() || working == snapshot) return;
        Note(name, Show(working), Show(snapshot));
    }
    // Texts count by their text value.
    template <std::size_t N>
    void Text(const char* name, const FixedText<N>& working, const FixedText<N>& snapshot) {
        Field(name, working.Value(), snapshot.Value());
    }
    // The fields of a record's table whose change counts, in table order.
    template <class R, class Table>
    void Fields(const R& working, const R& snapshot, const Table& table) {
        // A text marked Raw compares every stored byte, Counts compares by text value, and Ignored
        // is not compared. A number compares unless Ignored, so Counts and Raw act alike for
        // numbers.
        ForEachField(table, [&](const auto& f) {
            const auto& w = working.*f.member;
            const auto& s = snapshot.*f.member;
            if constexpr (kIsText<std::decay_t<decltype(w)>>) {
                if (f.change == Change::Raw)
                    Field(f.name, w.Raw(), s.Raw());
                else if (f.change == Change::Counts)
                    Text(f.name, w, s);
            } else if (f.change != Change::Ignored) {
                Field(f.name, w, s);
            }
        });
    }
    // Every byte of the packed record counts.
    template <class T>
    void Bytes(const char* name, const T& working, const T& snapshot) {
        // Both records go through Pack, and each differing byte is its own difference, named "name
        // byte i"; e.g. two bytes off gives two notes, or one in first-only mode.
        const auto w = Packed(working);
        const auto s = Packed(snapshot);
        for (std::size_t i = 0; i < w.size() && !Done(); ++i) {
            if (w[i] != s[i])
                Note((std::string(name) + " byte " + std::to_string(i)).c_str(), Show(int{w[i]}),
                     Show(int{s[i]}));
        }
    }
    // Note does not check Done; its callers guard it.
    void Note(const char* name, std::string working, std::string snapshot) {
        auto field = prefix_.empty() ? std::string(name) : prefix_ + ": " + name;
        found_.push_back({step_, std::move(field), std::move(working), std::move(snapshot)});
    }
    // Moves the list out, so this is the last call a run makes on the collector.
    std::vector<Difference> Take() { return std::move(found_); }

private:
    template <class T>
    static std::vector<uint8_t> Packed(const T& record) {
        ByteWriter w;
        Pack(w, record);
        return w.Data();
    }

    bool all_;
    ChangeStep step_ = ChangeStep::BandCode;
    std::string prefix_;
    std::vector<Difference> found_;
};

// The stored count is clamped to 0..kChannelSlots before it bounds any loop, so a count of -3
// gives 0 and no index runs past the table.
int Count(const Configuration& c) {
    return std::clamp<int>(c.radio.ChannelCount, 0, kChannelSlots);
}

void CompareBand(const Workspace& ws, Differences& d) {
    // The band code in the workspace state is compared with the model code the snapshot holds.
    d.Field("BandCode", ws.state.BandCode, ws.snapshot.radio.ModelCode);
}

void CompareChannelCount(const Workspace& ws, Differences& d) {
    d.Field("ChannelCount", ws.working.radio.ChannelCount, ws.snapshot.radio.ChannelCount);
}

// Only tail byte 0 is compared in this step; byte 1 is compared with the options, and byte 2 is
// never compared.
void CompareOptionTail0(const Workspace& ws, Differences& d) {
    d.Field("option tail byte 0", int{ws.working.radio.OptionTail[0]},
            int{ws.snapshot.radio.OptionTail[0]});
}

// The working channel of a snapshot channel: the entry at the same index when
// it has the same number, otherwise the first with that number.
const UFreData* MatchingChannel(const Configuration& working, int k, int16_t number) {
    // Both lookups stay within the working count. E.g. snapshot channel 7 at index 3, with working
    // index 3 holding channel 9, takes the first working entry numbered 7, or null when there is
    // none.
    const int count = Count(working);
    const auto& table = working.channels;
    if (k < count && table[static_cast<std::size_t>(k)].ChNum == number)
        return &table[static_cast<std::size_t>(k)];
    auto end = table.begin() + count;
    auto it =
        std::find_if(table.begin(), end, [&](const UFreData& c) { return c.ChNum == number; });
    return it == end ? nullptr : &*it;
}

void CompareChannels(const Workspace& ws, Differences& d) {
    // Walks the snapshot's channels, so a channel only the working table holds is not reported
    // here. A snapshot channel with no match is noted with "missing" as its working value.
    const int count = Count(ws.snapshot);
    for (int k = 0; k < count && !d.Done(); ++k) {
        const auto& s = ws.snapshot.channels[static_cast<std::size_t>(k)];
        d.Within("channel " + ChannelRowLabel(s.ChNum));
        const UFreData* w = MatchingChannel(ws.working, k, s.ChNum);
        if (w == nullptr)
            d.Note("ChNum", "missing", std::to_string(s.ChNum));
        else
            d.Fields(*w, s, kChannelFields);
    }
}

// A code counts by its length and, when that fits the field, by as many
// characters as it says.
template <std::size_t N>
void CompareDtmfCode(const char* name, const DTMFCode<N>& w, const DTMFCode<N>& s, Differences& d) {
    // Characters past Length are never compared. If the lengths differ or fall outside
    // 1..kMaxLength, only Length counts; e.g. both lengths 3 compare the first three raw bytes.
    d.Within(name);
    d.Field("Length", w.Length, s.Length);
    if (w.Length != s.Length || w.Length < 1 || w.Length > DTMFCode<N>::kMaxLength) return;
    auto n = static_cast<std::size_t>(w.Length);
    d.Field("Code", w.Code.Raw().substr(0, n), s.Code.Raw().substr(0, n));
}

// The codes by their own rule, then the fields that count by the table.
void CompareDtmf(const Workspace& ws, Differences& d) {
    const auto& w = ws.working.radio.Dtmf;
    const auto& s = ws.snapshot.radio.Dtmf;
    // Memory codes are named from M1, one past their index.
    for (std::size_t i = 0; i < w.Memory.size() && !d.Done(); ++i)
        CompareDtmfCode(("M" + std::to_string(i + 1)).c_str(), w.Memory[i], s.Memory[i], d);
    // Then each code listed in kDtmfCodes, under its own name.
    std::apply(
        [&](const auto&... c) { (CompareDtmfCode(c.name, w.*c.member, s.*c.member, d), ...); },
        kDtmfCodes);
    // The prefix is cleared so the section's own fields carry no code's name.
    d.Within("");
    d.Fields(w, s, kDtmfFields);
}

// The fields that count by the section's tables.
void CompareTone2(const Workspace& ws, Differences& d) {
    const auto& w = ws.working.radio.Tone2;
    const auto& s = ws.snapshot.radio.Tone2;
    // The section's own fields carry the empty prefix Begin left. The codes after them are
    // numbered from 0, unlike the 5-Tone information codes.
    d.Fields(w, s, kTone2Fields);
    for (std::size_t i = 0; i < w.Codes.size() && !d.Done(); ++i) {
        d.Within("2-Tone code " + std::to_string(i));
        d.Fields(w.Codes[i], s.Codes[i], kTone2CodeFields);
    }
}

// The fields that count by the section's tables.
void CompareTone5(const Workspace& ws, Differences& d) {
    const auto& w = ws.working.radio.Tone5;
    const auto& s = ws.snapshot.radio.Tone5;
    d.Fields(w, s, kTone5Fields);
    for (std::size_t i = 0; i < w.InfoCodes.size() && !d.Done(); ++i) {
        d.Within("5-Tone information code " + std::to_string(i + 1));
        d.Fields(w.InfoCodes[i], s.InfoCodes[i], kTone5InfoCodeFields);
    }
    // Both PTT-ID codes are compared with the same table as the numbered codes.
    d.Within("5-Tone PTT-ID begin");
    d.Fields(w.PttIdBegin, s.PttIdBegin, kTone5CodeFields);
    d.Within("5-Tone PTT-ID end");
    d.Fields(w.PttIdEnd, s.PttIdEnd, kTone5CodeFields);
    for (std::size_t i = 0; i < w.Codes.size() && !d.Done(); ++i) {
        d.Within("5-Tone code " + std::to_string(i));
        d.Fields(w.Codes[i], s.Codes[i], kTone5CodeFields);
    }
}

// The option fields by their table and option tail byte 1; tail byte 2, the
// band-switch unlock flag, does not count.
void CompareOptions(const Workspace& ws, Differences& d) {
    d.Fields(ws.working.radio.Option, ws.snapshot.radio.Option, kOptionFields);
    d.Field("option tail byte 1", int{ws.working.radio.OptionTail[1]},
            int{ws.snapshot.radio.OptionTail[1]});
}

void CompareScanAlert(const Workspace& ws, Differences& d) {
    // Scan and alert data have no field table here; every packed byte counts.
    d.Bytes("ScanData", ws.working.radio.Scan, ws.snapshot.radio.Scan);
    d.Bytes("AlertData", ws.working.radio.Alert, ws.snapshot.radio.Alert);
}

// Each entry's name and call ID by text value.
void CompareBook(const Workspace& ws, Differences& d) {
    // Entries are numbered from 0, and only Name and CallId are compared.
    for (std::size_t i = 0; i < kBookEntries && !d.Done(); ++i) {
        const auto& w = ws.working.radio.Book[i];
        const auto& s = ws.snapshot.radio.Book[i];
        d.Within("book entry " + std::to_string(i));
        d.Text("Name", w.Name, s.Name);
        d.Text("CallId", w.CallId, s.CallId);
    }
}

void CompareTestRecord(const Workspace& ws, Differences& d) {
    // Outside factory mode a change in the test record never marks the configuration modified.
    if (!ws.state.FactoryMode) return;
    d.Within("test record");
    for (std::size_t i = 0; i < ws.working.test.size(); ++i)
        d.Field(("byte " + std::to_string(i)).c_str(), int{ws.working.test[i]},
                int{ws.snapshot.test[i]});
}

// One comparison step: its kind, its printed name and the function that compares it.
struct Step {
    ChangeStep step;
    const char* name;
    void (*compare)(const Workspace&, Differences&);
};

// Run takes the steps in this order, so in first-only mode the earliest step with a difference
// decides what FirstDifference reports.
constexpr std::array<Step, 11> kSteps = {{
    {ChangeStep::BandCode, "band code", CompareBand},
    {ChangeStep::ChannelCount, "channel count", CompareChannelCount},
    {ChangeStep::OptionTail0, "5-Tone tail byte", CompareOptionTail0},
    {ChangeStep::Channels, "channels", CompareChannels},
    {ChangeStep::Dtmf, "DTMF", CompareDtmf},
    {ChangeStep::Tone2, "2-Tone", CompareTone2},
    {ChangeStep::Tone5, "5-Tone", CompareTone5},
    {ChangeStep::Options, "options", CompareOptions},
    {ChangeStep::ScanAlert, "scan and alert", CompareScanAlert},
    {ChangeStep::Book, "communication book", CompareBook},
    {ChangeStep::TestRecord, "test record", CompareTestRecord},
}};

// Once Done is true the loop breaks, so no later step runs after the first difference in
// first-only mode.
std::vector<Difference> Run(const Workspace& ws, bool all) {
    Differences d(all);
    for (const auto& step : kSteps) {
        d.Begin(step.step);
        step.compare(ws, d);
        if (d.Done()) break;
    }
    return d.Take();
}

}  // namespace

// A step missing from kSteps gives an empty name.
const char* ChangeStepName(ChangeStep step) {
    for (const auto& s : kSteps)
        if (s.step == step) return s.name;
    return "";
}

// One first-only run is enough, because any single difference makes the configuration modified.
bool IsModified(const Workspace& ws) {
    return FirstDifference(ws).has_value();
}

std::optional<Difference> FirstDifference(const Workspace& ws) {
    auto found = Run(ws, false);
    if (found.empty()) return std::nullopt;
    return found.front();
}

// Differences come in kSteps order and, within a step, in table or index order.
std::vector<Difference> AllDifferences(const Workspace& ws) {
    return Run(ws, true);
}

}  // namespace tevra
