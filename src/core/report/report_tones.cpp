// 2-Tone and 5-Tone as their editors show them.
#include "core/app/text_numbers.h"
#include "core/editors/tone2_edit.h"
#include "core/editors/tone5_edit.h"
#include "core/editors/tone5_standards.h"
#include "core/report/report_parts.h"

namespace tevra {
namespace {

// An item's position in this array is its stored number: a decodeResponse of 1 looks up the text
// for kResponseRing.
constexpr int kResponseKeys[] = {text::option::kResponseNone, text::option::kResponseRing,
                                 text::option::kResponseAutoReply};
// The stored function item indexes this array the same way: 0 is none, 3 remote kill, 6 all call.
constexpr int kFunctionKeys[] = {text::option::kFunctionNone, text::option::kIndividualCall,
                                 text::option::kGroupCall,    text::option::kRemoteKill,
                                 text::option::kRemoteStun,   text::option::kWakeUp,
                                 text::option::kAllCall};

// Keys become texts in the same order, so a stored item number can index the result through
// ItemOrFirst.
std::vector<std::string> OptionTexts(const ReportTexts& t, std::span<const int> keys) {
    std::vector<std::string> texts;
    for (int key : keys) texts.push_back(t.Option(key));
    return texts;
}

// The information-code frame's caption stands before a number ("... #").
std::string WithoutNumberSign(std::string caption) {
    while (!caption.empty() && (caption.back() == '#' || caption.back() == ' ')) caption.pop_back();
    // Trailing '#' and spaces are removed together, so "Frame #" becomes "Frame".
    return caption;
}

std::string StandardName(int index) {
    const Tone5Standard* s = Tone5StandardAt(index);
    // When Tone5StandardAt finds no standard for the index, the name is blank instead of the
    // report failing.
    return s ? s->name : std::string();
}

// A list whose first item is "off" followed by `texts`.
std::string OffOr(const ReportTexts& t, const std::vector<std::string>& texts, int item) {
    // Item 0 shows the off text, and any other item n shows texts[n-1]: item 3 shows the third
    // text.
    return item == 0 ? t.Other(text::other::kOff) : ItemOrFirst(texts, item - 1);
}

ReportTable Tone5Settings(const ReportTexts& t, Tone5Data d) {
    // l holds list positions rather than raw values, and each row below uses one of them to index
    // a text list.
    const auto l = Tone5ListsOf(d, t.ws.working.radio.OptionTail[0]);
    ReportTable table;
    table.title = t.Option(text::option::kSettingsTab);
    table.rows = {
        Pair(t.Option(text::option::kSelfId), Cell(d.SelfId.Value())),
        Pair(t.Option(text::option::kStandard), Cell(StandardName(l.standard))),
        Pair(t.Option(text::option::kResponse),
             Cell(ItemOrFirst(OptionTexts(t, kResponseKeys), l.decodeResponse))),
        Pair(t.Option(text::option::kTonePeriodLabel),
             Cell(ItemOrFirst(Tone5PeriodTexts(), l.tonePeriod))),
        Pair(t.Option(text::option::kPreSendDelay), Cell(ItemOrFirst(Tone5TimeTexts(), l.time1))),
        Pair(t.Option(text::option::kAutoResetTime),
             Cell(ItemOrFirst(TenthSecondTexts(), l.duration4))),
        Pair(t.Option(text::option::kPostSendDelay), Cell(ItemOrFirst(Tone5TimeTexts(), l.time2))),
        Pair(t.Option(text::option::kPauseTime), Cell(OffOr(t, Tone5Time3Texts(), l.time3))),
        Pair(t.Option(text::option::kFirstDigitDelay),
             Cell(ItemOrFirst(Tone5TimeTexts(), l.firstDigitDelay))),
        Pair(t.Option(text::option::kPauseDigit),
             Cell(OffOr(t, Tone5PauseDigitTexts(), l.pauseDigit))),
        Pair(t.Option(text::option::kPauseDigitTime),
             Cell(ItemOrFirst(Tone5PauseTimeTexts(), l.pauseTime))),
        Pair(t.Option(text::option::kDecodeTime),
             Cell(ItemOrFirst(Tone5DecodeTimeTexts(), l.decodeTime))),
        Pair(t.Option(text::option::kSideTone), Cell(t.OnOff(d.SideTone == 1)))};
    // The begin code and then the end code, each shown as its code digits, its standard's name and
    // its tone period in ms, separated by two spaces.
    for (int i = 0; i < 2; ++i) {
        const Tone5CodeRecord& c = i == 0 ? d.PttIdBegin : d.PttIdEnd;
        table.rows.push_back(
            Pair(t.Option(i == 0 ? text::option::kPttIdBeginCode : text::option::kPttIdEndCode),
                 Cell(CodeBoxText(c) + "  " + StandardName(c.Standard) + "  " +
                      ItemOrFirst(Tone5PeriodTexts(), PttIdPeriodItem(c)) + " ms")));
    }
    return table;
}

ReportTable Tone5InfoCodes(const ReportTexts& t, const Tone5Data& d) {
    ReportTable table;
    table.title = WithoutNumberSign(t.Other(text::other::kInfoCodeFrame));
    table.headers = {t.Option(text::option::kNumberHeader), t.Option(text::option::kFunction),
                     t.Option(text::option::kResponse), t.Option(text::option::kInfoCode),
                     t.Option(text::option::kInfoCodeName)};
    for (int n = 0; n < kTone5InfoCodes; ++n) {
        const auto f = InfoCodeShown(d.InfoCodes[static_cast<std::size_t>(n)]);
        // Slots without a code are left out. The number column is n + 1, 1-based and with gaps,
        // while call codes below are numbered from 0.
        if (f.code.empty()) continue;
        table.rows.push_back({Cell(std::to_string(n + 1)),
                              Cell(ItemOrFirst(OptionTexts(t, kFunctionKeys), f.function)),
                              Cell(ItemOrFirst(OptionTexts(t, kResponseKeys), f.response)),
                              Cell(f.code), Legacy(f.name)});
    }
    return table;
}

ReportTable Tone5Codes(const ReportTexts& t, const Tone5Data& d) {
    ReportTable table;
    table.title = t.Option(text::option::kCallCodesTab);
    table.headers = {t.Option(text::option::kNumberHeader),
                     t.Option(text::option::kSpecialCall),
                     t.Option(text::option::kCode),
                     t.Option(text::option::kStandard),
                     t.Option(text::option::kTonePeriodHeader),
                     t.Option(text::option::kCallCodeName)};
    for (int n = 0; n < kTone5Codes; ++n) {
        const auto& c = d.Codes[static_cast<std::size_t>(n)];
        // Slots whose Empty flag is nonzero are skipped, and the number shown is the 0-based slot
        // index, so gaps remain.
        if (c.Empty != 0) continue;
        // Tone5RowOf is given the self ID as well as the code record.
        const auto row = Tone5RowOf(c, d.SelfId.Value());
        std::string code = row.code;
        // Only data calls get the message appended after the code, behind the message-prefix text.
        if (row.kind == SpecialKind::Data)
            code += "  " + t.Option(text::option::kMessagePrefix) + row.message;
        table.rows.push_back({Cell(std::to_string(n)),
                              Cell(SpecialKindText(row.kind, t.Option(text::option::kDataCall))),
                              Cell(code), Cell(StandardName(row.standard)),
                              Cell(std::to_string(row.periodMs)), Legacy(row.name)});
    }
    return table;
}

}  // namespace

std::vector<ReportTable> Tone2Tables(const ReportTexts& t) {
    // The work is done on a copy, so repairing it never changes the workspace.
    Tone2Data d = t.ws.working.radio.Tone2;
    // The lists are taken before RepairTone2ForEditing, so the first settings rows show the stored
    // values, while the letter tones, side tone and code rows show the repaired copy.
    const auto l = Tone2ListsOf(d);
    RepairTone2ForEditing(d);
    ReportTable settings;
    settings.title = t.Option(text::option::kSettingsTab);
    settings.rows = {Pair(t.Option(text::option::kFirstToneDuration),
                          Cell(ItemOrFirst(Tone2DurationTexts(), l.duration1))),
                     Pair(t.Option(text::option::kSecondToneDuration),
                          Cell(ItemOrFirst(Tone2DurationTexts(), l.duration2))),
                     Pair(t.Option(text::option::kLongToneDuration),
                          Cell(ItemOrFirst(Tone2DurationTexts(), l.duration3))),
                     Pair(t.Option(text::option::kToneInterval),
                          Cell(ItemOrFirst(Tone2IntervalTexts(), l.interval))),
                     Pair(t.Option(text::option::kAutoResetTime),
                          Cell(ItemOrFirst(TenthSecondTexts(), l.duration4))),
                     Pair(t.Option(text::option::kCallFormat),
                          Cell(Tone2CallFormats()[static_cast<std::size_t>(l.callFormat)].text)),
                     Pair(t.Option(text::option::kDecodeResponse),
                          Cell(ItemOrFirst(OptionTexts(t, kResponseKeys), l.decodeResponse)))};
    // One row per letter A to D: the tone prefix text with the letter, and that letter's tone from
    // the repaired data in tenths.
    for (int letter = 0; letter < 4; ++letter)
        settings.rows.push_back(
            Pair(t.Option(text::option::kTonePrefix) + static_cast<char>('A' + letter),
                 Cell(TenthsText(Tone2Letter(d, letter)))));
    settings.rows.push_back(
        Pair(t.Option(text::option::kSideTone), Cell(t.OnOff(d.SideTone == 1))));
    ReportTable codes;
    codes.title = t.Option(text::option::kCallCodesTab);
    codes.headers = {
        t.Option(text::option::kNumberHeader), t.Option(text::option::kFirstToneHeader),
        t.Option(text::option::kSecondToneHeader), t.Option(text::option::kTwoToneName)};
    // Row numbers are the 0-based slot index.
    for (int n = 0; n < kTone2Codes; ++n) {
        const auto& c = d.Codes[static_cast<std::size_t>(n)];
        const auto row = Tone2RowOf(c);
        if (row.tone1.empty()) continue;  // the editor shows it as an empty row
        codes.rows.push_back(
            {Cell(std::to_string(n)), Cell(row.tone1), Cell(row.tone2), Legacy(row.name)});
    }
    // The settings table comes first, then the call codes.
    return {settings, codes};
}

std::vector<ReportTable> Tone5Tables(const ReportTexts& t) {
    // The copy is repaired before any table is built, so all three tables read the repaired data.
    Tone5Data d = t.ws.working.radio.Tone5;
    RepairTone5ForEditing(d);
    return {Tone5Settings(t, d), Tone5InfoCodes(t, d), Tone5Codes(t, d)};
}

}  // namespace tevra
