#pragma once
// The columns of the channel table layout radio users share and the words its
// values are written in: one vocabulary for the reader and the writer.
#include <array>
#include <string>
#include <string_view>

namespace tevra {

inline constexpr std::string_view kChannelCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

namespace channel_columns {

enum Column {
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kTone,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment,
    kColumns
};

inline constexpr std::array<std::string_view, kColumns> kColumnNames = {
    "Location",  "Name",      "Frequency", "Duplex",       "Offset",     "Tone",
    "rToneFreq", "cToneFreq", "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
    "Mode",      "TStep",     "Skip",      "Power",        "Comment"};

// The layout's fillers: an empty tone field reads as them, an unused one is
// written as them.
inline constexpr std::string_view kDefaultCtcss = "88.5";
inline constexpr std::string_view kDefaultDcs = "023";

inline constexpr std::array<std::string_view, 3> kPowerWatts = {"5.0W", "2.0W", "0.5W"};
inline constexpr std::array<std::string_view, 3> kPowerWords = {"HIGH", "MIDDLE", "LOW"};
inline constexpr std::string_view k20KComment = "20K";

// The columns that carry the tones of a row, by the kind of each direction
// (0 none, 1 CTCSS, 2 DCS) and the tone mode; TSQL and DTCS carry both
// directions in one column. kColumns: the direction has no tone.
struct ToneColumns {
    Column tx = kColumns;
    Column rx = kColumns;
};

ToneColumns ToneColumnsOf(std::string_view upperMode, int tx, int rx);

std::string Upper(std::string_view text);
std::string Trimmed(std::string_view text);
// The channel number of a Location 0..199, else 0.
int LocationChannel(std::string_view text);
// The header line with `separator` between the columns.
std::string Header(char separator);

}  // namespace channel_columns
}  // namespace tevra
