// Function options, DTMF and alert as the editors show them.
#include <algorithm>

#include "core/app/text_numbers.h"
#include "core/editors/dtmf_edit.h"
#include "core/editors/option_edit.h"
#include "core/editors/scan_alert_edit.h"
#include "core/report/report_parts.h"

namespace tevra {
namespace {

// The visible selectors in the order the dialog shows them, by column.
constexpr int kOptionOrder[] = {0, 1, 2, 3, 5, 8, 9, 10, 11, 12, 14, 16, 17};

// Each entry's text, with language keys resolved through the report's words, kept in list order so
// that positions match the stored selector values.
std::vector<std::string> Texts(const ReportTexts& t, const ValueList& list) {
    std::vector<std::string> texts;
    for (const auto& entry : list)
        texts.push_back(EntryText(entry, [&](int key) { return t.Other(key); }));
    return texts;
}

// The range is inclusive: Numbers(10, 2500, 10) yields "10", "20" up to "2500", which is 250
// texts, so entry i shows 10 + 10·i.
std::vector<std::string> Numbers(int from, int to, int step = 1) {
    std::vector<std::string> texts;
    for (int n = from; n <= to; n += step) texts.push_back(std::to_string(n));
    return texts;
}

std::string SelectorText(const ReportTexts& t, const OptionData& d, int n) {
    // Selector 2 is the channel selector and has its own text. Every other selector's value
    // indexes its list, falling back to the first entry when out of range.
    if (n == 2) return ChannelSelectorText(d.ChannelSelector);
    return ItemOrFirst(Texts(t, OptionSelectorList(n)), *OptionSelector(d, n));
}

std::string Tenths(int n) {
    // Writes a count of tenths as a decimal: 25 gives "2.5" and 5 gives "0.5".
    return std::to_string(n / 10) + "." + std::to_string(n % 10);
}

}  // namespace

std::vector<ReportTable> OptionTables(const ReportTexts& t) {
    const RadioData& radio = t.ws.working.radio;
    const OptionData& d = radio.Option;
    ReportTable table;
    // Selectors follow the dialog's order, not numeric order. Selector 18 never gets a row of its
    // own; it is appended to selector 0 as "A / B" when the selector-0 value makes it visible.
    for (int n : kOptionOrder) {
        std::string value = SelectorText(t, d, n);
        if (n == 0 && Selector0Shown(d.Selector0).selector18Visible)
            value += " / " + SelectorText(t, d, 18);
        // Labels are consecutive language keys starting at kOptionSelectorLabels, offset by the
        // selector number.
        table.rows.push_back(Pair(t.Other(text::other::kOptionSelectorLabels + n), Cell(value)));
    }
    // For these flags, any nonzero stored value prints as on.
    const std::pair<int, bool> flags[] = {
        {text::other::kInternalFunctionOperation, d.InternalFunctionOperation != 0},
        {text::other::kInitialisationKey, d.InitialisationKey != 0},
        {text::other::kSquelchTailElimination, d.TailElimination != 0},
        {text::other::kBandSwitchUnlock, radio.OptionTail[kTailBandSwitchUnlock] != 0},
        {text::other::kPowerOnPassword, d.PowerOnPasswordFlag != 0}};
    for (const auto& [key, on] : flags) table.rows.push_back(Pair(t.Other(key), Cell(t.OnOff(on))));
    // The password row appears only while the power-on password flag is on.
    if (d.PowerOnPasswordFlag != 0)
        table.rows.push_back(
            Pair(t.Other(text::other::kPassword), Legacy(d.PowerOnPassword.Value())));
    table.rows.push_back(
        Pair(t.Other(text::other::kPowerOnMessage), Legacy(d.PowerOnMessage.Value())));
    return {table};
}

std::vector<ReportTable> DtmfTables(const ReportTexts& t) {
    // The copy is normalised, so the report shows what the dialog would show without changing the
    // working data.
    DTMFData d = t.ws.working.radio.Dtmf;
    NormaliseDtmfForDialog(d);
    std::vector<std::string> sendTimes;
    for (int ms : kDtmfSendTimesMs)
        sendTimes.push_back(std::to_string(ms) + t.Other(text::other::kMilliseconds));
    std::vector<std::string> letters;
    for (const char* c = kDtmfCharLetters; *c; ++c) letters.emplace_back(1, *c);
    const int group = DtmfGroupCharEntry(d.GroupChar);
    const int pause = DtmfPauseTimeEntry(d.PauseTime);
    ReportTable settings;
    // The separator indexes the letters at MiddleChar minus 10, so MiddleChar 10 shows the first
    // letter. Group code 0 is off and the others start at letter 0. Pause entry 0 is off; any
    // other entry prints as the entry plus 4, so entry 1 prints 5.
    settings.rows = {
        Pair(t.Other(text::other::kAni), Cell(t.OnOff(d.Ani == 1))),
        Pair(t.Other(text::other::kDigitDuration), Cell(ItemOrFirst(sendTimes, d.SendTime))),
        Pair(t.Other(text::other::kDtmfId), Cell(d.Id.Value())),
        Pair(t.Other(text::other::kSeparator), Cell(ItemOrFirst(letters, d.MiddleChar - 10))),
        Pair(t.Other(text::other::kGroupCode),
             Cell(group == 0 ? t.Other(text::other::kOff) : ItemOrFirst(letters, group - 1))),
        Pair(t.Other(text::other::kDecodeResponse),
             Cell(ItemOrFirst(
                 {t.Other(text::other::kDtmfResponseNone), t.Other(text::other::kDtmfResponseRing),
                  t.Other(text::other::kDtmfResponseRingAndReply)},
                 d.DecodeResponse))),
        Pair(t.Other(text::other::kFirstDigitDelay),
             Cell(ItemOrFirst(Numbers(0, 2500, 10), d.FirstDigitDelay))),
        Pair(t.Other(text::other::kPreSendDelay),
             Cell(ItemOrFirst(Numbers(10, 2500, 10), DtmfDelayEntry(d.PreSendDelay)))),
        Pair(t.Other(text::other::kAutoResetTime), Cell(Tenths(DtmfResetTimeEntry(d.ResetTime)))),
        Pair(t.Other(text::other::kPostSendDelay),
             Cell(ItemOrFirst(Numbers(10, 2500, 10), DtmfDelayEntry(d.PostSendDelay)))),
        Pair(t.Other(text::other::kPauseTime),
             Cell(pause == 0 ? t.Other(text::other::kOff) : std::to_string(pause + 4))),
        Pair(t.Other(text::other::kSideTone), Cell(t.OnOff(d.SideTone == 1)))};
    ReportTable codes;
    codes.title = t.Other(text::other::kMemoryCodes);
    // Memory codes print as M1 upward, followed by the PTT-ID begin and end codes and the remote
    // kill and stun codes, which are labelled with option texts.
    for (std::size_t k = 0; k < kDtmfMemoryCodes; ++k)
        codes.rows.push_back(Pair("M" + std::to_string(k + 1), Cell(DtmfCodeShown(d.Memory[k]))));
    codes.rows.push_back(
        Pair(t.Option(text::option::kPttIdBeginCode), Cell(DtmfCodeShown(d.PttIdBegin))));
    codes.rows.push_back(
        Pair(t.Option(text::option::kPttIdEndCode), Cell(DtmfCodeShown(d.PttIdEnd))));
    codes.rows.push_back(
        Pair(t.Option(text::option::kRemoteKill), Cell(DtmfCodeShown(d.RemoteKill))));
    codes.rows.push_back(
        Pair(t.Option(text::option::kRemoteStun), Cell(DtmfCodeShown(d.RemoteStun))));
    return {settings, codes};
}

std::vector<ReportTable> AlertTables(const ReportTexts& t) {
    const RadioData& radio = t.ws.working.radio;
    const AlertData& a = radio.Alert;
    // Entry 0 of the cycle list is continuous, and entry n is n cycles for n from 1 to 255.
    std::vector<std::string> cycle{t.Other(text::other::kContinuous)};
    for (auto& n : Numbers(1, 255)) cycle.push_back(n);
    const auto idCodes = AlertIdCodeEntries(radio, a.IdCodeType);
    // The id code list depends on the id code type, and the stored code is turned into its
    // position in that list.
    const int idCode = AlertIdCodeEntry(idCodes, a.IdCodeType, a.IdCode);
    ReportTable table;
    // Alarm, TX and RX times are stored from 1, so a value of 1 is entry 0 ("1"), and a stored 0
    // also falls back to entry 0. The emergency channel prints blank for 0 and otherwise as the
    // value minus 1.
    table.rows = {
        Pair(t.Other(text::other::kAlarmType),
             Cell(ItemOrFirst(
                 {t.Other(text::other::kLocalAlarm), t.Other(text::other::kRemoteAlarm),
                  t.Other(text::other::kRemoteAlarmAndVoice), t.Other(text::other::kSilentAlarm)},
                 a.AlarmType))),
        Pair(t.Other(text::other::kIdCodeType),
             Cell(ItemOrFirst({t.Other(text::other::kScanTypeNone), "DTMF", "5Tone"},
                              a.IdCodeType))),
        Pair(t.Other(text::other::kIdCode), Cell(ItemOrFirst(idCodes, idCode))),
        Pair(t.Other(text::other::kAlarmTime), Cell(ItemOrFirst(Numbers(1, 255), a.AlarmTime - 1))),
        Pair(t.Other(text::other::kTxTime), Cell(ItemOrFirst(Numbers(1, 255), a.TxTime - 1))),
        Pair(t.Other(text::other::kRxTime), Cell(ItemOrFirst(Numbers(1, 255), a.RxTime - 1))),
        Pair(t.Other(text::other::kAlarmChannel),
             Cell(ItemOrFirst(
                 {t.Other(text::other::kAssignedChannel), t.Other(text::other::kCurrentChannel)},
                 a.ChannelChoice))),
        Pair(
            t.Other(text::other::kEmergencyChannel),
            Cell(a.EmergencyChannel == 0 ? std::string() : std::to_string(a.EmergencyChannel - 1))),
        Pair(t.Other(text::other::kAlarmCycles), Cell(ItemOrFirst(cycle, a.AlarmCycle))),
        Pair(t.Other(text::other::kLoneWorkerEnable), Cell(t.OnOff(a.LoneWorker != 0))),
        Pair(t.Other(text::other::kPreAlertTime), Cell(std::to_string(a.PreAlertTime))),
        Pair(t.Other(text::other::kResponseTime), Cell(std::to_string(a.LoneWorkerTime)))};
    return {table};
}

}  // namespace tevra
