#pragma once
// Channels: the UFreData record, the channel table operations and the
// channel areas of the radio image.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/app/process_state.h"
#include "core/app/text_numbers.h"
#include "core/data/field_table.h"
#include "core/io/byte_io.h"
#include "core/io/fixed_text.h"

namespace tevra {

struct Configuration;
struct Workspace;

// Channel numbers: 1..200 memory channels (shown as 0..199), then PA, PB, VFO.
inline constexpr int kMemoryChannels = 200;
inline constexpr int kChannelPA = 201;
inline constexpr int kChannelPB = 202;
inline constexpr int kChannelVFO = 203;

// 1..200 -> "0".."199", then "PA", "PB", "VFO".
std::string ChannelRowLabel(int channelNumber);

// ---- what the values mean: language text numbers of section OTHER ----

inline constexpr int kOffsetNoneText = text::other::kOffsetOff;  // then "-" and "+"
inline constexpr std::array<int, 3> kTxPowerTexts = {
    text::other::kPowerHigh, text::other::kPowerMiddle, text::other::kPowerLow};
inline constexpr std::array<int, 2> kScramblerTexts = {text::other::kOff, text::other::kOn};
inline constexpr std::array<int, 4> kPttIdTexts = {text::other::kOff, text::other::kBegin,
                                                   text::other::kEnd, text::other::kBeginAndEnd};
// Stored values 0, 1, 2, 4..10; value 3 (text 1213) is not offered.
inline constexpr std::array<int, 10> kExtraDisplayTexts = {text::other::kOffsetOff,
                                                           text::other::kDisplayFrequency,
                                                           text::other::kDisplayChannelNumber,
                                                           text::other::kDisplayChannelName,
                                                           text::other::kDisplayCtcssDcs,
                                                           text::other::kDisplaySignallingCode,
                                                           text::other::kDisplayBandwidth,
                                                           text::other::kDisplayPower,
                                                           text::other::kDisplayStep,
                                                           text::other::kDisplayBatteryVoltage};
// The squelch master list; SqlMode is an index into it.
inline constexpr std::array<int, 5> kSqlModeTexts = {
    text::other::kSquelchCarrier, text::other::kSquelchCtcssDcs, text::other::kSquelchSignalling,
    text::other::kSquelchCtcssDcsAndSignalling, text::other::kSquelchCtcssDcsOrSignalling};
inline constexpr int kNoneText = text::other::kToneOff;  // no tone, no optional signalling
inline constexpr std::array<int, 2> kAuxModeTexts = {text::other::kAuxModeNormal,
                                                     text::other::kAuxModeAuxiliary};

// The index itself when it names an entry of a list of `count`, else 0.
int EntryOrFirst(int index, int count);
// Power 3 is read as 2.
int TxPowerEntry(int txPower);
// 0..2 stay, 4..10 move down by one; 3 and anything else give entry 0.
int ExtraDisplayEntry(int extraDisplay);

// A default-constructed record is an empty channel of number 0.
struct UFreData {
    static constexpr std::size_t kPackedSize = 108;

    int16_t ChNum = 0;
    int16_t InUse = 0;
    int16_t ScanSkip = 0;
    FixedText<9> RxFre{"FFFFFFFFF"};
    FixedText<9> OffsetFre{"000000000"};
    FixedText<7> ChName;
    int16_t StepIndex = 0;
    int16_t TxInhibit = 0;
    int16_t BandWidth = 0;  // 0 25 kHz, 1 20 kHz, 2 12.5 kHz
    int16_t TxDcsInvert = 0;
    int16_t TxDcsHigh = 0;  // bit 8 of TxDcs as last decoded
    int16_t AuxMode = 0;
    int16_t Reserved13 = 0;
    int16_t Reserved14 = 0;
    int16_t OffsetDir = 0;  // 0 none, 1 minus, 2 plus
    int16_t TxPower = 0;
    int16_t TalkAround = 0;
    int16_t RxDcsInvert = 0;
    int16_t RxDcsHigh = 0;
    int16_t Compander = 0;
    int16_t Reserved21 = 0;
    int16_t TxToneType = 0;  // 0 none, 1 CTCSS, 2 DCS
    int16_t RxToneType = 0;
    int16_t TxCtcss = 0;  // index into the CTCSS list
    int16_t RxCtcss = 0;
    int16_t TxDcs = 0;  // DCS code number 0..511
    int16_t RxDcs = 0;
    int16_t Signalling = 0;  // 0 none, 1 DTMF, 2 2-Tone, 3 5-Tone
    int16_t Reserved29 = 0;
    int16_t Tone2Code = 0;
    int16_t Tone5Code = 0;
    int16_t Reserved32 = 0;
    int16_t Reverse = 0;
    int16_t Scrambler = 0;
    int16_t DTMFPttId = 0;
    int16_t Tone5PttId = 0;
    int16_t SqlMode = 0;
    int16_t DTMFCode = 0;  // DTMF memory M1..M16 as 0..15
    int16_t ExtraDisplay = 0;
    int16_t BusyLock = 0;
    int16_t Byte27 = 0;  // image byte 27, carried unchanged
    int16_t PttIdDecode = 0;
    FixedText<5> PttIdCode{"00000"};

