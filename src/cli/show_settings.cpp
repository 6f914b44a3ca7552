/*
 * Prints the DTMF, option, scan, alert and book sections as text, and writes them as JSON under
 * their record names with raw stored values. Both forms walk the field tables through VisitFields
 * or ForEachField, keep only the number fields, and write the text fields by hand. The text form
 * puts four name-value pairs on a line. The option section reorders its numbers so the selectors
 * come first, in selector order.
 */
#include "show_settings.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/data/sections/alert.h"
#include "core/data/sections/book.h"
#include "core/data/sections/dtmf.h"
#include "core/data/sections/option.h"
#include "core/data/sections/scan.h"
#include "core/data/sections/values.h"
#include "field_json.h"

namespace tevra {
namespace {

// Four "name value" pairs to a line; each(emit) calls emit(name, value).
template <class Each>
void PrintNumbers(std::ostream& out, Each&& each) {
    // column counts the pairs on the current line. A trailing newline is added only when the last
    // line is partly filled, so six pairs make a line of four and a line of two.
    int column = 0;
    each([&](const char* name, long long value) {
        out << "  " << name << " " << value;
        if (++column == 4) {
            out << "\n";
            column = 0;
        }
    });
    if (column != 0) out << "\n";
}

// The fields of a table that are numbers; its texts are shown apart.
template <class Record, class Table, class Emit>
void NumberFields(const Record& r, const Table& table, Emit&& emit) {
    // Only values whose type is exactly long long are emitted; values of any other type are
    // dropped.
    VisitFields(r, table, [&](const char* name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, long long>) emit(name, value);
    });
}

template <class Record, class Table>
void PrintFields(std::ostream& out, const Record& r, const Table& table) {
    PrintNumbers(out, [&](auto emit) { NumberFields(r, table, emit); });
}

// The option numbers: the selectors by their number, then the others in the
// table's order.
template <class Emit>
void OptionNumbers(const OptionData& d, Emit&& emit) {
    // A field is a selector when its address equals what OptionSelector returns for some n; -1
    // marks all the rest.
    auto selectorOf = [&d](const void* field) {
        for (int n = 0; n < kOptionSelectors; ++n)
            if (OptionSelector(d, n) == field) return n;
        return -1;  // not a selector
    };
    auto emitSelector = [&](int n) {
        // Each pass walks the whole table and emits only the fields whose selector number is n.
        // Passes for n from 0 upward give the selectors in selector order, and the final pass with
        // -1 gives the remaining number fields in table order. Text fields are skipped through
        // kIsText.
        ForEachField(kOptionFields, [&](const auto& f) {
            const auto& v = d.*f.member;
            if constexpr (!kIsText<std::decay_t<decltype(v)>>)
                if (selectorOf(&v) == n) emit(f.name, static_cast<long long>(v));
        });
    };
    for (int n = 0; n < kOptionSelectors; ++n) emitSelector(n);
    emitSelector(-1);
}

template <std::size_t N>
void CodeJson(JsonWriter& json, const std::string& key, const DTMFCode<N>& c) {
    json.BeginObject(key);
    FieldsJson(json, c, kDtmfCodeFields<N>);
    json.EndObject();
}

// The code's symbols as keyed, cut to its length; "-" when empty.
template <std::size_t N>
std::string Shown(const DTMFCode<N>& c) {
    const std::string code = c.Code.Value();
    const std::string shown =
        DTMFCodeToShow(code.substr(0, static_cast<std::size_t>(std::max<int>(c.Length, 0))));
    // "-" keeps an empty code visible between the labels on the text line.
    return shown.empty() ? "-" : shown;
}

}  // namespace

void PrintDtmf(const Workspace& ws, std::ostream& out) {
    const DTMFData& d = ws.working.radio.Dtmf;
    out << "DTMF:\n  ID " << d.Id.Value() << "  PTT ID begin " << Shown(d.PttIdBegin) << "  end "
        << Shown(d.PttIdEnd) << "  kill " << Shown(d.RemoteKill) << "  stun " << Shown(d.RemoteStun)
        << "\n";
    PrintFields(out, d, kDtmfFields);
    for (std::size_t k = 0; k < d.Memory.size(); ++k)
        if (d.Memory[k].Length > 0) out << "  M" << k + 1 << ": " << Shown(d.Memory[k]) << "\n";
}

