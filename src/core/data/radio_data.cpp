/*
 * Serializes RadioData to and from its packed file form field by field. Pack and Unpack share one
 * order: the model code, the section records, the channel count, the 128 book entries, then the
 * trailing bytes and the two carried words.
 */
#include "core/data/radio_data.h"

namespace tevra {

void Pack(ByteWriter& w, const RadioData& d) {
    w.I16(d.ModelCode);
    Pack(w, d.Dtmf);
    Pack(w, d.Tone2);
    Pack(w, d.Tone5);
    Pack(w, d.Option);
    Pack(w, d.Scan);
    Pack(w, d.Alert);
    w.I16(d.ChannelCount);
    for (const auto& entry : d.Book) Pack(w, entry);
    w.Bytes(d.OptionTail);
    w.U32(d.Carried1);
    w.U32(d.Carried2);
}

void Unpack(ByteReader& r, RadioData& d) {
    d.ModelCode = r.I16();
    Unpack(r, d.Dtmf);
    Unpack(r, d.Tone2);
    Unpack(r, d.Tone5);
    Unpack(r, d.Option);
    Unpack(r, d.Scan);
    Unpack(r, d.Alert);
    d.ChannelCount = r.I16();
    for (auto& entry : d.Book) Unpack(r, entry);
    r.Bytes(d.OptionTail);
    d.Carried1 = r.U32();
    d.Carried2 = r.U32();
}

std::vector<uint8_t> PackRadioData(const RadioData& d) {
    ByteWriter w;
    Pack(w, d);
    return w.Data();
}

bool UnpackRadioData(std::span<const uint8_t> bytes, RadioData& d) {
    if (bytes.size() < kRadioDataPackedSize) return false;
    // Longer input is cut to exactly 8596 bytes, and the rest is left to the caller; a shorter one
    // has already returned false with d untouched.
    ByteReader r(bytes.first(kRadioDataPackedSize));
    Unpack(r, d);
    return true;
}

}  // namespace tevra
