#pragma once
// The channel editor's rules that need no window: which entries its lists
// offer, how stored values map to list entries and back, and how the values
// of its controls become a channel of the table on OK.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/text_numbers.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/values.h"
#include "core/editors/frequency_notices.h"

namespace tevra {

struct Configuration;
struct RadioData;

// ---- list texts (language text numbers of section OTHER) ----

inline constexpr std::array<std::string_view, 3> kSignallingKinds = {"DTMF", "2Tone", "5Tone"};
inline constexpr int kDtmfCodeCount = 16;
inline constexpr std::size_t kNameBoxes = 7;
inline constexpr std::size_t kPttIdCodeLength = 5;

// ---- stored values <-> list entries ----

int ExtraDisplayOfEntry(int entry);
// "M1" .. "M16".
std::string DtmfCodeText(int code);

// The code numbers whose entries are in use (Empty = 0), ascending.
std::vector<int> Tone2CodesInUse(const RadioData& radio);
std::vector<int> Tone5CodesInUse(const RadioData& radio);

// ---- the squelch list ----

// The tone the channel decodes: the receive tone type, or the transmit one
// while reverse is on (0 none, 1 CTCSS, 2 DCS).
int DecodingToneType(int rxToneType, int txToneType, bool reverse);
// The master entries offered: without a decoding tone only carrier (and
// signalling when optional signalling is set); with one, the tone modes too.
std::vector<int> SquelchSubset(int decodingToneType, bool signalling);
// `wanted` when the subset offers it, else the subset's first entry.
int SquelchChoice(const std::vector<int>& subset, int wanted);

// ---- frequencies ----

// The transmit frequency shown for a receive text and a stored offset, in
// receive form as the receive frequency beside it; empty when the receive
// text is not a number.
std::string TransmitTextOf(std::string_view rxText, int offsetDir, std::string_view offsetText);

struct DerivedOffset {
    int16_t direction = 0;   // 0 none, 1 minus, 2 plus
    std::string offsetText;  // "0.00000" pattern; empty when a frequency is missing
};
// The direction and size of the step from receive `rx` to transmit `tx`.
DerivedOffset DeriveOffset(std::string_view rx, std::string_view tx);

struct SavedFrequencies {
    std::string rxText;  // as corrected, in receive form
    std::string txText;
    int16_t offsetDir = 0;
    std::string rxData;  // stored forms
    std::string offsetData;
    FreNotices corrected;  // what the band checks changed, in order
};
// The typed receive and transmit texts checked against the band and turned
// into the record's frequency fields. An empty transmit text means simplex:
// transmit on the receive frequency.
SavedFrequencies SaveFrequencies(std::string_view rxText, std::string_view txText,
                                 const ProcessState& state);

// ---- texts ----

// Character i (0..6) of a name's text value as a one-byte text; empty past its end.
std::string NameBoxText(const FixedText<7>& name, std::size_t i);
// The characters a name box takes: printable ASCII but the backslash and the tilde.
bool NameBoxAccepts(char c);
// The first character of each box, an empty box counting as a space.
std::string NameOfBoxes(const std::array<std::string, kNameBoxes>& boxes);
// Shorter codes are padded with "0" to five characters.
std::string PaddedPttIdCode(std::string_view code);

// ---- OK ----

// What the editor's controls hold when OK is pressed. A list with nothing
// selected holds -1.
struct ChannelEditValues {
    std::string rxText;
    std::string txText;
    // Shown between them; OK takes the offset from the two frequencies.
    int offsetDir = 0;
    std::string offsetText;
    std::array<std::string, kNameBoxes> nameBoxes;
    int stepIndex = 0;
    int bandWidth = 0;
    int txPower = 0;
    int rxToneType = 0;
    int txToneType = 0;
    int scrambler = 0;
    int dtmfPttId = 0;
    int tone5PttId = 0;
    int busyLock = 0;
    int sqlMode = 0;            // master index of the chosen squelch entry
    int extraDisplayEntry = 0;  // list entry, not the stored value
    int signalling = 0;         // 0 none, 1 DTMF, 2 2-Tone, 3 5-Tone
    int rxCtcss = -1;
    int txCtcss = -1;
    int rxDcs = -1;
    int txDcs = -1;
    bool rxDcsInvert = false;
    bool txDcsInvert = false;
    int dtmfCode = -1;   // list entry
    int tone2Code = -1;  // the code number the chosen entry shows
    int tone5Code = -1;
    bool txInhibit = false;
    bool reverse = false;
    bool talkAround = false;
    bool compander = false;
    bool scanSkip = false;
    bool pttIdDecode = false;
    std::string pttIdCode;
};

// What the editor's controls hold right after loading the record; the
// 2-Tone and 5-Tone lists are those of `radio`. A stored frequency that is no
// number is noted.
ChannelEditValues EditValuesOf(const UFreData& c, const RadioData& radio, const ProcessState& state,
                               FreNotices& notices);

// The kinds of signalling this radio offers: DTMF, 2-Tone, 5-Tone.
std::array<bool, 3> SignallingOffered(const ProcessState& state);
// The code a kind's list shows for `code`: itself when in use, else the
// first in use when the kind is chosen, else none (-1).
int CodeShown(const std::vector<int>& inUse, int code, bool chosen);
// The squelch entry kept, or the first the tones and signalling offer.
void FollowSquelch(ChannelEditValues& v);

// Writes the values into a record; the frequencies go through the band
// checks. Fields without a control keep their values.
SavedFrequencies ApplyChannelEdit(const ChannelEditValues& v, UFreData& c,
                                  const ProcessState& state);
// The existing channel changed in place ("No Find Data!" when there is none).
// Returns the frequencies as corrected, or nothing when no channel was written.
std::optional<SavedFrequencies> ModifyUFreData(Configuration& conf, int channelNumber,
                                               const ChannelEditValues& v,
                                               const FreCheckContext& ctx);
// A new channel appended at the end of the table.
std::optional<SavedFrequencies> AddNewUFreData(Configuration& conf, int channelNumber,
                                               const ChannelEditValues& v,
                                               const ProcessState& state);

enum class ChannelEditOutcome {
    Saved,       // modified or added
    Deleted,     // an empty receive frequency removed the channel (or there was none)
    VfoEmpty,    // "VFO can't be null!": the editor stays open
    NotANumber,  // a receive text that is not a number: warned, the editor stays open
    Corrected,   // a frequency was clamped or replaced with a warning: nothing saved,
                 // the editor stays open showing the corrected frequencies
};

struct ChannelEditResult {
    ChannelEditOutcome outcome = ChannelEditOutcome::Saved;
    SavedFrequencies frequencies;  // when saved or corrected
};

inline constexpr std::string_view kVfoCannotBeNull = "VFO can't be null!";

// The editor's OK on channel `channelNumber`: `v.pttIdCode` is padded first,
// then the channel is modified, added or deleted. Frequencies that the band
// checks correct with a warning are returned instead of saved, so the user
// sees them first; the same texts on the next OK save. Redrawing and repairing the
// references to channels is the caller's.
ChannelEditResult SaveChannelEdit(Configuration& conf, int channelNumber, ChannelEditValues& v,
                                  const FreCheckContext& ctx);

}  // namespace tevra
