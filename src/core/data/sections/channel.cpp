#include "data/sections/channel.h"

namespace tevra {

void SetDefaultVFO(UFreData& channel, const ProcessState&) { channel = UFreData{}; }

}  // namespace tevra
