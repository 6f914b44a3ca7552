/*
 * Supplies the scan dialog's value lists and the rule for which revert choices each priority mode
 * offers. It also moves ScanData between the working record and the image at memory_map::kScan.
 * The file form and the image both follow kScanFields in the same order, so one table change
 * affects both.
 */
#include "core/data/sections/scan.h"

#include <algorithm>

#include "core/app/text_numbers.h"
#include "core/data/export_marks.h"
#include "core/data/memory_map.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

constexpr std::size_t kScanAddr = memory_map::kScan.from;

}  // namespace

ValueList ScanModeWords() {
    return {{Other(text::other::kScanModeOff)}, {Other(text::other::kScanModeOn)}};
}

// The position of an entry is the PriorityMode value: 0 off, 1 channel 1, 2 channel 2, 3 both.
ValueList ScanPriorityModes() {
    return {{Other(text::other::kScanModeOff)},
            {Other(text::other::kPriorityChannel), Lit("1")},
            {Other(text::other::kPriorityChannel), Lit("2")},
            {Other(text::other::kPriorityChannel), Lit("1"), Lit(" + "),
             Other(text::other::kPriorityChannel), Lit("2")}};
}

ValueList ScanTypes() {
    return {{Other(text::other::kScanTypeNone)},
            {Other(text::other::kScanTypeTimeOperated)},
            {Other(text::other::kScanTypeCarrierOperated)},
            {Other(text::other::kScanTypeSearch)}};
}

ValueList ScanRevertList() {
    const ListPart plus = Lit(" + ");
    return {
        {Other(text::other::kRevertSelected)},
        {Other(text::other::kRevertSelected), plus, Other(text::other::kRevertTalkback)},
        {Other(text::other::kPriorityChannel), Lit("1")},
        {Other(text::other::kPriorityChannel), Lit("2")},
        {Other(text::other::kRevertLastCalled)},
        {Other(text::other::kRevertLastUsed)},
        {Other(text::other::kPriorityChannel), Lit("1"), plus, Other(text::other::kRevertTalkback)},
        {Other(text::other::kPriorityChannel), Lit("2"), plus,
         Other(text::other::kRevertTalkback)}};
}

// The priority 1 entries (2, 6) are offered only when the mode includes channel 1, and the
// priority 2 entries (3, 7) only when it includes channel 2. Mode 0 and any unknown mode fall to
// the default.
std::vector<int> ScanRevertOffered(int priorityMode) {
    switch (priorityMode) {
        case 1:
            return {0, 1, 2, 4, 5, 6};
        case 2:
            return {0, 1, 3, 4, 5, 7};
        case 3:
            return {0, 1, 2, 3, 4, 5, 6, 7};
        default:
            return {0, 1, 4, 5};
    }
}

// Every offered list is non-empty and starts with 0. For example mode 1 with choice 3 settles on
// 0, and mode 3 with choice 3 keeps 3.
int ScanRevertChoiceFor(int priorityMode, int choice) {
    const auto offered = ScanRevertOffered(priorityMode);
    return std::find(offered.begin(), offered.end(), choice) != offered.end() ? choice
                                                                              : offered.front();
}

void Pack(ByteWriter& w, const ScanData& d) {
    PackFields(w, d, kScanFields);
}

void Unpack(ByteReader& r, ScanData& d) {
    UnpackFields(r, d, kScanFields);
}

void SetScanDefaults(RadioData& radio) {
    radio.Scan = ScanData{};
}

// The PutFields result is discarded, so this always reports success and always marks the section.
EncodeResult SetCommDataByScan(Workspace& ws) {
    PutFields(ws.image, kScanAddr, ws.working.radio.Scan, kScanFields);
    MarkSection(ws, ExportSection::Scan);
    return std::nullopt;
}

// Reads every scan field from the same base the encode writes to.
void SetScanByCommData(Workspace& ws) {
    GetFields(ws.image, kScanAddr, ws.working.radio.Scan, kScanFields);
}

}  // namespace tevra
