#include "data/sections/emg.h"

namespace tevra {

void SetEMGDefaults(EMGData& emg) { emg = EMGData{}; }

}  // namespace tevra
