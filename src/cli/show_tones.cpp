/*
 * Renders the radio's 2-Tone and 5-Tone sections from the working copy for `show`, once as
 * readable lines on a stream and once as JSON objects. The text printers turn stored units into
 * display values: tenths become decimals through Tenths, 10 ms steps are multiplied by ten, and
 * table indexes become names with a "#n" fallback. The text form skips empty code slots, while the
 * JSON form writes every record whole through FieldsJson and the field tables. Both forms take the
 * 5-Tone decode time from the radio's OptionTail[0] rather than from the Tone5 record.
 */
#include "show_tones.h"

#include <string>

#include "core/data/sections/tone2.h"
#include "core/data/sections/tone5.h"
#include "core/editors/tone5_standards.h"
#include "field_json.h"

namespace tevra {
namespace {

// A value in tenths as "321.7".
std::string Tenths(long long tenths) {
    // Integer quotient and remainder split the value, so 3217 gives "321" + "." + "7" and 5 gives
    // "0.5".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Only formats below kTone2CallFormats are looked up by name; a stored 9 with a shorter table
// prints "#9".
std::string CallFormatText(int format) {
    return format < kTone2CallFormats ? Tone2CallFormats()[static_cast<std::size_t>(format)].text
                                      : "#" + std::to_string(format);
}

std::string StandardText(int index) {
    // A null result from Tone5StandardAt is shown as the index itself, so an unknown standard
    // still prints.
    const Tone5Standard* standard = Tone5StandardAt(index);
    return standard ? standard->name : "#" + std::to_string(index);
}

std::string OnOff(long long flag) {
    return flag ? "on" : "off";
}

std::string OrDash(const std::string& text) {
    return text.empty() ? "-" : text;
}

// A name after two spaces, nothing for an empty one.
std::string NameSuffix(const std::string& name) {
    return name.empty() ? "" : "  " + name;
}

// Digit values 10-15 are shown as their letters.
std::string DigitText(long long value) {
    // Zero means no digit; in range, 12 gives 'A' + 2 = 'C', and any other value such as 5 prints
    // as "#5".
    if (value == 0) return "off";
    if (value >= 10 && value <= 15) return std::string(1, static_cast<char>('A' + value - 10));
    return "#" + std::to_string(value);
}

void Tone5RecordJson(JsonWriter& json, const std::string& key, const Tone5CodeRecord& c) {
    json.BeginObject(key);
    FieldsJson(json, c, kTone5CodeFields);
    json.EndObject();
}

void PrintTone5Record(std::ostream& out, const std::string& label, const Tone5CodeRecord& c) {
    // Only the first CodeLength characters of the stored code count, so a length of zero prints
    // "-"; TonePeriod is kept in 10 ms steps, so 7 prints "70 ms". No newline is written, so the
    // caller can add a name first.
    out << label << OrDash(c.Code.Value().substr(0, c.CodeLength)) << "  "
        << StandardText(c.Standard) << "  " << c.TonePeriod * 10 << " ms";
}

}  // namespace

void PrintTone2(const Workspace& ws, std::ostream& out) {
    const Tone2Data& t = ws.working.radio.Tone2;
    out << "2-Tone:\n"
        << "  Call format: " << CallFormatText(t.CallFormat) << "  own tones " << Tenths(t.OwnTone1)
        << " / " << Tenths(t.OwnTone2) << " Hz\n"
        << "  Tones: A " << Tenths(t.ToneA) << "  B " << Tenths(t.ToneB) << "  C "
        << Tenths(t.ToneC) << "  D " << Tenths(t.ToneD) << " Hz\n"
        << "  Durations: " << Tenths(t.Duration1) << " / " << Tenths(t.Duration2) << " / "
        << Tenths(t.Duration3) << " / " << Tenths(t.Duration4) << " s  interval "
        << t.IntervalIndex * 100 << " ms\n"
        << "  Decode response: " << int{t.DecodeResponse} << "  side tone " << OnOff(t.SideTone)
        << "\n";
    // Slots whose Empty flag is set are skipped, and the number printed is the zero-based slot
    // index.
    for (int n = 0; n < kTone2Codes; ++n) {
        const Tone2Code& c = t.Codes[static_cast<std::size_t>(n)];
        if (c.Empty != 0) continue;
        out << "  Code " << n << ": " << Tenths(c.Tone1) << " Hz";
        // The second tone is printed only when it is nonzero, so a single-tone code shows one
        // frequency.
        if (c.Tone2 != 0) out << " / " << Tenths(c.Tone2) << " Hz";
        out << NameSuffix(c.Name.Value()) << "\n";
    }
}

void Tone2Json(const Workspace& ws, JsonWriter& json) {
    const Tone2Data& t = ws.working.radio.Tone2;
    json.BeginObject("Tone2");
    FieldsJson(json, t, kTone2Fields);
    json.BeginArray("Codes");
    // Every slot is written, empty ones included, so array position n is the same code as "Code n"
    // in the text form.
    for (const Tone2Code& c : t.Codes) {
        json.BeginObject();
        FieldsJson(json, c, kTone2CodeFields);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void PrintTone5(const Workspace& ws, std::ostream& out) {
    const Tone5Data& t = ws.working.radio.Tone5;
    out << "5-Tone:\n"
        << "  Self ID: " << OrDash(t.SelfId.Value()) << "  standard " << StandardText(t.Standard)
        << "  tone period " << t.TonePeriod * 10 << " ms  decode response " << int{t.DecodeResponse}
        << "\n"
        << "  Times: " << t.Time1 * 10 << " / " << t.Time2 * 10 << " ms  time 3 " << int{t.Time3}
        << "  duration " << Tenths(t.Duration4) << " s  first digit delay "
        << t.FirstDigitDelay * 10 << " ms\n"
        << "  Pause digit " << DigitText(t.PauseDigit) << " (" << t.PauseTime * 10
        << " ms)  ANI separator " << DigitText(t.AniSeparator) << "  side tone "
        << OnOff(t.SideTone) << "  decode time " << ws.working.radio.OptionTail[0] * 10 << " ms\n";
    // Unused information codes are those with a CodeLength of zero; unlike the code slots, they
    // are numbered from 1.
    for (std::size_t i = 0; i < t.InfoCodes.size(); ++i) {
        const Tone5InfoCode& c = t.InfoCodes[i];
        if (c.CodeLength == 0) continue;
        out << "  Information code " << i + 1 << ": " << c.Code.Value().substr(0, c.CodeLength)
            << "  function " << int{c.Function} << "  response " << int{c.Response}
            << NameSuffix(c.Name.Value()) << "\n";
    }
    // The two PTT ID records are printed even when unused, and each needs its own newline because
    // PrintTone5Record leaves the line open.
    PrintTone5Record(out, "  PTT ID begin: ", t.PttIdBegin);
    out << "\n";
    PrintTone5Record(out, "  PTT ID end: ", t.PttIdEnd);
    out << "\n";
    for (int n = 0; n < kTone5Codes; ++n) {
        const Tone5CodeRecord& c = t.Codes[static_cast<std::size_t>(n)];
        if (c.Empty != 0) continue;
        PrintTone5Record(out, "  Code " + std::to_string(n) + ": ", c);
        out << NameSuffix(c.Name.Value()) << "\n";
    }
}

void Tone5Json(const Workspace& ws, JsonWriter& json) {
    const Tone5Data& t = ws.working.radio.Tone5;
    json.BeginObject("Tone5");
    FieldsJson(json, t, kTone5Fields);
    // The raw stored value is written here, while the text form shows it multiplied by ten as
    // milliseconds.
    json.Value("DecodeTime", static_cast<long long>(ws.working.radio.OptionTail[0]));
    json.BeginArray("InfoCodes");
    for (const Tone5InfoCode& c : t.InfoCodes) {
        json.BeginObject();
        FieldsJson(json, c, kTone5InfoCodeFields);
        json.EndObject();
    }
    json.EndArray();
    Tone5RecordJson(json, "PttIdBegin", t.PttIdBegin);
    Tone5RecordJson(json, "PttIdEnd", t.PttIdEnd);
    json.BeginArray("Codes");
    // Each record is written, empty or not, as an object under an empty key inside the array.
    for (const Tone5CodeRecord& c : t.Codes) Tone5RecordJson(json, "", c);
    json.EndArray();
    json.EndObject();
}

}  // namespace tevra
