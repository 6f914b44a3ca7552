/*
 * Converts the DTMF record to and from the radio image and the file form. Each code is packed two
 * symbols a byte, with a length byte after them. The ID is stored one digit value per byte. The
 * build writes the settings, then the four named codes, then M1-M16, and stops at the first value
 * that fails, naming where it failed. Pack and Unpack walk the same order, so the two must change
 * together.
 */
#include "core/data/sections/dtmf.h"

#include <algorithm>
#include <string>

#include "core/data/export_marks.h"
#include "core/data/sections/codec_util.h"
#include "core/data/sections/values.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// Image base addresses of the settings block and of the memory codes.
constexpr std::size_t kSettings = memory_map::kDtmfSettings.from;
constexpr std::size_t kMemory = memory_map::kDtmfMemory.from;

// The length byte follows the packed symbols, two a byte.
template <std::size_t N>
constexpr std::size_t LengthOffset() {
    // For N = 24 the length byte sits at offset 12, and for N = 14 at offset 7.
    return N / 2;
}

// Until visit returns false.
template <class Visit>
bool ForEachCode(Visit&& visit) {
    // The && fold stops at the first false and returns whether every visit returned true.
    return std::apply([&](const auto&... code) { return (visit(code) && ...); }, kDtmfCodes);
}

}  // namespace

// Bytes beyond the packed symbols keep what the image holds.
template <std::size_t N>
bool PutDtmfCode(CommData& image, std::size_t at, const DTMFCode<N>& code) {
    std::string text = code.Code.Value();
    // A length above N is written as 0, and a negative length fails at PutByte.
    int n = code.Length > DTMFCode<N>::kMaxLength ? 0 : code.Length;
    // Only 24-symbol codes are filled out to their length with '0'; a 14-symbol code whose text is
    // shorter than its length fails at the check below.
    if constexpr (N == 24)
        while (static_cast<int>(text.size()) < n) text += '0';
    // Gives an odd count a low nibble: length 3, "123" becomes "1230" and writes two bytes, 1|2
    // and 3|0.
    if (text.size() % 2 != 0) text += '0';
    // The length byte is written first, so a later failure leaves it and any earlier pairs already
    // in the image.
    if (!PutByte(image, at + LengthOffset<N>(), n)) return false;
    for (int j = 0; j < n; j += 2) {
        if (static_cast<std::size_t>(j) + 1 >= text.size()) return false;  // symbols missing
        const int pair = DigitPair(text[j], text[j + 1]);
        if (pair < 0) return false;
        image[at + static_cast<std::size_t>(j / 2)] = static_cast<uint8_t>(pair);
    }
    return true;
}

template <std::size_t N>
void GetDtmfCode(const CommData& image, std::size_t at, DTMFCode<N>& code) {
    // A length above N, for example 0xFF, reads as an empty code.
    int n = image[at + LengthOffset<N>()];
    if (n > DTMFCode<N>::kMaxLength) n = 0;
    std::string text;
    // Length 3 reads two bytes and four symbols, and the resize below drops the padding symbol.
    for (int i = 0; i < (n + 1) / 2; ++i) {
        const uint8_t b = image[at + static_cast<std::size_t>(i)];
        text += HexDigitOf(b >> 4);
        text += HexDigitOf(b);
    }
    text.resize(static_cast<std::size_t>(n));
    // Marks a code shorter than its field, as ReadStoppedText does with markEnd.
    if (n < DTMFCode<N>::kMaxLength) text += '\0';
    code.Length = static_cast<int16_t>(n);
    code.Code.Set(text);
}

template bool PutDtmfCode(CommData&, std::size_t, const DTMFCode<24>&);
template bool PutDtmfCode(CommData&, std::size_t, const DTMFCode<14>&);
template void GetDtmfCode(const CommData&, std::size_t, DTMFCode<24>&);
template void GetDtmfCode(const CommData&, std::size_t, DTMFCode<14>&);

// A shorter ID from a damaged file is completed with "0" as the DTMF dialog
// shows it.
bool PutDtmfId(CommData& image, std::size_t at, const DTMFData& d) {
    std::string id = d.Id.Value();
    if (!AllDigits(id)) id = "000";
    // An empty or non-digit ID becomes "000", and a shorter one is padded, so "42" is written as
    // 4, 2, 0.
    id.resize(3, '0');
    // Digit values 0-9 are stored, not characters.
    for (std::size_t i = 0; i < 3; ++i) image[at + i] = static_cast<uint8_t>(id[i] - '0');
    return true;
}

