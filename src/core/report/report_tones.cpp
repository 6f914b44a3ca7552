// 2-Tone and 5-Tone as their editors show them.
#include "editors/tone2_edit.h"
#include "editors/tone5_edit.h"
#include "editors/tone5_standards.h"
#include "report/report_parts.h"

namespace tevra {
namespace {

constexpr int kResponseKeys[] = {60057, 60058, 60059};
constexpr int kFunctionKeys[] = {60098, 60075, 60074, 60069, 60093, 60082, 60099};

std::vector<std::string> OptionTexts(const ReportTexts& t, std::span<const int> keys) {
    std::vector<std::string> texts;
    for (int key : keys) texts.push_back(t.Option(key));
    return texts;
}

// The information-code frame's caption stands before a number ("... #").
std::string WithoutNumberSign(std::string caption) {
    while (!caption.empty() && (caption.back() == '#' || caption.back() == ' ')) caption.pop_back();
    return caption;
}

std::string StandardName(int index) {
    const Tone5Standard* s = Tone5StandardAt(index);
    return s ? s->name : std::string();
}

// A list whose first item is "off" followed by `texts`.
std::string OffOr(const ReportTexts& t, const std::vector<std::string>& texts, int item) {
    return item == 0 ? t.Other(1755) : ItemOrFirst(texts, item - 1);
}

ReportTable Tone5Settings(const ReportTexts& t, Tone5Data d) {
    const auto l = Tone5ListsOf(d, t.ws.working.radio.OptionTail[0]);
    ReportTable table;
    table.title = t.Option(60043);
    table.rows = {
        Pair(t.Option(60072), Cell(d.SelfId.Value())),
        Pair(t.Option(60061), Cell(StandardName(l.standard))),
        Pair(t.Option(60070), Cell(ItemOrFirst(OptionTexts(t, kResponseKeys), l.decodeResponse))),
        Pair(t.Option(60071), Cell(ItemOrFirst(Tone5PeriodTexts(), l.tonePeriod))),
        Pair(t.Option(60081), Cell(ItemOrFirst(Tone5TimeTexts(), l.time1))),
        Pair(t.Option(60307), Cell(ItemOrFirst(TenthSecondTexts(), l.duration4))),
        Pair(t.Option(60308), Cell(ItemOrFirst(Tone5TimeTexts(), l.time2))),
        Pair(t.Option(60309), Cell(OffOr(t, Tone5Time3Texts(), l.time3))),
        Pair(t.Option(60310), Cell(ItemOrFirst(Tone5TimeTexts(), l.firstDigitDelay))),
        Pair(t.Option(60314), Cell(OffOr(t, Tone5PauseDigitTexts(), l.pauseDigit))),
        Pair(t.Option(60311), Cell(ItemOrFirst(Tone5PauseTimeTexts(), l.pauseTime))),
        Pair(t.Option(60315), Cell(ItemOrFirst(Tone5DecodeTimeTexts(), l.decodeTime))),
        Pair(t.Option(60312), Cell(t.OnOff(d.SideTone == 1)))};
    for (int i = 0; i < 2; ++i) {
        const Tone5CodeRecord& c = i == 0 ? d.PttIdBegin : d.PttIdEnd;
        table.rows.push_back(Pair(t.Option(i == 0 ? 60302 : 60303),
                                  Cell(CodeBoxText(c) + "  " + StandardName(c.Standard) + "  " +
                                       ItemOrFirst(Tone5PeriodTexts(), PttIdPeriodItem(c)) +
                                       " ms")));
    }
    return table;
}

ReportTable Tone5InfoCodes(const ReportTexts& t, const Tone5Data& d) {
    ReportTable table;
    table.title = WithoutNumberSign(t.Other(3005));
    table.headers = {t.Option(60053), t.Option(60096), t.Option(60070), t.Option(60097),
                     t.Option(60306)};
    for (int n = 0; n < kTone5InfoCodes; ++n) {
        const auto f = InfoCodeShown(d.InfoCodes[static_cast<std::size_t>(n)]);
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
    table.title = t.Option(60044);
    table.headers = {t.Option(60053), t.Option(60062), t.Option(60079),
                     t.Option(60061), t.Option(60080), t.Option(60305)};
    for (int n = 0; n < kTone5Codes; ++n) {
        const auto& c = d.Codes[static_cast<std::size_t>(n)];
        if (c.Empty != 0) continue;
        const auto row = Tone5RowOf(c, d.SelfId.Value());
        std::string code = row.code;
        if (row.kind == SpecialKind::Data) code += "  " + t.Option(60084) + row.message;
        table.rows.push_back({Cell(std::to_string(n)), Cell(SpecialKindText(row.kind, t.Option(60073))), Cell(code),
                              Cell(StandardName(row.standard)), Cell(std::to_string(row.periodMs)),
                              Legacy(row.name)});
    }
    return table;
}

}  // namespace

std::vector<ReportTable> Tone2Tables(const ReportTexts& t) {
    Tone2Data d = t.ws.working.radio.Tone2;
    const auto l = Tone2ListsOf(d);
    RepairTone2ForEditing(d);
    ReportTable settings;
    settings.title = t.Option(60043);
    settings.rows = {
        Pair(t.Option(60045), Cell(ItemOrFirst(Tone2DurationTexts(), l.duration1))),
        Pair(t.Option(60046), Cell(ItemOrFirst(Tone2DurationTexts(), l.duration2))),
        Pair(t.Option(60047), Cell(ItemOrFirst(Tone2DurationTexts(), l.duration3))),
        Pair(t.Option(60048), Cell(ItemOrFirst(Tone2IntervalTexts(), l.interval))),
        Pair(t.Option(60307), Cell(ItemOrFirst(TenthSecondTexts(), l.duration4))),
        Pair(t.Option(60049),
             Cell(Tone2CallFormats()[static_cast<std::size_t>(l.callFormat)].text)),
        Pair(t.Option(60050), Cell(ItemOrFirst(OptionTexts(t, kResponseKeys), l.decodeResponse)))};
    for (int letter = 0; letter < 4; ++letter)
        settings.rows.push_back(Pair(t.Option(60056) + static_cast<char>('A' + letter),
                                     Cell(TenthsText(Tone2Letter(d, letter)))));
    settings.rows.push_back(Pair(t.Option(60312), Cell(t.OnOff(d.SideTone == 1))));
    ReportTable codes;
    codes.title = t.Option(60044);
    codes.headers = {t.Option(60053), t.Option(60054), t.Option(60055), t.Option(60304)};
    for (int n = 0; n < kTone2Codes; ++n) {
        const auto& c = d.Codes[static_cast<std::size_t>(n)];
        const auto row = Tone2RowOf(c);
        if (row.tone1.empty()) continue;  // the editor shows it as an empty row
        codes.rows.push_back(
            {Cell(std::to_string(n)), Cell(row.tone1), Cell(row.tone2), Legacy(row.name)});
    }
    return {settings, codes};
}

std::vector<ReportTable> Tone5Tables(const ReportTexts& t) {
    Tone5Data d = t.ws.working.radio.Tone5;
    RepairTone5ForEditing(d);
    return {Tone5Settings(t, d), Tone5InfoCodes(t, d), Tone5Codes(t, d)};
}

}  // namespace tevra
