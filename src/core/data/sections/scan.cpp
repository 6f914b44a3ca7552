#include "data/sections/scan.h"

#include <algorithm>
#include <array>

#include "app/text_numbers.h"
#include "data/export_marks.h"
#include "data/workspace.h"

namespace tevra {
namespace {

// Bytes 0-9 are stored as they are, bytes 10-13 as value - 1 with 0 as 0xFF.
constexpr std::size_t kPlainBytes = 10;

template <class Scan>  // ScanData or const ScanData
auto Fields(Scan& d) {
    return std::array{&d.ScanMode,       &d.PriorityMode,    &d.RevertChoice,   &d.LookBackA,
                      &d.LookBackB,      &d.RxResumeDelay,   &d.TxResumeDelay,  &d.ScanType,
                      &d.ScanTone,       &d.WaitTime,        &d.PriorityGroup1, &d.PriorityChannel1,
                      &d.PriorityGroup2, &d.PriorityChannel2};
}

}  // namespace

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

int ScanRevertChoiceFor(int priorityMode, int choice) {
    const auto offered = ScanRevertOffered(priorityMode);
    return std::find(offered.begin(), offered.end(), choice) != offered.end() ? choice
                                                                              : offered.front();
}

void Pack(ByteWriter& w, const ScanData& d) {
    for (const uint8_t* v : Fields(d)) w.U8(*v);
}

void Unpack(ByteReader& r, ScanData& d) {
    for (uint8_t* v : Fields(d)) *v = r.U8();
}

void SetScanDefaults(RadioData& radio) {
    radio.Scan = ScanData{};
}

bool SetCommDataByScan(Workspace& ws) {
    auto fields = Fields(ws.working.radio.Scan);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const uint8_t v = *fields[i];
        ws.image[kScanAddr + i] = i < kPlainBytes ? v : static_cast<uint8_t>(v - 1);
    }
    MarkBlocks(ws, ExportSection::Scan, kScanAddr, 0x10);
    return true;
}

void ScanByCommData(Workspace& ws) {
    auto fields = Fields(ws.working.radio.Scan);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const uint8_t b = ws.image[kScanAddr + i];
        *fields[i] = i < kPlainBytes ? b : static_cast<uint8_t>(b + 1);
    }
}

}  // namespace tevra