void DtmfJson(const Workspace& ws, JsonWriter& json) {
    const DTMFData& d = ws.working.radio.Dtmf;
    json.BeginObject("DTMFData");
    json.BeginArray("Memory");
    for (const auto& c : d.Memory) CodeJson(json, {}, c);
    json.EndArray();
    // kDtmfCodes is a tuple of named members; the fold writes one keyed object for each, in tuple
    // order.
    std::apply([&](const auto&... c) { (CodeJson(json, c.name, d.*c.member), ...); }, kDtmfCodes);
    json.Value("Id", d.Id.Value());
    NumberFields(d, kDtmfFields,
                 [&json](const char* name, long long value) { json.Value(name, value); });
    json.EndObject();
}

void PrintOptions(const Workspace& ws, std::ostream& out) {
    const RadioData& r = ws.working.radio;
    out << "Options:\n  Power-on message \"" << r.Option.PowerOnMessage.Value() << "\"  password "
        << (r.Option.PowerOnPasswordFlag ? "on" : "off") << " \""
        << r.Option.PowerOnPassword.Value() << "\"\n";
    PrintNumbers(out, [&](auto emit) { OptionNumbers(r.Option, emit); });
    // int{} prints the tail values as numbers whatever their element type; a char type would
    // otherwise print as a character.
    out << "  SquelchCancelLock " << int{r.OptionTail[kTailSquelchCancelLock]}
        << "  BandSwitchUnlock " << int{r.OptionTail[kTailBandSwitchUnlock]} << "\n";
}

void OptionsJson(const Workspace& ws, JsonWriter& json) {
    const RadioData& r = ws.working.radio;
    json.BeginObject("OptionData");
    // The options keep the text form's order: selectors first, then the other number fields, then
    // the texts and the two tail flags.
    OptionNumbers(r.Option,
                  [&json](const char* name, long long value) { json.Value(name, value); });
    json.Value("PowerOnMessage", r.Option.PowerOnMessage.Value());
    json.Value("PowerOnPassword", r.Option.PowerOnPassword.Value());
    json.Value("SquelchCancelLock", static_cast<long long>(r.OptionTail[kTailSquelchCancelLock]));
    json.Value("BandSwitchUnlock", static_cast<long long>(r.OptionTail[kTailBandSwitchUnlock]));
    json.EndObject();
}

void PrintScan(const Workspace& ws, std::ostream& out) {
    out << "Scan:\n";
    PrintFields(out, ws.working.radio.Scan, kScanFields);
}

void ScanJson(const Workspace& ws, JsonWriter& json) {
    json.BeginObject("ScanData");
    FieldsJson(json, ws.working.radio.Scan, kScanFields);
    json.EndObject();
}

void PrintAlert(const Workspace& ws, std::ostream& out) {
    out << "Alert:\n";
    PrintFields(out, ws.working.radio.Alert, kAlertFields);
}

void AlertJson(const Workspace& ws, JsonWriter& json) {
    json.BeginObject("AlertData");
    FieldsJson(json, ws.working.radio.Alert, kAlertFields);
    json.EndObject();
}

void PrintBook(const Workspace& ws, std::ostream& out) {
    out << "Communication book:\n";
    for (const auto& e : ws.working.radio.Book)
        if (!e.CallId.Value().empty() || !e.Name.Value().empty())
            out << "  " << e.Number << ": " << e.CallId.Value() << "  " << e.Name.Value() << "\n";
}

// Unlike PrintBook, this writes every entry, blank or not, with its number, call ID and name.
void BookJson(const Workspace& ws, JsonWriter& json) {
    json.BeginArray("BookData");
    for (const auto& e : ws.working.radio.Book) {
        json.BeginObject();
        json.Value("Number", static_cast<long long>(e.Number));
        json.Value("CallId", e.CallId.Value());
        json.Value("Name", e.Name.Value());
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace tevra
