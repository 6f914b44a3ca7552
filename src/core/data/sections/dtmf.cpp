#include "core/data/sections/dtmf.h"

#include <string>

#include "core/data/export_marks.h"
#include "core/data/sections/codec_util.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

using namespace dtmf_addr;

constexpr std::size_t kLength24 = 12;  // length byte after the 12 packed bytes
constexpr std::size_t kLength14 = 7;

template <std::size_t N>
constexpr std::size_t LengthOffset() {
    return N == 24 ? kLength24 : kLength14;
}

// Two symbols per byte, first symbol in the high nibble. Bytes beyond the
// packed symbols keep what the image holds.
template <std::size_t N>
bool PutCode(CommData& image, std::size_t start, const DTMFCode<N>& code) {
    std::string text = code.Code.Value();
    int n = code.Length > DTMFCode<N>::kMaxLength ? 0 : code.Length;
    if constexpr (N == 24)
        while (static_cast<int>(text.size()) < n) text += '0';
    if (text.size() % 2 != 0) text += '0';
    if (!PutByte(image, start + LengthOffset<N>(), n)) return false;
    for (int j = 0; j < n; j += 2) {
        if (static_cast<std::size_t>(j) + 1 >= text.size()) return false;  // symbols missing
        const int pair = DigitPair(text[j], text[j + 1]);
        if (pair < 0) return false;
        image[start + static_cast<std::size_t>(j / 2)] = static_cast<uint8_t>(pair);
    }
    return true;
}

template <std::size_t N>
void GetCode(const CommData& image, std::size_t start, DTMFCode<N>& code) {
    int n = image[start + LengthOffset<N>()];
    if (n > DTMFCode<N>::kMaxLength) n = 0;
    std::string text;
    for (int i = 0; i < (n + 1) / 2; ++i) {
        const uint8_t b = image[start + static_cast<std::size_t>(i)];
        text += HexDigitOf(b >> 4);
        text += HexDigitOf(b);
    }
    text.resize(static_cast<std::size_t>(n));
    if (n < DTMFCode<N>::kMaxLength) text += '\0';
    code.Length = static_cast<int16_t>(n);
    code.Code.Set(text);
}

// Each of the three ID bytes holds one digit; a shorter ID from a damaged
// file is completed with "0" as the DTMF dialog shows it.
bool PutId(Workspace& ws, CommData& image) {
    std::string id = ws.working.radio.Dtmf.Id.Value();
    if (!AllDigits(id)) {
        id = "000";
        ws.working.radio.Dtmf.Id.Set(id);
    }
    id.resize(3, '0');
    for (std::size_t i = 0; i < 3; ++i) image[kId + i] = static_cast<uint8_t>(id[i] - '0');
    return true;
}

bool PutSettings(CommData& image, const DTMFData& d) {
    const bool middleOk = d.MiddleChar >= 10 && d.MiddleChar <= 15;
    const bool groupOk = d.GroupChar >= 10 && d.GroupChar <= 15;
    image[kMiddleChar] = static_cast<uint8_t>(middleOk ? d.MiddleChar : 14);
    image[kGroupChar] = static_cast<uint8_t>(groupOk ? d.GroupChar : 0xFF);
    return PutByte(image, kDecodeResponse, d.DecodeResponse > 2 ? 0 : d.DecodeResponse) &&
           PutByte(image, kPreSendDelay, d.PreSendDelay) &&
           PutByte(image, kFirstDigitDelay, d.FirstDigitDelay > 250 ? 0 : d.FirstDigitDelay) &&
           PutByte(image, kResetTime, d.ResetTime);
}

bool PutTail(CommData& image, const DTMFData& d) {
    return PutByte(image, kSideTone, d.SideTone) &&
           PutByte(image, kPostSendDelay, d.PostSendDelay) &&
           PutByte(image, kPauseTime, d.PauseTime);
}

bool PutCodes(CommData& image, const DTMFData& d) {
    if (!PutCode(image, kPttIdBegin, d.PttIdBegin) || !PutCode(image, kPttIdEnd, d.PttIdEnd) ||
        !PutCode(image, kRemoteKill, d.RemoteKill) || !PutCode(image, kRemoteStun, d.RemoteStun))
        return false;
    for (std::size_t k = 0; k < kDTMFMemoryCodes; ++k)
        if (!PutCode(image, kMemory + kMemoryStride * k, d.Memory[k])) return false;
    return true;
}

