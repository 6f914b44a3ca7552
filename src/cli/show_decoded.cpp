/*
 * Writes the configuration as one JSON object of converted values: frequencies in MHz, tones in
 * Hz, times in seconds or milliseconds, and list entries as English texts. PrintDecodedJson writes
 * the band limits, then hands the same writer to one function per section in turn. Each of those
 * functions opens and closes its own keyed object or array. A stored index out of range is clamped
 * to a list's first entry or shown as "#n" rather than failing, and a value with nothing to show
 * becomes JSON null.
 */
#include "show_decoded.h"

#include <algorithm>
#include <vector>

#include "core/data/sections/option.h"
#include "core/data/sections/tone2.h"
#include "core/data/sections/tone5.h"
#include "core/data/sections/values.h"
#include "core/editors/channel_cells.h"
#include "core/editors/channel_edit.h"
#include "core/editors/option_edit.h"
#include "core/editors/tone5_standards.h"
#include "show_channels.h"

namespace tevra {
namespace {

constexpr std::array<const char*, 3> kBusyLockWords = {"Off", "Repeater", "Busy"};
constexpr std::array<const char*, 3> kOffsetWords = {"none", "minus", "plus"};

// A value in tenths as a number ("321.7").
std::string Tenths(long long tenths) {
    // Scales tenths to frequency units so the MHz formatter places the decimal point; 3217 tenths
    // prints as 321.7.
    return FormatPlain(tenths * (kUnitsPerMHz / 10));
}

// The text of entry `index` of a list of language texts, the first when out of range.
template <std::size_t N>
std::string ListWord(const Workspace& ws, const std::array<int, N>& keys, int index) {
    // EntryOrFirst keeps a stored index past the list on a valid entry, so a bad value still names
    // a word.
    return EnglishOtherText(ws, keys[static_cast<std::size_t>(EntryOrFirst(index, N))]);
}

// Type 1 writes the CTCSS frequency as a bare number, and type 2 writes the DCS code text with its
// inversion flag. Any other type, including none, gives null.
void Tone(JsonWriter& json, const std::string& key, int type, int ctcss, int dcs, int inverted) {
    if (type == 1) {
        json.BeginObject(key);
        json.Literal("ctcss", std::string(CtcssText(EntryOrFirst(ctcss, kCtcssCount))));
        json.EndObject();
    } else if (type == 2) {
        json.BeginObject(key);
        json.Value("dcs", DcsText(dcs));
        json.Value("inverted", inverted != 0);
        json.EndObject();
    } else {
        json.Literal(key, "null");
    }
}

// Mode 1 names the DTMF memory, and modes 2 and 3 give the two-tone or five-tone code number under
// a key that says which. Any other mode is null.
void Signalling(JsonWriter& json, const UFreData& c) {
    switch (c.Signalling) {
        case 1:
            json.BeginObject("signalling");
            json.Value("dtmf", DtmfCodeText(c.DTMFCode));
            json.EndObject();
            return;
        case 2:
        case 3:
            json.BeginObject("signalling");
            json.Value(c.Signalling == 2 ? "twoTone" : "fiveTone",
                       static_cast<long long>(c.Signalling == 2 ? c.Tone2Code : c.Tone5Code));
            json.EndObject();
            return;
        default:
            json.Literal("signalling", "null");
    }
}

// Each channel is keyed by its row label, as in the text table.
void Channel(const Workspace& ws, JsonWriter& json, const UFreData& c) {
    json.BeginObject(ChannelRowLabel(c.ChNum));
    // If the rx frequency cannot be converted from the store, both rxMHz and txMHz are null; a
    // missing offset counts as 0.
    auto rx = StoredFrequencyUnits(c.RxFre.Raw());
    auto offset = StoredFrequencyUnits(c.OffsetFre.Raw()).value_or(0);
    // Directions other than 1 and 2 read as 0, which also keeps the kOffsetWords index in range.
    int dir = c.OffsetDir == 1 || c.OffsetDir == 2 ? c.OffsetDir : 0;
    json.Literal("rxMHz", rx ? FormatPlain(*rx) : "null");
    // Transmit is receive minus or plus the offset: rx 145.5 with offset 0.6 and direction 1 gives
    // 144.9.
    json.Literal("txMHz", rx ? FormatPlain(dir == 1   ? *rx - offset
                                           : dir == 2 ? *rx + offset
                                                      : *rx)
                             : "null");
    json.Value("offsetDirection", std::string(kOffsetWords[static_cast<std::size_t>(dir)]));
    json.Literal("offsetMHz", FormatPlain(offset));
    json.Value("name", c.ChName.Value());
    Tone(json, "txTone", c.TxToneType, c.TxCtcss, c.TxDcs, c.TxDcsInvert);
    Tone(json, "rxTone", c.RxToneType, c.RxCtcss, c.RxDcs, c.RxDcsInvert);
    auto step = StepText(ws.state.BandCode, c.StepIndex);
    // The step and bandwidth texts have their last character dropped to leave the number. An empty
    // step text becomes null.
    json.Literal("stepKHz", step.empty() ? "null" : std::string(step.substr(0, step.size() - 1)));
    auto width = BandWidthListText(c.BandWidth);
    json.Literal("bandwidthKHz", std::string(width.substr(0, width.size() - 1)));
    // TxPowerEntry and ExtraDisplayEntry map the stored value to a list index before the text is
    // looked up.
    json.Value("power", ListWord(ws, kTxPowerTexts, TxPowerEntry(c.TxPower)));
    json.Value("txInhibit", c.TxInhibit != 0);
    json.Value("scanSkip", c.ScanSkip != 0);
    json.Value("reverse", c.Reverse != 0);
    json.Value("talkAround", c.TalkAround != 0);
    json.Value("compander", c.Compander != 0);
    json.Value("scrambler", c.Scrambler != 0);
    json.Value("busyLock",
               std::string(kBusyLockWords[static_cast<std::size_t>(EntryOrFirst(c.BusyLock, 3))]));
    Signalling(json, c);
    json.Value("dtmfPttId", ListWord(ws, kPttIdTexts, c.DTMFPttId));
    json.Value("fiveTonePttId", ListWord(ws, kPttIdTexts, c.Tone5PttId));
    json.Value("squelchMode", ListWord(ws, kSqlModeTexts, c.SqlMode));
    json.Value("extraDisplay", ListWord(ws, kExtraDisplayTexts, ExtraDisplayEntry(c.ExtraDisplay)));
    json.Value("auxiliary", c.AuxMode != 0);
    json.Value("pttIdDecode", c.PttIdDecode != 0);
    json.Value("pttIdCode", c.PttIdCode.Value());
    json.EndObject();
}

// Rows are sorted by channel number with a stable sort, so equal numbers keep their stored order.
void Channels(const Workspace& ws, JsonWriter& json) {
    std::vector<const UFreData*> rows;
    for (int i = 0; i < ChannelCountOf(ws.working); ++i)
        rows.push_back(&ws.working.channels[static_cast<std::size_t>(i)]);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const UFreData* a, const UFreData* b) { return a->ChNum < b->ChNum; });
    json.BeginObject("channels");
    for (const auto* c : rows) Channel(ws, json, *c);
    json.EndObject();
}

