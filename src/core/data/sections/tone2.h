#pragma once
#include "data/raw_record.h"

namespace tevra {

// Fields come with this section's codec.
struct Tone2Data : RawRecord<568> {};

}  // namespace tevra