// A byte out of range is first cleared in the image, then read.
int16_t ReadClamped(CommData& image, std::size_t addr, int max) {
    if (image[addr] > max) image[addr] = 0;
    return image[addr];
}

std::string ReadId(const CommData& image) {
    std::string id;
    for (std::size_t i = 0; i < 3; ++i) {
        const uint8_t b = image[kId + i];
        if (b > 9) return "000";
        id += static_cast<char>('0' + b);
    }
    return id;
}

}  // namespace

void Pack(ByteWriter& w, const DTMFData& d) {
    for (const auto& code : d.Memory) Pack(w, code);
    Pack(w, d.PttIdBegin);
    Pack(w, d.PttIdEnd);
    Pack(w, d.RemoteKill);
    Pack(w, d.RemoteStun);
    for (int16_t v : {d.Ani, d.SendTime, d.PttIdMode}) w.I16(v);
    w.Text(d.Id.bytes);
    for (int16_t v : {d.MiddleChar, d.GroupChar, d.DecodeResponse, d.FirstDigitDelay,
                      d.PreSendDelay, d.ResetTime, d.PostSendDelay, d.PauseTime, d.SideTone})
        w.I16(v);
}

void Unpack(ByteReader& r, DTMFData& d) {
    for (auto& code : d.Memory) Unpack(r, code);
    Unpack(r, d.PttIdBegin);
    Unpack(r, d.PttIdEnd);
    Unpack(r, d.RemoteKill);
    Unpack(r, d.RemoteStun);
    for (int16_t* v : {&d.Ani, &d.SendTime, &d.PttIdMode}) *v = r.I16();
    r.Text(d.Id.bytes);
    for (int16_t* v : {&d.MiddleChar, &d.GroupChar, &d.DecodeResponse, &d.FirstDigitDelay,
                       &d.PreSendDelay, &d.ResetTime, &d.PostSendDelay, &d.PauseTime, &d.SideTone})
        *v = r.I16();
}

void SetDTMFDefaults(RadioData& radio) {
    radio.Dtmf = DTMFData{};
}

bool SetCommDataByDTMF(Workspace& ws) {
    CommData& image = ws.image;
    if (!PutSettings(image, ws.working.radio.Dtmf) || !PutId(ws, image)) return false;
    const DTMFData& d = ws.working.radio.Dtmf;
    if (!PutTail(image, d) || !PutCodes(image, d)) return false;
    MarkBlocks(ws, ExportSection::Dtmf, 0x2E0, 0x20);
    MarkBlocks(ws, ExportSection::Dtmf, 0x340, 0x20);
    MarkBlocks(ws, ExportSection::Dtmf, 0x400, 0x100);
    return true;
}

void DTMFByCommData(Workspace& ws) {
    CommData& image = ws.image;
    DTMFData d = ws.working.radio.Dtmf;
    const uint8_t middle = image[kMiddleChar];
    const uint8_t group = image[kGroupChar];
    d.MiddleChar = middle >= 10 && middle <= 15 ? middle : 14;
    // Anything else reads as off, so an image read from a radio writes back as it was.
    d.GroupChar = group >= 10 && group <= 15 ? group : kDTMFGroupOff;
    d.DecodeResponse = ReadClamped(image, kDecodeResponse, 2);
    d.PreSendDelay = image[kPreSendDelay];
    d.FirstDigitDelay = ReadClamped(image, kFirstDigitDelay, 250);
    d.ResetTime = image[kResetTime];
    d.Id.Set(ReadId(image));
    d.SideTone = image[kSideTone];
    d.PostSendDelay = image[kPostSendDelay];
    d.PauseTime = image[kPauseTime];
    GetCode(image, kPttIdBegin, d.PttIdBegin);
    GetCode(image, kPttIdEnd, d.PttIdEnd);
    GetCode(image, kRemoteKill, d.RemoteKill);
    GetCode(image, kRemoteStun, d.RemoteStun);
    for (std::size_t k = 0; k < kDTMFMemoryCodes; ++k)
        GetCode(image, kMemory + kMemoryStride * k, d.Memory[k]);
    ws.working.radio.Dtmf = d;
}

}  // namespace tevra
