/*
 * Turns a text typed into one cell of the channel list into a change of one channel. SetCellValue
 * has a reader for each column that accepts the texts CellChoices offers, plus looser spellings,
 * ignoring case after trimming. CommitCell loads the channel's edit values and applies that one
 * cell. It then saves through SaveChannelEdit, saves again when frequencies were corrected, and
 * fixes channel references.
 */
#include "core/editors/cell_edit.h"

#include <algorithm>
#include <cctype>

#include "core/data/radio_data.h"

namespace tevra {
namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Requires equal length, so a prefix never matches.
bool SameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The index of the entry the text names, -1 when none; "12.5" names "12.5K".
template <class List>
int EntryNamed(const List& list, std::string_view text, std::string_view unit = {}) {
    for (std::size_t i = 0; i < std::size(list); ++i) {
        std::string_view entry = list[i];
        // With a unit given, an entry that ends in that unit also matches the text without it. The
        // first matching index wins.
        bool bare = !unit.empty() && entry.size() > unit.size() &&
                    SameWord(entry.substr(entry.size() - unit.size()), unit) &&
                    SameWord(entry.substr(0, entry.size() - unit.size()), text);
        if (SameWord(entry, text) || bare) return static_cast<int>(i);
    }
    return -1;
}

// Accepts one to four decimal digits with no sign or spaces.
std::optional<int> Number(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

struct Tone {
    int type = 0;
    int ctcss = 0;
    int dcs = 0;
    bool invert = false;
};

// "Off", a CTCSS tone ("67", "67.0") or a DCS code ("D023N", "023I", "D23").
std::optional<Tone> ParseTone(std::string_view text, const std::string& none) {
    if (text.empty() || SameWord(text, none)) return Tone{};
    auto tone = ParseFine(text);
    if (tone) {
        for (int i = 0; i < kCtcssCount; ++i)
            if (ParseFine(kCtcssTexts[static_cast<std::size_t>(i)]) == tone) return Tone{1, i};
        return std::nullopt;
    }
    if (text.front() == 'D' || text.front() == 'd') text.remove_prefix(1);
    bool invert = false;
    if (!text.empty() &&
        (text.back() == 'N' || text.back() == 'n' || text.back() == 'I' || text.back() == 'i')) {
        invert = text.back() == 'I' || text.back() == 'i';
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 3) return std::nullopt;
    int code = 0;
    for (char c : text) {
        if (c < '0' || c > '7') return std::nullopt;
        // The digits are octal, at most three, so the code stays within 0..511. Example: "D023N"
        // gives 2*8+3 = 19, not inverted.
        code = code * 8 + (c - '0');
    }
    Tone t;
    t.type = 2;
    t.dcs = code;
    t.invert = invert;
    return t;
}

// The list holds the off word, the 51 tones, then every code with N and every code with I, which
// makes 1076 entries. ParseTone reads each of them back.
std::vector<std::string> ToneChoices(const std::string& none) {
    std::vector<std::string> list{none};
    for (auto text : kCtcssTexts) list.emplace_back(text);
    for (const char* end : {"N", "I"})
        for (int i = 0; i < kDcsCount; ++i) list.push_back("D" + DcsText(i) + end);
    return list;
}

// The signalling cell's word of a kind: "DTMF M", "2tone ", "5tone ".
constexpr std::array<std::string_view, 3> kSignallingCellWords = {"DTMF M", "2tone ", "5tone "};

std::vector<std::string> SignallingChoices(const std::string& none, const ProcessState& state,
                                           const RadioData& radio) {
    std::vector<std::string> list{none};
    auto offered = SignallingOffered(state);
    if (offered[0])
        for (int j = 0; j < kDtmfCodeCount; ++j) list.push_back("DTMF " + DtmfCodeText(j));
    if (offered[1])
        for (int k : Tone2CodesInUse(radio)) list.push_back("2tone " + std::to_string(k));
    if (offered[2])
        for (int k : Tone5CodesInUse(radio)) list.push_back("5tone " + std::to_string(k));
    return list;
}

CellRefusal SetTone(ChannelEditValues& v, bool receive, std::string_view text,
                    const std::string& none) {
    auto tone = ParseTone(text, none);
    if (!tone) return CellRefusal::NotInList;
    (receive ? v.rxToneType : v.txToneType) = tone->type;
    if (tone->type == 1) (receive ? v.rxCtcss : v.txCtcss) = tone->ctcss;
    if (tone->type == 2) {
        (receive ? v.rxDcs : v.txDcs) = tone->dcs;
        (receive ? v.rxDcsInvert : v.txDcsInvert) = tone->invert;
    }
    FollowSquelch(v);
    return CellRefusal::None;
}

CellRefusal SetSignalling(ChannelEditValues& v, std::string_view text, const std::string& none,
                          const ProcessState& state, const RadioData& radio) {
    if (text.empty() || SameWord(text, none)) {
        v.signalling = 0;
        FollowSquelch(v);
        return CellRefusal::None;
    }
    auto offered = SignallingOffered(state);
    for (std::size_t k = 0; k < kSignallingCellWords.size(); ++k) {
        auto word = Trimmed(kSignallingCellWords[k]);
        // The words are trimmed, so "2tone 5" and "2tone5" both match. A bare word is refused, and
        // a kind that is not offered is skipped, so its texts end as NotInList.
        if (!offered[k] || text.size() <= word.size() ||
            !SameWord(text.substr(0, word.size()), word))
            continue;
        auto code = Number(Trimmed(text.substr(word.size())));
        if (!code) return CellRefusal::NotInList;
        if (k == 0) {
            // DTMF codes are typed from 1 and stored from 0: "DTMF M3" stores dtmfCode 2. Two-tone
            // and five-tone codes must be among the codes in use.
            if (*code < 1 || *code > kDtmfCodeCount) return CellRefusal::NotInList;
            v.dtmfCode = *code - 1;
        } else {
            auto inUse = k == 1 ? Tone2CodesInUse(radio) : Tone5CodesInUse(radio);
            if (std::find(inUse.begin(), inUse.end(), *code) == inUse.end())
                return CellRefusal::NotInList;
            (k == 1 ? v.tone2Code : v.tone5Code) = *code;
        }
        // The value follows the order of kSignallingCellWords: 1 is DTMF, 2 two-tone and 3
        // five-tone, while 0 is none.
        v.signalling = static_cast<int>(k) + 1;
        FollowSquelch(v);
        return CellRefusal::None;
    }
    return CellRefusal::NotInList;
}

}  // namespace

bool IsEditableCell(int column) {
    return column >= kCellRx && column <= kCellSignalling && column != kChannelListHiddenColumn;
}

bool IsBulkCell(int column) {
    return column == kCellStep || column == kCellBandWidth || column == kCellPower ||
           column == kCellRxTone || column == kCellTxTone;
}

std::vector<std::string> CellChoices(int column, const ChannelListWords& words,
                                     const ProcessState& state, const RadioData& radio) {
    switch (column) {
        case kCellStep: {
            auto steps = StepList(state.BandCode);
            return {steps.begin(), steps.end()};
        }
        case kCellBandWidth:
            return {"25K", "20K", "12.5K"};
        case kCellPower:
            return {words.power.begin(), words.power.end()};
        case kCellRxTone:
        case kCellTxTone:
            return ToneChoices(words.none);
        case kCellSignalling:
            return SignallingChoices(words.none, state, radio);
        default:
            return {};
    }
}

CellRefusal SetCellValue(ChannelEditValues& v, int column, std::string_view text,
                         const ChannelListWords& words, const ProcessState& state,
                         const RadioData& radio) {
    text = Trimmed(text);
    switch (column) {
        case kCellRx:
        case kCellTx:
            // Only the number form is checked here, and an empty text is accepted.
            if (!text.empty() && !IsNumber(text)) return CellRefusal::NotANumber;
            (column == kCellRx ? v.rxText : v.txText) = std::string(text);
            return CellRefusal::None;
        case kCellName: {
            std::string name;
            // Characters that NameBoxAccepts refuses are dropped, and the name is cut at
            // kNameBoxes. Each box takes one character, and the remaining boxes are emptied.
            for (char c : text)
                if (NameBoxAccepts(c) && name.size() < kNameBoxes) name += c;
            for (std::size_t i = 0; i < kNameBoxes; ++i)
                v.nameBoxes[i] = i < name.size() ? name.substr(i, 1) : std::string();
            return CellRefusal::None;
        }
        case kCellStep: {
            // The index is into the band's own step list.
            int i = EntryNamed(StepList(state.BandCode), text, "K");
            if (i < 0) return CellRefusal::NotInList;
            v.stepIndex = i;
            return CellRefusal::None;
        }
        case kCellBandWidth: {
            int i = EntryNamed(std::array<std::string_view, 3>{"25K", "20K", "12.5K"}, text, "K");
            // List texts such as "12.5" or "12.5K" are tried first, then the editor's "12.5KHz"
            // form, and both give the same index.
            if (i < 0) i = EntryNamed(kBandWidthEditorTexts, text);
            if (i < 0) return CellRefusal::NotInList;
            v.bandWidth = i;
            return CellRefusal::None;
        }
        case kCellPower: {
            int i = EntryNamed(words.power, text);
            if (i < 0) return CellRefusal::NotInList;
            v.txPower = i;
            return CellRefusal::None;
        }
        case kCellRxTone:
        case kCellTxTone:
            return SetTone(v, column == kCellRxTone, text, words.none);
        case kCellSignalling:
            return SetSignalling(v, text, words.none, state, radio);
        default:
            return CellRefusal::NotEditable;
    }
}

CellCommit CommitCell(Configuration& conf, int number, int column, std::string_view text,
                      const ChannelListWords& words, const FreCheckContext& ctx) {
    if (!IsEditableCell(column) || number < 1 || number > kChannelVFO)
        return {CellRefusal::NotEditable};
    const auto* before = FindChannel(conf, number);
    FreNotices notices;
    // A missing channel is edited as a new empty channel. Notices about stored frequencies are
    // told even if the cell is then refused.
    auto v =
        EditValuesOf(before ? *before : NewEmptyChannel(number), conf.radio, ctx.state, notices);
    TellFreNotices(ctx, notices);
    // Cells other than the receive frequency are refused on a channel without one.
    if (column != kCellRx && v.rxText.empty()) return {CellRefusal::NoReceive};
    // A new channel never counts as simplex here.
    const bool simplex = before && before->OffsetDir == 0;
    if (auto refusal = SetCellValue(v, column, text, words, ctx.state, conf.radio);
        refusal != CellRefusal::None)
        return {refusal};
    // An empty transmit text makes the channel simplex.
    if (column == kCellRx && simplex) v.txText.clear();
    auto result = SaveChannelEdit(conf, number, v, ctx);
    // A cell has no editor to stay open in: the corrected frequencies are
    // saved as the editor's second OK would, and the row shows them.
    if (result.outcome == ChannelEditOutcome::Corrected) {
        v.rxText = result.frequencies.rxText;
        v.txText = result.frequencies.txText;
        // The outcome of the second save, whatever it is, is the one returned.
        result = SaveChannelEdit(conf, number, v, ctx);
    }
    if (result.outcome == ChannelEditOutcome::Saved ||
        result.outcome == ChannelEditOutcome::Deleted)
        FixChannelRefs(conf);
    return {CellRefusal::None, result.outcome};
}

}  // namespace tevra
