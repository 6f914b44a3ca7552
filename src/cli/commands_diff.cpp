// diff: two configurations or images, every difference as the dialogs show
// it; --raw and --first give the change detection's stored values, the first
// side as what was saved and the second as what is being edited.
#include <algorithm>
#include <iostream>
#include <vector>

#include "cli_commands.h"
#include "core/compare/decoded_differences.h"
#include "core/data/files/change_detection.h"
#include "core/data/sections/band.h"
#include "json_writer.h"

namespace tevra {
namespace {

// As diff(1): 0 equal, 1 different, 2 trouble.
constexpr int kDifferent = 1;
// The same 2 as kExitUsage, so an unreadable file gives the same status here as in the other
// commands.
constexpr int kTrouble = kExitUsage;

// The suffix test ignores case, so "A.IMG" is an image, but a name of only ".img" (4 characters)
// is not; every other name is loaded as a configuration.
bool IsImagePath(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".img") == 0;
}

// An image decoded in `band`; the snapshot holds the same, as after opening.
bool LoadImageSide(Workspace& ws, const std::string& path, int band) {
    // The band is set before decoding and copied into ModelCode after it, then the snapshot takes
    // the working data so both match as after opening.
    SetBandCode(ws.state, band);
    if (!LoadImage(ws, path)) return false;
    ws.working.radio.ModelCode = ws.state.BandCode;
    CopyWorkingToSnapshot(ws);
    return true;
}

// Compares edited's snapshot with its working data; firstOnly keeps at most one difference, and
// each is printed as "STEP: field: old -> new".
int PrintStored(const Workspace& edited, bool firstOnly) {
    std::vector<Difference> found;
    if (!firstOnly)
        found = AllDifferences(edited);
    else if (auto first = FirstDifference(edited))
        found.push_back(*first);
    if (found.empty()) {
        std::cout << "no differences\n";
        return 0;
    }
    for (const auto& d : found)
        std::cout << ChangeStepName(d.step) << ": " << d.field << ": " << d.snapshot << " -> "
                  << d.working << "\n";
    return kDifferent;
}

// Stable names of the sections for scripts.
const char* SectionKey(DiffSection section) {
    // Indexed by the enum's value, so this order must follow DiffSection's own.
    constexpr const char* kKeys[] = {"model", "channels", "options",  "scan", "alert",
                                     "dtmf",  "twoTone",  "fiveTone", "book"};
    return kKeys[static_cast<std::size_t>(section)];
}

// Prints one object {"differences": [...]} whose entries each give the section key and name,
// place, item, before and after; an empty list still prints the object.
void PrintJson(const std::vector<DecodedDifference>& found) {
    JsonWriter json(std::cout);
    json.BeginObject();
    json.BeginArray("differences");
    for (const auto& d : found) {
        json.BeginObject();
        json.Value("section", std::string(SectionKey(d.section)));
        json.Value("sectionName", d.sectionName);
        json.Value("place", d.place);
        json.Value("item", d.item);
        json.Value("before", d.before);
        json.Value("after", d.after);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    std::cout << "\n";
}

int RunDiff(const CliArgs& args) {
    if (args.positional.size() != 2) return UsageError(args, "diff needs two files");
    // 1 is English and 2 Chinese; English when --language is not given.
    int language = 1;
    if (auto chosen = args.Value("language")) {
        if (*chosen != "english" && *chosen != "chinese")
            return UsageError(args, "--language takes english or chinese");
        language = *chosen == "chinese" ? 2 : 1;
    }
    auto saved = StartupWorkspace();
    auto edited = StartupWorkspace();
    Workspace* sides[] = {&saved, &edited};
    bool image[2];
    // Configurations load first so their bands are known; each image then takes the other side's
    // band when that side is a configuration, or its own start-up band when both are images: "diff
    // A.img B.dat" decodes A in B's band.
    for (int i : {0, 1}) {
        image[i] = IsImagePath(args.positional[static_cast<std::size_t>(i)]);
        if (!image[i] &&
            !LoadConfiguration(*sides[i], args.positional[static_cast<std::size_t>(i)]))
            return kTrouble;
    }
    // An image holds no band: it is decoded in that of the configuration
    // beside it, as Compare With does.
    for (int i : {0, 1})
        if (image[i] && !LoadImageSide(*sides[i], args.positional[static_cast<std::size_t>(i)],
                                       sides[image[1 - i] ? i : 1 - i]->state.BandCode))
            return kTrouble;
    // For the stored-value modes, A's snapshot becomes B's, so change detection sees A as what was
    // saved and B's working data as what is being edited; --all behaves as --raw.
    if (args.Flag("first") || args.Flag("raw") || args.Flag("all")) {
        edited.snapshot = saved.snapshot;
        return PrintStored(edited, args.Flag("first"));
    }
    // Each side goes in with whether it came from an image, since a configuration is compared as
    // the image a write would send.
    const auto found = DecodedDifferences({saved, image[0]}, {edited, image[1]}, language);
    if (args.Flag("json")) {
        PrintJson(found);
    } else if (found.empty()) {
        std::cout << "no differences\n";
    } else {
        for (const auto& d : found) std::cout << DifferenceLine(d) << "\n";
    }
    // The exit status follows the differences in every output form, --json included.
    return found.empty() ? 0 : kDifferent;
}

}  // namespace

void AddDiffCommands(std::vector<CliCommand>& commands) {
    commands.push_back(
        {"diff",
         "diff A B [--json] [--language english|chinese] [--raw | --first]",
         "Print every difference of B from A, one line each, grouped by section, with the values "
         "as the dialogs show them (as stored where they have no shown form); A and B are "
         "configurations (.dat with its .fre) or radio images (.img), each compared as the radio "
         "holds it: a configuration as the image a write sends, an image in the band of the "
         "configuration beside it. --json gives the same as data; --raw lists the stored values "
         "the "
         "change detection compares (--all says the same), --first only its first difference. "
         "Exit 0 when they are equal, 1 when they differ, 2 when a file cannot be read.",
         {"language"},
         {"json", "raw", "first", "all"},
         RunDiff});
}

}  // namespace tevra
