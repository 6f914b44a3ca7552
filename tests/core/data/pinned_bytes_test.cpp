// The bytes of the build pass, the parse pass, the file forms, the export
// marks and change detection for varied configurations, pinned as digests:
// any change to a codec's layout shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/comm_data.h"
#include "core/data/export_marks.h"
#include "core/data/files/change_detection.h"
#include "core/data/files/config_file.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/passes.h"
#include "core/data/radio_data.h"
#include "core/data/sections/band.h"
#include "core/data/workspace.h"
#include "core/factory/initial_channel_table.h"

namespace tevra::testing {
namespace {

// FNV-1a, 64 bits.
class Digest {
public:
    // Each byte is folded in the FNV-1a way, then the length is folded as four little-endian
    // bytes. That way "ab" then "c" digests differently from "a" then "bc".
    void Add(const uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001B3ull;
        }
        Add32(n);
    }
    void Add(const std::vector<uint8_t>& v) { Add(v.data(), v.size()); }
    void Add(const std::string& s) { Add(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
    // Only the low four bytes of v count.
    void Add32(std::size_t v) {
        for (int i = 0; i < 4; ++i) {
            h_ ^= static_cast<uint8_t>(v >> (8 * i));
            h_ *= 0x100000001B3ull;
        }
    }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

// A configuration is digested as its packed radio data, its packed channel records up to
// ChannelCount and the 16 test record bytes.
void AddConfiguration(Digest& d, const Configuration& c) {
    d.Add(PackRadioData(c.radio));
    d.Add(PackChannelRecords(c.channels, c.radio.ChannelCount));
    d.Add(c.test.data(), c.test.size());
}

// The band is folded as 16 bits, then each text field with its length, in a fixed order.
void AddEmg(Digest& d, const EMGData& e) {
    d.Add32(static_cast<uint16_t>(e.Band));
    for (const std::string& s :
         {e.SerialNumber.Raw(), e.ProductionDate.Raw(), e.MaintenanceDate.Raw(),
          e.MaintenanceDescription.Raw(), e.AreaCode, e.ManufactureCode.Raw(), e.UserCode.Raw(),
          e.DealerCode.Raw(), e.StockDate.Raw(), e.SellDate.Raw(), e.Seller.Raw()})
        d.Add(s);
}

// Only the first three export columns are filled: channel number, raw receive frequency and raw
// name.
ChannelRow RowOf(const UFreData& c) {
    ChannelRow row;
    row[0] = std::to_string(c.ChNum);
    row[1] = c.RxFre.Raw();
    row[2] = c.ChName.Raw();
    return row;
}

// Every encoder alone on a filled image with every export section chosen,
// then the whole build, its parse, the file round trip and the differences
// against `reference`.
uint64_t DigestOf(Workspace ws, const Configuration& reference) {
    // The workspace is taken by value, so the caller's workspace and image are left unchanged.
    Digest d;
    AddConfiguration(d, ws.working);
    ExportMarks marks;
    // All bits set selects every export section.
    marks.chosen = ~0u;
    marks.channelRow = RowOf;
    ws.exportMarks = &marks;
    // Each encoder runs on a freshly filled image with cleared marks, so its digest does not
    // depend on the steps before it.
    for (const auto& step : BuildSteps()) {
        FillCommData(ws.image);
        marks.ClearMarks();
        // A step that stops is folded as 0 and one that succeeds as 1.
        d.Add32(step.encode(ws) ? 0 : 1);
        d.Add(ws.image.bytes.data(), kImageSize);
        d.Add(marks.BlockMarks.data(), marks.BlockMarks.size());
        for (const auto& row : marks.ChannelRows)
            for (const auto& cell : row) d.Add(cell);
        AddConfiguration(d, ws.working);  // encoders may correct what they store
    }
    // The marks are detached before the full build, so BuildCommData runs without recording export
    // marks.
    ws.exportMarks = nullptr;
    FillCommData(ws.image);
    // Which step stopped the build; its wording is not the bytes.
    const auto built = BuildCommData(ws);
    // Only the text before the first colon enters the digest, for example "FError" from "FError:
    // code 3: Tone1 9999 has no divisor", or "built" when no step stopped.
    d.Add(built ? built->substr(0, built->find(':')) : "built");
    d.Add(ws.image.bytes.data(), kImageSize);
    // The built image is decoded back into the working configuration and the EMG data, and both
    // are digested.
    ParseCommData(ws);
    AddConfiguration(d, ws.working);
    AddEmg(d, ws.emg);

    RadioData radio;
    // Packing, unpacking and packing again must succeed and give the digest the repacked bytes.
    EXPECT_TRUE(UnpackRadioData(PackRadioData(ws.working.radio), radio));
    d.Add(PackRadioData(radio));

    // With the reference as snapshot, AllDifferences lists what differs from it. Each difference
    // adds its step, field name and both values.
    ws.snapshot = reference;
    for (const auto& diff : AllDifferences(ws)) {
        d.Add32(static_cast<std::size_t>(diff.step));
        d.Add(diff.field);
        d.Add(diff.working);
        d.Add(diff.snapshot);
    }
    return d.Value();
}

std::unique_ptr<Workspace> NewWorkspace() {
    auto ws = std::make_unique<Workspace>();
    NewConfiguration(*ws);
    return ws;
}

InitialChannelTable SourceTable() {
    // The table is read from resources/Init/initial_channels.txt under TEVRA_SOURCE_DIR, or under
    // the current folder when the variable is unset. A parse failure fails the test and yields an
    // empty default table.
    const char* source = std::getenv("TEVRA_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "resources/Init" /
                     "initial_channels.txt");
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto table = ParseInitialChannelTable(text.str(), error);
    EXPECT_TRUE(table) << error;
    return table.value_or(InitialChannelTable{});
}

// Every channel, code and book entry in use, with values at the edges of
// what the dialogs accept.
void FillEverything(Configuration& conf) {
    // As in FullWorkspace, the VFO from slot 0 is kept and put back after the numbered channels.
    const UFreData vfo = conf.channels[0];
    std::size_t count = 0;
    for (int n = 1; n < kChannelVFO; ++n) {
        auto c = NewEmptyChannel(n);
        c.InUse = 1;
        c.ScanSkip = n % 2;
        // The moduli vary each field from channel to channel. For channel 15, 15 % 3 = 0 picks
        // 014799875, 15 % 5 = 0 leaves the name empty, and the step index is 15 % 8 = 7.
        c.RxFre.Set(n % 3 ? "014512500" : "014799875");
        c.OffsetFre.Set("000060000");
        c.OffsetDir = static_cast<int16_t>(n % 3);
        c.ChName.Set(n % 5 ? "CH~" + std::to_string(n) : "");
        c.PttIdCode.Set("9ABCD");
        c.StepIndex = static_cast<int16_t>(n % 8);
        c.BandWidth = static_cast<int16_t>(n % 3);
        c.TxPower = static_cast<int16_t>(n % 2);
        c.TxToneType = static_cast<int16_t>(n % 3);
        c.RxToneType = static_cast<int16_t>((n / 3) % 3);
        c.TxCtcss = static_cast<int16_t>(n % 50);
        c.RxCtcss = static_cast<int16_t>((n * 7) % 50);
        c.TxDcs = static_cast<int16_t>((n * 37) % 512);
        c.RxDcs = static_cast<int16_t>((n * 11) % 512);
        c.TxDcsInvert = static_cast<int16_t>(n % 2);
        c.RxDcsInvert = static_cast<int16_t>((n / 2) % 2);
        c.Signalling = static_cast<int16_t>(n % 4);
        c.Tone2Code = static_cast<int16_t>(n % 32);
        c.Tone5Code = static_cast<int16_t>(n % 100);
        c.DTMFCode = static_cast<int16_t>(n % 16);
        c.SqlMode = static_cast<int16_t>(n % 4);
        c.BusyLock = static_cast<int16_t>(n % 3);
        c.Scrambler = static_cast<int16_t>(n % 9);
        c.Compander = static_cast<int16_t>(n % 2);
        c.TalkAround = static_cast<int16_t>((n / 4) % 2);
        c.Reverse = static_cast<int16_t>((n / 5) % 2);
        c.DTMFPttId = static_cast<int16_t>(n % 4);
        c.Tone5PttId = static_cast<int16_t>((n / 4) % 4);
        c.PttIdDecode = static_cast<int16_t>(n % 2);
        c.ExtraDisplay = static_cast<int16_t>(n % 2);
        c.TxInhibit = static_cast<int16_t>((n / 7) % 2);
        conf.channels[count++] = c;
    }
    conf.channels[count++] = vfo;
    conf.radio.ChannelCount = static_cast<int16_t>(count);
    int k = 0;
    for (auto& code : conf.radio.Tone2.Codes) {
        code.Empty = 0;
        code.Tone1 = static_cast<uint16_t>(3000 + 97 * k);
        // Codes 0, 4, 8 and so on have no second tone. Code 0 has Tone1 3000, and each later code
        // adds 97.
        code.Tone2 = k % 4 ? static_cast<uint16_t>(20000 - 113 * k) : 0;
        code.Name.Set(k % 3 ? "N" + std::to_string(k) : "");
        ++k;
    }
    k = 0;
    for (auto& code : conf.radio.Tone5.Codes) {
        code.Empty = 0;
        code.CodeLength = static_cast<uint8_t>(1 + k % 10);
        // For k = 7 the code starts at digit 1 with length 8, giving "12345678", and CodeLength 1
        // + 7 = 8 matches it.
        code.Code.Set(std::string("0123456789ABCDEF").substr(k % 6, 1 + k % 10));
        code.Name.Set("NAME" + std::to_string(k));
        ++k;
    }
    k = 0;
    for (auto& entry : conf.radio.Book) {
        // Call IDs are prefixes of 10000 + 37k, so k = 0 gives "1" and k = 3 gives the first four
        // digits of 10111, "1011".
        entry.CallId.Set(std::to_string(10000 + 37 * k).substr(0, 1 + k % 5));
        entry.Name.Set(k % 4 ? "ABCDEFG" : "Z");
        ++k;
    }
    conf.radio.Tone2.CallFormat = 14;
    conf.radio.Tone2.OwnTone1 = 12345;
    conf.radio.Tone2.OwnTone2 = 0;
    conf.radio.Tone2.Duration1 = 255;
    conf.radio.Tone2.IntervalIndex = 9;
    conf.radio.Alert.EmergencyChannel = 0;
    conf.radio.Alert.AlarmCycle = 255;
    conf.radio.Alert.LoneWorkerTime = 255;
    conf.radio.Scan.WaitTime = 255;
    conf.test.fill(0x5C);
}

// Each byte is the low eight bits of one generator output. A seeded mt19937 gives the same
// sequence on every standard library.
std::vector<uint8_t> RandomBytes(std::mt19937& rng, std::size_t n) {
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
}

// The digests as the codecs made them before their fields were put in tables;
// the change detection's names count channels by their row labels since.
TEST(PinnedBytes, DefaultsAndEveryInitialBand) {
    auto reference = NewWorkspace();
    // The defaults are digested against themselves. Each band in the initial band list then adds
    // the digest of its initial configuration compared with those defaults.
    std::vector<uint64_t> digests = {DigestOf(*reference, reference->working)};
    const auto table = SourceTable();
    for (int index = 0; index < kBandListSize; ++index) {
        auto ws = NewWorkspace();
        std::string error;
        ASSERT_TRUE(MakeInitialConfiguration(*ws, BandCodeOfListIndex(index), table, error))
            << error;
        digests.push_back(DigestOf(*ws, reference->working));
    }
    Digest all;
    // Both halves of each 64-bit digest are fed, because Add32 takes only four bytes.
    for (uint64_t v : digests) all.Add32(static_cast<std::size_t>(v)), all.Add32(v >> 32);
    // The defaults digest is also pinned alone, so a change that touches only the defaults is told
    // apart from one in the band tables.
    EXPECT_EQ(digests.front(), 0x90E417966EE3BD80ull) << std::hex << digests.front();
    EXPECT_EQ(all.Value(), 0xFFE2740AA950D878ull) << std::hex << all.Value();
}

TEST(PinnedBytes, EveryEntryInUse) {
    auto reference = NewWorkspace();
    auto ws = NewWorkspace();
    FillEverything(ws->working);
    const uint64_t d = DigestOf(*ws, reference->working);
    EXPECT_EQ(d, 0xEA128516A29F284Cull) << std::hex << d;
}

// Configurations decoded from erased, zeroed and random images: every value
// a decoder can give, built again.
TEST(PinnedBytes, DecodedFromImages) {
    auto reference = NewWorkspace();
    std::mt19937 rng(19);
    Digest all;
    for (int i = 0; i < 5; ++i) {
        auto ws = NewWorkspace();
        // Image 0 is all 0xFF, image 1 all 0x00, and images 2 to 4 are random bytes from the fixed
        // seed.
        if (i == 0) ws->image.bytes.fill(0xFF);
        if (i == 1) ws->image.bytes.fill(0x00);
        if (i >= 2) {
            auto bytes = RandomBytes(rng, kImageSize);
            std::copy(bytes.begin(), bytes.end(), ws->image.bytes.begin());
        }
        ParseCommData(*ws);
        all.Add32(DigestOf(*ws, reference->working));
    }
    EXPECT_EQ(all.Value(), 0xB66E76D4A9259919ull) << std::hex << all.Value();
}

// Configurations read from random file bytes: values no dialog would store.
TEST(PinnedBytes, ReadFromRandomFiles) {
    auto reference = NewWorkspace();
    std::mt19937 rng(307);
    Digest all;
    for (int i = 0; i < 3; ++i) {
        auto ws = NewWorkspace();
        // Random packed radio data, with ChannelCount then forced into 1 to kChannelSlots.
        ASSERT_TRUE(UnpackRadioData(RandomBytes(rng, kRadioDataPackedSize), ws->working.radio));
        ws->working.radio.ChannelCount = static_cast<int16_t>(1 + rng() % kChannelSlots);
        auto records = RandomBytes(rng, kChannelRecordSize * kChannelSlots);
        ByteReader r(records);
        int16_t number = 0;
        for (auto& c : ws->working.channels) {
            Unpack(r, c);
            c.ChNum = ++number;  // so that the channel encoder reads further
        }
        all.Add32(DigestOf(*ws, reference->working));
    }
    EXPECT_EQ(all.Value(), 0xA02DF22A33DFB418ull) << std::hex << all.Value();
}

}  // namespace
}  // namespace tevra::testing