// The options dialog's labels (text::other::kOptionSelectorLabels + n), as JSON names.
constexpr std::array<const char*, kOptionSelectors> kSelectorNames = {
    "workMode",       "keypadFrequencyEntry",
    "powerOnChannel", "squelchLevel",
    "micGain",        "powerOnDisplay",
    "voicePrompt",    "backlightTime",
    "lcdContrast",    "toneBurst",
    "timeOutTimer",   "vox",
    "menuLanguage",   "dualWatch",
    "keypadLock",     "busyLock",
    "tailTonePhase",  "sideKey",
    "workModeVfo"};

void Options(const Workspace& ws, JsonWriter& json) {
    const auto& r = ws.working.radio;
    const auto& o = r.Option;
    json.BeginObject("options");
    auto english = [&](int key) { return EnglishOtherText(ws, key); };
    // Entry n of kSelectorNames names selector n, so the two lists must stay in the same order.
    for (int n = 0; n < kOptionSelectors; ++n) {
        int value = *OptionSelector(o, n);
        auto list = OptionSelectorList(n);
        // Selector 2, the power-on channel, is a channel number and gets its own text. Every other
        // selector indexes its option list, clamped to the first entry, and the entry's text is
        // resolved in English.
        std::string text = n == 2 ? ChannelSelectorText(value)
                                  : EntryText(list[static_cast<std::size_t>(EntryOrFirst(
                                                  value, static_cast<int>(list.size())))],
                                              english);
        json.Value(kSelectorNames[static_cast<std::size_t>(n)], text);
    }
    json.Value("functionOperation", o.FunctionOperation != 0);
    json.Value("internalFunctionOperation", o.InternalFunctionOperation != 0);
    json.Value("initialisationKey", o.InitialisationKey != 0);
    json.Value("squelchTailElimination", o.TailElimination != 0);
    // These two flags live in the radio's option tail rather than in the option record.
    json.Value("squelchOffLock", r.OptionTail[kTailSquelchCancelLock] != 0);
    json.Value("bandSwitchUnlock", r.OptionTail[kTailBandSwitchUnlock] != 0);
    json.Value("powerOnMessage", o.PowerOnMessage.Value());
    json.Value("powerOnPasswordOn", o.PowerOnPasswordFlag != 0);
    json.Value("powerOnPassword", o.PowerOnPassword.Value());
    json.EndObject();
}