    bool operator==(const UFreData&) const = default;
};

// How the channel editor and the list show a record's values; the tones and
// the signalling each gather several fields. An unset frequency shows empty.
std::string ShowReceiveFrequency(const UFreData& c, const ShowContext& ctx);
// The receive frequency moved by the offset in its direction, as the list's
// transmit column shows it.
std::string ShowTransmitFrequency(const UFreData& c, const ShowContext& ctx);
std::string ShowStep(const UFreData& c, const ShowContext& ctx);
std::string ShowBandwidth(const UFreData& c, const ShowContext& ctx);
std::string ShowTxTone(const UFreData& c, const ShowContext& ctx);
std::string ShowRxTone(const UFreData& c, const ShowContext& ctx);
std::string ShowSignalling(const UFreData& c, const ShowContext& ctx);
ValueList BusyLockWords();
// Type 1: the CTCSS text (an index above 51 read as 0, 51 shows nothing);
// type 2: "D", the octal code (above 511 read as 0) and "N" or "I"; else `none`.
std::string ToneCellText(int type, int ctcss, int dcs, int invert, const std::string& none);
// "DTMF M3", "2tone 5", "5tone 7", or `none`.
std::string SignallingCellText(const UFreData& c, const std::string& none);

// The directions none, minus, plus are held as 0, 2, 3; 1 reads as none.
inline constexpr Transform kOffsetDirBits{
    [](int dir) { return dir < 0 || dir > 2 ? -1
                         : dir == 0         ? 0
                                            : dir + 1; },
    [](int bits) { return bits > 0 ? bits - 1 : 0; }};
// Power 3 reads as the highest, 2.
inline constexpr Transform kTxPowerBits{nullptr, [](int bits) { return bits < 2 ? bits : 2; }};
// A DCS code's low byte; its bit 8 has the place of TxDcsHigh or RxDcsHigh.
inline constexpr Transform kDcsLowByte{[](int code) { return code & 0xFF; }, nullptr};

// clang-format off
// The record in the order of the file form; the image places are those in
// the channel's 32-byte block. The codec writes the DCS high bits from the
// codes and joins the codes back from them; the frequencies (bytes 0-7) and
// the name (19-25) have code of their own, the flags and the PTT ID code live
// in areas of their own; bit 7 of byte 9 is 0 and byte 31 is never written.
// The match number ChNum, the DCS high bits as last decoded, Reserved32 and
// Byte27 do not count as a change.
inline constexpr auto kChannelFields = std::tuple{
    Field{"ChNum",        &UFreData::ChNum,        Stored::LowHigh, kNotInImage,                      Change::Ignored},
    Field{"InUse",        &UFreData::InUse,        Stored::LowHigh, kNotInImage,                      Change::Counts},
    Field{"ScanSkip",     &UFreData::ScanSkip,     Stored::LowHigh, kNotInImage,                      Change::Counts}.Flag(text::other::kScanSkip),
    Field{"RxFre",        &UFreData::RxFre,        Stored::Bytes,   kNotInImage,                      Change::Counts}.Shows(text::other::kRxFrequency, ShowReceiveFrequency),
    Field{"OffsetFre",    &UFreData::OffsetFre,    Stored::Bytes,   kNotInImage,                      Change::Counts}.Shows(text::other::kTxFrequency, ShowTransmitFrequency),
    Field{"ChName",       &UFreData::ChName,       Stored::Bytes,   kNotInImage,                      Change::Counts}.Text(text::other::kName),
    Field{"StepIndex",    &UFreData::StepIndex,    Stored::LowHigh, BitsAt( 8, 0, 8),                 Change::Counts}.Shows(text::other::kStep, ShowStep),
    Field{"TxInhibit",    &UFreData::TxInhibit,    Stored::LowHigh, BitsAt( 9, 0, 1),                 Change::Counts}.Flag(text::other::kTxInhibit),
    Field{"BandWidth",    &UFreData::BandWidth,    Stored::LowHigh, BitsAt( 9, 2, 2),                 Change::Counts}.Shows(text::other::kBandwidth, ShowBandwidth),
    Field{"TxDcsInvert",  &UFreData::TxDcsInvert,  Stored::LowHigh, BitsAt( 9, 4, 1),                 Change::Counts},
    Field{"TxDcsHigh",    &UFreData::TxDcsHigh,    Stored::LowHigh, BitsAt( 9, 5, 1),                 Change::Ignored},
    Field{"AuxMode",      &UFreData::AuxMode,      Stored::LowHigh, kNotInImage,                      Change::Counts}.Words(text::other::kAuxMode, WordsOf<kAuxModeTexts>),
    Field{"Reserved13",   &UFreData::Reserved13,   Stored::LowHigh, kNotInImage,                      Change::Counts},
    Field{"Reserved14",   &UFreData::Reserved14,   Stored::LowHigh, kNotInImage,                      Change::Counts},
    Field{"OffsetDir",    &UFreData::OffsetDir,    Stored::LowHigh, BitsAt(10, 0, 2, kOffsetDirBits), Change::Counts},
    Field{"TxPower",      &UFreData::TxPower,      Stored::LowHigh, BitsAt(10, 2, 2, kTxPowerBits),   Change::Counts}.Words(text::other::kTxPower, WordsOf<kTxPowerTexts>, TxPowerEntry),
    Field{"TalkAround",   &UFreData::TalkAround,   Stored::LowHigh, BitsAt(10, 7, 1),                 Change::Counts}.Flag(text::other::kTalkAround),
    Field{"RxDcsInvert",  &UFreData::RxDcsInvert,  Stored::LowHigh, BitsAt(10, 4, 1),                 Change::Counts},
    Field{"RxDcsHigh",    &UFreData::RxDcsHigh,    Stored::LowHigh, BitsAt(10, 5, 1),                 Change::Ignored},
    Field{"Compander",    &UFreData::Compander,    Stored::LowHigh, BitsAt(10, 6, 1),                 Change::Counts}.Flag(text::other::kCompander),
    Field{"Reserved21",   &UFreData::Reserved21,   Stored::LowHigh, kNotInImage,                      Change::Counts},
    Field{"TxToneType",   &UFreData::TxToneType,   Stored::LowHigh, BitsAt(11, 0, 2),                 Change::Counts}.Shows(text::other::kCtcssDcs, ShowTxTone, text::other::kEncode),
    Field{"RxToneType",   &UFreData::RxToneType,   Stored::LowHigh, BitsAt(11, 2, 2),                 Change::Counts}.Shows(text::other::kCtcssDcs, ShowRxTone, text::other::kDecode),
    Field{"TxCtcss",      &UFreData::TxCtcss,      Stored::LowHigh, BitsAt(12, 0, 8),                 Change::Counts},
    Field{"RxCtcss",      &UFreData::RxCtcss,      Stored::LowHigh, BitsAt(13, 0, 8),                 Change::Counts},
    Field{"TxDcs",        &UFreData::TxDcs,        Stored::LowHigh, BitsAt(14, 0, 8, kDcsLowByte),    Change::Counts},
    Field{"RxDcs",        &UFreData::RxDcs,        Stored::LowHigh, BitsAt(15, 0, 8, kDcsLowByte),    Change::Counts},
    Field{"Signalling",   &UFreData::Signalling,   Stored::LowHigh, BitsAt(16, 0, 8),                 Change::Counts}.Shows(text::other::kSignalling, ShowSignalling),
    Field{"Reserved29",   &UFreData::Reserved29,   Stored::LowHigh, kNotInImage,                      Change::Counts},
    Field{"Tone2Code",    &UFreData::Tone2Code,    Stored::LowHigh, BitsAt(17, 0, 8),                 Change::Counts},
    Field{"Tone5Code",    &UFreData::Tone5Code,    Stored::LowHigh, BitsAt(18, 0, 8),                 Change::Counts},
    Field{"Reserved32",   &UFreData::Reserved32,   Stored::LowHigh, kNotInImage,                      Change::Ignored},
    Field{"Reverse",      &UFreData::Reverse,      Stored::LowHigh, BitsAt( 9, 1, 1),                 Change::Counts}.Flag(text::other::kReverse),
    Field{"Scrambler",    &UFreData::Scrambler,    Stored::LowHigh, BitsAt(30, 0, 8),                 Change::Counts}.Words(text::other::kScrambler, WordsOf<kScramblerTexts>),
    Field{"DTMFPttId",    &UFreData::DTMFPttId,    Stored::LowHigh, BitsAt(28, 0, 4),                 Change::Counts}.Words(text::other::kDtmfPttId, WordsOf<kPttIdTexts>),
    Field{"Tone5PttId",   &UFreData::Tone5PttId,   Stored::LowHigh, BitsAt(28, 4, 4),                 Change::Counts}.Words(text::other::kFiveTonePttId, WordsOf<kPttIdTexts>),
    Field{"SqlMode",      &UFreData::SqlMode,      Stored::LowHigh, BitsAt(29, 0, 8),                 Change::Counts}.Words(text::other::kSquelchMode, WordsOf<kSqlModeTexts>),
    Field{"DTMFCode",     &UFreData::DTMFCode,     Stored::LowHigh, BitsAt(11, 4, 4),                 Change::Counts},
    Field{"ExtraDisplay", &UFreData::ExtraDisplay, Stored::LowHigh, kNotInImage,                      Change::Counts}.Words(text::other::kExtraDisplay, WordsOf<kExtraDisplayTexts>, ExtraDisplayEntry),
    Field{"BusyLock",     &UFreData::BusyLock,     Stored::LowHigh, BitsAt(26, 0, 8),                 Change::Counts}.Words(text::other::kBusyLock, BusyLockWords),
    Field{"Byte27",       &UFreData::Byte27,       Stored::LowHigh, BitsAt(27, 0, 8),                 Change::Ignored},
    Field{"PttIdDecode",  &UFreData::PttIdDecode,  Stored::LowHigh, BitsAt( 9, 6, 1),                 Change::Counts}.Flag("PTTID Decode"),
    Field{"PttIdCode",    &UFreData::PttIdCode,    Stored::Bytes,   kNotInImage,                      Change::Counts}.Text("PTTID Code"),
};
// clang-format on

void Pack(ByteWriter& w, const UFreData& c);
void Unpack(ByteReader& r, UFreData& c);

// ---- records ----

UFreData NewEmptyChannel(int channelNumber);
// The default VFO channel (channel number 203) for the current band.
void SetDefaultVFO(UFreData& channel, const ProcessState& state);

// ---- the channel table: entries 0..ChannelCount-1 of a configuration ----
// A count outside 0..203 is read as the nearest of the two.

int ChannelCountOf(const Configuration& conf);
// The entry of a channel number, or nullptr.
const UFreData* FindChannel(const Configuration& conf, int channelNumber);
UFreData* FindChannel(Configuration& conf, int channelNumber);
bool ChannelExists(const Configuration& conf, int channelNumber);
bool IsChannelUsed(const Configuration& conf, int channelNumber);
void DeleteChannel(Configuration& conf, int channelNumber);

// One record; its InUse tells whether it holds a channel. The clipboard-valid
// flags (one per list grid) belong to the list view.
struct ChannelClipboard {
    UFreData record;
};

// The clipboard commands act only on grid 0, the channel list.
void CopyChannel(const Configuration& conf, ChannelClipboard& clip, int grid, int channelNumber);
void CutChannel(Configuration& conf, ChannelClipboard& clip, int grid, int channelNumber);
// Pasting an empty clipboard deletes the target channel.
void PasteChannel(Configuration& conf, const ChannelClipboard& clip, int grid, int channelNumber);

// The number itself when that memory channel exists, else the last memory
// channel in table order, else 0.
int FixChannelRef(const Configuration& conf, int channelNumber);
// The scan priority channels and the alert's emergency channel.
void FixChannelRefs(Configuration& conf);

// ---- the radio image ----

inline constexpr std::size_t kChannelBlockSize = 32;
inline constexpr std::size_t kPttIdSize = 5;

// The image address of a channel number's 32-byte block (1..203).
std::size_t ChannelBlockAddress(int channelNumber);

// Stops at a value that does not fit the image (channel number outside
// 1..203, a field wider than its bits, a frequency or PTT ID character that
// is not a hexadecimal digit) and names the channel and the value; the
// channels before it stay written.
EncodeResult SetCommDataByFrequency(Workspace& ws);
// Rebuilds the working channel table and count from the image; never fails.
void SetFrequencyByCommData(Workspace& ws);

}  // namespace tevra
