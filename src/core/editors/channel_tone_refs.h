#pragma once
// The repair of the signalling codes that channels and the alert refer to,
// after the 2-Tone or 5-Tone editor has changed which codes are in use.

namespace tevra {

struct Configuration;

// Every channel's 2-Tone / 5-Tone code made a code in use (the first one used).
void FixToneRefs(Configuration& conf);
// The alert's 5-Tone identification code, repaired the same way.
void FixAlertToneRef(Configuration& conf);

}  // namespace tevra