// A stored channel reference (channel number, 0 none) as its row label.
void ChannelRef(JsonWriter& json, const std::string& key, int number) {
    if (number == 0)
        json.Literal(key, "null");
    else
        json.Value(key, ChannelRowLabel(number));
}

// Mode, type and group fields are written as stored numbers; only the timing fields are converted.
void Scan(const Workspace& ws, JsonWriter& json) {
    const auto& s = ws.working.radio.Scan;
    json.BeginObject("scan");
    json.Value("scanMode", static_cast<long long>(s.ScanMode));
    json.Value("priorityMode", static_cast<long long>(s.PriorityMode));
    json.Value("revertChoice", static_cast<long long>(s.RevertChoice));
    // ScaledValue applies the field's scale from kScanFields, and Tenths then prints that count of
    // tenths; a scaled 25 shows as 2.5 seconds.
    auto tenths = [&](const auto& field) { return Tenths(ScaledValue(field, s)); };
    json.Literal("lookBackASeconds", tenths(FieldOf<&ScanData::LookBackA>(kScanFields)));
    json.Literal("lookBackBSeconds", tenths(FieldOf<&ScanData::LookBackB>(kScanFields)));
    json.Literal("rxResumeDelaySeconds", tenths(FieldOf<&ScanData::RxResumeDelay>(kScanFields)));
    json.Literal("txResumeDelaySeconds", tenths(FieldOf<&ScanData::TxResumeDelay>(kScanFields)));
    json.Value("scanType", static_cast<long long>(s.ScanType));
    json.Value("scanTone", s.ScanTone != 0);
    // The wait time is written as the scaled whole number, not as tenths.
    json.Value("waitTimeMs", ScaledValue(FieldOf<&ScanData::WaitTime>(kScanFields), s));
    json.Value("priorityGroup1", static_cast<long long>(s.PriorityGroup1));
    ChannelRef(json, "priorityChannel1", s.PriorityChannel1);
    json.Value("priorityGroup2", static_cast<long long>(s.PriorityGroup2));
    ChannelRef(json, "priorityChannel2", s.PriorityChannel2);
    json.EndObject();
}

void Alert(const Workspace& ws, JsonWriter& json) {
    const auto& a = ws.working.radio.Alert;
    json.BeginObject("alert");
    json.Value("alarmType", static_cast<long long>(a.AlarmType));
    constexpr std::array<const char*, 3> kIdKinds = {"none", "DTMF", "5Tone"};
    // The kind is clamped into the three names, so an out-of-range kind shows as "none".
    json.Value("idCodeType", std::string(kIdKinds[static_cast<std::size_t>(
                                 EntryOrFirst(a.IdCodeType, static_cast<int>(kIdKinds.size())))]));
    // Only a DTMF id (kind 1) names a DTMF memory; for every other kind, the id is written as a
    // number.
    if (a.IdCodeType == 1)
        json.Value("idCode", DtmfCodeText(a.IdCode));
    else
        json.Value("idCode", static_cast<long long>(a.IdCode));
    json.Value("alarmTimeSeconds", static_cast<long long>(a.AlarmTime));
    json.Value("txTimeSeconds", static_cast<long long>(a.TxTime));
    json.Value("rxTimeSeconds", static_cast<long long>(a.RxTime));
    json.Value("channelChoice", static_cast<long long>(a.ChannelChoice));
    ChannelRef(json, "emergencyChannel", a.EmergencyChannel);
    json.Value("alarmCycle", static_cast<long long>(a.AlarmCycle));
    json.Value("loneWorker", a.LoneWorker != 0);
    json.Value("preAlertTimeSeconds", static_cast<long long>(a.PreAlertTime));
    json.Value("loneWorkerTimeSeconds", static_cast<long long>(a.LoneWorkerTime));
    json.EndObject();
}

// The digits as keyed ("*" and "#"), cut to the code's length.
template <std::size_t N>
std::string Digits(const DTMFCode<N>& c) {
    auto code = c.Code.Value();
    // A negative length counts as 0 and yields an empty string.
    return DTMFCodeToShow(code.substr(0, static_cast<std::size_t>(std::max<int>(c.Length, 0))));
}