void RepairDtmfId(DTMFData& d) {
    // Only a non-numeric ID is replaced; "42" stays as it is in the record, although the image
    // gets "420".
    if (!AllDigits(d.Id.Value())) d.Id.Set("000");
}

void GetDtmfId(const CommData& image, std::size_t at, DTMFData& d) {
    std::string id;
    for (std::size_t i = 0; i < 3; ++i) {
        const uint8_t b = image[at + i];
        // Any byte above 9, such as 0xFF, makes the whole ID read as "000".
        if (b > 9) {
            id = "000";
            break;
        }
        id += static_cast<char>('0' + b);
    }
    d.Id.Set(id);
}

ValueList DtmfCharacters() {
    return {{Other(text::other::kOff)},
            {Lit("A")},
            {Lit("B")},
            {Lit("C")},
            {Lit("D")},
            {Lit("*")},
            {Lit("#")}};
}

int DtmfCharacterEntry(int stored) {
    // Stored values 10-15 map to entries 1-6 of DtmfCharacters; anything else, including 255, maps
    // to entry 0, Off.
    return stored >= 10 && stored <= 15 ? stored - 9 : 0;
}

std::string DtmfDigitsText(std::string_view code, int length) {
    std::string shown = DTMFCodeToShow(code);
    // A negative length leaves the shown text whole.
    if (length >= 0 && static_cast<std::size_t>(length) < shown.size())
        shown.resize(static_cast<std::size_t>(length));
    return shown;
}

ValueList DtmfSendTimes() {
    ValueList list;
    // One entry per time, in array order, so SendTime is the list index.
    for (int ms : kDtmfSendTimesMs)
        list.push_back({Lit(std::to_string(ms)), Other(text::other::kMilliseconds)});
    return list;
}

void Pack(ByteWriter& w, const DTMFData& d) {
    // This order must match Unpack: M1-M16, then kDtmfCodes in tuple order, then kDtmfFields.
    for (const auto& code : d.Memory) PackFields(w, code, kDtmfCodeFields<24>);
    ForEachCode([&](const auto& c) {
        PackFields(w, d.*c.member, c.kFields);
        return true;
    });
    PackFields(w, d, kDtmfFields);
}

void Unpack(ByteReader& r, DTMFData& d) {
    for (auto& code : d.Memory) UnpackFields(r, code, kDtmfCodeFields<24>);
    ForEachCode([&](const auto& c) {
        UnpackFields(r, d.*c.member, c.kFields);
        return true;
    });
    UnpackFields(r, d, kDtmfFields);
}

void SetDTMFDefaults(RadioData& radio) {
    radio.Dtmf = DTMFData{};
}

EncodeResult SetCommDataByDTMF(Workspace& ws) {
    CommData& image = ws.image;
    DTMFData& d = ws.working.radio.Dtmf;
    // Settings go first, so a failure here returns before any code is written.
    if (auto stop = PutFields(image, kSettings, d, kDtmfFields)) return stop;
    EncodeResult stop;
    ForEachCode([&](const auto& c) {
        stop = PutFields(image, c.addr, d.*c.member, c.kFields);
        // A failure is tagged with the code's name, such as "RemoteKill", and returning false ends
        // the walk.
        if (stop) stop->place = c.name;
        return !stop;
    });
    if (stop) return stop;
    for (std::size_t k = 0; k < kDtmfMemoryCodes; ++k) {
        stop = PutFields(image, kMemory + kDtmfMemoryStride * k, d.Memory[k], kDtmfCodeFields<24>);
        if (stop) {
            // Slots are named from 1, so k = 0 is "M1".
            stop->place = "M" + std::to_string(k + 1);
            return stop;
        }
    }
    // Reached only when every field was written.
    MarkSection(ws, ExportSection::Dtmf);
    return std::nullopt;
}

void SetDTMFByCommData(Workspace& ws) {
    CommData& image = ws.image;
    // Works on a copy, so the ANI flag, send time and PTT ID mode keep their values, and the
    // record is replaced in a single step at the end.
    DTMFData d = ws.working.radio.Dtmf;
    GetFields(image, kSettings, d, kDtmfFields);
    // Writes read settings back where their transform asks, so an out-of-range decode response or
    // first-digit delay is cleared in the image.
    RewriteFields(image, kSettings, d, kDtmfFields);
    ForEachCode([&](const auto& c) {
        GetFields(image, c.addr, d.*c.member, c.kFields);
        return true;
    });
    for (std::size_t k = 0; k < kDtmfMemoryCodes; ++k)
        GetFields(image, kMemory + kDtmfMemoryStride * k, d.Memory[k], kDtmfCodeFields<24>);
    ws.working.radio.Dtmf = d;
}

}  // namespace tevra
