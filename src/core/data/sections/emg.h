#pragma once

namespace tevra {

// Embedded radio information; fields come with its decoder.
struct EMGData {};

// Start-up defaults of the embedded information.
void SetEMGDefaults(EMGData& emg);

}  // namespace tevra