// The named codes are cut to their length like the memories. Timing values are written as stored
// numbers, with no unit conversion.
void Dtmf(const Workspace& ws, JsonWriter& json) {
    const auto& d = ws.working.radio.Dtmf;
    json.BeginObject("dtmf");
    json.Value("id", d.Id.Value());
    json.BeginObject("memory");
    // Memories are keyed by DtmfCodeText of their index, the same text a channel's DTMF signalling
    // uses, so the two can be matched.
    for (std::size_t k = 0; k < d.Memory.size(); ++k)
        json.Value(DtmfCodeText(static_cast<int>(k)), Digits(d.Memory[k]));
    json.EndObject();
    json.Value("pttIdBegin", Digits(d.PttIdBegin));
    json.Value("pttIdEnd", Digits(d.PttIdEnd));
    json.Value("remoteKill", Digits(d.RemoteKill));
    json.Value("remoteStun", Digits(d.RemoteStun));
    json.Value("ani", d.Ani != 0);
    json.Value("sendTime", static_cast<long long>(d.SendTime));
    json.Value("pttIdMode", static_cast<long long>(d.PttIdMode));
    json.Value("middleChar", static_cast<long long>(d.MiddleChar));
    json.Value("groupChar", static_cast<long long>(d.GroupChar));
    json.Value("decodeResponse", static_cast<long long>(d.DecodeResponse));
    json.Value("firstDigitDelay", static_cast<long long>(d.FirstDigitDelay));
    json.Value("preSendDelay", static_cast<long long>(d.PreSendDelay));
    json.Value("resetTime", static_cast<long long>(d.ResetTime));
    json.Value("postSendDelay", static_cast<long long>(d.PostSendDelay));
    json.Value("pauseTime", static_cast<long long>(d.PauseTime));
    json.Value("sideTone", d.SideTone != 0);
    json.EndObject();
}

// Tones and durations are stored in tenths, so a stored 12345 prints as 1234.5 Hz.
void TwoTone(const Workspace& ws, JsonWriter& json) {
    const auto& t = ws.working.radio.Tone2;
    json.BeginObject("twoTone");
    json.Value("callFormat",
               t.CallFormat < kTone2CallFormats
                   ? std::string(Tone2CallFormats()[static_cast<std::size_t>(t.CallFormat)].text)
                   : "#" + std::to_string(t.CallFormat));
    json.Literal("ownTone1Hz", Tenths(t.OwnTone1));
    json.Literal("ownTone2Hz", Tenths(t.OwnTone2));
    json.Literal("toneAHz", Tenths(t.ToneA));
    json.Literal("toneBHz", Tenths(t.ToneB));
    json.Literal("toneCHz", Tenths(t.ToneC));
    json.Literal("toneDHz", Tenths(t.ToneD));
    json.Literal("duration1Seconds", Tenths(t.Duration1));
    json.Literal("duration2Seconds", Tenths(t.Duration2));
    json.Literal("duration3Seconds", Tenths(t.Duration3));
    json.Literal("duration4Seconds", Tenths(t.Duration4));
    // The interval is stored as a count of 100 ms steps, so index 3 gives 300.
    json.Value("intervalMs", static_cast<long long>(t.IntervalIndex) * 100);
    json.Value("decodeResponse", static_cast<long long>(t.DecodeResponse));
    json.Value("sideTone", t.SideTone != 0);
    json.BeginObject("codes");  // the entries in use, by code number
    for (int n = 0; n < kTone2Codes; ++n) {
        const auto& c = t.Codes[static_cast<std::size_t>(n)];
        // Codes flagged Empty are left out, so the object's keys are the code numbers in use and
        // may skip numbers.
        if (c.Empty != 0) continue;
        json.BeginObject(std::to_string(n));
        json.Literal("tone1Hz", Tenths(c.Tone1));
        // A second tone of 0 means none and is written as null.
        json.Literal("tone2Hz", c.Tone2 != 0 ? Tenths(c.Tone2) : "null");
        json.Value("name", c.Name.Value());
        json.EndObject();
    }
    json.EndObject();
    json.EndObject();
}

// A standard index with no entry shows as "#index".
std::string StandardName(int index) {
    const Tone5Standard* standard = Tone5StandardAt(index);
    return standard ? standard->name : "#" + std::to_string(index);
}

