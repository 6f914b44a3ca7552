// Function options, DTMF and alert as the editors show them.
#include <algorithm>

#include "editors/dtmf_edit.h"
#include "editors/option_edit.h"
#include "editors/scan_alert_edit.h"
#include "report/report_parts.h"

namespace tevra {
namespace {

// The visible selectors in the order the dialog shows them, by column.
constexpr int kOptionOrder[] = {0, 1, 2, 3, 5, 8, 9, 10, 11, 12, 14, 16, 17};

std::vector<std::string> Texts(const ReportTexts& t, const ValueList& list) {
    std::vector<std::string> texts;
    for (const auto& entry : list)
        texts.push_back(EntryText(entry, [&](int key) { return t.Other(key); }));
    return texts;
}

std::vector<std::string> Numbers(int from, int to, int step = 1) {
    std::vector<std::string> texts;
    for (int n = from; n <= to; n += step) texts.push_back(std::to_string(n));
    return texts;
}

std::string SelectorText(const ReportTexts& t, const OptionData& d, int n) {
    if (n == 2) return ChannelSelectorText(d.ChannelSelector);
    return ItemOrFirst(Texts(t, OptionSelectorList(n)), *OptionSelector(d, n));
}

std::string Tenths(int n) { return std::to_string(n / 10) + "." + std::to_string(n % 10); }

}  // namespace

std::vector<ReportTable> OptionTables(const ReportTexts& t) {
    const RadioData& radio = t.ws.working.radio;
    const OptionData& d = radio.Option;
    ReportTable table;
    for (int n : kOptionOrder) {
        std::string value = SelectorText(t, d, n);
        if (n == 0 && Selector0Shown(d.Selector0).selector18Visible)
            value += " / " + SelectorText(t, d, 18);
        table.rows.push_back(Pair(t.Other(1702 + n), Cell(value)));
    }
    const std::pair<int, bool> flags[] = {
        {1731, d.InternalFunctionOperation != 0},
        {1732, d.InitialisationKey != 0},
        {1733, d.TailElimination != 0},
        {1735, radio.OptionTail[kTailBandSwitchUnlock] != 0},
        {1737, d.PowerOnPasswordFlag != 0}};
    for (const auto& [key, on] : flags) table.rows.push_back(Pair(t.Other(key), Cell(t.OnOff(on))));
    if (d.PowerOnPasswordFlag != 0)
        table.rows.push_back(Pair(t.Other(1738), Legacy(d.PowerOnPassword.Value())));
    table.rows.push_back(Pair(t.Other(1739), Legacy(d.PowerOnMessage.Value())));
    return {table};
}

std::vector<ReportTable> DtmfTables(const ReportTexts& t) {
    DTMFData d = t.ws.working.radio.Dtmf;
    NormaliseDTMFForDialog(d);
    std::vector<std::string> sendTimes;
    for (int ms : kDTMFSendTimesMs) sendTimes.push_back(std::to_string(ms) + t.Other(1780));
    std::vector<std::string> letters;
    for (const char* c = kDTMFCharLetters; *c; ++c) letters.emplace_back(1, *c);
    const int group = DTMFGroupCharEntry(d.GroupChar);
    const int pause = DTMFPauseTimeEntry(d.PauseTime);
    ReportTable settings;
    settings.rows = {
        Pair(t.Other(1740), Cell(t.OnOff(d.Ani == 1))),
        Pair(t.Other(1741), Cell(ItemOrFirst(sendTimes, d.SendTime))),
        Pair(t.Other(3002), Cell(d.Id.Value())),
        Pair(t.Other(1604), Cell(ItemOrFirst(letters, d.MiddleChar - 10))),
        Pair(t.Other(1605), Cell(group == 0 ? t.Other(1755) : ItemOrFirst(letters, group - 1))),
        Pair(t.Other(1606), Cell(ItemOrFirst({t.Other(1650), t.Other(1651), t.Other(1653)},
                                             d.DecodeResponse))),
        Pair(t.Other(1607), Cell(ItemOrFirst(Numbers(0, 2500, 10), d.FirstDigitDelay))),
        Pair(t.Other(1608), Cell(ItemOrFirst(Numbers(10, 2500, 10), DTMFDelayEntry(d.PreSendDelay)))),
        Pair(t.Other(1609), Cell(Tenths(DTMFResetTimeEntry(d.ResetTime)))),
        Pair(t.Other(1610),
             Cell(ItemOrFirst(Numbers(10, 2500, 10), DTMFDelayEntry(d.PostSendDelay)))),
        Pair(t.Other(1611), Cell(pause == 0 ? t.Other(1755) : std::to_string(pause + 4))),
        Pair(t.Other(1612), Cell(t.OnOff(d.SideTone == 1)))};
    ReportTable codes;
    codes.title = t.Other(1602);
    for (std::size_t k = 0; k < kDTMFMemoryCodes; ++k)
        codes.rows.push_back(Pair("M" + std::to_string(k + 1), Cell(DTMFCodeShown(d.Memory[k]))));
    codes.rows.push_back(Pair(t.Option(60302), Cell(DTMFCodeShown(d.PttIdBegin))));
    codes.rows.push_back(Pair(t.Option(60303), Cell(DTMFCodeShown(d.PttIdEnd))));
    codes.rows.push_back(Pair(t.Option(60069), Cell(DTMFCodeShown(d.RemoteKill))));
    codes.rows.push_back(Pair(t.Option(60093), Cell(DTMFCodeShown(d.RemoteStun))));
    return {settings, codes};
}

std::vector<ReportTable> AlertTables(const ReportTexts& t) {
    const RadioData& radio = t.ws.working.radio;
    const AlertData& a = radio.Alert;
    std::vector<std::string> cycle{t.Other(2636)};
    for (auto& n : Numbers(1, 255)) cycle.push_back(n);
    const auto idCodes = AlertIdCodeEntries(radio, a.IdCodeType);
    const int idCode = AlertIdCodeEntry(idCodes, a.IdCodeType, a.IdCode);
    ReportTable table;
    table.rows = {
        Pair(t.Other(2602), Cell(ItemOrFirst({t.Other(2630), t.Other(2631), t.Other(2632),
                                              t.Other(2633)},
                                             a.AlarmType))),
        Pair(t.Other(2603), Cell(ItemOrFirst({t.Other(2436), "DTMF", "5Tone"}, a.IdCodeType))),
        Pair(t.Other(2604), Cell(ItemOrFirst(idCodes, idCode))),
        Pair(t.Other(2605), Cell(ItemOrFirst(Numbers(1, 255), a.AlarmTime - 1))),
        Pair(t.Other(2606), Cell(ItemOrFirst(Numbers(1, 255), a.TxTime - 1))),
        Pair(t.Other(2607), Cell(ItemOrFirst(Numbers(1, 255), a.RxTime - 1))),
        Pair(t.Other(2608), Cell(ItemOrFirst({t.Other(2634), t.Other(2635)}, a.ChannelChoice))),
        Pair(t.Other(2610), Cell(a.EmergencyChannel == 0 ? std::string()
                                                         : std::to_string(a.EmergencyChannel - 1))),
        Pair(t.Other(2611), Cell(ItemOrFirst(cycle, a.AlarmCycle))),
        Pair(t.Other(2613), Cell(t.OnOff(a.LoneWorker != 0))),
        Pair(t.Other(2614), Cell(std::to_string(a.PreAlertTime))),
        Pair(t.Other(2615), Cell(std::to_string(a.LoneWorkerTime)))};
    return {table};
}

}  // namespace tevra
