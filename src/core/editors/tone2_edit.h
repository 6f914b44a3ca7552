#pragma once
// The rules of the 2-Tone editor that need no window: its lists, the
// fallbacks for stored values without an item, the tone limits and how the
// edited values go back into Tone2Data.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/sections/tone2.h"

namespace tevra {

struct RadioData;

// Tones typed in the editor are held to this range (Hz).
inline constexpr double kToneEditLow = 288;
inline constexpr double kToneEditHigh = 3116;
// OK accepts a tone box down to this value; a box without a number becomes
// kToneOkDefault.
inline constexpr double kToneOkLow = 280;
inline constexpr const char* kToneOkDefault = "2000";

// List texts: durations "0.5".."10.0", intervals "0".."2000" (ms),
// long durations "0.0".."25.0".
std::vector<std::string> Tone2DurationTexts();
std::vector<std::string> Tone2IntervalTexts();
std::vector<std::string> TenthSecondTexts();  // "0.0" .. "25.0"

// The item each list shows for the stored values.
struct Tone2Lists {
    int duration1 = 0;
    int duration2 = 0;
    int duration3 = 0;
    int interval = 0;
    int duration4 = 0;
    int callFormat = 0;
    int decodeResponse = 0;
};
Tone2Lists Tone2ListsOf(const Tone2Data& t);

// What showing the data corrects in the edit copy: a side tone above 1
// becomes off, a tone A-D whose high byte is 0 or 255 its default.
void RepairTone2ForEditing(Tone2Data& t);

// A text that is a number ("12", "12.5", ".5", "12."); none otherwise.
std::optional<double> NumberOf(std::string_view text);
// The number a text starts with, 0 when none (an empty text included).
double LeadingNumber(std::string_view text);
// A tone's number (0 to 10^6) as a plain decimal text: "321.7", "3116", "288".
std::string PlainNumber(double v);
// A tone box after leaving it: its value held to 288-3116 Hz.
std::string ToneBoxOnLeave(std::string_view text);
// Tenths of a hertz as shown: "321.7".
std::string TenthsText(int tenths);
// A value rounded to the nearest integer, an exact half to the even one.
int RoundHalfEven(double v);

// The grid cells (columns 1-3) of a code; all blank for a code not in use.
struct Tone2Row {
    std::string tone1;
    std::string tone2;
    std::string name;  // stored bytes, effective text
};
Tone2Row Tone2RowOf(const Tone2Code& c);

// Saves a typed frequency into the first (column 1) or second (column 2)
// tone of a code and returns what the cell shows. A text that is not a
// number empties the cell; in column 1 it also empties the code.
std::string SaveTone2Frequency(Tone2Code& c, int column, std::string_view text);

// The values of the settings tab on OK.
struct Tone2Settings {
    Tone2Lists lists;
    bool sideTone = false;
    std::array<std::string, 4> tones;  // boxes A-D as typed
};
// Stores the settings into the record and returns the tone boxes as OK
// corrected them.
std::array<std::string, 4> StoreTone2Settings(Tone2Data& t, const Tone2Settings& s);

// The tone editors edit a copy of the settings sections of RadioData (DTMF,
// 2-Tone, 5-Tone, options, scan, alert); OK puts them back whole.
void StoreSettingsSections(RadioData& working, const RadioData& edit);

}  // namespace tevra