void Tone5Record(JsonWriter& json, const std::string& key, const Tone5CodeRecord& c) {
    json.BeginObject(key);
    json.Value("code",
               c.Code.Value().substr(0, static_cast<std::size_t>(std::max<int>(c.CodeLength, 0))));
    json.Value("standard", StandardName(c.Standard));
    json.Value("tonePeriodMs", static_cast<long long>(c.TonePeriod) * 10);
    json.Value("name", c.Name.Value());
    json.EndObject();
}

// The self ID is cut to its stored length. Most times are stored in 10 ms units and multiplied
// out, while time3 and the numeric codes stay as stored.
void FiveTone(const Workspace& ws, JsonWriter& json) {
    const auto& t = ws.working.radio.Tone5;
    json.BeginObject("fiveTone");
    json.Value("selfId", t.SelfId.Value().substr(
                             0, static_cast<std::size_t>(std::max<int>(t.SelfIdLength, 0))));
    json.Value("standard", StandardName(t.Standard));
    json.Value("tonePeriodMs", static_cast<long long>(t.TonePeriod) * 10);
    json.Value("decodeResponse", static_cast<long long>(t.DecodeResponse));
    json.Value("time1Ms", static_cast<long long>(t.Time1) * 10);
    json.Value("time2Ms", static_cast<long long>(t.Time2) * 10);
    json.Value("time3", static_cast<long long>(t.Time3));
    json.Literal("duration4Seconds", Tenths(t.Duration4));
    json.Value("firstDigitDelayMs", static_cast<long long>(t.FirstDigitDelay) * 10);
    json.Value("pauseTimeMs", static_cast<long long>(t.PauseTime) * 10);
    json.Value("pauseDigit", static_cast<long long>(t.PauseDigit));
    json.Value("aniSeparator", static_cast<long long>(t.AniSeparator));
    json.Value("sideTone", t.SideTone != 0);
    // The five-tone decode time is kept in the first option-tail element, also in 10 ms units, so
    // 25 gives 250.
    json.Value("decodeTimeMs", static_cast<long long>(ws.working.radio.OptionTail[0]) * 10);
    json.BeginArray("infoCodes");
    // Every info code is written, used or not, in stored order.
    for (const auto& c : t.InfoCodes) {
        json.BeginObject();
        json.Value("code", c.Code.Value().substr(
                               0, static_cast<std::size_t>(std::max<int>(c.CodeLength, 0))));
        json.Value("function", static_cast<long long>(c.Function));
        json.Value("response", static_cast<long long>(c.Response));
        json.Value("name", c.Name.Value());
        json.EndObject();
    }
    json.EndArray();
    Tone5Record(json, "pttIdBegin", t.PttIdBegin);
    Tone5Record(json, "pttIdEnd", t.PttIdEnd);
    json.BeginObject("codes");  // the entries in use, by code number
    for (int n = 0; n < kTone5Codes; ++n) {
        const auto& c = t.Codes[static_cast<std::size_t>(n)];
        // As with two-tone codes, only entries with Empty 0 are written, keyed by code number.
        if (c.Empty == 0) Tone5Record(json, std::to_string(n), c);
    }
    json.EndObject();
    json.EndObject();
}

// Book entries keep their stored order and number; unlike the raw BookData output, blank entries
// are dropped.
void Book(const Workspace& ws, JsonWriter& json) {
    json.BeginArray("book");  // the entries with a call ID or a name
    for (const auto& e : ws.working.radio.Book) {
        if (e.CallId.Value().empty() && e.Name.Value().empty()) continue;
        json.BeginObject();
        json.Value("number", static_cast<long long>(e.Number));
        json.Value("callId", e.CallId.Value());
        json.Value("name", e.Name.Value());
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

// The band object gives the state's rx and tx limits through the same MHz formatter as the
// channels. The sections then follow in a fixed order, and a newline ends the output.
void PrintDecodedJson(const Workspace& ws, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Value("model", ws.state.ModelName);
    json.BeginObject("band");
    json.Value("code", static_cast<long long>(ws.state.BandCode));
    json.Value("text", ws.state.BandText);
    json.Literal("rxLowMHz", FormatPlain(ws.state.RxLow));
    json.Literal("rxHighMHz", FormatPlain(ws.state.RxHigh));
    json.Literal("txLowMHz", FormatPlain(ws.state.TxLow));
    json.Literal("txHighMHz", FormatPlain(ws.state.TxHigh));
    json.EndObject();
    Channels(ws, json);
    Options(ws, json);
    Scan(ws, json);
    Alert(ws, json);
    Dtmf(ws, json);
    TwoTone(ws, json);
    FiveTone(ws, json);
    Book(ws, json);
    json.EndObject();
    out << "\n";
}

}  // namespace tevra
