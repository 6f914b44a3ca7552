/*
 * Runs the show command's sections in a fixed order, either as text or as one JSON object. Each
 * section writes its own part through a function pointer. The two tables below must therefore list
 * matching sections in the same order, or the text and JSON forms drift apart.
 */
#include "show.h"

#include "show_channels.h"
#include "show_settings.h"
#include "show_tones.h"

namespace tevra {
namespace {

void PrintHeader(const Workspace& ws, std::ostream& out) {
    out << "Model: " << ws.state.ModelName << "\n"
        << "Band: " << ws.state.BandCode << "  " << ws.state.BandText << "\n"
        << "Channels: " << ws.working.radio.ChannelCount << "\n";
}

void HeaderJson(const Workspace& ws, JsonWriter& json) {
    json.Value("ModelCode", static_cast<long long>(ws.working.radio.ModelCode));
    json.Value("BandText", ws.state.BandText);
    json.Value("ChannelCount", static_cast<long long>(ws.working.radio.ChannelCount));
}

// clang-format off
// One line per section, in the order of the configuration record.
const SectionPrinter kPrinters[] = {
    PrintHeader,
    PrintChannels,
    PrintDtmf,
    PrintTone2,
    PrintTone5,
    PrintOptions,
    PrintScan,
    PrintAlert,
    PrintBook,
};
const SectionJson kJson[] = {
    HeaderJson,
    ChannelsJson,
    DtmfJson,
    Tone2Json,
    Tone5Json,
    OptionsJson,
    ScanJson,
    AlertJson,
    BookJson,
    // clang-format on
};

}  // namespace

void PrintConfiguration(const Workspace& ws, std::ostream& out) {
    for (auto print : kPrinters) print(ws, out);
}

// The root object has no key, and each section adds its members to it. The final newline ends the
// output line.
void PrintConfigurationJson(const Workspace& ws, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    for (auto section : kJson) section(ws, json);
    json.EndObject();
    out << "\n";
}

}  // namespace tevra
